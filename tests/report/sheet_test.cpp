// The calculation sheet as a PDF, read back with pdftotext: the values the design held, the
// header, the checks and their verdicts, page numbering over several pages, the digest of the
// inputs, the settings it reads its header from, and writing failures.
//
// With SHEARCONN_SHEET_DIR set, the sheets of the outcome cases are kept there to look at.

#include "bolted/designer.h"
#include "common/jalali.h"
#include "common/worksheet.h"
#include "report/sheet.h"
#include "tests/report/pdf_check.h"
#include "tests/report/sheet_support.h"
#include "welded/designer.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

namespace shearconn {
namespace {

using testing::boltedExample;
using testing::design;
using testing::Designed;
using testing::header;
using testing::holdsPersian;
using testing::pdfPages;
using testing::Selections;
using testing::Texts;
using testing::weldedExample;
using testing::with;
using testing::withoutBlanks;

class SheetTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!testing::havePdfToText()) {
            GTEST_SKIP() << "pdftotext is not installed";
        }
        ASSERT_TRUE(m_dir.isValid());
    }

    // Writes the sheet and reads its text back, page by page.
    QStringList written(const Designed& run, const QString& name,
                        const report::SheetHeader& h = header(), bool drawing = false) {
        const QString keep = qEnvironmentVariable("SHEARCONN_SHEET_DIR");
        const QString path =
            (keep.isEmpty() ? m_dir.path() : keep) + QLatin1Char('/') + name + ".pdf";
        const report::SheetDesign sheet = drawing ? run.sheetWithDrawing() : run.sheet();
        const report::SheetResult result = report::writeCalculationSheet(sheet, h, path);
        EXPECT_TRUE(result.ok) << result.error.toStdString();
        const QStringList pages = pdfPages(path);
        EXPECT_EQ(pages.size(), result.pages) << name.toStdString();
        // The count a book's cover is numbered by, found without drawing.
        EXPECT_EQ(report::sheetPageCount(sheet, h), result.pages) << name.toStdString();
        return pages;
    }

    QTemporaryDir m_dir;
};

// Each outcome kind of each designer: the values of the record and the verdicts are on the
// sheet as text.
struct SheetCase {
    const char* name;
    bool welded;
    Selections selections;
    Texts texts;
    std::vector<QString> expected; // Latin texts the sheet must hold
};

class SheetCaseTest : public SheetTest, public ::testing::WithParamInterface<SheetCase> {};

