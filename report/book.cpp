#include "report/book.h"

#include "report/book_cover.h"
#include "report/pdf.h"
#include "report/sheet_content.h"

#include <QBuffer>
#include <QFileDevice>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace shearconn::report {

namespace {

constexpr double footerY = 290; // mm: the book's footer line, below every page's own text
constexpr double cmPerInch = 2.54;

QString fromView(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

QPageLayout a4() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
}

// The header every page of the book is drawn with: the program, its version and the date filled
// in once, so that counting and drawing see the same texts.
BookCover completed(BookCover cover) {
    SheetHeader& header = cover.header;
    if (header.program.isEmpty()) {
        header.program = programName();
    }
    if (header.version.isEmpty()) {
        header.version = programVersion();
    }
    if (!header.printedAt.isValid()) {
        header.printedAt = QDateTime::currentDateTime();
    }
    header.mark.clear();
    return cover;
}

int coverPages(const BookCover& cover, QPaintDevice& device) {
    sheet::Layout layout(&device, QRectF(sheet::left, sheet::bodyTop, sheet::width,
                                         sheet::bodyBottom - sheet::bodyTop));
    layout.keepLaidOutText(false);
    book::addCoverRows(layout, cover, {});
    return layout.paginate();
}

// The report's printer operations drawn on the current page of the book: the same drawing as
// the report's own page surface (report/pdf.cpp), on a painter the book holds. The page is
// already A4 with zero margins, which is what the report's page setup asks for.
class BookPagePrinter final : public ReportPrinter {
public:
    BookPagePrinter(QPainter& painter, QPaintDevice& device)
        : m_painter(painter), m_device(device) {}

    void SetUpPage(const PageSetup&) override { m_painter.setPen(Qt::black); }
    void SetFontName(std::string_view face) override { m_family = installedFamily(face); }
    void SetFontSize(int points) override { m_points = points; }
    void PrintAt(float x, float y, std::string_view text) override {
        if (text.empty()) {
            return;
        }
        QFont font(m_family.isEmpty() ? installedFamily(arial) : m_family);
        font.setPointSize(m_points > 0 ? m_points : 10);
        m_painter.setFont(font);
        const QFontMetricsF metrics(m_painter.font(), &m_device);
        const double dotsPerCmX = m_device.logicalDpiX() / cmPerInch;
        const double dotsPerCmY = m_device.logicalDpiY() / cmPerInch;
        // Each text starts at x whatever its direction, its baseline one ascent below y.
        m_painter.drawText(QPointF(x * dotsPerCmX, y * dotsPerCmY + metrics.ascent()),
                           fromView(text));
    }
    void EndDoc() override {}

private:
    QPainter& m_painter;
    QPaintDevice& m_device;
    QString m_family;
    int m_points = 10;
};

} // namespace

void fillCheckColumns(BookRow& row, const CodeCheck& check) {
    row.governing.clear();
    row.ratioLrfd.clear();
    row.ratioAsd.clear();
    row.verdict.clear();
    row.notChecked.clear();
    if (!check.performed) {
        return;
    }
    const auto ratio = [](const std::optional<double>& r) {
        return r ? QString::number(*r, 'f', 3) : QStringLiteral("—");
    };
    if (const CodeCheckRow* governing = check.governingRow()) {
        row.governing = fromView(governing->name);
        row.ratioLrfd = ratio(governing->ratioLrfd);
        row.ratioAsd = ratio(governing->ratioAsd);
    }
    switch (check.verdict) {
    case CheckVerdict::Satisfied:
        row.verdict = QStringLiteral("OK");
        break;
    case CheckVerdict::NotSatisfied:
        row.verdict = QStringLiteral("NOT OK");
        break;
    case CheckVerdict::NotAllChecked:
        row.verdict = QStringLiteral("not all checked");
        break;
    }
    for (const CodeCheckRow& checked : check.rows) {
        if (checked.state != RowState::NotChecked) {
            continue;
        }
        row.notChecked +=
            (row.notChecked.isEmpty() ? QStringLiteral("Not checked: ") : QStringLiteral(", ")) +
            fromView(checked.name);
    }
}

