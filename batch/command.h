#pragma once
// shearconn-batch's command line: the designer, JSON lines or a schedule (CSV or a workbook),
// the outputs (and the detail drawings: batch/drawings.h), and the exit status (0 every line or
// row designed, 1 some were bad input or a file of a row was not written, 2 a usage or file
// error). The program's main function hands its arguments here; runCommand reads them, runLines
// designs JSON lines, runSchedule a schedule with all its outputs (batch/schedule_command.cpp)
// and runImport the beam end forces of an analysis model (batch/import_command.cpp).

#include "common/designer.h"

#include <optional>
#include <string>

namespace shearconn::batch {

struct Arguments {
    const Designer* designer = nullptr;
    bool csv = false;
    bool bom = false;
    bool steps = false;
    bool searchOmitted = false;          // --auto
    std::optional<std::string> input;    // absent or "-": standard input
    std::optional<std::string> output;   // --out RESULTS
    std::optional<std::string> reports;  // --reports DIR
    std::optional<std::string> sheets;   // --sheets DIR
    std::optional<std::string> designs;  // --designs DIR
    std::optional<std::string> workbook; // --xlsx FILE
    std::optional<std::string> book;     // --book FILE.pdf
    std::optional<std::string> drawings; // --drawings DIR
    std::optional<std::string> dxf;      // --dxf FILE: one line's detail drawing
    std::optional<std::string> sheet;    // --sheet NAME: a workbook's sheet
    // How messages and the outputs name the input, when not by its path (an imported schedule
    // is named by the analysis export it came from).
    std::optional<std::string> inputName;
};

// Reads the schedule option at argv[i] (and its value, stepping i past it) into `args`: --csv
// or --schedule, --sheet, --out, --bom, --xlsx, --reports, --sheets, --designs, --book. False
// for an argument that is not one of them; `error` is set when it is one but has no value.
bool readScheduleOption(Arguments& args, int argc, char** argv, int& i, std::string& error);

int runCommand(int argc, char** argv);

// What every run does before it reads: unsynchronised standard streams, temporary files removed
// on SIGINT, SIGTERM and SIGHUP, and a file size limit reported as a failed write.
void prepareRun();

// The schedule with every output the arguments ask for.
int runSchedule(const Arguments& args, int argc, char** argv);

// shearconn-batch import FILE ...: argv[1] is "import".
int runImport(int argc, char** argv);

} // namespace shearconn::batch