TEST_P(SheetCaseTest, ShowsTheRecordAndTheVerdict) {
    const SheetCase& c = GetParam();
    const Designer& designer = c.welded ? welded::designer() : bolted::designer();
    const auto run =
        design(designer, with(c.welded ? weldedExample : boltedExample, c.selections), c.texts);
    const QStringList pages = written(*run, QString::fromLatin1(c.name));
    ASSERT_FALSE(pages.isEmpty());
    const QString all = pages.join(QLatin1Char('\n'));
    // Every working value as the method holds it, and every check's numbers and verdict.
    for (const WorkStep& step : run->record.steps()) {
        const QString value = QString::fromStdString(heldText(HeldValue(step.value, step.held)));
        EXPECT_TRUE(all.contains(value))
            << c.name << ": " << step.symbol << " " << value.toStdString();
    }
    const QString compact = withoutBlanks(all);
    for (const WorkCheck& check : run->record.checks()) {
        EXPECT_TRUE(compact.contains(withoutBlanks(QString::fromStdString(check.with))))
            << check.with;
        EXPECT_TRUE(all.contains(check.passed ? QStringLiteral("OK") : QStringLiteral("NOT OK")));
    }
    for (const QString& expected : c.expected) {
        EXPECT_TRUE(compact.contains(withoutBlanks(testing::comparableText(expected))))
            << c.name << ": " << expected.toStdString();
    }
    // The limit-state check was not asked for: no section of it.
    EXPECT_FALSE(all.contains(QStringLiteral("Limit-state check")));
    // The header, the date in both calendars and the footer on every page.
    EXPECT_TRUE(all.contains(QStringLiteral("Tower A, level 3")));
    EXPECT_TRUE(all.contains(QStringLiteral("2026-03-21")));
    EXPECT_TRUE(holdsPersian(all, QStringLiteral("فروردين")));
    // The Jalali year in Persian digits (a font may map them back to the Arabic-Indic ones).
    EXPECT_TRUE(all.contains(QStringLiteral("۱۴۰۵")) || all.contains(QStringLiteral("١٤٠٥")));
    const QString digest = report::inputDigest(designer, run->form);
    for (qsizetype i = 0; i < pages.size(); ++i) {
        EXPECT_TRUE(pages[i].contains(QStringLiteral("page %1 of %2").arg(i + 1).arg(pages.size())))
            << c.name << " page " << i + 1;
        EXPECT_TRUE(pages[i].contains(digest)) << c.name;
        EXPECT_TRUE(pages[i].contains(report::programVersion())) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sheet, SheetCaseTest,
    ::testing::Values(
        SheetCase{"WeldedDesigned",
                  true,
                  {},
                  {},
                  {"DESIGNED", "bw² / (2 × bw + L)", "6.5² / (2 × 6.5 + 15)", "1.50892857142857",
                   "L80x80x8"}},
        SheetCase{"WeldedFailed", true, {}, {{"Text1", "10"}}, {"NOT OK", "MainWebWeldTooLarge"}},
        SheetCase{"BoltedDesigned", false, {}, {}, {"DESIGNED", "9830.4", "M20"}},
        SheetCase{"BoltedWebPlate",
                  false,
                  {{"List1", 1}, {"List2", 0}, {"List3", 2}, {"List7", 0}, {"List8", 1}},
                  {{"Text1", "3"}, {"Text17", "15"}, {"Text18", "20"}},
                  {"DESIGNED", "no minimum", "PL.75x150x20mm"}},
        SheetCase{"BoltedFailed", false, {{"List3", 1}}, {}, {"NOT OK", "BoltRowTooWide"}},
        SheetCase{
            "MissingSelection", true, {{"List2", -1}}, {}, {"NoAngleSelected", "nothing selected"}},
        SheetCase{"InvalidNumber", false, {}, {{"Text3", "abc"}}, {"InvalidNumber", "abc"}},
        SheetCase{"PlateGirderTooShallow",
                  true,
                  {{"List1", 0}},
                  {{"Text21", "2"}, {"Text1", "0"}},
                  {"PlateGirderTooShallow"}}),
    [](const ::testing::TestParamInfo<SheetCase>& info) { return std::string(info.param.name); });

TEST_F(SheetTest, FailedCheckIsMarkedPlainly) {
    const auto run = design(welded::designer(), weldedExample, {{"Text1", "25"}});
    const QStringList pages = written(*run, QStringLiteral("shear"));
    const QString all = pages.join(QLatin1Char('\n'));
    EXPECT_TRUE(all.contains(QStringLiteral("NOT OK")));
    EXPECT_TRUE(all.contains(QStringLiteral("25000 > 23040")));
    EXPECT_TRUE(all.contains(QStringLiteral("ratio 1.085")));
    EXPECT_TRUE(holdsPersian(all, QStringLiteral("قبول")));
    // The record stops at the failed check: no weld group on the sheet.
    EXPECT_FALSE(all.contains(QStringLiteral("bw² / (2 × bw + L)")));
}

TEST_F(SheetTest, TablesGoOnOverPagesWithTheirHeadings) {
    // The bolted plate girder design has the most steps: its working runs onto a second page,
    // which repeats the table's heading.
    const auto run = design(bolted::designer(), with(boltedExample, {{"List1", 0}}));
    const QStringList pages = written(*run, QStringLiteral("girder"));
    ASSERT_GE(pages.size(), 2);
    EXPECT_TRUE(pages[1].contains(QStringLiteral("With the numbers")));
    EXPECT_TRUE(pages.back().contains(QStringLiteral("page %1 of %1").arg(pages.size())));
}

TEST_F(SheetTest, WordsStayInsideThePage) {
    const auto run = design(bolted::designer(), with(boltedExample, {{"List2", 0}}),
                            {{"Text1", "12.345678"}, {"Text17", "123456789012345678901234"}});
    const QString path = m_dir.filePath(QStringLiteral("long.pdf"));
    ASSERT_TRUE(report::writeCalculationSheet(run->sheet(), header(), path).ok);
    QString error;
    const std::vector<testing::PdfPage> pages = testing::readPdfWords(path, &error);
    ASSERT_FALSE(pages.empty()) << error.toStdString();
    constexpr double pointsPerMm = 72.0 / 25.4;
    for (const testing::PdfPage& page : pages) {
        for (const testing::PdfWord& word : page.words) {
            EXPECT_GE(word.xMin, 14.5 * pointsPerMm) << word.text.toStdString();
            EXPECT_LE(word.xMax, 195.5 * pointsPerMm) << word.text.toStdString();
            EXPECT_LE(word.yMax, 292 * pointsPerMm) << word.text.toStdString();
        }
    }
}

// The sheet opens with the connection's detail drawing, marked and dated as the sheet is, above
// the inputs on its first page; a design without a geometry says why it has no drawing.
TEST_F(SheetTest, OpensWithTheDetailDrawing) {
    struct Case {
        const char* name;
        bool welded;
        Selections selections;
        Texts texts;
        std::vector<QString> expected; // on the first page, blanks left out
    };
    const std::vector<Case> cases = {
        {"welded",
         true,
         weldedExample,
         {},
         {"ELEVATION", "SECTIONA-A", "MARKB-101", "2L80x80x8L=150", "2026-03-21(1405/01/01)",
          "SCALE1:10", "E60RET65"}},
        {"bolted", false, boltedExample, {}, {"1M208.8(holes22)", "L80x80x8L=150", "BEAMIPE200"}},
        {"bolt line too long",
         false,
         boltedExample,
         {{"Text1", "30"}},
         {"Nodrawing:boltlinelongerthanthepiece"}},
    };
    for (const Case& c : cases) {
        const auto run =
            design(c.welded ? welded::designer() : bolted::designer(), c.selections, c.texts);
        const QStringList pages = written(*run, QString::fromLatin1(c.name), header(), true);
        ASSERT_FALSE(pages.isEmpty());
        const QString first = withoutBlanks(pages.front());
        for (const QString& text : c.expected) {
            EXPECT_TRUE(first.contains(text)) << c.name << ": " << text.toStdString();
        }
        // The drawing stands above the inputs.
        EXPECT_LT(first.indexOf(QStringLiteral("Connectiondetail")),
                  first.indexOf(QStringLiteral("Inputsandselections")))
            << c.name;
    }
}

TEST(SheetDigestTest, TellsInputsApart) {
    MapFormView form = loadedWindow(welded::designer());
    const QString first = report::inputDigest(welded::designer(), form);
    EXPECT_EQ(first.size(), 12);
    EXPECT_EQ(report::inputDigest(welded::designer(), form), first);
    form.setText("Text1", "2.0");
    EXPECT_NE(report::inputDigest(welded::designer(), form), first);
    form.setText("Text1", "2");
    form.select("List2", 0);
    EXPECT_NE(report::inputDigest(welded::designer(), form), first);
    // The same texts in the other designer's window are other inputs.
    EXPECT_NE(report::inputDigest(bolted::designer(), loadedWindow(bolted::designer())),
              report::inputDigest(welded::designer(), loadedWindow(welded::designer())));
}

TEST(SheetSettingsTest, HeaderIsReadAsTyped) {
    // The test's own settings file, as an engineer would type it.
    const QString path = QSettings().fileName();
    QDir().mkpath(QFileInfo(path).path());
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("[report]\ncreditLine=Office, Tehran\n\n[sheet]\n"
                   "project=Tower A, level 3\nengineer=\"M. Rezaei, P.E.\"\n");
    }
    const report::SheetHeader h = report::configuredSheetHeader();
    EXPECT_EQ(h.project, QStringLiteral("Tower A, level 3"));
    EXPECT_EQ(h.engineer, QStringLiteral("M. Rezaei, P.E."));
    EXPECT_EQ(h.credit, QStringLiteral("Office, Tehran"));
    EXPECT_TRUE(h.mark.isEmpty());

    // Not set: empty, and the sheet shows a dash.
    QFile::remove(path);
    EXPECT_TRUE(report::configuredSheetHeader().project.isEmpty());
}

