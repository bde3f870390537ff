#pragma once
// The printed report on the system's printer: PrinterSurface draws the page with the same
// QPainter code as the PDF (report/pdf.h) on a QPrinter, one page, no dialog, and printPage
// sends one resolved page (recorded once with RecordingPrinter) to a printer, so that a page the
// printer refused can be saved unchanged as a PDF.

#include "report/pdf.h"

#include <QPrinterInfo>
#include <QString>

#include <span>

class QPrinter;

namespace shearconn::report {

// The page on a printer, sent when EndDoc is called.
class PrinterSurface final : public PainterSurface {
public:
    explicit PrinterSurface(const QPrinterInfo& printer, const QString& documentName);
    ~PrinterSurface() override;
    QPrinter& printer() { return *m_printer; }

private:
    void configureDevice(const PageSetup& setup) override;
    QString checkFinished() override;
    QString cannotStartText() const override;

    QPrinter* m_printer; // owned by the base
    QString m_printerName;
};

// Prints the page on `printer` (no dialog). A null QPrinterInfo means there is no printer.
PageResult printPage(std::span<const PrinterOperation> page, const QPrinterInfo& printer,
                     const QString& documentName);
} // namespace shearconn::report
