#pragma once
// The Print button's entry points, loaded on first use.
//
// Qt's print support is a large library whose symbols are all bound when it is loaded, which the
// desktop program would pay before its first window. So the program does not link it: the
// report's printing code (report_printing, with Qt's print support) is built as a module,
// shearconn-printing.so, beside the program, and the first Print or Save-as-PDF loads it and
// calls printReport / saveReportAsPdf through the table it hands out. Tests and other programs
// that link report_printing call those functions directly.

#include "common/controls.h"
#include "report/pdf.h"

#include <QString>

class QWidget;

namespace shearconn::report {

// The title of every message about printing, from the program or from the module.
inline QString printDialogTitle() {
    return QString::fromUtf8("چاپ گزارش") + QStringLiteral(" - Print report");
}

// Changes whenever the table below changes, so that a stale module is refused.
inline constexpr int printingModuleVersion = 1;

struct PrintingEntryPoints {
    int version = 0;
    void (*printReport)(QWidget* parent, ReportKind kind, const FormView& form) = nullptr;
    bool (*saveReportAsPdf)(QWidget* parent, ReportKind kind, const FormView& form) = nullptr;
};

// The function the module exports: returns its entry point table.
inline constexpr char printingEntryPointsSymbol[] = "shearconn_printing_entry_points";
using PrintingEntryPointsFunction = const PrintingEntryPoints* (*)();

// The module's file name, looked for in the program's own folder.
inline constexpr char printingModuleFileName[] = "shearconn-printing.so";

// Loads the module file `path` (once per path) and returns its table; null, with the reason in
// `error`, when it cannot be loaded or is not the printing module of this program's version.
const PrintingEntryPoints* loadPrintingModule(const QString& path, QString* error);

// The table of the module beside the running program. When it cannot be loaded, `parent` shows
// a message saying so and null is returned.
const PrintingEntryPoints* printingModule(QWidget* parent);

} // namespace shearconn::report
