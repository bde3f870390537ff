// Beam end forces from an analysis model's export made a schedule: the choice of cases, the
// ends, the tables in their spellings, units and file forms, and what stops an import.

#include "analysis/end_forces.h"
#include "analysis/import.h"
#include "analysis/load_cases.h"
#include "analysis/sections.h"
#include "analysis_fixture.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <functional>

namespace shearconn::analysis {
namespace {

namespace fs = std::filesystem;
using fixture::ExportTable;

// Tests that turn an analysis model's exported beam end forces into a schedule of end reactions.
// parseDemand and reaction are checked against a hand-built LoadCases. The import tests write the
// fixture::steelFrame tables into a per-process temporary directory as tab text, comma text or a
// workbook, call importEndForces, and compare its rows, moment ends, warnings and error. Each
// parameterised suite changes one thing in the fixture tables (a spelling, a unit or a fault) and
// expects the same rows, scaled values or a stated error. kN turns kilonewtons into tonnes-force:
// an expected 22 kN becomes 22 / 9.80665, about 2.243 ton.
constexpr double kN = 1 / 9.80665; // ton

// Five cases whose names the parser must not split: a combination named "DL+LL" holds the plus
// that joins terms, and "EQ-X" holds the minus that subtracts them. The ids that cases.id returns
// are not needed here, because tests look cases up by name.
LoadCases someCases() {
    LoadCases cases;
    for (const auto& [name, type] :
         {std::pair{"Dead", "LinStatic"}, std::pair{"Live", "LinStatic"},
          std::pair{"DL+LL", "Combination"}, std::pair{"EQ-X", "LinStatic"},
          std::pair{"ULS1", "Combination"}}) {
        cases.id(name, type);
    }
    return cases;
}

// One demand text, with either the items it should parse to or a piece of the error it should be
// refused with.
struct DemandCase {
    const char* name;
    std::string text;
    // Each item as "factor case factor case ..."; empty when refused.
    std::vector<std::string> items;
    std::string error; // a piece of it
};

class DemandTest : public ::testing::TestWithParam<DemandCase> {};

TEST_P(DemandTest, ReadsNamesListsAndLinearCombinations) {
    const DemandCase& c = GetParam();
    const LoadCases cases = someCases();
    std::string error;
    // "--service" is passed as the option name that the parser can put into its messages.
    const std::optional<Demand> demand = parseDemand("--service", c.text, cases, error);
    // A non-empty expected error marks a case that must be refused: no Demand comes back, and the
    // message holds the expected piece.
    if (!c.error.empty()) {
        EXPECT_FALSE(demand);
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        return;
    }
    ASSERT_TRUE(demand) << error;
    // Each parsed item is rendered back to "factor name factor name ..." so that a case can be
    // written as one short string.
    std::vector<std::string> items;
    for (const DemandItem& item : demand->items) {
        std::string terms;
        for (const Term& term : item.terms) {
            std::ostringstream factor;
            // Default stream formatting prints 1.0 as "1" and -1.0 as "-1". The expected strings
            // rely on this: "0.9*Dead-1.0*EQ-X" renders as "0.9 Dead -1 EQ-X".
            factor << term.factor;
            terms +=
                (terms.empty() ? "" : " ") + factor.str() + " " + cases.all()[term.caseId].name;
        }
        items.push_back(terms);
    }
    EXPECT_EQ(items, c.items);
}

// A comma or semicolon separates envelope items, and combinations may be enveloped. "Dead,Live" is
// refused because linear cases would be enveloped one at a time, and " , " is refused because it
// names no case at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, DemandTest,
    ::testing::Values(
        DemandCase{"aCombinationWhosNameHoldsAPlus", "DL+LL", {"1 DL+LL"}, ""},
        DemandCase{"loadCasesAdded", "Dead+Live", {"1 Dead 1 Live"}, ""},
        DemandCase{"factorsAndBlanks", " 1.2Dead + 1.6 Live ", {"1.2 Dead 1.6 Live"}, ""},
        DemandCase{"starsMinusAndANameWithAHyphen", "0.9*Dead-1.0*EQ-X", {"0.9 Dead -1 EQ-X"}, ""},
        DemandCase{"namesWithoutRegardToCase", "dead+LIVE", {"1 Dead 1 Live"}, ""},
        DemandCase{"anEnvelopeOfCombinations", "ULS1, DL+LL", {"1 ULS1", "1 DL+LL"}, ""},
        DemandCase{"anEnvelopeOfCombinationsAndALinearOne",
                   "ULS1;1.2Dead+1.6Live",
                   {"1 ULS1", "1.2 Dead 1.6 Live"},
                   ""},
        DemandCase{"aCaseTheFileLacks", "Dead+Wind", {}, "\"Wind\" is not a load case"},
        DemandCase{"loadCasesEnvelopedOneByOne",
                   "Dead,Live",
                   {},
                   "would envelope the load cases Dead and Live one by one"},
        DemandCase{"nothing", " , ", {}, "names no load case"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReactionTest, LinearCombinationsSumBeforeTheAbsoluteValue) {
    LoadCases cases;
    const std::size_t dead = *cases.id("Dead", "LinStatic");
    const std::size_t live = *cases.id("Live", "LinStatic");
    const std::size_t envelope = *cases.id("ENV", "Combination");
    // Each entry holds a case id and two values. For the linear cases both values are equal, while
    // ENV spans -20 to -55.
    BeamEnd end;
    end.cases = {{static_cast<std::uint32_t>(dead), -30, -30},
                 {static_cast<std::uint32_t>(live), 8, 8},
                 {static_cast<std::uint32_t>(envelope), -20, -55}};
    const auto value = [&](std::string_view text) {
        std::string error;
        const Demand demand = *parseDemand("--service", text, cases, error);
        return reaction(end, demand, cases);
    };
    // The linear sum -30 + 8 = -22 gives 22. Adding absolute values first would give 38.
    EXPECT_DOUBLE_EQ(value("Dead+Live").value, 22);
    // An envelope alone gives its larger magnitude: of -20 and -55, that is 55.
    EXPECT_DOUBLE_EQ(value("ENV").value, 55);
    // A negative factor takes the envelope's other step: -30 - (-55) and -30 - (-20).
    EXPECT_DOUBLE_EQ(value("Dead-ENV").value, 25);
    // The second item gives 1.2 × -30 + 1.6 × 8 = -23.2, whose magnitude 23.2 is below 55, so the
    // envelope governs and is named.
    const Reaction both = value("ENV, 1.2Dead+1.6Live");
    EXPECT_DOUBLE_EQ(both.value, 55);
    EXPECT_EQ(both.governs, "ENV");
    // This drops the ENV entry, so the demand can no longer be evaluated and a missing-rows
    // message is reported instead of a value.
    end.cases.pop_back();
    EXPECT_EQ(value("ENV").missing, "no rows of ENV at this end");
}

// Normalisation removes blanks, hyphens and underscores and upper-cases the name. Only the IPE and
// CPE names here are known sections; W12X26, 410UB53.7 and PG come back with a problem.
TEST(SectionTest, NamesAsTheDesignersWriteThem) {
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"IPE 300", "IPE300", true}, {"IPE-300", "IPE300", true}, {"ipe300", "IPE300", true},
        {"CPE_240", "CPE240", true}, {"W12X26", "W12X26", false}, {"410UB53.7", "410UB53.7", false},
        {"PG", "PG", false}, // a plate girder's plates are not in a section name
    };
    for (const auto& [name, normalised, known] : cases) {
        EXPECT_EQ(normalisedSection(name), normalised);
        EXPECT_EQ(sectionProblem(normalised).empty(), known) << name;
    }
}

enum class Form { Tabs, Commas, Workbook };

// Each test writes its export into a fresh directory and removes it afterwards.
class ImportTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id in the directory name keeps test processes that run at the same time from
        // sharing files.
        m_dir = fs::temp_directory_path() / ("shearconn-import-" + std::to_string(::getpid()));
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // By default Dead+Live is the service demand and ENV the factored one.
    ImportResult run(const std::vector<ExportTable>& tables, Form form,
                     ImportOptions options = {"Dead+Live", "ENV"}) {
        // The file's extension matches the form that is written into it.
        const fs::path path = m_dir / (form == Form::Workbook ? "export.xlsx" : "export.txt");
        if (form == Form::Workbook) {
            EXPECT_TRUE(fixture::workbookExport(path, tables));
        } else {
            // The temporary stream is closed at the end of this statement, so the text is flushed
            // before importEndForces opens the file.
            std::ofstream(path, std::ios::binary)
                << fixture::textExport(tables, form == Form::Tabs ? '\t' : ',');
        }
        return importEndForces(path, options);
    }

