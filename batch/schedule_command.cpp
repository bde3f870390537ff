// shearconn-batch --csv: the schedule (a CSV file or a workbook, told by its content) and every
// output the command line asks for. Each output is checked before anything is read (an output that
// is the input, a link, a pipe or an unusable folder stops the run with status 2 and leaves every
// earlier file as it was); the results table replaces an earlier one only once it is complete.

#include "batch/command.h"
#include "batch/design_file.h"
#include "batch/drawings.h"
#include "batch/file_names.h"
#include "batch/schedule.h"
#include "batch/settings.h"
#include "batch/spooled_input.h"
#include "batch/workbook.h"
#include "common/output_file.h"
#include "tabular/open_table.h"
#ifdef SHEARCONN_REPORT_PAGES
#include "batch/book.h"
#include "batch/reports.h"
#include "report/output_device.h"
#endif

#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <vector>

#include <unistd.h>

namespace shearconn::batch {

namespace {

// Creates an output file or says why not.
std::unique_ptr<OutputFile> outputFile(const std::string& path, const std::string& input) {
    std::string refused;
    std::unique_ptr<OutputFile> file = OutputFile::create(path, {input}, refused);
    if (!file) {
        std::cerr << "shearconn-batch: " << refused << '\n';
    }
    return file;
}

} // namespace

int runSchedule(const Arguments& args, int argc, char** argv) {
    const bool fromStandardInput = !args.input || *args.input == "-";
    const std::string inputName = args.inputName      ? *args.inputName
                                  : fromStandardInput ? "standard input"
                                                      : *args.input;
    const std::string inputPath = fromStandardInput ? std::string("/dev/stdin") : *args.input;
#ifndef SHEARCONN_REPORT_PAGES
    if (args.reports || args.sheets || args.book) {
        std::cerr << "shearconn-batch: this build has no report pages, calculation sheets or "
                     "book (it was built without Qt)\n";
        return 2;
    }
#endif

    // Every output is checked before anything is read or written.
    std::unique_ptr<OutputFile> results;
    std::ostream* out = &std::cout;
    if (args.output) {
        results = outputFile(*args.output, inputPath);
        if (!results) {
            return 2;
        }
        out = &results->stream();
    }
    std::unique_ptr<OutputFile> workbookFile;
    std::unique_ptr<workbook::WorkbookWriter> workbook;
    if (args.workbook) {
        workbookFile = outputFile(*args.workbook, inputPath);
        if (!workbookFile) {
            return 2;
        }
        workbook::Options sheetOptions;
        sheetOptions.inputName = inputName;
        sheetOptions.program = "shearconn-batch";
        sheetOptions.shownPath = *args.workbook;
        std::string whyNot;
        workbook = workbook::WorkbookWriter::open(
            workbookFile->temporaryPath(),
            workbook::columnsOf(schedule::resultColumns(*args.designer)), sheetOptions, whyNot);
        if (!workbook) {
            std::cerr << "shearconn-batch: the workbook cannot be written: " << whyNot << '\n';
            return 2;
        }
    }
#ifdef SHEARCONN_REPORT_PAGES
    std::unique_ptr<OutputFile> bookFile;
    if (args.book) {
        bookFile = outputFile(*args.book, inputPath);
        if (!bookFile) {
            return 2;
        }
    }
#endif
    for (const auto& [folder, what] :
         {std::pair{&args.reports, "reports"}, std::pair{&args.sheets, "calculation sheets"},
          std::pair{&args.designs, "design files"}, std::pair{&args.drawings, "drawings"}}) {
        if (*folder) {
            if (const std::string refused = prepareFolder(**folder, what); !refused.empty()) {
                std::cerr << "shearconn-batch: " << refused << '\n';
                return 2;
            }
        }
    }

    // Standard input is kept in a temporary file: a workbook is read from its end, a text is
    // checked before it is read, and the book reads the schedule twice.
    SpooledInput spooled;
    std::string tablePath = inputPath;
    if (fromStandardInput) {
        if (const std::string failed = spooled.copy(); !failed.empty()) {
            std::cerr << "shearconn-batch: " << failed << '\n';
            return 2;
        }
        tablePath = spooled.path();
    }
    tabular::OpenedTable table = tabular::openTable(tablePath, args.sheet);
    if (!table.reader) {
        std::cerr << "shearconn-batch: cannot read " << inputName << ": " << table.error << '\n';
        return 2;
    }
    if (!table.note.empty()) {
        std::cerr << "shearconn-batch: " << inputName << ": " << table.note << '\n';
    }

    const CheckSettingsRead settings = readCheckSettings();
    for (const std::string& warning : settings.warnings) {
        std::cerr << "shearconn-batch: " << warning << '\n';
    }
    shearconn::schedule::Options options;
    options.byteOrderMark = args.bom;
    options.progress = isatty(STDERR_FILENO) == 1;
    options.recordWork = args.sheets.has_value() || args.book.has_value();
    options.checkSettings = settings.settings;
    options.searchOmitted = args.searchOmitted;
    // The sheets open with the connection's drawing.
    options.drawDetails = args.drawings || args.sheets || args.book;
    const DrawingSettingsRead drawingSettings =
        options.drawDetails ? readDrawingSettings() : DrawingSettingsRead{};
    for (const std::string& warning : drawingSettings.warnings) {
        std::cerr << "shearconn-batch: " << warning << '\n';
    }

    std::vector<std::function<void(const schedule::DesignedRow&)>> writers;
    std::vector<std::function<std::size_t()>> failures;
    if (workbook) {
        writers.push_back([&workbook](const schedule::DesignedRow& row) {
            workbook->addRow(workbook::cellsOf(*row.cells));
        });
    }
    std::optional<DesignFiles> designs;
    if (args.designs) {
        designs.emplace(*args.designer, *args.designs, std::cerr);
        writers.push_back([&designs](const schedule::DesignedRow& row) { designs->write(row); });
        failures.push_back([&designs] { return designs->failed(); });
    }
    std::optional<DrawingFiles> drawings;
    if (args.drawings) {
        drawings.emplace(*args.designer, *args.drawings, drawingSettings.weldSymbols, std::cerr);
        writers.push_back([&drawings](const schedule::DesignedRow& row) { drawings->write(row); });
        failures.push_back([&drawings] { return drawings->failed(); });
    }
#ifdef SHEARCONN_REPORT_PAGES
    std::optional<schedule::ReportPages> pages;
    std::optional<schedule::SheetPages> sheets;
    if (args.reports || args.sheets || args.book) {
        schedule::startReportRendering(argc, argv);
    }
    if (args.reports) {
        pages.emplace(*args.designer, *args.reports, std::cerr);
        writers.push_back([&pages](const schedule::DesignedRow& row) { pages->write(row); });
        failures.push_back([&pages] { return pages->failed(); });
    }
    if (args.sheets) {
        sheets.emplace(*args.designer, *args.sheets, std::cerr);
        writers.push_back([&sheets](const schedule::DesignedRow& row) { sheets->write(row); });
        failures.push_back([&sheets] { return sheets->failed(); });
    }
    std::optional<schedule::ScheduleBook> book;
    if (args.book) {
        book.emplace(*args.designer, QString::fromStdString(inputName));
        writers.push_back([&book](const schedule::DesignedRow& row) { book->collect(row); });
    }
#else
    (void)argc;
    (void)argv;
#endif
    const auto onRow = [&writers](const schedule::DesignedRow& row) {
        for (const auto& write : writers) {
            write(row);
        }
    };

    const schedule::Summary summary =
        schedule::run(*args.designer, *table.reader, *out, std::cerr, options, onRow);
    if (summary.headerError || summary.stopped) {
        if (summary.stopped) {
            std::cerr << "shearconn-batch: cannot read " << inputName << " to its end\n";
        }
        return 2; // the results file, if any, is left as it was
    }
    if (workbook) {
        std::string failed = workbook->finish();
        if (failed.empty()) {
            failed = workbookFile->commit();
        }
        if (!failed.empty()) {
            std::cerr << "shearconn-batch: the workbook was not written: " << failed << '\n';
            return 2;
        }
    }
#ifdef SHEARCONN_REPORT_PAGES
    if (book) {
        // The second pass: every row designed again, each designed row's pages after the cover.
        const std::string failed =
            report::writeThrough(
                *bookFile, QString::fromStdString(*args.book),
                [&](QIODevice& device) {
                    tabular::OpenedTable again = tabular::openTable(tablePath, args.sheet);
                    if (!again.reader) {
                        return QStringLiteral("the schedule cannot be read again");
                    }
                    book->start(device);
                    std::ostream unused(nullptr); // said and written in the first pass
                    schedule::Options quiet = options;
                    quiet.progress = false;
                    quiet.byteOrderMark = false;
                    schedule::run(*args.designer, *again.reader, unused, unused, quiet,
                                  [&book](const schedule::DesignedRow& row) { book->add(row); });
                    const report::BookResult written = book->finish();
                    return written.ok ? QString() : written.error;
                })
                .toStdString();
        if (!failed.empty()) {
            std::cerr << "shearconn-batch: the book was not written: " << failed << '\n';
            return 2;
        }
    }
#endif
    if (results) {
        if (const std::string failed = results->commit(); !failed.empty()) {
            std::cerr << "shearconn-batch: the results were not written: " << failed << '\n';
            return 2;
        }
    } else {
        out->flush();
        if (!*out) {
            std::cerr << "shearconn-batch: cannot write the results\n";
            return 2;
        }
    }
    if (options.progress) {
        std::cerr << "shearconn-batch: " << summary.rows << " rows, " << summary.designed
                  << " designed, " << summary.failed << " could not be designed\n";
    }
    for (const auto& failed : failures) {
        if (failed() > 0) {
            return 1;
        }
    }
    return summary.failed > 0 ? 1 : 0;
}

} // namespace shearconn::batch
