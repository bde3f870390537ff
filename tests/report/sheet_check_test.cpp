// The calculation sheet's limit-state section read back from the PDF: each limit state's row
// with its strengths, demands and ratios on one line in the table's order, its verdict and note,
// the required strengths and materials, the governing line, the verdict, and the plain statement
// when the allowable-stress method designed a connection that a limit state rejects. A run that
// did not ask for the check, or whose check was not made, has no such section.

#include "bolted/designer.h"
#include "common/code_check.h"
#include "report/sheet.h"
#include "tests/report/pdf_check.h"
#include "tests/report/sheet_support.h"
#include "welded/designer.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace shearconn {
namespace {

using namespace testing;

QString fromView(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// A force as the sheet shows it: whole kilograms, tenths below 100 kg; "—" when absent.
QString force(const std::optional<double>& kg) {
    if (!kg) {
        return QStringLiteral("—");
    }
    if (std::fabs(*kg) >= 100) {
        return QString::number(std::round(*kg), 'f', 0);
    }
    return QString::number(std::round(*kg * 10) / 10);
}

QString ratio(const std::optional<double>& r) {
    return r ? QString::number(*r, 'f', 3) : QStringLiteral("—");
}

struct CheckCase {
    const char* name;
    bool welded;
    Selections selections;
    Texts texts;
    CodeCheckSettings settings;
    std::vector<QString> expected;       // Latin texts the section must hold
    std::optional<CheckVerdict> verdict; // absent: no check is made, no section
    bool methodOkButFails = false;
    friend void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }
};

class SheetCheckTest : public ::testing::TestWithParam<CheckCase> {
protected:
    void SetUp() override {
        if (!havePdfToText()) {
            GTEST_SKIP() << "pdftotext is not installed";
        }
        ASSERT_TRUE(m_dir.isValid());
    }
    QTemporaryDir m_dir;
};

TEST_P(SheetCheckTest, ShowsEveryLimitState) {
    const CheckCase& c = GetParam();
    const Designer& designer = c.welded ? welded::designer() : bolted::designer();
    const auto run = design(designer, with(c.welded ? weldedExample : boltedExample, c.selections),
                            c.texts, c.settings);
    const QString keep = qEnvironmentVariable("SHEARCONN_SHEET_DIR");
    const QString path = (keep.isEmpty() ? m_dir.path() : keep) + QLatin1Char('/') +
                         QString::fromLatin1(c.name) + QStringLiteral("-check.pdf");
    const report::SheetResult written = report::writeCalculationSheet(run->sheet(), header(), path);
    ASSERT_TRUE(written.ok) << written.error.toStdString();
    const QStringList pages = pdfPages(path);
    ASSERT_EQ(pages.size(), written.pages);
    const QString all = pages.join(QLatin1Char('\n'));
    const QString compact = withoutBlanks(all);
    const CodeCheck& check = run->check;

    if (!c.verdict) {
        EXPECT_FALSE(check.performed);
        EXPECT_FALSE(all.contains(QStringLiteral("Limit-state check")));
        EXPECT_FALSE(all.contains(QStringLiteral("Governing")));
        return;
    }
    ASSERT_TRUE(check.performed);
    ASSERT_EQ(check.verdict, *c.verdict) << "the case no longer shows what it is meant to";
    ASSERT_EQ(check.methodOkButFails, c.methodOkButFails);
    EXPECT_TRUE(all.contains(QStringLiteral("Limit-state check (AISC 360-16)")));
    EXPECT_TRUE(holdsPersian(all, QStringLiteral("حالات")));
    for (const QString& expected : c.expected) {
        EXPECT_TRUE(compact.contains(withoutBlanks(expected))) << expected.toStdString();
    }

    QString error;
    const std::vector<PdfPage> words = readPdfWords(path, &error);
    ASSERT_FALSE(words.empty()) << error.toStdString();
    for (const CodeCheckRow& row : check.rows) {
        const std::string id(row.id);
        EXPECT_TRUE(compact.contains(withoutBlanks(fromView(row.name)))) << id;
        EXPECT_TRUE(compact.contains(withoutBlanks(fromView(row.clause)))) << id;
        // The row's numbers on one line, in the table's order.
        std::vector<QString> line;
        if (row.kind == RowKind::Strength) {
            line = {force(row.nominal), force(row.design), force(row.allowable), force(row.ru),
                    force(row.ra)};
        } else {
            ASSERT_TRUE(row.provided && row.required) << id;
            const auto mm = [](double v) { return QString::number(std::round(v * 10) / 10); };
            EXPECT_TRUE(compact.contains(QStringLiteral("provided%1mm").arg(mm(*row.provided))))
                << id;
            EXPECT_TRUE(compact.contains(QStringLiteral("%1mm").arg(mm(*row.required)))) << id;
        }
        line.push_back(ratio(row.ratioLrfd));
        line.push_back(ratio(row.ratioAsd));
        const QString verdict = row.state == RowState::Satisfied      ? QStringLiteral("OK")
                                : row.state == RowState::NotSatisfied ? QStringLiteral("NOT")
                                                                      : QStringLiteral("not");
        line.push_back(verdict);
        std::string described;
        for (const QString& text : line) {
            described += text.toStdString() + " ";
        }
        EXPECT_TRUE(onOneLine(words, line)) << id << ": " << described;
        if (row.note != RowNote::None) {
            EXPECT_TRUE(
                compact.contains(withoutBlanks(fromView(noteText(row.note, Language::English)))))
                << id;
        }
    }
    if (const CodeCheckRow* governing = check.governingRow()) {
        EXPECT_TRUE(compact.contains(
            withoutBlanks(QStringLiteral("Governing: ") + fromView(governing->name))));
    }
    EXPECT_TRUE(
        compact.contains(withoutBlanks(fromView(verdictSentence(check, Language::English)))));
    // pdftotext joins a word broken at a hyphen at the end of a line: hyphens are left out.
    const auto unhyphenated = [](QString s) { return s.remove(QLatin1Char('-')); };
    const QString statement = withoutBlanks(fromView(methodOkButFailsText(Language::English)));
    EXPECT_EQ(unhyphenated(compact).contains(unhyphenated(statement)), c.methodOkButFails);
    EXPECT_EQ(holdsPersian(all, QStringLiteral("روش تنش مجاز")), c.methodOkButFails);
}

CodeCheckSettings givenSupport(double thickness, std::optional<double> vu = {}) {
    CodeCheckSettings settings;
    settings.supportThickness = thickness;
    settings.factoredReaction = vu;
    return settings;
}

INSTANTIATE_TEST_SUITE_P(
    Sheet, SheetCheckTest,
    ::testing::Values(
        CheckCase{"WeldedDesigned",
                  true,
                  {},
                  {},
                  givenSupport(10),
                  {"Ra = V = 2000 kg", "Ru = 1.5 × V = 3000 kg", "Fy = 2400 kg/cm2 (St37)",
                   "Fu = 3700 kg/cm2 (St37)", "FEXX = 413.7 MPa (E60, 60 ksi)",
                   "tw = 5.6 mm (IPE200)", "ts = 10 mm (given)", "angle base metal at weld B"},
                  CheckVerdict::Satisfied},
        // Without the support's thickness its base metal is not checked, and the verdict says
        // which limit state that is.
        CheckCase{"SupportNotGiven",
                  true,
                  {},
                  {},
                  {},
                  {"ts not given", "were not checked: main member base metal at the weld"},
                  CheckVerdict::NotAllChecked},
        // IPE360, a 150 x 10 web plate with two columns of M20 8.8, V = 10 t: two bolts in each
        // column at e 40, s 60. The block tears out along the column at the support and across
        // both columns: Anv = (40 + 60 - 1.5 x 24) x 10 = 640, Ant = (40 + 60 - 1.5 x 24) x 10 =
        // 640 mm2; Rn = 0.6 x 3700 x 6.4 + 3700 x 6.4 = 37 888 kg. The bolt group falls just
        // short of Ru.
        CheckCase{"TwoColumnPlate",
                  false,
                  {{"List1", 12}, {"List2", 0}, {"List3", 1}},
                  {{"Text1", "10"}, {"Text17", "15"}},
                  givenSupport(8),
                  {"block shear of the angle or plate", "37888"},
                  CheckVerdict::NotSatisfied,
                  true},
        // IPE360, L80x80x8, one column of M20 8.8, V = 10 t: three bolts, a group with a ratio.
        CheckCase{"BoltedGivenVu",
                  false,
                  {{"List1", 12}},
                  {{"Text1", "10"}},
                  givenSupport(8, 15500),
                  {"Ra = V = 10000 kg", "Ru = Vu = 15500 kg", "tw = 8 mm (IPE360)",
                   "provided 60 mm ≥ required 53.3 mm"},
                  CheckVerdict::Satisfied},
        // Fy 3000 is no standard grade and no Fu is given: rupture is not checked.
        CheckCase{"NotChecked",
                  true,
                  {},
                  {{"Text3", "3000"}},
                  {},
                  {"Fu not known for this Fy", "not checked"},
                  CheckVerdict::NotAllChecked},
        // The bolted window's defaults: one M20. The group has no ratio; two bolts are needed.
        CheckCase{"SingleBolt",
                  false,
                  {},
                  {},
                  {},
                  {"at least two bolts are needed", "Governing: bolt group"},
                  CheckVerdict::NotSatisfied,
                  true},
        // CPE270, two L120x120x12, E80 tested, V = 30 t: designed by the method, weld B and the
        // web along weld A fall short.
        CheckCase{"WeldedMethodOkButFails",
                  true,
                  {{"List1", 26}, {"List2", 3}, {"List4", 2}, {"List6", 2}},
                  {{"Text1", "30"}},
                  {},
                  {"NOT OK", "(web of IPE270, the IPE the CPE is cut from)"},
                  CheckVerdict::NotSatisfied,
                  true},
        // A 7 mm web plate: the method's 2 mm weld is under Table J2.4's 5 mm.
        CheckCase{"DetailingFails",
                  false,
                  {{"List2", 0}},
                  {{"Text18", "7"}},
                  {},
                  {"provided 2 mm < required 5 mm"},
                  CheckVerdict::NotSatisfied,
                  true},
        // The check was asked for but the design stopped before a connection was defined.
        CheckCase{"NotMade", true, {{"List2", -1}}, {}, {}, {}, std::nullopt}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace shearconn