int rowSheetPageCount(const SheetDesign& design, const SheetHeader& bookHeader,
                      const QString& mark) {
    SheetHeader header = bookHeader;
    header.mark = mark;
    return sheetPageCount(design, header);
}

int coverPageCount(const BookCover& cover) {
    // Laid out on a PDF writer at the book's resolution, as the cover is drawn; nothing is
    // drawn on it.
    QBuffer nowhere;
    QPdfWriter device(&nowhere);
    device.setResolution(sheetResolution);
    device.setPageLayout(a4());
    return coverPages(completed(cover), device);
}

int bookPageCount(const BookCover& cover) {
    int pages = coverPageCount(cover);
    for (const BookRow& row : cover.rows) {
        pages += row.inBook ? 1 + row.sheetPages : 0;
    }
    return pages;
}

// ---------------------------------------------------------------------------------------------

struct BookWriter::State {
    State(QIODevice& device, BookCover given)
        : device(device), cover(completed(std::move(given))) {}

    bool start();
    bool newPage();
    void fail(const QString& why) {
        if (error.isEmpty()) {
            error = why;
        }
    }

    QIODevice& device;
    BookCover cover;
    QString credit; // the report page's footer credit
    std::unique_ptr<QPdfWriter> writer;
    QPainter painter;
    std::vector<int> firstPages; // per cover row; 0: not in the book
    int coverPages = 0;
    int pages = 0;
    int drawn = 0;        // pages begun so far
    std::size_t next = 0; // the cover row the next addRow stands for, or after
    bool started = false;
    bool finished = false;
    QString error;
};

bool BookWriter::State::start() {
    if (started) {
        return error.isEmpty();
    }
    started = true;
    if (!device.isOpen() && !device.open(QIODevice::WriteOnly)) {
        fail(QStringLiteral("The book could not be opened for writing: %1")
                 .arg(device.errorString()));
        return false;
    }
    if (!device.isWritable()) {
        fail(QStringLiteral("The book's output is not open for writing."));
        return false;
    }
    writer = std::make_unique<QPdfWriter>(&device);
    writer->setResolution(sheetResolution);
    writer->setPageLayout(a4());
    writer->setTitle(
        QStringLiteral("Book of shear connection designs") +
        (cover.inputFile.isEmpty() ? QString() : QStringLiteral(" - ") + cover.inputFile));
    writer->setCreator(cover.header.program + QStringLiteral(" ") + cover.header.version);
    if (!painter.begin(writer.get())) {
        fail(QStringLiteral("The book could not be drawn on its device."));
        return false;
    }
    painter.setRenderHint(QPainter::TextAntialiasing);

    sheet::Layout layout(writer.get(), QRectF(sheet::left, sheet::bodyTop, sheet::width,
                                              sheet::bodyBottom - sheet::bodyTop));
    layout.keepLaidOutText(false);
    book::addCoverRows(layout, cover, firstPages);
    if (layout.paginate() != coverPages) {
        fail(QStringLiteral("The cover did not take the pages it was numbered by."));
        return false;
    }
    for (int page = 0; page < coverPages; ++page) {
        if (!newPage()) {
            return false;
        }
        book::drawCoverBand(painter, writer.get());
        layout.drawPage(painter, page);
        book::drawBookFooter(painter, writer.get(), {}, drawn, pages, footerY);
    }
    return true;
}

bool BookWriter::State::newPage() {
    if (drawn > 0 && !writer->newPage()) {
        fail(QStringLiteral("Page %1 of the book could not be started.").arg(drawn + 1));
        return false;
    }
    ++drawn;
    return true;
}