    fs::path m_dir;
};

// One expected row. Service and factored are in kN and are converted with kN before comparing;
// error says only whether the row carries an error message.
struct Expected {
    std::string mark;
    std::string beam;
    double station;
    double service; // kN
    double factored;
    bool error;
};

// Both size checks are ASSERTs, so an import error or a wrong row count stops the test before rows
// are indexed.
void expectRows(const ImportResult& result, const std::vector<Expected>& expected) {
    ASSERT_EQ(result.error, "");
    ASSERT_EQ(result.rows.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const ImportedRow& row = result.rows[i];
        const Expected& e = expected[i];
        SCOPED_TRACE(e.mark);
        EXPECT_EQ(row.mark, e.mark);
        EXPECT_EQ(row.beam, e.beam);
        EXPECT_DOUBLE_EQ(row.station, e.station);
        // The tolerance scales with the value: 1e-9 × 22 for a 22 kN reaction.
        EXPECT_NEAR(row.service, e.service * kN, 1e-9 * e.service);
        ASSERT_TRUE(row.factored.has_value());
        EXPECT_NEAR(*row.factored, e.factored * kN, 1e-9 * e.factored);
        EXPECT_EQ(row.error.empty(), !e.error) << row.error;
    }
}

// Story1 B2 J is absent because it is a moment end, which is reported in momentEnds instead. The
// B3 rows are written with an error because W12X26 is not a known section.
const std::vector<Expected> steelFrameRows = {
    {"Story1 B1 I", "IPE300", 0.15, 22, 55, false}, {"Story1 B1 J", "IPE300", 5.85, 43, 50, false},
    {"Story1 B2 I", "IPE240", 0, 30, 40, false},    {"Story1 B3 I", "W12X26", 0, 30, 40, true},
    {"Story1 B3 J", "W12X26", 5, 30, 40, true},
};

