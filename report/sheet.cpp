#include "report/sheet.h"

#include "common/jalali.h"
#include "report/output_device.h"
#include "report/pdf.h"
#include "report/settings.h"
#include "report/sheet_content.h"
#include "report/sheet_layout.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <optional>

namespace shearconn::report {

namespace {

using namespace sheet;

// ---------------------------------------------------------------------------------------------
// The band and the footer of each page.

void drawAt(QPainter& painter, QPaintDevice* device, const Cell& cell, double x, double y,
            double boxWidth) {
    Layout::drawCell(painter, device, cell, x, y, boxWidth);
}

void drawBand(QPainter& painter, QPaintDevice* device, const Designer& designer) {
    Cell title = persian(text(designer.sheetTitle), true);
    title.points = 15;
    drawAt(painter, device, title, left, bandTop, width);
    Cell latinTitle = latin(text(designer.sheetTitleLatin), true);
    latinTitle.points = 11;
    drawAt(painter, device, latinTitle, left, bandTop + 8.2, width);
    const double k = device->logicalDpiY() / 25.4;
    painter.setPen(QPen(Qt::black, 0.35 * k));
    painter.drawLine(QPointF(left * k, 24.5 * k), QPointF((left + width) * k, 24.5 * k));
}

void drawFooter(QPainter& painter, QPaintDevice* device, const SheetHeader& header,
                const QString& digest, int page, int pages) {
    const double k = device->logicalDpiY() / 25.4;
    painter.setPen(QPen(grey, 0.2 * k));
    painter.drawLine(QPointF(left * k, footerRule * k),
                     QPointF((left + width) * k, footerRule * k));
    const double y = footerRule + 1.2;
    Cell program = latin(header.program + QStringLiteral(" ") + header.version +
                         QStringLiteral(" - calculation sheet"));
    program.points = 7.5;
    drawAt(painter, device, program, left, y, 70);
    QString middle = QStringLiteral("inputs #") + digest;
    if (!header.mark.isEmpty()) {
        middle = QStringLiteral("mark ") + header.mark + QStringLiteral("  ·  ") + middle;
    }
    Cell centre = natural(middle);
    centre.points = 7.5;
    centre.align = Qt::AlignHCenter;
    centre.direction = Direction::LeftToRight;
    drawAt(painter, device, centre, left + 60, y, 60);
    Cell number =
        latin(QStringLiteral("page %1 of %2").arg(page).arg(pages), false, Qt::AlignRight);
    number.points = 7.5;
    drawAt(painter, device, number, left + 135, y, 45);
    Cell persianNumber =
        persian(QStringLiteral("صفحه ") + text(persianDigits(std::to_string(page))) +
                QStringLiteral(" از ") + text(persianDigits(std::to_string(pages))));
    persianNumber.points = 8;
    drawAt(painter, device, persianNumber, left + 135, y + 3.6, 45);
    if (!header.credit.isEmpty()) {
        Cell credit = coloured(natural(header.credit), grey);
        credit.points = 7;
        credit.align = Qt::AlignLeft;
        drawAt(painter, device, credit, left, y + 4, 120);
    }
}

SheetHeader completed(SheetHeader header) {
    if (header.program.isEmpty()) {
        header.program = programName();
    }
    if (header.version.isEmpty()) {
        header.version = programVersion();
    }
    if (!header.printedAt.isValid()) {
        header.printedAt = QDateTime::currentDateTime();
    }
    return header;
}

} // namespace

QString programName() {
    return QStringLiteral("Shear Connection Designer");
}

QString programVersion() {
    return QStringLiteral(SHEARCONN_VERSION);
}

SheetHeader configuredSheetHeader() {
    SheetHeader header;
    header.project = settingAsTyped(QLatin1String(sheetProjectKey));
    header.engineer = settingAsTyped(QLatin1String(sheetEngineerKey));
    header.credit = settingAsTyped(QLatin1String(creditLineKey));
    const QString symbols = settingAsTyped(QLatin1String(weldSymbolsKey));
    if (const auto named = drawing::weldSymbolsNamed(symbols.toStdString())) {
        header.weldSymbols = *named;
    }
    return header;
}

QString inputDigest(const Designer& designer, const FormView& form) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    const auto add = [&](std::string_view piece) {
        hash.addData(QByteArrayView(piece.data(), static_cast<qsizetype>(piece.size())));
        hash.addData(QByteArrayView("\x1F", 1)); // a separator no typed text holds
    };
    add(designer.name);
    for (const InputBox& box : designer.inputBoxes) {
        add(box.name);
        add(form.text(box.name));
    }
    for (const ListEntries& list : designer.lists) {
        add(list.name);
        add(std::to_string(form.selectedIndex(list.name)));
    }
    return QString::fromLatin1(hash.result().toHex().left(12));
}