BookWriter::BookWriter(QIODevice& device, BookCover cover)
    : m_state(std::make_unique<State>(device, std::move(cover))) {
    State& s = *m_state;
    s.credit = s.cover.header.credit.isEmpty() ? defaultCreditLine() : s.cover.header.credit;
    s.coverPages = coverPageCount(s.cover);
    int page = s.coverPages + 1;
    s.firstPages.reserve(s.cover.rows.size());
    for (const BookRow& row : s.cover.rows) {
        s.firstPages.push_back(row.inBook ? page : 0);
        page += row.inBook ? 1 + row.sheetPages : 0;
    }
    s.pages = page - 1;
}

BookWriter::~BookWriter() {
    if (m_state->painter.isActive()) {
        m_state->painter.end();
    }
}

int BookWriter::firstPageOf(std::size_t index) const {
    return index < m_state->firstPages.size() ? m_state->firstPages[index] : 0;
}

int BookWriter::pageCount() const {
    return m_state->pages;
}

bool BookWriter::addRow(const SheetDesign& design, const FormView& window, const QString& mark) {
    State& s = *m_state;
    if (s.finished) {
        s.fail(QStringLiteral("Mark %1 was added after the book was finished.").arg(mark));
        return false;
    }
    if (!s.start()) {
        return false;
    }
    while (s.next < s.cover.rows.size() && !s.cover.rows[s.next].inBook) {
        ++s.next;
    }
    if (s.next >= s.cover.rows.size()) {
        s.fail(QStringLiteral("Mark %1 was added after every row the cover lists in the book.")
                   .arg(mark));
        return false;
    }
    const BookRow& row = s.cover.rows[s.next++];
    if (row.mark != mark) {
        s.fail(QStringLiteral("Row %1 was added as mark %2, but the cover lists mark %3 there.")
                   .arg(row.row)
                   .arg(mark, row.mark));
        return false;
    }

    // The report page, as the window prints it.
    if (!s.newPage()) {
        return false;
    }
    const std::vector<PrinterOperation> page =
        reportPage(design.designer.reportLines, window, s.credit);
    BookPagePrinter printer(s.painter, *s.writer);
    replay(page, printer);
    book::drawBookFooter(s.painter, s.writer.get(), mark, s.drawn, s.pages, footerY);

    // The calculation sheet.
    SheetHeader header = s.cover.header;
    header.mark = mark;
    const SheetPages sheet(design, header, *s.writer);
    if (sheet.count() != row.sheetPages) {
        s.fail(QStringLiteral("The sheet of row %1 (mark %2) takes %3 pages, not the %4 the "
                              "cover was numbered by.")
                   .arg(row.row)
                   .arg(mark)
                   .arg(sheet.count())
                   .arg(row.sheetPages));
        return false;
    }
    for (int i = 0; i < sheet.count(); ++i) {
        if (!s.newPage()) {
            return false;
        }
        sheet.drawPage(s.painter, i);
        book::drawBookFooter(s.painter, s.writer.get(), mark, s.drawn, s.pages, footerY);
    }
    return true;
}

BookResult BookWriter::finish() {
    State& s = *m_state;
    if (s.finished) {
        return {s.error.isEmpty(), s.error, s.error.isEmpty() ? s.drawn : 0};
    }
    s.start();
    s.finished = true;
    if (s.error.isEmpty()) {
        for (std::size_t i = s.next; i < s.cover.rows.size(); ++i) {
            if (s.cover.rows[i].inBook) {
                s.fail(QStringLiteral("Row %1 (mark %2) is listed in the book but was not added.")
                           .arg(s.cover.rows[i].row)
                           .arg(s.cover.rows[i].mark));
                break;
            }
        }
    }
    if (s.painter.isActive() && !s.painter.end()) {
        s.fail(QStringLiteral("The book could not be finished."));
    }
    if (const auto* file = qobject_cast<QFileDevice*>(&s.device);
        file != nullptr && file->error() != QFileDevice::NoError) {
        s.fail(QStringLiteral("The book could not be written: %1").arg(file->errorString()));
    }
    if (!s.error.isEmpty()) {
        return {false, s.error, 0};
    }
    return {true, {}, s.drawn};
}

} // namespace shearconn::report
