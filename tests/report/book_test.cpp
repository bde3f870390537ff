// The book of a schedule, read back with pdftotext: the pages it holds (the cover, then per row
// in the book its report page and its sheet), the cover's table pointing each row at the page
// whose footer holds its mark, rows not in the book listed with their reason and no page, the
// report page drawn as the window prints it, and the ways a book is refused.
//
// With SHEARCONN_BOOK_DIR set, the books are kept there to look at.

#include "bolted/designer.h"
#include "report/book.h"
#include "report/pdf.h"
#include "tests/report/pdf_check.h"
#include "tests/report/sheet_support.h"
#include "welded/designer.h"

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace shearconn {
namespace {

using namespace testing;

constexpr double pointsPerMm = 72.0 / 25.4;

// One schedule row: designed (its run kept), or refused before a design (an error).
struct ScheduleRow {
    QString mark;
    std::unique_ptr<Designed> run; // null: the row could not be designed
    QString error;
};

// The row a batch layer would put on the cover: a designed row is in the book, any other
// outcome shows its message (the failed check's text) or its error.
report::BookRow coverRow(const ScheduleRow& s, int number, const report::SheetHeader& book) {
    report::BookRow row;
    row.row = number;
    row.mark = s.mark;
    if (!s.run) {
        row.outcome = QStringLiteral("error");
        row.reason = s.error;
        return row;
    }
    const Designed& run = *s.run;
    const Outcome& outcome = run.designer->outcomeOf(run.answer);
    row.beam = QString::fromStdString(run.form.selectedText("List1")).trimmed();
    row.piece = QString::fromStdString(run.form.selectedText("List2")).trimmed();
    row.reaction = QString::fromStdString(run.form.text("Text1"));
    row.outcome = QString::fromUtf8(outcome.words.data(), qsizetype(outcome.words.size()));
    for (std::size_t i = 0; i < run.designer->numberTitles.size(); ++i) {
        if (run.designer->numberTitles[i] == "shear utilisation") {
            row.utilisation = QString::fromStdString(resultValueText(run.answer.numbers[i]));
        }
    }
    if (run.checked) {
        report::fillCheckColumns(row, run.check);
    }
    row.inBook = outcome.kind == OutcomeKind::Designed;
    if (row.inBook) {
        row.sheetPages = report::rowSheetPageCount(run.sheet(), book, s.mark);
    } else {
        for (const ControlUpdate& update : run.answer.updates) {
            if (!QString::fromStdString(update.text).trimmed().isEmpty()) {
                row.reason = QString::fromStdString(update.text).trimmed();
                break;
            }
        }
    }
    return row;
}

report::BookCover coverOf(const std::vector<ScheduleRow>& rows) {
    report::BookCover cover;
    cover.header = header();
    cover.header.mark.clear();
    cover.inputFile = QStringLiteral("schedule-welded.csv");
    cover.designer = QStringLiteral("welded");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        cover.rows.push_back(coverRow(rows[i], static_cast<int>(i + 1), cover.header));
    }
    return cover;
}

ScheduleRow designed(const Designer& designer, const char* mark, const Selections& over = {},
                     const Texts& texts = {}) {
    const Selections& example = &designer == &welded::designer() ? weldedExample : boltedExample;
    return {QString::fromUtf8(mark),
            design(designer, with(example, over), texts, CodeCheckSettings{}),
            {}};
}

ScheduleRow welded(const char* mark, const Selections& over = {}, const Texts& texts = {}) {
    return designed(welded::designer(), mark, over, texts);
}

ScheduleRow refused(const char* mark, const char* error) {
    return {QString::fromUtf8(mark), nullptr, QString::fromUtf8(error)};
}

// Writes the book of `rows`, adding the rows in the book in order; `add` may change what is
// added (a test of misuse).
using AddRows = std::function<void(report::BookWriter&, const std::vector<ScheduleRow>&)>;

void addInOrder(report::BookWriter& writer, const std::vector<ScheduleRow>& rows) {
    for (const ScheduleRow& row : rows) {
        if (row.run &&
            row.run->designer->outcomeOf(row.run->answer).kind == OutcomeKind::Designed) {
            writer.addRow(row.run->sheet(), row.run->window, row.mark);
        }
    }
}

class BookTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!havePdfToText()) {
            GTEST_SKIP() << "pdftotext is not installed";
        }
        ASSERT_TRUE(m_dir.isValid());
    }

    QString pathFor(const QString& name) const {
        const QString keep = qEnvironmentVariable("SHEARCONN_BOOK_DIR");
        return (keep.isEmpty() ? m_dir.path() : keep) + QLatin1Char('/') + name +
               QStringLiteral(".pdf");
    }

    report::BookResult write(const report::BookCover& cover, const std::vector<ScheduleRow>& rows,
                             const QString& path, const AddRows& add = addInOrder) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        report::BookWriter writer(file, cover);
        add(writer, rows);
        return writer.finish();
    }

    QTemporaryDir m_dir;
};

