// What the batch command hands a checker beside the results table: the working and the
// limit-state check of a line (--steps), design files that design again to their row's result,
// the limit-state check's columns and inputs in a schedule, and the check's settings.

#include "batch/batch.h"
#include "batch/design_file.h"
#include "batch/designers.h"
#include "batch/schedule.h"
#include "batch/settings.h"
#include "bolted/designer.h"
#include "welded/designer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace shearconn::batch {
namespace {

using nlohmann::json;

constexpr std::string_view typicalWelded =
    R"({"Text1": "2", "List1": 6, "List2": 1, "List3": 1, "List4": 0, "List6": 0})";

TEST(StepsAnswer, CarriesTheWorkingAndTheLimitStateCheck) {
    LineOptions options;
    options.steps = true;
    const json out = json::parse(designLine(welded::designer(), typicalWelded, 1, options).json);
    EXPECT_EQ(out["outcome"], "Designed");
    ASSERT_TRUE(out["steps"].is_array());
    // The weld group's centroid, under its symbol, at the precision the method holds it.
    const auto step = [&](std::string_view symbol) {
        for (const json& s : out["steps"]) {
            if (s["symbol"] == symbol) {
                return s;
            }
        }
        return json();
    };
    EXPECT_NEAR(step("x\u0304")["value"].get<double>(), 1.508929, 1e-6);
    EXPECT_EQ(step("Lw")["value"].get<double>(), 28.0);
    ASSERT_FALSE(out["checks"].empty());
    EXPECT_EQ(out["checks"][0]["passed"], true);
    // The limit-state check: every row named, Ra = V = 2000 kg, Ru = 1.5 V.
    ASSERT_FALSE(out["codeChecks"].empty());
    for (const json& row : out["codeChecks"]) {
        for (const char* field :
             {"id", "clause", "Rn", "phiRn", "RnOmega", "ratioLRFD", "ratioASD", "ok"}) {
            EXPECT_TRUE(row.contains(field)) << field;
        }
    }
    EXPECT_EQ(out["codeCheck"]["Ra"], 2000.0);
    EXPECT_EQ(out["codeCheck"]["Ru"], 3000.0);
}

TEST(StepsAnswer, PlainAnswerHasNoneOfIt) {
    const json out = json::parse(designLine(welded::designer(), typicalWelded, 1).json);
    EXPECT_FALSE(out.contains("steps"));
    EXPECT_FALSE(out.contains("codeChecks"));
}

// A single bolt cannot carry the moment: the bolt group has no ratio and does not pass.
TEST(StepsAnswer, SingleBoltHasNoRatio) {
    LineOptions options;
    options.steps = true;
    const json out = json::parse(
        designLine(bolted::designer(),
                   R"({"List1":6,"List2":2,"List3":0,"List4":0,"List5":0,"List7":3,"List8":0})", 1,
                   options)
            .json);
    ASSERT_EQ(out["outcome"], "Designed");
    for (const json& row : out["codeChecks"]) {
        if (row["id"] == "boltGroup") {
            EXPECT_TRUE(row["ratioLRFD"].is_null());
            EXPECT_EQ(row["ok"], false);
            return;
        }
    }
    ADD_FAILURE() << "no bolt group row";
}

struct RefusedFile {
    const char* name;
    std::string text;
    std::string said;
    friend void PrintTo(const RefusedFile& c, std::ostream* os) { *os << c.name; }
};

class DesignFileRefusal : public ::testing::TestWithParam<RefusedFile> {};

TEST_P(DesignFileRefusal, SaysWhatIsWrong) {
    const auto all = designers();
    const DesignFileRead read = readDesignFile(GetParam().text, all);
    EXPECT_FALSE(read.design);
    EXPECT_NE(read.error.find(GetParam().said), std::string::npos) << read.error;
}

INSTANTIATE_TEST_SUITE_P(
    Files, DesignFileRefusal,
    ::testing::Values(
        RefusedFile{"notJson", "designer=welded", "does not hold JSON"},
        RefusedFile{"notAnObject", "[1, 2]", "one JSON object"},
        RefusedFile{"noDesigner", R"({"version": 1})", "does not name its designer"},
        RefusedFile{"unknownDesigner", R"({"designer": "riveted", "version": 1})",
                    "unknown designer \"riveted\""},
        RefusedFile{"otherVersion", R"({"designer": "welded", "version": 2})", "version"},
        RefusedFile{"indexOutOfRange", R"({"designer": "welded", "version": 1, "List2": 5})",
                    "\"List2\" is a list"},
        RefusedFile{"numberInATextBox", R"({"designer": "welded", "version": 1, "Text1": 2})",
                    "\"Text1\" is a text box"},
        RefusedFile{"unknownControl", R"({"designer": "welded", "version": 1, "List5": 0})",
                    "unknown control \"List5\""}),
    [](const auto& info) { return std::string(info.param.name); });

// Each row's design file, read back through the batch command, designs to the row's result.
TEST(DesignFiles, DesignAgainToTheRowsResult) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("shearconn-designs-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::istringstream in(
        "mark,V (kN),beam,piece,bolt columns,electrode,inspection,bolt,bolt type\n"
        "A,19.6133,IPE200,L80,1,E60,site,M20,8.8\n"
        "B,98.0665,IPE200,L80,1,E60,site,M20,8.8\n"
        "C,19.6133,IPE200,web plate,3,E60,site,M12,10.9\n");
    std::ostringstream out;
    std::ostringstream log;
    DesignFiles files(bolted::designer(), folder.string(), log);
    std::vector<std::pair<std::string, std::string>> rows; // mark, outcome
    schedule::run(bolted::designer(), in, out, log, {}, [&](const schedule::DesignedRow& row) {
        files.write(row);
        rows.emplace_back(row.mark, row.outcome);
    });
    EXPECT_EQ(files.written(), 3u) << log.str();
    for (const auto& [mark, outcome] : rows) {
        std::ifstream file(folder / (mark + ".json"));
        std::string line;
        ASSERT_TRUE(std::getline(file, line)) << mark;
        const json answer = json::parse(designLine(bolted::designer(), line, 1).json);
        EXPECT_EQ(answer["outcome"], outcome) << mark;
    }
    // And a welded design is refused by the bolted designer.
    const json other = json::parse(
        designLine(bolted::designer(), R"({"designer": "welded", "version": 1})", 1).json);
    EXPECT_EQ(other["outcome"], "BadInput");
    std::filesystem::remove_all(folder);
}

