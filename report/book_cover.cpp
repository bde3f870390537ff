#include "report/book_cover.h"

#include "common/jalali.h"
#include "report/sheet_content.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPen>

#include <optional>

namespace shearconn::report::book {

namespace {

using namespace sheet;

constexpr double tablePoints = 7.5;
constexpr int headerTable = 0;
constexpr int outcomeTable = 1;
constexpr int rowTable = 2;

QString shown(const QString& s) {
    return s.isEmpty() ? QStringLiteral("-") : s;
}

Cell small(Cell cell) {
    cell.points = tablePoints;
    return cell;
}

void addSection(Layout& layout, const QString& english, const QString& persianHeading) {
    Row row;
    row.columns = {width / 2, width / 2};
    row.cells = {latin(english, true), persian(persianHeading, true)};
    row.cells[0].points = 10;
    row.cells[1].points = 11;
    row.ruled = false;
    row.keepWithNext = true;
    row.gapBefore = 5;
    layout.add(std::move(row));
}

// ---------------------------------------------------------------------------------------------
// Project, engineer, date in both calendars, input file, designer and program.

void addHeaderBlock(Layout& layout, const BookCover& cover) {
    const std::vector<double> columns = {22, 46, 22, 22, 40, 28};
    const auto label = [](const char* english) {
        Cell cell = coloured(latin(QString::fromUtf8(english)), grey);
        cell.shrink = true;
        return cell;
    };
    const auto persianLabel = [](const QString& name) { return coloured(persian(name), grey); };
    const auto value = [](const QString& s) { return natural(shown(s), true); };
    const auto add = [&](std::vector<Cell> cells) {
        Row row;
        row.columns = columns;
        row.cells = std::move(cells);
        row.table = headerTable;
        layout.add(std::move(row));
    };
    const SheetHeader& header = cover.header;
    const QDate date = header.printedAt.date();
    const std::optional<JalaliDate> jalali = toJalali({date.year(), date.month(), date.day()});
    add({label("Project"), value(header.project), persianLabel(QStringLiteral("پروژه")),
         label("Engineer"), value(header.engineer), persianLabel(QStringLiteral("مهندس طراح"))});
    add({label("Date"), latin(header.printedAt.toString(QStringLiteral("yyyy-MM-dd HH:mm")), true),
         persianLabel(QStringLiteral("تاريخ")), label("Persian date"),
         persian(jalali ? text(jalaliText(*jalali)) : QStringLiteral("-"), true),
         persianLabel(QStringLiteral("تاريخ شمسي"))});
    add({label("Input file"), value(cover.inputFile), persianLabel(QStringLiteral("فايل ورودي")),
         label("Connections"), value(cover.designer), persianLabel(QStringLiteral("نوع اتصال"))});
    add({label("Program"), latin(header.program + QStringLiteral(" ") + header.version),
         persianLabel(QStringLiteral("برنامه")), label("Credit"), value(header.credit),
         persianLabel(QStringLiteral("توضيح"))});
}

// ---------------------------------------------------------------------------------------------
// Rows per outcome, in the order the outcomes first come.

void addOutcomes(Layout& layout, const BookCover& cover, int pages) {
    addSection(layout, QStringLiteral("Rows per outcome"),
               QStringLiteral("تعداد رديف ها به تفکيک نتيجه"));
    std::vector<std::pair<QString, int>> counts;
    int inBook = 0;
    for (const BookRow& row : cover.rows) {
        inBook += row.inBook ? 1 : 0;
        const QString outcome = shown(row.outcome);
        const auto found = std::find_if(counts.begin(), counts.end(),
                                        [&](const auto& count) { return count.first == outcome; });
        if (found == counts.end()) {
            counts.emplace_back(outcome, 1);
        } else {
            ++found->second;
        }
    }
    const std::vector<double> columns = {70, 20, 90};
    for (const auto& [outcome, count] : counts) {
        Row row;
        row.columns = columns;
        row.cells = {latin(outcome), latin(QString::number(count), true, Qt::AlignRight),
                     latin({})};
        row.table = outcomeTable;
        layout.add(std::move(row));
    }
    Row total;
    total.columns = columns;
    total.cells = {
        latin(QStringLiteral("All rows"), true),
        latin(QString::number(cover.rows.size()), true, Qt::AlignRight),
        latin(
            QStringLiteral("%1 in this book on %2 pages after the cover").arg(inBook).arg(pages))};
    total.cells[2].shrink = true;
    total.background = headingBackground;
    total.table = outcomeTable;
    layout.add(std::move(total));
}

// ---------------------------------------------------------------------------------------------
// Every row: row, mark, beam, piece, the connection the program chose and the candidates it
// tried, V, outcome, utilisation, the limit-state check, page.

//                                      row mark beam piece chosen tried V outcome util
//                                      governs LRFD ASD verdict page
const std::vector<double> rowColumns = {9, 14, 13, 14, 22, 9, 10, 18, 11, 18, 10, 10, 12, 10};

void addRowHeading(Layout& layout) {
    Row heading;
    heading.columns = rowColumns;
    const auto title = [](const char* s, Qt::Alignment align = Qt::AlignLeft) {
        return small(latin(QString::fromUtf8(s), true, align));
    };
    heading.cells = {title("Row", Qt::AlignRight),
                     title("Mark"),
                     title("Beam"),
                     title("Piece"),
                     title("Chosen"),
                     title("Tried", Qt::AlignRight),
                     title("V (ton)", Qt::AlignRight),
                     title("Outcome"),
                     title("Shear util.", Qt::AlignRight),
                     title("Governing limit state"),
                     title("LRFD", Qt::AlignRight),
                     title("ASD", Qt::AlignRight),
                     title("Verdict"),
                     title("Page", Qt::AlignRight)};
    heading.background = headingBackground;
    heading.table = rowTable;
    heading.heading = true;
    heading.keepWithNext = true;
    layout.add(std::move(heading));
}

void addRow(Layout& layout, const BookRow& row, int firstPage, bool striped) {
    const auto cell = [](const QString& s, Qt::Alignment align = Qt::AlignLeft) {
        Cell c = small(latin(shown(s), false, align));
        c.shrink = true;
        return c;
    };
    const auto wrapped = [](const QString& s) {
        Cell c = small(natural(shown(s)));
        c.points = hasArabicLetter(s) ? persianPoints - 1 : tablePoints;
        return c;
    };
    const QColor& colour = row.inBook ? passColour : failColour;
    Row line;
    line.columns = rowColumns;
    line.cells = {
        cell(QString::number(row.row), Qt::AlignRight), wrapped(row.mark), cell(row.beam),
        cell(row.piece), wrapped(row.chosen), cell(row.tried, Qt::AlignRight),
        cell(row.reaction, Qt::AlignRight), coloured(wrapped(row.outcome), colour),
        cell(row.utilisation, Qt::AlignRight), wrapped(row.governing),
        cell(row.ratioLrfd, Qt::AlignRight), cell(row.ratioAsd, Qt::AlignRight), cell(row.verdict),
        // Blank for a row not in the book, and while the cover is only counted.
        small(latin(firstPage > 0 ? QString::number(firstPage) : QString(), true, Qt::AlignRight))};
    line.cells.back().shrink = true;
    if (striped) {
        line.background = stripe;
    }
    line.table = rowTable;
    const bool hasReason = !row.inBook && !row.reason.isEmpty();
    const bool hasNotChecked = !row.notChecked.isEmpty();
    line.keepWithNext = hasReason || hasNotChecked;
    layout.add(std::move(line));
    // Lines of their own under the row, across the table: why it is not in the book, and the
    // limit states that could not be checked.
    const auto note = [&](const QString& text, const QColor& colour, bool keepWithNext) {
        Row under;
        under.columns = {9, width - 9};
        Cell words = coloured(natural(text), colour);
        words.points = hasArabicLetter(text) ? persianPoints - 1 : tablePoints;
        under.cells = {latin({}), words};
        if (striped) {
            under.background = stripe;
        }
        under.table = rowTable;
        under.keepWithNext = keepWithNext;
        layout.add(std::move(under));
    };
    if (hasReason) {
        note(row.reason, failColour, hasNotChecked);
    }
    if (hasNotChecked) {
        note(row.notChecked, stopColour, false);
    }
}

} // namespace

void addCoverRows(Layout& layout, const BookCover& cover, std::span<const int> firstPages) {
    addHeaderBlock(layout, cover);
    int pages = 0;
    for (const BookRow& row : cover.rows) {
        pages += row.inBook ? 1 + row.sheetPages : 0;
    }
    addOutcomes(layout, cover, pages);
    addSection(layout, QStringLiteral("Every row of the schedule"),
               QStringLiteral("همه رديف هاي جدول اتصالات"));
    addRowHeading(layout);
    for (std::size_t i = 0; i < cover.rows.size(); ++i) {
        const int page = i < firstPages.size() ? firstPages[i] : 0;
        addRow(layout, cover.rows[i], page, i % 2 == 1);
    }
}

void drawCoverBand(QPainter& painter, QPaintDevice* device) {
    Cell title = persian(QStringLiteral("دفترچه محاسبات اتصالات برشي"), true);
    title.points = 15;
    Layout::drawCell(painter, device, title, left, bandTop, width);
    Cell latinTitle = latin(QStringLiteral("Book of shear connection designs"), true);
    latinTitle.points = 11;
    Layout::drawCell(painter, device, latinTitle, left, bandTop + 8.2, width);
    const double k = device->logicalDpiY() / 25.4;
    painter.setPen(QPen(Qt::black, 0.35 * k));
    painter.drawLine(QPointF(left * k, 24.5 * k), QPointF((left + width) * k, 24.5 * k));
}

void drawBookFooter(QPainter& painter, QPaintDevice* device, const QString& mark, int page,
                    int pages, double y) {
    QString line = QStringLiteral("book page %1 of %2").arg(page).arg(pages);
    if (!mark.isEmpty()) {
        line = QStringLiteral("mark ") + mark + QStringLiteral("  ·  ") + line;
    }
    Cell cell = coloured(natural(line), grey);
    cell.points = 7;
    cell.align = Qt::AlignHCenter;
    cell.direction = Direction::LeftToRight;
    Layout::drawCell(painter, device, cell, left, y, width);
}

} // namespace shearconn::report::book