// The line of words at the foot of a page (the book's footer line), joined with blanks.
QString footerOf(const PdfPage& page) {
    QString line;
    for (const PdfWord& word : page.words) {
        if (word.yMin > 288 * pointsPerMm) {
            line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word.text;
        }
    }
    return line;
}

TEST_F(BookTest, CoverPointsEveryRowAtItsPages) {
    std::vector<ScheduleRow> rows;
    rows.push_back(welded("B-101"));
    rows.push_back(welded("B-102", {}, {{"Text1", "25"}})); // angle too weak in shear
    rows.push_back(refused("B-103", "row 3, column \"beam\": unknown beam \"IPE 2400\""));
    // A plate girder's sheet runs over more pages.
    rows.push_back(welded("B-104", {{"List1", 0}}, {{"Text21", "60"}, {"Text1", "4"}}));
    rows.push_back(welded("B-105", {{"List2", 3}}, {{"Text1", "5"}}));
    const report::BookCover cover = coverOf(rows);
    const QString path = pathFor(QStringLiteral("book"));
    const report::BookResult result = write(cover, rows, path);
    ASSERT_TRUE(result.ok) << result.error.toStdString();

    const int coverPages = report::coverPageCount(cover);
    int expected = coverPages;
    for (const report::BookRow& row : cover.rows) {
        expected += row.inBook ? 1 + row.sheetPages : 0;
    }
    ASSERT_EQ(cover.rows[3].inBook, true);
    EXPECT_GE(cover.rows[3].sheetPages, 2);
    EXPECT_EQ(result.pages, expected);
    EXPECT_EQ(report::bookPageCount(cover), expected);

    QString error;
    const std::vector<PdfPage> pages = readPdfWords(path, &error);
    ASSERT_EQ(static_cast<int>(pages.size()), expected) << error.toStdString();
    const QStringList texts = pdfPages(path);
    ASSERT_EQ(texts.size(), expected);

    // The cover: header, both calendars, counts per outcome, every row with its page.
    const QString coverText = texts.mid(0, coverPages).join(QLatin1Char('\n'));
    EXPECT_TRUE(coverText.contains(QStringLiteral("Tower A, level 3")));
    EXPECT_TRUE(holdsPersian(coverText, QStringLiteral("رضايي")));
    EXPECT_TRUE(coverText.contains(QStringLiteral("2026-03-21")));
    EXPECT_TRUE(holdsPersian(coverText, QStringLiteral("فروردين")));
    EXPECT_TRUE(coverText.contains(QStringLiteral("schedule-welded.csv")));
    EXPECT_TRUE(onOneLine(pages[0], {QStringLiteral("designed"), QStringLiteral("3")}));
    EXPECT_TRUE(onOneLine(pages[0], {QStringLiteral("error"), QStringLiteral("1")}));
    int page = coverPages + 1;
    for (std::size_t i = 0; i < cover.rows.size(); ++i) {
        const report::BookRow& row = cover.rows[i];
        const QString number = QString::number(row.row);
        if (!row.inBook) {
            // Listed with its reason, without a page.
            EXPECT_TRUE(onOneLine(pages[0], {number, row.mark})) << row.mark.toStdString();
            EXPECT_TRUE(withoutBlanks(coverText).contains(withoutBlanks(row.reason)) ||
                        holdsPersian(coverText, row.reason.left(12)))
                << row.reason.toStdString();
            for (const PdfWord& word : pages[0].words) {
                if (word.text == row.mark) {
                    for (const PdfWord& other : pages[0].words) {
                        EXPECT_FALSE(std::fabs(other.yMin - word.yMin) < 1.0 &&
                                     other.xMin > 185 * pointsPerMm)
                            << row.mark.toStdString()
                            << " has a page: " << other.text.toStdString();
                    }
                }
            }
            continue;
        }
        EXPECT_TRUE(onOneLine(pages[0], {number, row.mark, QString::number(page)}))
            << row.mark.toStdString() << " on page " << page;
        // Its report page, then its sheet, each with the mark in the footer.
        for (int p = page; p < page + 1 + row.sheetPages; ++p) {
            EXPECT_EQ(
                footerOf(pages[static_cast<std::size_t>(p - 1)]),
                QStringLiteral("mark %1 · book page %2 of %3").arg(row.mark).arg(p).arg(expected))
                << "page " << p;
        }
        for (int s = 1; s <= row.sheetPages; ++s) {
            EXPECT_TRUE(texts[page + s - 1].contains(
                QStringLiteral("page %1 of %2").arg(s).arg(row.sheetPages)));
        }
        page += 1 + row.sheetPages;
    }
    for (int p = 1; p <= coverPages; ++p) {
        EXPECT_EQ(footerOf(pages[static_cast<std::size_t>(p - 1)]),
                  QStringLiteral("book page %1 of %2").arg(p).arg(expected));
    }
    // The failed rows have no pages: their marks are on the cover only.
    for (int p = coverPages + 1; p <= expected; ++p) {
        EXPECT_FALSE(texts[p - 1].contains(QStringLiteral("B-102")));
        EXPECT_FALSE(texts[p - 1].contains(QStringLiteral("B-103")));
    }
}

