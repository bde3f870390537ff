// shearconn-batch --csv: the schedule (a CSV file or a workbook, told by its content, or standard
// input kept in a temporary file) and every output the command line asks for, written by
// batch/schedule_outputs.h as the schedule window writes them.

#include "batch/command.h"
#include "batch/schedule_outputs.h"
#include "batch/settings.h"
#include "batch/spooled_input.h"

#include <iostream>

#include <unistd.h>

namespace shearconn::batch {

int runSchedule(const Arguments& args, int argc, char** argv) {
    const bool fromStandardInput = !args.input || *args.input == "-";
    ScheduleSource source;
    source.designer = args.designer;
    source.inputName = args.inputName      ? *args.inputName
                       : fromStandardInput ? "standard input"
                                           : *args.input;
    source.inputPath = fromStandardInput ? std::string("/dev/stdin") : *args.input;

    // Standard input is kept in a temporary file: a workbook is read from its end, a text is
    // checked before it is read, and the book reads the schedule twice. The outputs are checked
    // first (writeScheduleOutputs), so the copy is made only when the table is opened.
    SpooledInput spooled;
    std::string spoolError;
    bool spooledOnce = false;
    source.open = [&]() -> tabular::OpenedTable {
        std::string path = source.inputPath;
        if (fromStandardInput) {
            if (!spooledOnce) {
                spooledOnce = true;
                spoolError = spooled.copy();
            }
            if (!spoolError.empty()) {
                return {nullptr, spoolError, {}};
            }
            path = spooled.path();
        }
        return tabular::openTable(path, args.sheet);
    };

    ScheduleOutputs outputs;
    outputs.results = args.output;
    outputs.workbook = args.workbook;
    outputs.book = args.book;
    outputs.reports = args.reports;
    outputs.sheets = args.sheets;
    outputs.designs = args.designs;
    outputs.drawings = args.drawings;
    outputs.byteOrderMark = args.bom;

    OutputRun run;
    run.resultsStream = &std::cout;
    run.log = &std::cerr;
    run.prefix = "shearconn-batch: ";
    run.argc = &argc;
    run.argv = argv;
    const CheckSettingsRead settings = readCheckSettings();
    run.options.progress = isatty(STDERR_FILENO) == 1;
    run.options.checkSettings = settings.settings;
    run.options.searchOmitted = args.searchOmitted;

    // The settings' warnings come once the outputs are known to be usable.
    bool warned = false;
    const std::function<tabular::OpenedTable()> open = source.open;
    source.open = [&]() {
        if (!warned) {
            warned = true;
            for (const std::string& warning : settings.warnings) {
                std::cerr << "shearconn-batch: " << warning << '\n';
            }
        }
        return open();
    };
    return writeScheduleOutputs(source, outputs, run).status;
}

} // namespace shearconn::batch
