#include "report/sheet_layout.h"

#include "common/report_line.h"
#include "report/pdf.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <map>

namespace shearconn::report::sheet {

namespace {

constexpr double mmPerInch = 25.4;
constexpr double cellInset = 1.2;  // mm between a cell's rule and its text
constexpr double ruleWidth = 0.15; // mm
constexpr double frameWidth = 0.6; // mm

bool isArabicLetter(char16_t c) {
    return (c >= 0x0600 && c <= 0x06FF) || (c >= 0xFB50 && c <= 0xFDFF) ||
           (c >= 0xFE70 && c <= 0xFEFF);
}

} // namespace

bool hasArabicLetter(const QString& text) {
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return isArabicLetter(c.unicode()); });
}

QString familyFor(const QString& text) {
    return hasArabicLetter(text) ? installedFamily(report::nazanin)
                                 : installedFamily(report::arial);
}

struct Layout::Text {
    Text(const QString& text, const QFont& font, QPaintDevice* device)
        : layout(text, font, device) {}
    QTextLayout layout;
    double height = 0; // mm
};

struct Layout::Placed {
    std::size_t row = 0;
    double top = 0; // mm
};

Layout::Layout(QPaintDevice* device, QRectF body)
    : m_device(device), m_body(body), m_dotsPerMm(device->logicalDpiY() / mmPerInch) {}

Layout::~Layout() = default;

void Layout::add(Row row) {
    m_rows.push_back(std::move(row));
}

std::unique_ptr<Layout::Text> Layout::layText(QPaintDevice* device, const Cell& cell,
                                              double width) {
    const double dotsPerMm = device->logicalDpiY() / mmPerInch;
    QFont font(familyFor(cell.text));
    font.setPointSizeF(cell.points);
    font.setBold(cell.bold && !hasArabicLetter(cell.text));
    // A PDF carries the outlines: hinting them to the device's grid would only cost time.
    font.setHintingPreference(QFont::PreferNoHinting);
    if (cell.shrink) {
        const double natural = QFontMetricsF(font, device).horizontalAdvance(cell.text);
        const double room = width * dotsPerMm;
        if (natural > room && natural > 0) {
            font.setPointSizeF(std::max(6.0, cell.points * room / natural * 0.98));
        }
    }
    auto text = std::make_unique<Text>(cell.text, font, device);
    if (cell.boldPrefix > 0) {
        QTextLayout::FormatRange range;
        range.start = 0;
        range.length = cell.boldPrefix;
        range.format.setFontWeight(QFont::Bold);
        text->layout.setFormats({range});
    }
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    switch (cell.direction) {
    case Direction::LeftToRight:
        option.setTextDirection(Qt::LeftToRight);
        option.setAlignment(cell.align | Qt::AlignAbsolute);
        break;
    case Direction::RightToLeft:
        option.setTextDirection(Qt::RightToLeft);
        option.setAlignment(cell.align | Qt::AlignAbsolute);
        break;
    case Direction::Natural:
        // Aligned on the side the text starts from: a Persian name to the right.
        option.setTextDirection(hasArabicLetter(cell.text) ? Qt::RightToLeft : Qt::LeftToRight);
        option.setAlignment(cell.align);
        break;
    }
    text->layout.setTextOption(option);
    text->layout.setCacheEnabled(true);
    const double lineWidth = std::max(width, 1.0) * dotsPerMm;
    double y = 0;
    text->layout.beginLayout();
    for (QTextLine line = text->layout.createLine(); line.isValid();
         line = text->layout.createLine()) {
        line.setLineWidth(lineWidth);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    text->layout.endLayout();
    text->height = y / dotsPerMm;
    return text;
}

void Layout::drawCell(QPainter& painter, QPaintDevice* device, const Cell& cell, double x, double y,
                      double width) {
    const std::unique_ptr<Text> text = layText(device, cell, width);
    painter.setPen(cell.colour);
    drawText(painter, *text, x, y, device->logicalDpiY() / mmPerInch);
}

void Layout::drawText(QPainter& painter, const Text& text, double x, double y, double dotsPerMm) {
    text.layout.draw(&painter, QPointF(x * dotsPerMm, y * dotsPerMm));
}

std::vector<std::unique_ptr<Layout::Text>> Layout::layRow(std::size_t index) const {
    const Row& row = m_rows[index];
    std::vector<std::unique_ptr<Text>> texts;
    texts.reserve(row.cells.size());
    std::size_t column = 0;
    for (const Cell& cell : row.cells) {
        double width = 0;
        for (int i = 0; i < cell.span && column < row.columns.size(); ++i, ++column) {
            width += row.columns[column];
        }
        texts.push_back(layText(m_device, cell, width - 2 * cellInset));
    }
    return texts;
}

double Layout::measure(std::size_t index) {
    if (m_rows[index].figure) {
        return m_rows[index].figureHeight;
    }
    std::vector<std::unique_ptr<Text>> texts = layRow(index);
    double tallest = 0;
    for (const std::unique_ptr<Text>& text : texts) {
        tallest = std::max(tallest, text->height);
    }
    if (m_keepTexts) {
        m_texts[index] = std::move(texts);
    }
    return tallest + 2 * m_rows[index].padding;
}

int Layout::paginate() {
    m_texts.clear();
    m_texts.resize(m_rows.size());
    m_heights.assign(m_rows.size(), 0);
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        m_heights[i] = measure(i);
    }
    std::map<int, std::size_t> headings; // table -> its heading row
    m_pages.assign(1, {});
    double y = m_body.top();
    double pageStart = y; // below a repeated heading
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        const Row& row = m_rows[i];
        if (row.heading && row.table >= 0) {
            headings[row.table] = i;
        }
        const double gap = y > pageStart ? row.gapBefore : 0;
        // A row kept with the next one goes over with it, and so on along a chain of them: a
        // heading, what stands under it and the first row of its table stay together.
        double need = gap + m_heights[i];
        for (std::size_t j = i; j + 1 < m_rows.size() && m_rows[j].keepWithNext; ++j) {
            need += m_rows[j + 1].gapBefore + m_heights[j + 1];
        }
        if (y + need > m_body.bottom() && y > pageStart) {
            m_pages.emplace_back();
            y = m_body.top();
            // A table that goes on over the break shows its heading again.
            const auto heading = headings.find(row.table);
            if (!row.heading && heading != headings.end()) {
                m_pages.back().push_back({heading->second, y});
                y += m_heights[heading->second];
            }
            pageStart = y;
            m_pages.back().push_back({i, y});
            y += m_heights[i];
            continue;
        }
        y += gap;
        m_pages.back().push_back({i, y});
        y += m_heights[i];
    }
    return static_cast<int>(m_pages.size());
}