// A row whose support thickness was not given says on the cover which limit state was not
// checked; a row with it says nothing of the kind.
TEST_F(BookTest, CoverNamesTheLimitStatesNotChecked) {
    CodeCheckSettings withSupport;
    withSupport.supportThickness = 12.0;
    std::vector<ScheduleRow> rows;
    rows.push_back(welded("B-301"));
    rows.push_back(
        {QStringLiteral("B-302"), design(welded::designer(), weldedExample, {}, withSupport), {}});
    const report::BookCover cover = coverOf(rows);
    ASSERT_EQ(cover.rows[0].verdict, QStringLiteral("not all checked"));
    ASSERT_EQ(cover.rows[1].verdict, QStringLiteral("OK"));
    EXPECT_TRUE(cover.rows[1].notChecked.isEmpty());
    const QString path = pathFor(QStringLiteral("book-not-checked"));
    const report::BookResult result = write(cover, rows, path);
    ASSERT_TRUE(result.ok) << result.error.toStdString();

    const QString coverText =
        pdfPages(path).mid(0, report::coverPageCount(cover)).join(QLatin1Char('\n'));
    const QString said = withoutBlanks(coverText);
    EXPECT_EQ(said.count(withoutBlanks(QStringLiteral("Not checked:"))), 1)
        << coverText.toStdString();
    const CodeCheckRow* support = nullptr;
    for (const CodeCheckRow& row : rows[0].run->check.rows) {
        if (row.state == RowState::NotChecked) {
            support = &row;
        }
    }
    ASSERT_NE(support, nullptr);
    EXPECT_TRUE(said.contains(
        withoutBlanks(QString::fromUtf8(support->name.data(), qsizetype(support->name.size())))))
        << coverText.toStdString();
}

// The report page in the book is the page the window prints: every line at its place.
TEST_F(BookTest, ReportPageIsTheWindowsPage) {
    for (const Designer* designer : {&welded::designer(), &bolted::designer()}) {
        std::vector<ScheduleRow> rows;
        rows.push_back(designed(*designer, "B-201", {}, {{"Text1", "2"}}));
        const report::BookCover cover = coverOf(rows);
        ASSERT_TRUE(cover.rows[0].inBook);
        const QString path =
            pathFor(QStringLiteral("report-page-") +
                    QString::fromUtf8(designer->name.data(), qsizetype(designer->name.size())));
        ASSERT_TRUE(write(cover, rows, path).ok);
        QString error;
        const std::vector<PdfPage> pages = readPdfWords(path, &error);
        const int reportPage = report::coverPageCount(cover) + 1;
        ASSERT_GE(static_cast<int>(pages.size()), reportPage) << error.toStdString();
        PdfPage page = pages[static_cast<std::size_t>(reportPage - 1)];
        // The book's own footer line is not one of the report's lines.
        std::erase_if(page.words, [](const PdfWord& w) { return w.yMin > 288 * pointsPerMm; });
        const std::vector<report::PrinterOperation> operations =
            report::reportPage(designer->reportLines, rows[0].run->window, cover.header.credit);
        const QStringList mismatches = checkPage(operations, page);
        EXPECT_TRUE(mismatches.isEmpty()) << designer->name << ":\n"
                                          << mismatches.join(QLatin1Char('\n')).toStdString();
    }
}

