#pragma once
// The welded connection window's printed report: its line table on top of the shared report
// frame (report/frame.h). Printing reads the window's controls through a FormView and writes
// nothing back; it prints whatever the last design run left next to the current inputs.
//
// Standard library only; report/printing.h sends it to the default printer or a PDF file.

#include "common/controls.h"
#include "report/report.h"

#include <span>
#include <string_view>

namespace shearconn::welded {

// The report's lines in printing order, the footer credit line last.
std::span<const report::ReportLine> reportLines();

// Runs the line table through `printer`: one page, SetUpPage first and EndDoc last.
void printWeldedReport(const FormView& form, std::string_view credit,
                       report::ReportPrinter& printer);

} // namespace shearconn::welded
