// Lists left to the program in the batch lines ("auto" for an index) and in schedules (an
// "auto" cell, --auto for the columns left out): the answer is the design of the chosen entries
// as the ordinary line gives it, with what was chosen and how many were tried; nothing passing
// is said, never designed; the results table, design files and pages are those of the choice.

#include "batch/batch.h"
#include "batch/csv.h"
#include "batch/design_file.h"
#include "batch/designers.h"
#include "batch/schedule.h"
#include "tabular/csv_reader.h"
#include "tests/selection_support.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace shearconn::batch {
namespace {

using nlohmann::json;
using testing::SearchWindow;

json answer(const Designer& designer, const json& line, const LineOptions& options = {}) {
    return json::parse(designLine(designer, line.dump(), 1, options).json);
}

struct LineCase {
    const char* name;
    const Designer* designer;
    json line;
    // Printing only the name keeps gtest from dumping the whole JSON line when it reports a case.
    friend void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }
};

class AutoLine : public ::testing::TestWithParam<LineCase> {};

// The answer is the ordinary line's answer with the chosen indices in place of "auto", plus
// "chosen" and "tried"; the choice is the lightest passing candidate designed by hand.
TEST_P(AutoLine, IsTheDesignOfTheChosenEntries) {
    const Designer& designer = *GetParam().designer;
    const json& line = GetParam().line;
    const json out = answer(designer, line);
    ASSERT_EQ(out["outcome"], "Designed") << out.dump();
    ASSERT_TRUE(out["chosen"].is_object());

    // The line is turned into the same window the search starts from, so that designEvery can try
    // the same candidates independently.
    SearchWindow window;
    window.designer = &designer;
    for (const auto& [name, value] : line.items()) {
        if (value.is_string() && value == "auto") {
            // An "auto" list is recorded under the list's own name, as the designer reports it.
            window.searched.push_back(designer.list(name)->name);
        } else if (value.is_string()) {
            // Any other string is a text field such as Text1.
            window.texts[name] = value.get<std::string>();
        } else {
            // Numbers are fixed selection indices.
            window.selections[name] = value.get<int>();
        }
    }
    const std::vector<testing::Designed> every = testing::designEvery(window);
    // lightestPassing over every candidate is the choice that the program's answer must match.
    const testing::Designed* expected = lightestPassing(every);
    ASSERT_NE(expected, nullptr);
    json byHand = line;
    for (const selection::Choice& choice : expected->choices) {
        EXPECT_EQ(out["chosen"][std::string(choice.list)], choice.index) << choice.list;
        // Writing the chosen indices in place of "auto" turns the line into an ordinary one that
        // needs no search.
        byHand[std::string(choice.list)] = choice.index;
    }
    // tried must equal the number of candidates designed by hand, so the program tries every
    // combination.
    EXPECT_EQ(out["tried"], every.size());
    json plain = out;
    plain.erase("chosen");
    plain.erase("tried");
    // Apart from "chosen" and "tried", the search answer must be exactly the ordinary answer for
    // the chosen indices.
    EXPECT_EQ(plain, answer(designer, byHand));
}