// A cover whose table runs over several pages: the rows after the first page still point at
// the right pages, and the table's heading is repeated.
TEST_F(BookTest, LongCoverIsNumberedByItsOwnPages) {
    std::vector<ScheduleRow> rows;
    for (int i = 1; i <= 130; ++i) {
        const std::string mark = "C-" + std::to_string(i);
        rows.push_back(i % 60 == 0 ? welded(mark.c_str())
                                   : refused(mark.c_str(), "column \"V\": not a number"));
    }
    const report::BookCover cover = coverOf(rows);
    const int coverPages = report::coverPageCount(cover);
    ASSERT_GE(coverPages, 2);
    const QString path = pathFor(QStringLiteral("long-cover"));
    const report::BookResult result = write(cover, rows, path);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    QString error;
    const std::vector<PdfPage> pages = readPdfWords(path, &error);
    ASSERT_EQ(static_cast<int>(pages.size()), result.pages) << error.toStdString();
    const QStringList texts = pdfPages(path);
    for (int p = 2; p <= coverPages; ++p) {
        EXPECT_TRUE(
            onOneLine(pages[static_cast<std::size_t>(p - 1)],
                      {QStringLiteral("Row"), QStringLiteral("Mark"), QStringLiteral("Beam")}))
            << p;
    }
    int page = coverPages + 1;
    for (const report::BookRow& row : cover.rows) {
        if (!row.inBook) {
            continue;
        }
        EXPECT_TRUE(onOneLine(pages, {QString::number(row.row), row.mark, QString::number(page)}))
            << row.mark.toStdString();
        EXPECT_TRUE(footerOf(pages[static_cast<std::size_t>(page - 1)])
                        .startsWith(QStringLiteral("mark ") + row.mark + QStringLiteral(" ")));
        page += 1 + row.sheetPages;
    }
}

// A book the batch layer did not fill as its cover says is refused: the cover would point at
// the wrong pages.
struct MisuseCase {
    const char* name;
    std::function<void(report::BookCover&)> changeCover;
    AddRows add;
    friend void PrintTo(const MisuseCase& c, std::ostream* os) { *os << c.name; }
};

class BookMisuseTest : public BookTest, public ::testing::WithParamInterface<MisuseCase> {};

TEST_P(BookMisuseTest, IsRefused) {
    std::vector<ScheduleRow> rows;
    rows.push_back(welded("M-1"));
    rows.push_back(welded("M-2", {{"List1", 0}}, {{"Text21", "60"}, {"Text1", "4"}}));
    report::BookCover cover = coverOf(rows);
    if (GetParam().changeCover) {
        GetParam().changeCover(cover);
    }
    const report::BookResult result =
        write(cover, rows, pathFor(QString::fromLatin1(GetParam().name)), GetParam().add);
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.isEmpty());
}

void addFirstOnly(report::BookWriter& writer, const std::vector<ScheduleRow>& rows) {
    writer.addRow(rows[0].run->sheet(), rows[0].run->window, rows[0].mark);
}

void addReversed(report::BookWriter& writer, const std::vector<ScheduleRow>& rows) {
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        writer.addRow(row->run->sheet(), row->run->window, row->mark);
    }
}

void addOneTooMany(report::BookWriter& writer, const std::vector<ScheduleRow>& rows) {
    addInOrder(writer, rows);
    writer.addRow(rows[0].run->sheet(), rows[0].run->window, rows[0].mark);
}

INSTANTIATE_TEST_SUITE_P(
    Book, BookMisuseTest,
    ::testing::Values(MisuseCase{"RowMissing", {}, addFirstOnly},
                      MisuseCase{"RowsOutOfOrder", {}, addReversed},
                      MisuseCase{"RowTooMany", {}, addOneTooMany},
                      MisuseCase{"SheetCountedShort",
                                 [](report::BookCover& cover) { cover.rows[1].sheetPages -= 1; },
                                 addInOrder}),
    [](const ::testing::TestParamInfo<MisuseCase>& info) { return std::string(info.param.name); });

TEST(BookDeviceTest, ReadOnlyDeviceIsRefused) {
    report::BookCover cover;
    QBuffer readOnly;
    ASSERT_TRUE(readOnly.open(QIODevice::ReadOnly));
    report::BookWriter writer(readOnly, cover);
    const report::BookResult result = writer.finish();
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.isEmpty());
}

TEST(BookDeviceTest, EmptyScheduleGivesACover) {
    report::BookCover cover;
    QBuffer buffer;
    report::BookWriter writer(buffer, cover);
    const report::BookResult result = writer.finish();
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(result.pages, 1);
    EXPECT_TRUE(buffer.data().startsWith("%PDF"));
}

} // namespace
} // namespace shearconn

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