// A schedule's Vu column is the factored reaction the check takes; Fu gives an Fy outside the
// three grades its rupture strengths; support tw the main member's web at weld B.
TEST(ScheduleCheck, VuAndFuColumns) {
    std::istringstream in("mark,V,Vu,Fy,Fu,support tw,beam,angle,angles,electrode,inspection\n"
                          "A,2,4,2400,,10,IPE200,L80,2,E60,site\n"
                          "B,2,,3000,,10,IPE200,L80,2,E60,site\n"
                          "C,2,,3000,4500,10,IPE200,L80,2,E60,site\n"
                          "D,2,,3000,4500,,IPE200,L80,2,E60,site\n");
    std::ostringstream out;
    std::ostringstream log;
    std::vector<CodeCheck> checks;
    schedule::run(welded::designer(), in, out, log, {}, [&](const schedule::DesignedRow& row) {
        ASSERT_NE(row.check, nullptr);
        checks.push_back(*row.check);
    });
    ASSERT_EQ(checks.size(), 4u) << log.str();
    EXPECT_EQ(checks[0].demand.ru, 4000.0);
    EXPECT_EQ(checks[0].demand.ruSource, FactoredReactionSource::Given);
    EXPECT_EQ(checks[1].demand.ru, 3000.0);
    EXPECT_EQ(checks[1].verdict, CheckVerdict::NotAllChecked);
    EXPECT_EQ(checks[2].verdict, CheckVerdict::Satisfied);
    EXPECT_EQ(checks[2].materials.supportThickness, 10.0);
    // Without the support's tw its base metal is not checked, and the verdict names it.
    EXPECT_EQ(checks[3].verdict, CheckVerdict::NotAllChecked);
    EXPECT_EQ(checks[3].row("supportAtWeld")->note, RowNote::NoSupportThickness);
    EXPECT_NE(out.str().find("were not checked: main member base metal at the weld"),
              std::string::npos);
    // The table's last four columns: governing limit state, the two ratios, the verdict.
    EXPECT_NE(out.str().find("governing limit state,limit-state ratio LRFD,limit-state ratio "
                             "ASD,limit-state verdict"),
              std::string::npos);
}

struct SettingsCase {
    const char* name;
    std::string file;
    double loadFactor;
    std::optional<double> fu;
    bool threadsExcluded;
    std::size_t warnings;
    std::optional<double> supportThickness = std::nullopt;
    friend void PrintTo(const SettingsCase& c, std::ostream* os) { *os << c.name; }
};

class CheckSettingsFile : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(CheckSettingsFile, ReadsTheCheckGroup) {
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("shearconn-settings-" + std::to_string(::getpid()));
    std::ofstream(path) << GetParam().file;
    const CheckSettingsRead read = readCheckSettings(path);
    std::filesystem::remove(path);
    EXPECT_EQ(read.settings.loadFactor, GetParam().loadFactor);
    EXPECT_EQ(read.settings.tensileStrength, GetParam().fu);
    EXPECT_EQ(read.settings.threadsExcluded, GetParam().threadsExcluded);
    EXPECT_EQ(read.warnings.size(), GetParam().warnings);
    EXPECT_EQ(read.settings.supportThickness, GetParam().supportThickness);
}

INSTANTIATE_TEST_SUITE_P(
    Files, CheckSettingsFile,
    ::testing::Values(SettingsCase{"none", "", 1.5, std::nullopt, false, 0},
                      SettingsCase{"given",
                                   "[report]\ncreditLine=x\n[check]\nloadFactor = 1.4\n"
                                   "tensileStrength=4500\nthreadsExcluded=true\n"
                                   "supportThickness=8.6\n",
                                   1.4, 4500.0, true, 0, 8.6},
                      SettingsCase{"otherGroup", "[report]\nloadFactor=2\n", 1.5, std::nullopt,
                                   false, 0},
                      SettingsCase{"badValues",
                                   "[check]\nloadFactor=abc\ntensileStrength=-1\n"
                                   "threadsExcluded=maybe\nsupportThickness=0\n",
                                   1.5, std::nullopt, false, 4}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace shearconn::batch
