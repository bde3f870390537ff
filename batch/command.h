#pragma once
// shearconn-batch's command line: the designer, JSON lines or a CSV schedule, the outputs (and
// the detail drawings: batch/drawings.h), and
// the exit status (0 every line or row designed, 1 some were bad input or a file of a row was
// not written, 2 a usage or file error). The program's main function hands its arguments here;
// runCommand reads them, runLines designs JSON lines and runSchedule a schedule with all its
// outputs (batch/schedule_command.cpp).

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
};

int runCommand(int argc, char** argv);

// The schedule with every output the arguments ask for.
int runSchedule(const Arguments& args, int argc, char** argv);

} // namespace shearconn::batch