TEST(SheetWriteTest, DeviceAndFailures) {
    const auto run = design(welded::designer(), weldedExample);
    QBuffer buffer;
    const report::SheetResult written =
        report::writeCalculationSheet(run->sheet(), header(), buffer);
    ASSERT_TRUE(written.ok) << written.error.toStdString();
    EXPECT_TRUE(buffer.data().startsWith("%PDF"));
    EXPECT_GE(written.pages, 1);

    QTemporaryDir dir;
    const report::SheetResult missing = report::writeCalculationSheet(
        run->sheet(), header(), dir.filePath(QStringLiteral("no/such/folder/sheet.pdf")));
    EXPECT_FALSE(missing.ok);
    EXPECT_FALSE(missing.error.isEmpty());
    EXPECT_FALSE(report::writeCalculationSheet(run->sheet(), header(), QString()).ok);

    QBuffer readOnly;
    ASSERT_TRUE(readOnly.open(QIODevice::ReadOnly));
    EXPECT_FALSE(report::writeCalculationSheet(run->sheet(), header(), readOnly).ok);
}

// A sheet saved to a path is written to a temporary file beside it and renamed into place: a link
// at the path is refused and the file it points to is left as it was.
TEST(SheetWriteTest, PathIsWrittenWholeAndLinksAreRefused) {
    const auto run = design(welded::designer(), weldedExample);
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("elsewhere.txt"));
    {
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("kept");
    }
    const QString link = dir.filePath(QStringLiteral("sheet.pdf"));
    ASSERT_TRUE(QFile::link(target, link));
    const report::SheetResult refused = report::writeCalculationSheet(run->sheet(), header(), link);
    EXPECT_FALSE(refused.ok);
    EXPECT_FALSE(refused.error.isEmpty());
    QFile kept(target);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("kept"));

    const QString path = dir.filePath(QStringLiteral("written.pdf"));
    ASSERT_TRUE(report::writeCalculationSheet(run->sheet(), header(), path).ok);
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.readAll().startsWith("%PDF"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 3) // no leftovers
        << QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).join(u' ').toStdString();
}

} // namespace
} // namespace shearconn

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Settings go to a throw-away test location.
    QStandardPaths::setTestModeEnabled(true);
    QGuiApplication::setOrganizationName(QStringLiteral("shearconn-tests"));
    QGuiApplication::setApplicationName(QStringLiteral("report-sheet-tests"));
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