class ImportFormTest : public ImportTest, public ::testing::WithParamInterface<Form> {};

// The workbook leaves out its empty cells (the step type of linear cases, the blank units) and
// stores the unique names as numbers; its sheet names are cut to 31 characters.
TEST_P(ImportFormTest, PinnedEndsWithTheirReactions) {
    // The same expected rows must come out of all three file forms.
    const ImportResult result = run(fixture::steelFrame(), GetParam());
    expectRows(result, steelFrameRows);
    EXPECT_EQ(result.momentEnds, std::vector<std::string>{"Story1 B2 J"});
    EXPECT_TRUE(result.warnings.empty());
    // In the workbook the unique name is stored as a number, but it still reads back as the text
    // "11".
    EXPECT_EQ(result.rows[0].uniqueName, "11");
    EXPECT_EQ(result.rows[0].serviceCase, "Dead+Live");
    EXPECT_EQ(result.rows[0].factoredCase, "ENV");
    EXPECT_NE(result.rows[3].error.find("section \"W12X26\" is not one the designers have"),
              std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Forms, ImportFormTest,
                         ::testing::Values(Form::Tabs, Form::Commas, Form::Workbook));

// How the two analysis programs and hand-made tables spell the tables and their columns.
struct Spelling {
    const char* name;
    std::function<void(std::vector<ExportTable>&)> change;
    std::vector<std::string> marks;
};

class SpellingTest : public ImportTest, public ::testing::WithParamInterface<Spelling> {};

TEST_P(SpellingTest, TheSameRowsWhateverTheSpelling) {
    // Every spelling starts from the fixture and changes only headers and table names.
    std::vector<ExportTable> tables = fixture::steelFrame();
    GetParam().change(tables);
    const ImportResult result = run(tables, Form::Tabs);
    ASSERT_EQ(result.error, "");
    std::vector<std::string> marks;
    for (const ImportedRow& row : result.rows) {
        marks.push_back(row.mark);
    }
    EXPECT_EQ(marks, GetParam().marks);
    // An absolute tolerance of 1e-9 ton on the 22 kN service reaction confirms that the values
    // were read from the renamed columns.
    EXPECT_NEAR(result.rows[0].service, 22 * kN, 1e-9);
}

// Every header equal to from is replaced. A name that is absent changes nothing, which lets a loop
// try several spellings on every table.
void rename(ExportTable& table, const std::string& from, const std::string& to) {
    for (std::string& header : table.header) {
        if (header == from) {
            header = to;
        }
    }
}

const std::vector<std::string> etabsMarks = {"Story1 B1 I", "Story1 B1 J", "Story1 B2 I",
                                             "Story1 B3 I", "Story1 B3 J"};

INSTANTIATE_TEST_SUITE_P(
    Cases, SpellingTest,
    ::testing::Values(Spelling{"etabs", [](std::vector<ExportTable>&) {}, etabsMarks},
                      Spelling{"etabsWithoutBlanks",
                               [](std::vector<ExportTable>& t) {
                                   // The same headers written without their blanks.
                                   rename(t[0], "Unique Name", "UniqueName");
                                   rename(t[0], "Output Case", "OutputCase");
                                   rename(t[0], "Case Type", "CaseType");
                                   rename(t[0], "Step Type", "StepType");
                               },
                               etabsMarks},
                      Spelling{"otherCaseAndPunctuation",
                               [](std::vector<ExportTable>& t) {
                                   // Upper case and a hyphen without blanks in the table name,
                                   // with underscores and other letter cases in the columns.
                                   t[0].name = "ELEMENT FORCES-BEAMS";
                                   rename(t[0], "Unique Name", "unique_name");
                                   rename(t[0], "Output Case", "OUTPUT CASE");
                                   rename(t[0], "V2", "v2");
                                   rename(t[1], "Section Property", "Section-Property");
                               },
                               etabsMarks},
                      // SAP2000: frames by their names, no stories; its own table names.
                      Spelling{"sap2000",
                               [](std::vector<ExportTable>& t) {
                                   t[0].name = "Element Forces - Frames";
                                   t[1].name = "Frame Section Assignments";
                                   t[2].name = "Frame Releases 1 - General";
                                   for (ExportTable& table : t) {
                                       // Both unique-name spellings become "Frame", whichever one
                                       // a table uses.
                                       rename(table, "Unique Name", "Frame");
                                       rename(table, "UniqueName", "Frame");
                                       rename(table, "Story", "Floor");
                                       rename(table, "Beam", "Name");
                                       rename(table, "Label", "Name");
                                   }
                                   // The output case column gets its own SAP2000 name.
                                   rename(t[0], "Output Case", "Load Case/Combo");
                                   rename(t[1], "Section Property", "AnalSect");
                               },
                               {"11 I", "11 J", "12 I", "13 I", "13 J"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Forces in other units: the values scaled so that the reactions stay the same.
struct UnitCase {
    const char* name;
    std::string force;
    double perKilonewton;
    std::string length;
    double perMetre;
};

class UnitTest : public ImportTest, public ::testing::WithParamInterface<UnitCase> {};

// Columns 6 and 8 of the forces table are Station and V2, as the StopTest messages show. Their
// values and units are rewritten together.
TEST_P(UnitTest, ReactionsInTonWhateverTheUnits) {
    const UnitCase& c = GetParam();
    std::vector<ExportTable> tables = fixture::steelFrame();
    ExportTable& forces = tables[0];
    forces.units[6] = c.length;
    forces.units[8] = c.force;
    for (auto& row : forces.rows) {
        for (const auto& [column, factor] :
             {std::pair{6, c.perMetre}, std::pair{8, c.perKilonewton}}) {
            std::ostringstream scaled;
            // Seventeen significant digits let a double survive the round trip through text, so
            // the only error left comes from the unit factors.
            scaled.precision(17);
            // For kgf, 22 kN is written as 22 × 1000 / 9.80665 ≈ 2243.4 and must still import as
            // 22 kN in ton.
            scaled << std::stod(row[static_cast<std::size_t>(column)]) * factor;
            row[static_cast<std::size_t>(column)] = scaled.str();
        }
    }
    const ImportResult result = run(tables, Form::Commas);
    ASSERT_EQ(result.error, "");
    ASSERT_EQ(result.rows.size(), steelFrameRows.size());
    for (std::size_t i = 0; i < steelFrameRows.size(); ++i) {
        EXPECT_NEAR(result.rows[i].service, steelFrameRows[i].service * kN, 1e-9);
        // Stations are converted back to metres: 5.85 m written as 585 cm reads back as 5.85.
        EXPECT_NEAR(result.rows[i].station, steelFrameRows[i].station, 1e-12);
    }
}

// Each factor counts units per kilonewton or per metre. For example, 1 kN = 1 / 4.4482216152605
// kip and 1 m = 1 / 0.3048 ft.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnitTest,
    ::testing::Values(UnitCase{"kilonewtonAndMetre", "kN", 1, "m", 1},
                      UnitCase{"kilogramForceAndMillimetre", "kgf", 1000 / 9.80665, "mm", 1000},
                      UnitCase{"tonneForceAndCentimetre", "tonf", kN, "cm", 100},
                      UnitCase{"kipAndFoot", "kip", 1 / 4.4482216152605, "ft", 1 / 0.3048}),
    [](const auto& info) { return std::string(info.param.name); });

struct StopCase {
    const char* name;
    std::function<void(std::vector<ExportTable>&)> change;
    // Each case names only a service demand; the factored demand is left empty.
    ImportOptions options;
    std::string said;
};

class StopTest : public ImportTest, public ::testing::WithParamInterface<StopCase> {};

// Each change breaks one thing in the fixture. The whole import must then stop with no rows, and
// its error must contain the expected piece.
TEST_P(StopTest, NothingIsImportedAndTheReasonIsSaid) {
    std::vector<ExportTable> tables = fixture::steelFrame();
    GetParam().change(tables);
    const ImportResult result = run(tables, Form::Tabs, GetParam().options);
    EXPECT_TRUE(result.rows.empty());
    EXPECT_NE(result.error.find(GetParam().said), std::string::npos) << result.error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StopTest,
    ::testing::Values(
        StopCase{"anUnknownForceUnit",
                 [](auto& t) { t[0].units[8] = "lbm"; },
                 {"Dead+Live", {}},
                 "table \"Element Forces - Beams\", column \"V2\": unknown unit \"lbm\""},
        StopCase{"noStationUnit",
                 [](auto& t) { t[0].units[6] = ""; },
                 {"Dead+Live", {}},
                 "column \"Station\": no unit in the units row"},
        StopCase{"noForcesTable",
                 [](auto& t) { t.erase(t.begin()); },
                 {"Dead+Live", {}},
                 "the file has no table \"Element Forces - Beams\""},
        StopCase{"noShearColumn",
                 [](auto& t) { rename(t[0], "V2", "V 3"); },
                 {"Dead+Live", {}},
                 "has no column V2"},
        StopCase{"aStationThatIsNotANumber",
                 [](auto& t) { t[0].rows[4][6] = "end"; },
                 {"Dead+Live", {}},
                 "line 8: Station \"end\""},
        StopCase{"loadCasesEnvelopedOneByOne", [](auto&) {}, {"Dead, Live", {}}, "one by one"},
        StopCase{"aReleaseThatIsNeitherYesNorNo",
                 [](auto& t) { t[2].rows[0][8] = "Maybe"; },
                 {"Dead+Live", {}},
                 "\"Maybe\" is neither Yes nor No"}),
    [](const auto& info) { return std::string(info.param.name); });

// Empty options give no demand at all. Instead of rows, the import returns the file's load cases
// in their order, with combinations marked.
TEST_F(ImportTest, WithoutTheServiceCasesTheyAreListed) {
    const ImportResult result = run(fixture::steelFrame(), Form::Tabs, {});
    EXPECT_TRUE(result.listed);
    EXPECT_TRUE(result.rows.empty());
    std::vector<std::string> names;
    for (const LoadCase& c : result.cases.all()) {
        names.push_back(c.name + (c.combination() ? " (combination)" : ""));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Dead", "Live", "ENV (combination)"}));
}

TEST_F(ImportTest, WithoutTheReleasesTableEveryEndIsWrittenWithAWarning) {
    std::vector<ExportTable> tables = fixture::steelFrame();
    // The releases table is the last fixture table, so without it no end can be recognised as a
    // moment end.
    tables.pop_back();
    const ImportResult result = run(tables, Form::Workbook);
    // Six rows: the five expected ones plus Story1 B2 J, which is otherwise reported as a moment
    // end.
    EXPECT_EQ(result.rows.size(), 6u);
    EXPECT_TRUE(result.momentEnds.empty());
    ASSERT_EQ(result.warnings.size(), 1u);
    EXPECT_NE(result.warnings[0].find("every beam end is written"), std::string::npos);
}

// A table exported without its units row loses no data row to it.
TEST_F(ImportTest, ATableWithoutAUnitsRowKeepsItsFirstRow) {
    std::vector<ExportTable> tables = fixture::steelFrame();
    std::string text = fixture::textExport(tables, '\t');
    // The releases table's empty units row: a line break, fourteen tabs for fifteen blank cells,
    // and the next line break.
    const std::string units = "\r\n\t\t\t\t\t\t\t\t\t\t\t\t\t\t\r\n";
    const std::size_t releases = text.find("M2J\tM3J");
    // The search starts after the releases header. The erase keeps the line break that ends the
    // header and removes the blank cells and their line break, so the header is followed directly
    // by the data.
    text.erase(text.find(units, releases) + 2, units.size() - 2);
    std::ofstream(m_dir / "export.txt", std::ios::binary) << text;
    const ImportResult result = importEndForces(m_dir / "export.txt", {"Dead+Live", "ENV"});
    expectRows(result, steelFrameRows);
}

} // namespace
} // namespace shearconn::analysis
