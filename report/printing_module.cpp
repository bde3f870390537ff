// The module's single export: the table of the Print button's entry points.

#include "report/printing_module.h"
#include "report/printing.h"

namespace {

const shearconn::report::PrintingEntryPoints entryPoints = {
    shearconn::report::printingModuleVersion,
    &shearconn::report::printReport,
    &shearconn::report::saveReportAsPdf,
};

} // namespace

extern "C" Q_DECL_EXPORT const shearconn::report::PrintingEntryPoints*
shearconn_printing_entry_points() {
    return &entryPoints;
}
