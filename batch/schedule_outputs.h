#pragma once
// A schedule designed with every output asked for: the results table, the workbook, the book,
// and the folders of report pages, calculation sheets, design files and detail drawings. The
// command's --csv (batch/schedule_command.cpp) and the schedule window's hand-over buttons
// (ui/scheduleexports.cpp) both write through writeScheduleOutputs, so the two write the same
// files from the same schedule.
//
// Every output is checked before anything is read (an output that is the input, a link, a
// pipe or an unusable folder stops the run and leaves every earlier file as it was); the
// results, the workbook and the book replace earlier files only once they are complete, and a
// run that is stopped (keepGoing) commits none of them.

#include "batch/schedule.h"
#include "common/designer.h"
#include "tabular/open_table.h"

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

namespace shearconn::batch {

struct ScheduleOutputs {
    std::optional<std::string> results;  // --out: the results table (else `resultsStream`)
    std::optional<std::string> workbook; // --xlsx
    std::optional<std::string> book;     // --book
    std::optional<std::string> reports;  // --reports DIR
    std::optional<std::string> sheets;   // --sheets DIR
    std::optional<std::string> designs;  // --designs DIR
    std::optional<std::string> drawings; // --drawings DIR
    bool byteOrderMark = false;          // --bom
};

struct ScheduleSource {
    const Designer* designer = nullptr;
    std::string inputName; // as messages, the workbook and the book name the schedule
    std::string inputPath; // an output may not be this file
    // The schedule's table, opened afresh (the book reads it twice).
    std::function<tabular::OpenedTable()> open;
};

struct OutputRun {
    schedule::Options options; // the check's settings, --auto; the rest is set from the outputs
    // Where the results table goes when no results file is asked for (null: nowhere).
    std::ostream* resultsStream = nullptr;
    std::ostream* log = nullptr; // every message, one line each
    std::string prefix;          // put before each message of its own ("shearconn-batch: ")
    // Asked before each row: false stops the run, which then writes nothing.
    std::function<bool()> keepGoing;
    // Each row as it is designed, in the first pass and (pass 2) again for the book.
    std::function<void(const schedule::DesignedRow&, int pass)> onRow;
    // The Qt program's arguments, for rendering pages without a window (the command).
    int* argc = nullptr;
    char** argv = nullptr;
};

struct OutputResult {
    int status = 0;       // 0 all designed, 1 some rows not or a row's file failed, 2 failed
    bool stopped = false; // keepGoing said no: nothing was committed
    std::string error;    // what failed (status 2), also said on the log
    schedule::Summary summary;
};

OutputResult writeScheduleOutputs(const ScheduleSource& source, const ScheduleOutputs& outputs,
                                  OutputRun& run);

} // namespace shearconn::batch
