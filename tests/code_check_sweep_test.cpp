// The limit-state check over every combination of both designers' lists, at a few reactions and
// three steels (St37, St52, and an Fy without an Fu): every design the check applies to is
// checked, with the ids of its designer, numbers that are all finite, ratios that agree with
// the verdicts, and a governing row that exists. And the check answers the same, field for
// field, whatever designs ran before it on the thread.

#include "tests/code_check_support.h"

#include "bolted/catalogue.h"
#include "common/catalogue.h"
#include "welded/catalogue.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace shearconn {
namespace {

using testing::BoltedDesign;
using testing::WeldedDesign;

constexpr std::array<float, 3> steels = {2400, 3600, 3000};

bool finite(const std::optional<double>& value) {
    return !value || std::isfinite(*value);
}

// What every check record must hold; `where` names the design.
void expectSound(const CodeCheck& c, const std::set<std::string_view>& ids,
                 const std::string& where) {
    ASSERT_TRUE(c.performed) << where;
    ASSERT_EQ(c.rows.size(), ids.size()) << where;
    EXPECT_TRUE(std::isfinite(c.demand.ra) && std::isfinite(c.demand.ru)) << where;
    for (const CodeCheckRow& row : c.rows) {
        SCOPED_TRACE(where + " " + std::string(row.id));
        EXPECT_TRUE(ids.contains(row.id));
        EXPECT_TRUE(finite(row.nominal) && finite(row.design) && finite(row.allowable));
        EXPECT_TRUE(finite(row.provided) && finite(row.required));
        EXPECT_TRUE(finite(row.ratioLrfd) && finite(row.ratioAsd));
        if (const std::optional<double> ratio = row.ratio()) {
            EXPECT_GE(*ratio, 0.0);
            EXPECT_EQ(row.state, *ratio > 1.0 ? RowState::NotSatisfied : RowState::Satisfied);
        }
        if (row.state == RowState::NotChecked) {
            EXPECT_NE(row.note, RowNote::None);
        }
    }
    if (c.governing) {
        EXPECT_LT(*c.governing, c.rows.size()) << where;
    }
    if (c.verdict == CheckVerdict::NotSatisfied) {
        EXPECT_NE(c.governingRow(), nullptr) << where;
    }
}

// Calls f with every combination of indices below `sizes`, the last one running fastest.
template <std::size_t N, typename F>
void forEachCombination(const std::array<int, N>& sizes, F&& f) {
    std::array<int, N> at{};
    for (;;) {
        f(at);
        std::size_t i = N;
        while (i-- > 0 && ++at[i] == sizes[i]) {
            at[i] = 0;
            if (i == 0) {
                return;
            }
        }
    }
}

// Every other design has the support's thickness given (a thin web, 6 mm), so that its base
// metal is checked on half the designs and not checked on the rest.
CodeCheckSettings supportGivenOrNot(int combination) {
    CodeCheckSettings settings;
    if (combination % 2 == 0) {
        settings.supportThickness = 6.0;
    }
    return settings;
}

int sizeOf(const auto& list) {
    return static_cast<int>(list.size());
}

TEST(CodeCheckSweep, EveryWeldedListCombination) {
    const std::set<std::string_view> ids = {
        "angleShearYielding", "angleShearRupture", "weldA",        "weldB",
        "beamWebAtWeldA",     "angleAtWeldA",      "angleAtWeldB", "supportAtWeld",
        "weldSizeLimits"};
    constexpr std::array<float, 5> reactions = {-2, 0, 3, 12, 30};
    int checked = 0;
    int combination = 0;
    // Reaction, beam, angle, count, electrode, inspection.
    forEachCombination(
        std::array{sizeOf(reactions), sizeOf(secondaryBeamEntries), sizeOf(welded::angles),
                   sizeOf(welded::angleCount), sizeOf(electrodeEntries),
                   sizeOf(weldInspectionEntries)},
        [&](const auto& at) {
            const WeldedDesign d{reactions[at[0]],
                                 steels[combination++ % steels.size()],
                                 at[1],
                                 at[2],
                                 at[3],
                                 at[4],
                                 at[5]};
            const auto [result, check] = testing::checkWelded(d, supportGivenOrNot(combination));
            if (!welded::codeCheckApplies(result.outcome)) {
                EXPECT_FALSE(check.check.performed);
                return;
            }
            ++checked;
            if (!::testing::Test::HasFailure()) {
                expectSound(check.check, ids,
                            "V " + std::to_string(d.reactionTon) + " beam " +
                                std::to_string(d.beam) + " angle " + std::to_string(d.angle));
            }
        });
    EXPECT_GT(checked, 10000);
}

TEST(CodeCheckSweep, EveryBoltedListCombination) {
    const std::set<std::string_view> ids = {
        "boltGroup",        "pieceShearYielding", "pieceShearRupture", "pieceBlockShear",
        "supportWeld",      "pieceAtSupportWeld", "supportAtWeld",     "boltSpacing",
        "boltEdgeDistance", "weldSizeLimits"};
    const std::array<std::string, 3> reactions = {"0", "3", "20"};
    int checked = 0;
    int combination = 0;
    // Reaction, beam, piece, columns, electrode, inspection, bolt, bolt type.
    forEachCombination(
        std::array{sizeOf(reactions), sizeOf(secondaryBeamEntries), sizeOf(bolted::pieceEntries),
                   sizeOf(bolted::boltColumnEntries), sizeOf(electrodeEntries),
                   sizeOf(weldInspectionEntries), sizeOf(bolted::bolts),
                   sizeOf(bolted::boltTypeEntries)},
        [&](const auto& at) {
            const BoltedDesign d{reactions[at[0]],
                                 steels[combination++ % steels.size()],
                                 at[1],
                                 at[2],
                                 at[3],
                                 at[4],
                                 at[5],
                                 at[6],
                                 at[7]};
            const auto [result, check] = testing::checkBolted(d, supportGivenOrNot(combination));
            if (!bolted::codeCheckApplies(result.outcome)) {
                EXPECT_FALSE(check.check.performed);
                return;
            }
            ++checked;
            if (!::testing::Test::HasFailure()) {
                expectSound(check.check, ids,
                            "V " + d.reactionTon + " beam " + std::to_string(d.beam) + " piece " +
                                std::to_string(d.piece) + " bolt " + std::to_string(d.bolt));
            }
        });
    EXPECT_GT(checked, 30000);
}

// A check on a thread that has run nothing (nothing kept from earlier weld groups) equals the
// same check after many others, and run again.
TEST(CodeCheckSweep, SameAnswerWhateverRanBefore) {
    const std::vector<WeldedDesign> welded = {
        {}, {.reactionTon = 30, .beam = 26, .angle = 3}, {.beam = 0, .girderWeb = 6}};
    const std::vector<BoltedDesign> bolted = {
        {.reactionTon = "10", .beam = 12},
        {.piece = 0},
        {.reactionTon = "20", .beam = 34, .piece = 5, .columns = 2, .bolt = 0, .boltType = 3}};
    std::vector<testing::WeldedChecked> weldedFresh;
    std::vector<testing::BoltedChecked> boltedFresh;
    std::thread fresh([&] {
        for (const WeldedDesign& d : welded) {
            weldedFresh.push_back(testing::checkWelded(d));
        }
        for (const BoltedDesign& d : bolted) {
            boltedFresh.push_back(testing::checkBolted(d));
        }
    });
    fresh.join();
    // Fill this thread's kept groups with other shapes first.
    for (int beam = 1; beam < 35; ++beam) {
        (void)testing::checkWelded({.beam = beam, .angle = beam % 5});
        (void)testing::checkBolted({.beam = beam, .piece = 1 + beam % 5, .columns = 0});
    }
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < welded.size(); ++i) {
            testing::expectSameCheck(testing::checkWelded(welded[i]).check.check,
                                     weldedFresh[i].check.check);
        }
        for (std::size_t i = 0; i < bolted.size(); ++i) {
            const testing::BoltedChecked again = testing::checkBolted(bolted[i]);
            testing::expectSameCheck(again.check.check, boltedFresh[i].check.check);
            EXPECT_EQ(again.check.geometry.boltGroupCoefficient,
                      boltedFresh[i].check.geometry.boltGroupCoefficient);
            EXPECT_EQ(again.check.geometry.weldLength, boltedFresh[i].check.geometry.weldLength);
        }
    }
}

} // namespace
} // namespace shearconn