struct SheetPages::Pages {
    Pages(QPaintDevice& device, const SheetDesign& design, const SheetHeader& header)
        : device(&device), layout(&device, QRectF(left, bodyTop, width, bodyBottom - bodyTop)),
          designer(design.designer), header(header),
          digest(inputDigest(design.designer, design.form)) {}
    QPaintDevice* device;
    Layout layout;
    const Designer& designer; // its titles are static texts
    SheetHeader header;
    QString digest;
    int count = 0;
};

SheetPages::SheetPages(const SheetDesign& design, const SheetHeader& given, QPaintDevice& device)
    : m_pages(std::make_unique<Pages>(device, design, completed(given))) {
    addSheetRows(m_pages->layout, design, m_pages->header);
    m_pages->count = m_pages->layout.paginate();
}

SheetPages::~SheetPages() = default;

int SheetPages::count() const {
    return m_pages->count;
}

void SheetPages::drawPage(QPainter& painter, int page) const {
    drawBand(painter, m_pages->device, m_pages->designer);
    m_pages->layout.drawPage(painter, page);
    drawFooter(painter, m_pages->device, m_pages->header, m_pages->digest, page + 1,
               m_pages->count);
}

int sheetPageCount(const SheetDesign& design, const SheetHeader& header) {
    // Laid out on the device the sheet is written on, a PDF writer at the sheet's resolution,
    // so that every line breaks where it will break on the page; nothing is drawn on it.
    QBuffer nowhere;
    QPdfWriter device(&nowhere);
    device.setResolution(sheetResolution);
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    return SheetPages(design, header, device).count();
}

SheetResult drawCalculationSheet(const SheetDesign& design, const SheetHeader& header,
                                 QPagedPaintDevice& device) {
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    const SheetPages pages(design, header, device);

    QPainter painter;
    if (!painter.begin(&device)) {
        return {false, QStringLiteral("The sheet could not be drawn on its device."), 0};
    }
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (int page = 0; page < pages.count(); ++page) {
        if (page > 0 && !device.newPage()) {
            painter.end();
            return {false, QStringLiteral("A new page of the sheet could not be started."), 0};
        }
        pages.drawPage(painter, page);
    }
    if (!painter.end()) {
        return {false, QStringLiteral("The sheet could not be finished."), 0};
    }
    return {true, {}, pages.count()};
}

SheetResult writeCalculationSheet(const SheetDesign& design, const SheetHeader& given,
                                  QIODevice& device) {
    if (!device.isOpen() && !device.open(QIODevice::WriteOnly)) {
        return {false,
                QStringLiteral("The sheet could not be opened for writing: %1")
                    .arg(device.errorString()),
                0};
    }
    if (!device.isWritable()) {
        return {false, QStringLiteral("The sheet's output is not open for writing."), 0};
    }
    const SheetHeader header = completed(given);
    QPdfWriter writer(&device);
    writer.setResolution(sheetResolution);
    QString title = text(design.designer.sheetTitleLatin);
    if (!header.mark.isEmpty()) {
        title += QStringLiteral(" - ") + header.mark;
    }
    writer.setTitle(title);
    writer.setCreator(header.program + QStringLiteral(" ") + header.version);
    const SheetResult result = drawCalculationSheet(design, header, writer);
    if (!result.ok) {
        return result;
    }
    if (const auto* file = qobject_cast<QFileDevice*>(&device);
        file != nullptr && file->error() != QFileDevice::NoError) {
        return {false,
                QStringLiteral("The sheet could not be written: %1").arg(file->errorString()), 0};
    }
    return result;
}

SheetResult writeCalculationSheet(const SheetDesign& design, const SheetHeader& header,
                                  const QString& path) {
    if (path.isEmpty()) {
        return {false, QStringLiteral("No file name was given for the sheet."), 0};
    }
    SheetResult result;
    const QString failed = writeFileWhole(path, [&](QIODevice& file) {
        result = writeCalculationSheet(design, header, file);
        return result.ok ? QString() : result.error;
    });
    if (!failed.isEmpty()) {
        return {false, failed, 0};
    }
    return result;
}

} // namespace shearconn::report