// In welded, List2 and List3 are searched. In weldedAngleOnly only List2 is searched, and List3 is
// fixed at 1. The bolted cases also search List7, and the last one searches List8 with the plate
// sizes given in Text17 and Text18.
INSTANTIATE_TEST_SUITE_P(Cases, AutoLine,
                         ::testing::Values(LineCase{"welded",
                                                    &welded::designer(),
                                                    {{"Text1", "6"},
                                                     {"List1", 10},
                                                     {"List2", "auto"},
                                                     {"List3", "auto"},
                                                     {"List4", 1},
                                                     {"List6", 2}}},
                                           LineCase{"weldedAngleOnly",
                                                    &welded::designer(),
                                                    {{"Text1", "3"},
                                                     {"List1", 6},
                                                     {"List2", "auto"},
                                                     {"List3", 1},
                                                     {"List4", 0},
                                                     {"List6", 0}}},
                                           LineCase{"bolted",
                                                    &bolted::designer(),
                                                    {{"Text1", "5"},
                                                     {"List1", 12},
                                                     {"List2", "auto"},
                                                     {"List3", "auto"},
                                                     {"List4", 0},
                                                     {"List5", 1},
                                                     {"List7", "auto"},
                                                     {"List8", 1}}},
                                           LineCase{"boltedWithTheBoltType",
                                                    &bolted::designer(),
                                                    {{"Text1", "8"},
                                                     {"List1", 14},
                                                     {"List2", "auto"},
                                                     {"List3", 1},
                                                     {"List4", 0},
                                                     {"List5", 1},
                                                     {"List7", "auto"},
                                                     {"List8", "auto"},
                                                     {"Text17", "15"},
                                                     {"Text18", "12"}}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AutoLine, StepsAreThoseOfTheChosenDesign) {
    LineOptions options;
    // Steps are requested so the answer carries the calculation steps of the design.
    options.steps = true;
    const json out = answer(welded::designer(),
                            {{"Text1", "4"},
                             {"List1", 8},
                             {"List2", "auto"},
                             {"List3", "auto"},
                             {"List4", 0},
                             {"List6", 0}},
                            options);
    ASSERT_EQ(out["outcome"], "Designed");
    ASSERT_TRUE(out.contains("steps"));
    // The check shown must be that of a passing candidate, not of one the search rejected.
    EXPECT_NE(out["codeCheck"]["verdict"],
              verdictText(CheckVerdict::NotSatisfied, Language::English));
}

// Nothing passes: how many were tried, the last candidate and why, and no design at all.
TEST(AutoLine, NothingPassesIsSaidNotDesigned) {
    // A shear of 200 is more than any welded candidate for this beam can carry.
    const json out = answer(welded::designer(), {{"Text1", "200"},
                                                 {"List1", 10},
                                                 {"List2", "auto"},
                                                 {"List3", "auto"},
                                                 {"List4", 0},
                                                 {"List6", 0}});
    EXPECT_EQ(out["outcome"], "NothingPasses");
    // Ten candidates are tried, and the last one is List2 4 with List3 1. The answer reports that
    // last candidate and its reason.
    EXPECT_EQ(out["tried"], 10);
    EXPECT_EQ(out["last"], json({{"List2", 4}, {"List3", 1}}));
    EXPECT_EQ(out["reason"], "AngleWeakInShear");
    // No controls are given: a search in which nothing passes produces no design.
    EXPECT_FALSE(out.contains("controls"));
    EXPECT_NE(out["message"].get<std::string>().find("2L150x150x15: angle too weak in shear"),
              std::string::npos)
        << out["message"];

    // With 10.9 bolts and E80 welds tested, the method designs a few candidates; the check
    // refuses them all.
    const json check = answer(bolted::designer(), {{"Text1", "20"},
                                                   {"List1", 10},
                                                   {"List2", "auto"},
                                                   {"List3", "auto"},
                                                   {"List4", 2},
                                                   {"List5", 2},
                                                   {"List7", "auto"},
                                                   {"List8", 1}});
    // Here the designer's method produces designs, but the code check rejects each one, so the
    // reason differs and the governing check is named.
    EXPECT_EQ(check["outcome"], "NothingPasses");
    EXPECT_EQ(check["reason"], "LimitStateNotSatisfied");
    EXPECT_TRUE(check["governing"].is_string());
}

// A window that cannot be designed whatever the choice is answered as without the search.
TEST(AutoLine, WindowThatCannotBeDesignedIsAnsweredAsEver) {
    // "x" is not a number, so the line fails on Text1 just as it would without "auto".
    const json invalid = answer(welded::designer(), {{"Text1", "x"},
                                                     {"List1", 10},
                                                     {"List2", "auto"},
                                                     {"List3", "auto"},
                                                     {"List4", 0},
                                                     {"List6", 0}});
    EXPECT_EQ(invalid["outcome"], "InvalidNumber");
    EXPECT_EQ(invalid["control"], "Text1");
    // List5 is left out of this bolted line, and the answer is the ordinary one for a missing weld
    // test.
    const json missing = answer(bolted::designer(), {{"Text1", "2"},
                                                     {"List1", 10},
                                                     {"List2", "auto"},
                                                     {"List3", "auto"},
                                                     {"List4", 0},
                                                     {"List7", "auto"},
                                                     {"List8", 0}});
    EXPECT_EQ(missing["outcome"], "NoWeldTestSelected");
}

struct RefusedCase {
    const char* name;
    std::string line;
    std::string says;
    friend void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }
};

class AutoRefused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(AutoRefused, IsBadInput) {
    // The line is passed as raw text so that "givenTwice" can hold the same key twice, which a
    // json object could not.
    const json out = json::parse(designLine(bolted::designer(), GetParam().line, 3).json);
    EXPECT_EQ(out["outcome"], "BadInput");
    EXPECT_NE(out["message"].get<std::string>().find(GetParam().says), std::string::npos)
        << out["message"];
}

// Only List2, List3, List7 and List8 accept "auto". Any other word, or a list named twice, is bad
// input.
INSTANTIATE_TEST_SUITE_P(
    Cases, AutoRefused,
    ::testing::Values(RefusedCase{"aListTheProgramDoesNotChoose", R"({"List1": "auto"})",
                                  "\"auto\" is taken by List2, List3, List7, List8"},
                      RefusedCase{"anotherWord", R"({"List7": "lightest"})", "or \"auto\""},
                      RefusedCase{"givenTwice", R"({"List7": "auto", "List7": 2})", "named twice"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Schedules.

struct Table {
    // rows holds the CSV output read back, with the header in row 0.
    std::vector<std::vector<std::string>> rows;
    // Copies made inside the callback, one per designed row, in the order they are reported.
    std::vector<schedule::DesignedRow> designed; // without the pointers, which do not outlive
    std::vector<std::string> designFiles;        // each designed row's design file
    std::string log;

    // Looks up the column by its header title, so the tests do not depend on column order.
    std::string cell(std::size_t row, std::string_view title) const {
        const auto& header = rows.at(0);
        const auto at = std::ranges::find(header, title);
        EXPECT_NE(at, header.end()) << title;
        return rows.at(row).at(static_cast<std::size_t>(at - header.begin()));
    }
};

Table runSchedule(const Designer& designer, const std::string& text, bool searchOmitted = false) {
    std::istringstream in(text);
    std::ostringstream out;
    std::ostringstream log;
    schedule::Options options;
    options.searchOmitted = searchOmitted;
    Table table;
    // The callback sees each row while its pointers are still valid. The design file is rendered
    // here, and the pointers are nulled in the stored copy.
    schedule::run(designer, in, out, log, options, [&](const schedule::DesignedRow& row) {
        schedule::DesignedRow kept = row;
        kept.window = nullptr;
        kept.answer = nullptr;
        kept.record = nullptr;
        kept.check = nullptr;
        kept.cells = nullptr;
        kept.search = nullptr;
        table.designed.push_back(kept);
        // A row without a window still stores an empty string, so designFiles stays index-aligned
        // with designed.
        table.designFiles.push_back(row.window != nullptr ? designFileText(designer, *row.window)
                                                          : std::string());
    });
    // The schedule's CSV output is parsed back into rows of fields.
    std::istringstream back(out.str());
    tabular::CsvReader reader(back);
    std::vector<std::string> fields;
    while (reader.next(fields)) {
        table.rows.push_back(fields);
    }
    table.log = log.str();
    return table;
}

// The indices of the lists a design file holds.
json selectionsOf(const std::string& designFile) {
    // Keeps only the keys that start with "List", which are the selection indices.
    json selections;
    const json file = json::parse(designFile);
    for (const auto& [name, value] : file.items()) {
        if (name.starts_with("List")) {
            selections[name] = value;
        }
    }
    return selections;
}

// An "auto" cell is the line's "auto": the row is the design of the JSON line's choice, its
// table says what was chosen and how many were tried, and its design file holds the choice.
TEST(AutoSchedule, CellsSayAuto) {
    // Row A writes "AUTO", which is accepted like "auto". Row B fixes the count, row C cannot pass
    // with V 200, and row D chooses nothing.
    const Table table =
        runSchedule(welded::designer(), "mark,V,beam,angle,angles,electrode,inspection\n"
                                        "A,6,IPE300,auto,AUTO,E70,tested\n"
                                        "B,3,IPE200,auto,2,E60,site\n"
                                        "C,200,IPE300,auto,auto,E60,site\n"
                                        "D,2,IPE200,L80,2,E60,site\n");
    // Five rows: the header plus the four data rows.
    ASSERT_EQ(table.rows.size(), 5u) << table.log;
    // This is the JSON line equivalent to row A. Its answer is the reference for the row's cells
    // and design file.
    const json a = answer(welded::designer(), {{"Text1", "6"},
                                               {"List1", 10},
                                               {"List2", "auto"},
                                               {"List3", "auto"},
                                               {"List4", 1},
                                               {"List6", 2}});
    ASSERT_EQ(a["outcome"], "Designed");
    EXPECT_EQ(table.cell(1, "outcome"), "Designed");
    EXPECT_EQ(table.cell(1, "Text7 angles"), a["controls"]["Text7"]);
    EXPECT_EQ(table.cell(1, "candidates tried"), "10");
    EXPECT_EQ(selectionsOf(table.designFiles[0])["List2"], a["chosen"]["List2"]);
    EXPECT_EQ(selectionsOf(table.designFiles[0])["List3"], a["chosen"]["List3"]);
    // The chosen cell is the angle count, one more than the List3 index, followed by the angle
    // entry: index 1 with an L80 entry would read "2L80".
    const int count = a["chosen"]["List3"].get<int>() + 1;
    const std::string angle(connectionAngles[a["chosen"]["List2"].get<std::size_t>()].entry);
    EXPECT_EQ(table.cell(1, "chosen"), std::to_string(count) + angle);

    // With the count fixed, only the angle list is searched, so fewer candidates are tried than in
    // row A.
    EXPECT_EQ(table.cell(2, "candidates tried"), "5"); // only the angle
    EXPECT_EQ(table.cell(2, "chosen").substr(0, 2), "2L");

    EXPECT_EQ(table.cell(3, "outcome"), "NothingPasses");
    EXPECT_NE(table.cell(3, "result").find("no candidate passes (10 tried)"), std::string::npos);
    EXPECT_EQ(table.cell(3, "chosen"), "");
    EXPECT_EQ(table.cell(3, "candidates tried"), "10");
    // designed is zero-based and has no header, so index 2 is row C, the table's row 3.
    EXPECT_EQ(table.designed[2].outcome, "NothingPasses");
    EXPECT_EQ(table.designFiles[2], ""); // no design, no file

    // A row that chose nothing keeps both columns empty.
    EXPECT_EQ(table.cell(4, "chosen"), "");
    // Row D gives its choices itself, so it reports no choice and no count.
    EXPECT_EQ(table.cell(4, "candidates tried"), "");
}

// --auto: the columns a schedule leaves out are chosen; a web plate candidate takes the plate
// sizes of its row even though the row names no piece.
TEST(AutoSchedule, LeftOutColumnsWithAuto) {
    const std::string text = "mark,V,beam,electrode,inspection,bolt type,plate width,"
                             "plate thickness\n"
                             "P,4,IPE300,E60,site,8.8,12,10\n";
    // Without --auto, the missing angle and plate columns leave nothing selected.
    const Table without = runSchedule(bolted::designer(), text);
    EXPECT_EQ(without.cell(1, "outcome"), "NoAngleOrPlateSelected");
    // With --auto, the omitted lists are searched, and the row's plate width and thickness feed
    // the plate candidates.
    const Table table = runSchedule(bolted::designer(), text, true);
    ASSERT_EQ(table.rows.size(), 2u) << table.log;
    // The equivalent line: List8 is fixed at 0 by the 8.8 bolt type, and the plate sizes go into
    // Text17 and Text18.
    const json line = answer(bolted::designer(), {{"Text1", "4"},
                                                  {"List1", 10},
                                                  {"List2", "auto"},
                                                  {"List3", "auto"},
                                                  {"List4", 0},
                                                  {"List5", 0},
                                                  {"List7", "auto"},
                                                  {"List8", 0},
                                                  {"Text17", "12"},
                                                  {"Text18", "10"}});
    ASSERT_EQ(line["outcome"], "Designed");
    EXPECT_EQ(table.cell(1, "outcome"), "Designed");
    EXPECT_EQ(table.cell(1, "Text19 bolts"), line["controls"]["Text19"]);
    EXPECT_EQ(table.cell(1, "candidates tried"), "162");
    const json files = selectionsOf(table.designFiles[0]);
    // The design file must hold the same indices that the line chose.
    for (const char* list : {"List2", "List3", "List7"}) {
        EXPECT_EQ(files[list], line["chosen"][list]) << list;
    }
    // With a bolt type column left out too, the bolt type is chosen as well.
    const Table typed = runSchedule(
        bolted::designer(), "mark,V,beam,electrode,inspection\nQ,4,IPE300,E60,site\n", true);
    // Leaving out the bolt type as well searches List8 too, giving 648 = 4 × 162 candidates.
    EXPECT_EQ(typed.cell(1, "candidates tried"), "648");
}

TEST(AutoSchedule, AutoInAColumnTheProgramDoesNotChooseIsAnError) {
    // The beam column is not one the program chooses, so "auto" there is read as a beam name and
    // the row fails.
    const Table table =
        runSchedule(welded::designer(), "mark,V,beam,angle,angles,electrode,inspection\n"
                                        "A,2,auto,L80,2,E60,site\n");
    EXPECT_EQ(table.cell(1, "outcome"), "error");
    EXPECT_NE(table.cell(1, "result").find("unknown beam \"auto\""), std::string::npos);
}

} // namespace
} // namespace shearconn::batch
