#pragma once
// The page layout of the calculation sheet: rows of ruled table cells that wrap their text to the
// cell's width (Persian laid out right to left, Latin left to right), flowed onto as many A4
// pages as they need, with a table's heading row repeated at the top of each page it continues
// on. report/sheet.cpp fills the rows from a design and draws the header and footer of each
// page around them. Qt Gui only; everything is drawn as text, never as a picture of text.

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QPainter;
class QPaintDevice;
class QTextLayout;

namespace shearconn::report::sheet {

// Which way a cell's text runs.
enum class Direction {
    LeftToRight, // Latin: symbols, formulas, numbers
    RightToLeft, // Persian
    Natural,     // the direction of its first strong letter (typed names, list entries)
};

struct Cell {
    QString text;
    double points = 8.5;
    bool bold = false;
    QColor colour = Qt::black;
    Direction direction = Direction::LeftToRight;
    // Qt::AlignLeft, Qt::AlignRight or Qt::AlignHCenter; AlignLeft of a Natural cell is its
    // leading side.
    Qt::Alignment align = Qt::AlignLeft;
    int span = 1; // columns the cell covers
    // Kept on one line: drawn smaller (down to 6 pt) when it would not fit the cell's width.
    bool shrink = false;
    int boldPrefix = 0; // characters at the start drawn bold
};

struct Row {
    std::vector<Cell> cells;
    std::vector<double> columns; // the widths of the row's table, mm
    QColor background = Qt::transparent;
    bool ruled = true;              // lines around and between the cells
    QColor frame = Qt::transparent; // a heavier frame round the row (a failed check)
    int table = -1;                 // rows of one table share an id
    bool heading = false;      // the table's heading row, repeated on each page it continues on
    bool keepWithNext = false; // never the last row on a page (nor the last of a kept chain)
    double gapBefore = 0;      // mm of space above the row, dropped at the top of a page
    double padding = 0.7;      // mm above and below the text
    // A figure instead of cells: `figureHeight` mm high, painted by `figure` with the row's
    // top-left corner (mm) and the device units per mm.
    std::function<void(QPainter&, QPointF, double)> figure;
    double figureHeight = 0;
};

// The family for a text: the Persian face when it holds an Arabic letter, else the Latin face.
QString familyFor(const QString& text);
bool hasArabicLetter(const QString& text);

class Layout {
public:
    // `device` measures the text; `body` is the area rows flow into on every page, mm.
    Layout(QPaintDevice* device, QRectF body);
    ~Layout();
    Layout(const Layout&) = delete;
    Layout& operator=(const Layout&) = delete;

    void add(Row row);
    // With `keep` false, a row's laid-out text is dropped once it is measured and laid out again
    // when its page is drawn: a long table (a book's cover) then holds only its rows' texts and
    // heights, not a laid-out text per cell. Set before paginate.
    void keepLaidOutText(bool keep) { m_keepTexts = keep; }
    // Measures every row and breaks them into pages; returns the number of pages (at least 1).
    int paginate();
    // Draws page `page` (0-based) of the rows; the painter works in device units.
    void drawPage(QPainter& painter, int page) const;

    // Draws one cell's text outside the rows (a page's band or footer): wrapped to `width` mm,
    // its top-left corner at `x`, `y` mm.
    static void drawCell(QPainter& painter, QPaintDevice* device, const Cell& cell, double x,
                         double y, double width);

private:
    struct Text;
    struct Placed;
    static std::unique_ptr<Text> layText(QPaintDevice* device, const Cell& cell, double width);
    static void drawText(QPainter& painter, const Text& text, double x, double y, double dotsPerMm);
    std::vector<std::unique_ptr<Text>> layRow(std::size_t row) const;
    double measure(std::size_t row);
    void drawRow(QPainter& painter, std::size_t row, double top) const;

    QPaintDevice* m_device;
    QRectF m_body;
    double m_dotsPerMm;
    std::vector<Row> m_rows;
    std::vector<std::vector<std::unique_ptr<Text>>> m_texts; // per row, per cell
    std::vector<double> m_heights;                           // per row, mm
    std::vector<std::vector<Placed>> m_pages;
    bool m_keepTexts = true;
};

} // namespace shearconn::report::sheet
