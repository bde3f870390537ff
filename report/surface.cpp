#include "report/surface.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrinter>

#include <array>
#include <cmath>

namespace shearconn::report {

namespace {

constexpr double cmPerInch = 2.54;
constexpr double mmPerInch = 25.4;

// First installed family of a preference list; the last entry is the fallback.
template <std::size_t N> QString firstInstalled(const std::array<const char*, N>& candidates) {
    const QStringList families = QFontDatabase::families();
    for (const char* candidate : candidates) {
        if (families.contains(QLatin1String(candidate), Qt::CaseInsensitive)) {
            return QString::fromLatin1(candidate);
        }
    }
    return QString::fromLatin1(candidates.back());
}

int dotsPerInch(const PageSetup& setup) {
    return static_cast<int>(std::lround(setup.dotsPerMillimetre * mmPerInch));
}

} // namespace

QString installedFamily(std::string_view face) {
    if (face == nazanin) {
        static const QString family = firstInstalled(std::array{
            "B Nazanin", "Nazli", "Noto Naskh Arabic", "Noto Sans Arabic", "DejaVu Sans"});
        return family;
    }
    if (face == arial) {
        static const QString family =
            firstInstalled(std::array{"Arial", "Liberation Sans", "Arimo", "DejaVu Sans"});
        return family;
    }
    return QString::fromUtf8(face.data(), static_cast<qsizetype>(face.size()));
}

// ---------------------------------------------------------------------------------------------

PainterSurface::PainterSurface(std::unique_ptr<QPagedPaintDevice> device)
    : m_device(std::move(device)) {}

PainterSurface::~PainterSurface() {
    // A surface dropped before EndDoc must not leave the device half-written.
    if (m_painter.isActive()) {
        m_painter.end();
    }
}

void PainterSurface::SetUpPage(const PageSetup& setup) {
    if (failed() || m_painter.isActive()) {
        return;
    }
    configureDevice(setup);
}

void PainterSurface::SetFontName(std::string_view face) {
    m_family = installedFamily(face);
}

void PainterSurface::SetFontSize(int points) {
    m_points = points;
}

QFont PainterSurface::currentFont() const {
    QFont font(m_family.isEmpty() ? installedFamily(arial) : m_family);
    font.setPointSize(m_points > 0 ? m_points : 10);
    return font;
}

bool PainterSurface::begin() {
    if (failed() || m_ended) {
        return false;
    }
    if (m_painter.isActive()) {
        return true;
    }
    if (!m_painter.begin(m_device.get())) {
        m_error = cannotStartText();
        return false;
    }
    m_painter.setPen(Qt::black);
    m_painter.setRenderHint(QPainter::TextAntialiasing);
    return true;
}

void PainterSurface::PrintAt(float x, float y, std::string_view text) {
    // The document starts with the first output, even an empty one.
    if (!begin()) {
        return;
    }
    if (text.empty()) {
        return;
    }
    const QString string = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    const QFont font = currentFont();
    m_painter.setFont(font);
    const QFontMetricsF metrics(m_painter.font(), m_device.get());
    const double dotsPerCmX = m_device->logicalDpiX() / cmPerInch;
    const double dotsPerCmY = m_device->logicalDpiY() / cmPerInch;
    // The painter's layout direction is automatic: each text is laid out in the direction of
    // its first strong character (Persian right to left), shaped, and drawn from x to the right,
    // so its left edge is at x whatever its direction. The baseline sits one ascent below y.
    const QPointF baseline(x * dotsPerCmX, y * dotsPerCmY + metrics.ascent());
    m_painter.drawText(baseline, string);
}

void PainterSurface::EndDoc() {
    if (m_ended) {
        return;
    }
    // A report with no output at all still sends its (empty) page.
    if (!begin()) {
        m_ended = true;
        return;
    }
    m_ended = true;
    if (!m_painter.end()) {
        m_error = QStringLiteral("The page could not be finished.");
        return;
    }
    m_error = checkFinished();
}

// ---------------------------------------------------------------------------------------------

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
    m_printer->setColorMode(setup.colourDepth >= 24 ? QPrinter::Color : QPrinter::GrayScale);
    // The layout is drawn for A4 (the footer stands at 28 cm); ask for it where the printer
    // has it, otherwise keep the printer's own paper.
    const QPrinterInfo info(*m_printer);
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
    default:
        return {};
    }
}

QString PrinterSurface::cannotStartText() const {
    return QStringLiteral("The printer \"%1\" could not be started.").arg(m_printerName);
}

// ---------------------------------------------------------------------------------------------

PdfSurface::PdfSurface(const QString& path, const QString& title)
    : PainterSurface(std::make_unique<QPdfWriter>(path)),
      m_writer(static_cast<QPdfWriter*>(device())), m_path(path) {
    m_writer->setTitle(title);
    m_writer->setCreator(QStringLiteral("Shear Connection Designer"));
}

PdfSurface::~PdfSurface() = default;

void PdfSurface::configureDevice(const PageSetup& setup) {
    m_writer->setResolution(dotsPerInch(setup));
    const QMarginsF margins =
        setup.fullPage ? QMarginsF(0, 0, 0, 0) : m_writer->pageLayout().margins();
    m_writer->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, margins,
                                        QPageLayout::Millimeter));
}

QString PdfSurface::checkFinished() {
    const QFileInfo file(m_path);
    if (!file.exists() || file.size() == 0) {
        return QStringLiteral("The PDF file \"%1\" could not be written.").arg(m_path);
    }
    return {};
}

QString PdfSurface::cannotStartText() const {
    return QStringLiteral("The PDF file \"%1\" could not be opened for writing.").arg(m_path);
}

// ---------------------------------------------------------------------------------------------

PageResult printPage(std::span<const PrinterOperation> page, const QPrinterInfo& printer,
                     const QString& documentName) {
    if (printer.isNull()) {
        return {false, QStringLiteral("No printer is available.")};
    }
    PrinterSurface surface(printer, documentName);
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

PageResult writePdfPage(std::span<const PrinterOperation> page, const QString& path,
                        const QString& title) {
    if (path.isEmpty()) {
        return {false, QStringLiteral("No file name was given for the PDF.")};
    }
    PageResult result;
    {
        PdfSurface surface(path, title);
        replay(page, surface);
        if (surface.failed()) {
            result = {false, surface.error()};
        }
    }
    return result;
}

} // namespace shearconn::report
