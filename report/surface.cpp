/*
 * Prints one recorded report page on a system printer with the painter-surface code shared with
 * PDF output. The constructor hands PainterSurface a high-resolution QPrinter to own, and keeps a
 * typed pointer to it and the printer's name for messages. The overrides set paper, resolution and
 * colour from the page setup and turn the printer's final state into error text. printPage checks
 * the printer before building the surface, replays the page onto it and returns the surface's
 * error if it failed.
 */
#include "report/surface.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

namespace shearconn::report {

// The base class is built first, so device() already holds the QPrinter made here when m_printer
// is set; the cast depends on that.
PrinterSurface::PrinterSurface(const QPrinterInfo& printer, const QString& documentName)
    : PainterSurface(std::make_unique<QPrinter>(printer, QPrinter::HighResolution)),
      m_printer(static_cast<QPrinter*>(device())), m_printerName(printer.printerName()) {
    m_printer->setDocName(documentName);
    m_printer->setCopyCount(1);
    m_printer->setPrintRange(QPrinter::AllPages);
}

PrinterSurface::~PrinterSurface() = default;

void PrinterSurface::configureDevice(const PageSetup& setup) {
    m_printer->setResolution(dotsPerInch(setup));
    // A depth of 24 bits or more prints in colour; 8 or 16 bits print in grey.
    m_printer->setColorMode(setup.colourDepth >= 24 ? QPrinter::Color : QPrinter::GrayScale);
    // The layout is drawn for A4 (the footer stands at 28 cm); ask for it where the printer
    // has it, otherwise keep the printer's own paper.
    const QPrinterInfo info(*m_printer);
    // A printer whose info cannot be looked up still gets A4.
    if (info.isNull() || info.supportedPageSizes().contains(QPageSize(QPageSize::A4))) {
        m_printer->setPageSize(QPageSize(QPageSize::A4));
    }
    m_printer->setPageOrientation(QPageLayout::Portrait);
    // Full page with zero margins: coordinates from the sheet's corner, no driver margin added.
    m_printer->setFullPage(setup.fullPage);
    if (setup.fullPage) {
        m_printer->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    }
}

QString PrinterSurface::checkFinished() {
    switch (m_printer->printerState()) {
    case QPrinter::Error:
        return QStringLiteral("The printer \"%1\" reported an error.").arg(m_printerName);
    case QPrinter::Aborted:
        return QStringLiteral("The print job on \"%1\" was aborted.").arg(m_printerName);
    // Every other state, idle or active, gives empty text, which means the job ended without
    // fault.
    default:
        return {};
    }
}

QString PrinterSurface::cannotStartText() const {
    return QStringLiteral("The printer \"%1\" could not be started.").arg(m_printerName);
}

// ---------------------------------------------------------------------------------------------

PageResult printPage(std::span<const PrinterOperation> page, const QPrinterInfo& printer,
                     const QString& documentName) {
    if (printer.isNull()) {
        return {false, QStringLiteral("No printer is available.")};
    }
    PrinterSurface surface(printer, documentName);
    // The printer is rejected here, before any operation is replayed, so nothing is drawn to a
    // printer that cannot be used.
    if (!surface.printer().isValid()) {
        return {false,
                QStringLiteral("The printer \"%1\" cannot be used.").arg(printer.printerName())};
    }
    replay(page, surface);
    if (surface.failed()) {
        return {false, surface.error()};
    }
    return {};
}

} // namespace shearconn::report
