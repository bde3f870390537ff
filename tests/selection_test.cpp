// The search for the lightest connection that the method designs and the limit-state check
// passes: how a search ends, and the order it chooses by, against every candidate designed one
// by one through the designer's ordinary run.

#include "tests/selection_support.h"

#include <gtest/gtest.h>

#include <random>

namespace shearconn::testing {
namespace {

using selection::Refusal;
using selection::SearchResult;

const Designer& weldedWindow = welded::designer();
const Designer& boltedWindow = bolted::designer();

// What a case's window must show, besides how its search ends.
enum class Shows {
    Nothing,
    CheckRefusesLighter, // a lighter candidate the method designs fails the check
    ZeroBoltsSkipped,    // a lighter candidate the method designs has no bolts
    ZeroWeldSkipped,     // a lighter candidate the method designs has a weld of 0 mm
};

enum class Ends { Chosen, NothingPasses, Stopped };

struct EndCase {
    const char* name;
    SearchWindow window;
    Ends ends;
    Shows shows = Shows::Nothing;
    std::string stoppedAt = {};      // the outcome a stopped search names
    Refusal refusal = Refusal::None; // why the last candidate failed when nothing passes
    // Other reactions to try, in order, should the window's own not show what the case is
    // about by hand (a limit state that gets stricter moves where a search ends).
    std::vector<std::string> otherReactions = {};
    friend void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }
};

// Why the last candidate tried fails, by hand: the heaviest one the method designs with a
// connection fails the check, or, with none, the last in list order fails as it ends.
const Designed& lastTried(const std::vector<Designed>& every) {
    const std::vector<const Designed*> ordered = inOrder(every);
    return ordered.empty() ? every.back() : *ordered.back();
}

Refusal refusalByHand(const std::vector<Designed>& every) {
    const Designed& last = lastTried(every);
    return !last.designed ? Refusal::Method
           : !last.bolts  ? Refusal::NoBolts
           : !last.weld   ? Refusal::NoWeld
           : last.checkOk ? Refusal::None
                          : Refusal::LimitState;
}

// True when the candidates designed by hand show what the case is about.
bool shows(const EndCase& c, const std::vector<Designed>& every) {
    const Designed* chosen = lightestPassing(every);
    const auto lighter = [&](auto&& what) {
        return std::ranges::any_of(every, [&](const Designed& other) {
            return other.designed && other.weight < chosen->weight && what(other);
        });
    };
    switch (c.ends) {
    case Ends::Stopped:
        return every.front().outcome == c.stoppedAt;
    case Ends::NothingPasses:
        return chosen == nullptr && refusalByHand(every) == c.refusal;
    case Ends::Chosen:
        break;
    }
    if (chosen == nullptr) {
        return false;
    }
    switch (c.shows) {
    case Shows::Nothing:
        return true;
    case Shows::CheckRefusesLighter:
        return lighter([](const Designed& d) { return d.hasConnection() && !d.checkOk; });
    case Shows::ZeroBoltsSkipped:
        return lighter([](const Designed& d) { return d.designed && !d.bolts; });
    case Shows::ZeroWeldSkipped:
        return lighter([](const Designed& d) { return d.bolts && !d.weld; });
    }
    return false;
}

SearchWindow welded(std::string v, int beam, std::map<std::string, int> more = {}) {
    SearchWindow w;
    w.designer = &weldedWindow;
    w.texts = {{"Text1", std::move(v)}};
    w.selections = {{"List1", beam}, {"List4", 0}, {"List6", 0}};
    w.searched = {"List2", "List3"};
    for (const auto& [list, index] : more) {
        w.selections[list] = index;
    }
    return w;
}

SearchWindow bolted(std::string v, int beam, std::map<std::string, std::string> texts = {}) {
    SearchWindow w;
    w.designer = &boltedWindow;
    w.texts = {{"Text1", std::move(v)}};
    w.selections = {{"List1", beam}, {"List4", 0}, {"List5", 0}, {"List8", 0}};
    w.searched = {"List2", "List3", "List7"};
    for (const auto& [box, text] : texts) {
        w.texts[box] = text;
    }
    return w;
}

class SearchEnds : public ::testing::TestWithParam<EndCase> {};

TEST_P(SearchEnds, AsEveryCandidateDesignedByHandSays) {
    const EndCase& c = GetParam();
    SearchWindow window = c.window;
    std::vector<std::string> reactions = {window.texts["Text1"]};
    reactions.insert(reactions.end(), c.otherReactions.begin(), c.otherReactions.end());
    std::vector<Designed> every;
    bool found = false;
    for (const std::string& v : reactions) {
        window.texts["Text1"] = v;
        every = designEvery(window);
        if ((found = shows(c, every))) {
            break;
        }
    }
    ASSERT_TRUE(found) << "no reaction of the case shows it by hand";
    const Designer& designer = *window.designer;
    const MapFormView form = window.form();
    const SearchResult search =
        selection::chooseLightest(designer, form, window.searched, window.settings);

    if (c.ends == Ends::Stopped) {
        ASSERT_TRUE(search.stoppedEarly);
        EXPECT_FALSE(search.found);
        EXPECT_EQ(designer.outcomes[search.outcome].name, c.stoppedAt);
        // Every candidate ends so by hand.
        for (const Designed& candidate : every) {
            EXPECT_EQ(candidate.outcome, c.stoppedAt);
        }
        return;
    }
    ASSERT_FALSE(search.stoppedEarly);
    EXPECT_EQ(search.tried, every.size());
    if (c.ends == Ends::NothingPasses) {
        ASSERT_FALSE(search.found);
        EXPECT_EQ(search.refusal, c.refusal);
        // The last candidate tried, with its own reason.
        const Designed& last = lastTried(every);
        EXPECT_EQ(search.selections, last.choices);
        if (c.refusal == Refusal::LimitState) {
            EXPECT_EQ(search.limitState.id, last.governing);
        } else {
            EXPECT_EQ(designer.outcomes[search.outcome].name, last.outcome);
        }
        EXPECT_FALSE(selection::refusalText(designer, search).empty());
        return;
    }
    ASSERT_TRUE(search.found) << selection::nothingPassesText(designer, form, search);
    EXPECT_EQ(search.selections, lightestPassing(every)->choices);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SearchEnds,
    ::testing::Values(
        // IPE200 (List1 6), IPE300 (10), IPE500 (15).
        EndCase{"weldedChosen", welded("2", 6), Ends::Chosen},
        // IPE180, inspected by testing: two L60 are designed by the method but fail the check.
        EndCase{"weldedCheckRefusesALighterDesign",
                welded("4", 5, {{"List6", 2}}),
                Ends::Chosen,
                Shows::CheckRefusesLighter,
                "",
                Refusal::None,
                {"2", "6", "3", "8", "5"}},
        EndCase{"weldedOnlyTheNumberOfAngles",
                [] {
                    SearchWindow w = welded("6", 6, {{"List2", 1}});
                    w.searched = {"List3"};
                    return w;
                }(),
                Ends::Chosen},
        EndCase{"weldedNothingTheMethodDesigns", welded("200", 10), Ends::NothingPasses,
                Shows::Nothing, "", Refusal::Method},
        // IPE200, E70 inspected by testing: the method designs some, the check none.
        EndCase{"weldedNothingTheCheckPasses",
                welded("12", 6, {{"List4", 1}, {"List6", 2}}),
                Ends::NothingPasses,
                Shows::Nothing,
                "",
                Refusal::LimitState,
                {"15", "20", "10", "25", "8"}},
        EndCase{"weldedBoxWithoutANumber", welded("abc", 10), Ends::Stopped, Shows::Nothing,
                "InvalidNumber"},
        EndCase{"weldedNoElectrode", welded("2", 10, {{"List4", -1}}), Ends::Stopped,
                Shows::Nothing, "NoElectrodeSelected"},
        EndCase{"boltedChosen",
                bolted("4", 10),
                Ends::Chosen,
                Shows::Nothing,
                "",
                Refusal::None,
                {"2", "3"}},
        EndCase{"boltedCheckRefusesALighterDesign",
                bolted("12", 10),
                Ends::Chosen,
                Shows::CheckRefusesLighter,
                "",
                Refusal::None,
                {"8", "6", "5", "4", "3"}},
        EndCase{"boltedZeroBoltsSkipped", bolted("0.3", 6), Ends::Chosen, Shows::ZeroBoltsSkipped},
        // A 9 mm web plate takes no minimum weld: with E80 inspected by testing, a small
        // reaction's weld rounds to 0 mm.
        EndCase{"boltedZeroWeldSkipped",
                [] {
                    SearchWindow w = bolted("0.5", 6, {{"Text17", "10"}, {"Text18", "9"}});
                    w.selections["List4"] = 2;
                    w.selections["List5"] = 2;
                    return w;
                }(),
                Ends::Chosen, Shows::ZeroWeldSkipped},
        // 10.9 bolts, E80 welds tested: the method designs a few candidates, the check refuses
        // them all.
        EndCase{"boltedNothingTheCheckPasses",
                [] {
                    SearchWindow w = bolted("20", 10);
                    w.selections["List4"] = 2;
                    w.selections["List5"] = 2;
                    w.selections["List8"] = 1;
                    return w;
                }(),
                Ends::NothingPasses,
                Shows::Nothing,
                "",
                Refusal::LimitState,
                {"15", "25", "10"}},
        EndCase{"boltedNothingTheMethodDesigns", bolted("80", 10), Ends::NothingPasses,
                Shows::Nothing, "", Refusal::Method},
        // No reaction: every bolt diameter is designed with no bolts at all.
        EndCase{"boltedNothingButNoBolts",
                [] {
                    SearchWindow w = bolted("0", 6);
                    w.selections["List2"] = 5;
                    w.selections["List3"] = 0;
                    w.searched = {"List7"};
                    return w;
                }(),
                Ends::NothingPasses, Shows::Nothing, "", Refusal::NoBolts},
        // A 14 x 9 mm web plate with M12 bolts: every number of columns has bolts and a weld of
        // 0 mm.
        EndCase{"boltedNothingButZeroWelds",
                [] {
                    SearchWindow w = bolted("0.5", 6, {{"Text17", "14"}, {"Text18", "9"}});
                    w.selections["List2"] = 0;
                    w.selections["List4"] = 2;
                    w.selections["List5"] = 2;
                    w.selections["List7"] = 0;
                    w.searched = {"List3"};
                    return w;
                }(),
                Ends::NothingPasses, Shows::Nothing, "", Refusal::NoWeld},
        EndCase{"boltedNegativeReaction", bolted("-2", 10), Ends::NothingPasses, Shows::Nothing, "",
                Refusal::Method},
        EndCase{"boltedBoxWithoutANumber", bolted("2..", 10), Ends::Stopped, Shows::Nothing,
                "InvalidNumber"},
        EndCase{"boltedNoBoltType",
                [] {
                    SearchWindow w = bolted("2", 10);
                    w.selections["List8"] = -1;
                    return w;
                }(),
                Ends::Stopped, Shows::Nothing, "NoBoltTypeSelected"}),
    [](const auto& info) { return std::string(info.param.name); });

// Random windows of both designers: the search chooses the least passing candidate by the order
// of lightness, or says that none passes, exactly when designing every candidate by hand does.
// Each window is asked twice with other check settings, so that a kept answer is never handed
// to another question.
TEST(SearchOrder, ChosenIsTheLeastPassingCandidate) {
    std::mt19937 random(20);
    const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    const std::vector<std::string> reactions = {"0.3", "0.8", "1.5", "2",  "3.5", "5",  "6.5",
                                                "8",   "10",  "12",  "15", "18",  "25", "40"};
    const std::vector<std::string> yields = {"2400", "2800", "3600", "3000"};
    std::size_t chosen = 0;
    std::size_t none = 0;
    for (int i = 0; i < 160; ++i) {
        const bool isWelded = i % 2 == 0;
        SearchWindow w;
        w.designer = isWelded ? &weldedWindow : &boltedWindow;
        w.texts["Text1"] = reactions[static_cast<std::size_t>(pick(14))];
        w.texts["Text3"] = yields[static_cast<std::size_t>(pick(4))];
        const int beam = pick(35);
        w.selections["List1"] = beam;
        if (beam == 0) {
            w.texts["Text21"] = std::to_string(20 + pick(40));
            w.texts["Text15"] = std::to_string(5 + pick(8));
        }
        w.selections["List4"] = pick(3);
        if (isWelded) {
            w.selections["List6"] = pick(3);
            w.searched = {"List2", "List3"};
        } else {
            w.selections["List5"] = pick(3);
            w.texts["Text17"] = std::to_string(8 + pick(12));
            w.texts["Text18"] = std::to_string(6 + pick(10));
            w.searched = {"List2", "List3", "List7"};
            if (pick(4) == 0) {
                w.searched.push_back("List8");
            } else {
                w.selections["List8"] = pick(4);
            }
        }
        for (int settings = 0; settings < 2; ++settings) {
            if (settings == 1) {
                w.settings.factoredReaction = 1000 * std::stod(w.texts["Text1"]) * 1.2;
                w.settings.tensileStrength = 4500;
                w.settings.threadsExcluded = true;
            }
            const SearchResult search =
                selection::chooseLightest(*w.designer, w.form(), w.searched, w.settings);
            const std::vector<Designed> every = designEvery(w);
            const Designed* expected = lightestPassing(every);
            SCOPED_TRACE("window " + std::to_string(i) + ", settings " + std::to_string(settings));
            ASSERT_FALSE(search.stoppedEarly);
            EXPECT_EQ(search.tried, every.size());
            ASSERT_EQ(search.found, expected != nullptr);
            if (expected != nullptr) {
                EXPECT_EQ(search.selections, expected->choices);
                ++chosen;
            } else {
                ++none;
            }
        }
    }
    // The windows reach both ends.
    EXPECT_GT(chosen, 0u);
    EXPECT_GT(none, 0u);
}

struct WordsCase {
    const char* name;
    const Designer* designer;
    std::map<std::string, int> selections;
    std::string words;
    friend void PrintTo(const WordsCase& c, std::ostream* os) { *os << c.name; }
};

class ChosenWords : public ::testing::TestWithParam<WordsCase> {};

TEST_P(ChosenWords, InTheWordsOfTheLists) {
    MapFormView form = loadedWindow(*GetParam().designer);
    for (const auto& [list, index] : GetParam().selections) {
        form.select(list, index);
    }
    EXPECT_EQ(selection::configurationText(*GetParam().designer, form), GetParam().words);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChosenWords,
    ::testing::Values(
        WordsCase{"twoAngles", &weldedWindow, {{"List2", 1}, {"List3", 1}}, "2L80x80x8"},
        WordsCase{"oneAngle", &weldedWindow, {{"List2", 4}, {"List3", 0}}, "1L150x150x15"},
        WordsCase{"webPlate",
                  &boltedWindow,
                  {{"List2", 0}, {"List3", 1}, {"List7", 3}, {"List8", 0}},
                  "web plate, 2 columns, M20 8.8"},
        WordsCase{"boltedAngle",
                  &boltedWindow,
                  {{"List2", 2}, {"List3", 0}, {"List7", 1}, {"List8", 2}},
                  "L80x80x8, 1 column, M16 A325"},
        WordsCase{"nothingSelected", &boltedWindow, {}, "?, ? columns, ? ?"}),
    [](const auto& info) { return std::string(info.param.name); });

// The catalogue areas are the tabulated ones, root and toe radii included: t (2b - t) plus the
// root fillet less the two rounded toes, (1 - pi/4)(r1^2 - 2 r2^2), to the table's 0.01 cm2.
TEST(AngleAreas, AreTheTabulatedSections) {
    const double radii[5][2] = {{8, 4}, {10, 5}, {12, 6}, {13, 6.5}, {16, 8}}; // r1, r2 (mm)
    for (std::size_t i = 0; i < connectionAngles.size(); ++i) {
        const ConnectionAngle& angle = connectionAngles[i];
        const double b = angle.legWidth * 10.0;
        const double t = angle.thickness * 10.0;
        const double r1 = radii[i][0];
        const double r2 = radii[i][1];
        const double mm2 = t * (2 * b - t) + (1 - 3.14159265358979 / 4) * (r1 * r1 - 2 * r2 * r2);
        EXPECT_NEAR(angle.area, mm2 / 100, 0.006) << angle.entry;
    }
}

} // namespace
} // namespace shearconn::testing