void Layout::drawRow(QPainter& painter, std::size_t index, double top) const {
    const Row& row = m_rows[index];
    if (row.figure) {
        row.figure(painter, QPointF(m_body.left(), top), m_dotsPerMm);
        return;
    }
    const double height = m_heights[index];
    const double k = m_dotsPerMm;
    double width = 0;
    for (const double column : row.columns) {
        width += column;
    }
    const QRectF box(m_body.left() * k, top * k, width * k, height * k);
    if (row.background.alpha() != 0) {
        painter.fillRect(box, row.background);
    }
    double x = m_body.left();
    std::size_t column = 0;
    const QPen rule(QColor(0x70, 0x70, 0x70), ruleWidth * k);
    // Laid out again when it was dropped after measuring: the same text, width and device.
    std::vector<std::unique_ptr<Text>> again;
    if (m_texts[index].empty() && !row.cells.empty()) {
        again = layRow(index);
    }
    const std::vector<std::unique_ptr<Text>>& texts = again.empty() ? m_texts[index] : again;
    for (std::size_t c = 0; c < row.cells.size(); ++c) {
        const Cell& cell = row.cells[c];
        double cellWidth = 0;
        for (int i = 0; i < cell.span && column < row.columns.size(); ++i, ++column) {
            cellWidth += row.columns[column];
        }
        const Text& text = *texts[c];
        painter.setPen(cell.colour);
        drawText(painter, text, x + cellInset, top + (height - text.height) / 2, k);
        if (row.ruled) {
            painter.setPen(rule);
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(QRectF(x * k, top * k, cellWidth * k, height * k));
        }
        x += cellWidth;
    }
    if (row.frame.alpha() != 0) {
        painter.setPen(QPen(row.frame, frameWidth * k));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(box);
    }
}

void Layout::drawPage(QPainter& painter, int page) const {
    if (page < 0 || static_cast<std::size_t>(page) >= m_pages.size()) {
        return;
    }
    for (const Placed& placed : m_pages[static_cast<std::size_t>(page)]) {
        drawRow(painter, placed.row, placed.top);
    }
}

} // namespace shearconn::report::sheet
