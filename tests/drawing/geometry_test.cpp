// Each designer's record of the connection it designed holds the very numbers the method held,
// the same the limit-state check rebuilds the connection from, for every outcome that has a
// geometry, and none for the others. And the beam sections the drawings show.

#include "bolted/catalogue.h"
#include "bolted/detail.h"
#include "common/catalogue.h"
#include "common/detail_geometry.h"
#include "drawing/model.h"
#include "tests/code_check_support.h"
#include "welded/catalogue.h"
#include "welded/detail.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>

namespace shearconn {
namespace {

using testing::BoltedDesign;
using testing::WeldedDesign;

std::string named(const WeldedDesign& d) {
    return "V " + std::to_string(d.reactionTon) + " beam " + std::to_string(d.beam) + " angle " +
           std::to_string(d.angle) + " count " + std::to_string(d.count);
}

std::string named(const BoltedDesign& d) {
    return "V " + d.reactionTon + " beam " + std::to_string(d.beam) + " piece " +
           std::to_string(d.piece) + " columns " + std::to_string(d.columns) + " bolt " +
           std::to_string(d.bolt);
}

TEST(DetailGeometryTest, WeldedRecordIsTheCheckedConnection) {
    std::set<welded::WeldedDesignOutcome> drawn;
    constexpr std::array<float, 4> reactions = {0, 3, 12, 40};
    for (int beam = 0; beam < static_cast<int>(secondaryBeamEntries.size()); ++beam) {
        for (int angle = 0; angle < 5; ++angle) {
            for (int count = 0; count < 2; ++count) {
                for (const float v : reactions) {
                    WeldedDesign d{v, 2400, beam, angle, count, beam % 3, angle % 3};
                    const auto [result, check] = testing::checkWelded(d);
                    drawing::DetailGeometry g;
                    welded::fillDetail(testing::weldedInput(d), result, {}, g);
                    const std::string where = named(d);
                    ASSERT_EQ(g.present, check.check.performed) << where;
                    if (!g.present) {
                        continue;
                    }
                    drawn.insert(result.outcome);
                    const welded::WeldedCheckGeometry& c = check.geometry;
                    EXPECT_EQ(g.length, c.length) << where;
                    EXPECT_EQ(g.width, c.legWidth) << where;
                    EXPECT_EQ(g.thickness, c.thickness) << where;
                    EXPECT_EQ(g.pieces, c.angles) << where;
                    EXPECT_EQ(g.beamWebWeld, c.beamWebWeld) << where;
                    EXPECT_EQ(g.mainWebWeld, c.mainWebWeld) << where;
                    if (g.beamWebWeld) {
                        EXPECT_NEAR(g.beamWebWeldReturn, c.weldAReturn, 1e-9) << where;
                    }
                    if (g.mainWebWeld) {
                        EXPECT_EQ(g.mainWebWeldReturn, c.weldBReturn) << where;
                    }
                    EXPECT_EQ(g.refusal.empty(),
                              result.outcome == welded::WeldedDesignOutcome::Designed)
                        << where;
                    EXPECT_EQ(g.fieldWeld, d.inspection == 0) << where;
                    EXPECT_EQ(drawing::whyNotDrawn(g), "") << where;
                }
            }
        }
    }
    using O = welded::WeldedDesignOutcome;
    EXPECT_EQ(drawn, (std::set<O>{O::Designed, O::AngleWeakInShear, O::BeamWebWeldTooLarge,
                                  O::MainWebWeldTooLarge}));
}

TEST(DetailGeometryTest, BoltedRecordIsTheCheckedConnection) {
    std::set<bolted::BoltedDesignOutcome> drawn;
    const std::array<std::string, 4> reactions = {"0", "3", "20", "60"};
    int n = 0;
    for (int beam = 0; beam < static_cast<int>(secondaryBeamEntries.size()); ++beam) {
        for (int piece = 0; piece < static_cast<int>(bolted::pieceEntries.size()); ++piece) {
            for (int columns = 0; columns < 3; ++columns) {
                for (const std::string& v : reactions) {
                    ++n;
                    BoltedDesign d{v, 2400, beam, piece, columns, n % 3, n % 3, n % 9, n % 4};
                    d.plateWidth = 10 + 5 * static_cast<float>(n % 4);
                    d.plateThickness = 8 + 4 * static_cast<float>(n % 5);
                    const auto [result, check] = testing::checkBolted(d);
                    drawing::DetailGeometry g;
                    bolted::fillDetail(testing::boltedInput(d), result, {}, g);
                    const std::string where = named(d);
                    ASSERT_EQ(g.present, check.check.performed) << where;
                    if (!g.present) {
                        continue;
                    }
                    drawn.insert(result.outcome);
                    const bolted::BoltedCheckGeometry& c = check.geometry;
                    EXPECT_EQ(g.length, c.length) << where;
                    EXPECT_EQ(g.width, c.width) << where;
                    EXPECT_EQ(g.thickness, c.thickness) << where;
                    EXPECT_EQ(g.columns, c.columns) << where;
                    EXPECT_EQ(g.boltsPerColumn, c.boltsPerColumn) << where;
                    EXPECT_EQ(g.boltDiameter, c.boltDiameter) << where;
                    EXPECT_EQ(g.edgeDistance, c.edgeDistance) << where;
                    EXPECT_EQ(g.pitch, c.pitch) << where;
                    EXPECT_EQ(g.supportWeld, c.weldSize) << where;
                    // The holes the method's net section takes.
                    EXPECT_DOUBLE_EQ(g.holeDiameter, g.boltDiameter + 2) << where;
                    EXPECT_EQ(g.piece == drawing::PieceKind::WebPlate,
                              c.piece == bolted::PieceKind::WebPlate)
                        << where;
                    EXPECT_EQ(g.fullPenetration, !result.penetrationWeldText.empty()) << where;
                    EXPECT_EQ(drawing::whyNotDrawn(g), "") << where;
                }
            }
        }
    }
    using O = bolted::BoltedDesignOutcome;
    EXPECT_EQ(drawn, (std::set<O>{O::Designed, O::WeakInShear, O::WeldTooLarge}));
}

// Outcomes before the geometry is known have none, whatever the record held before.
TEST(DetailGeometryTest, NoGeometryBeforeTheConnectionIsKnown) {
    struct Case {
        const char* name;
        WeldedDesign design;
    };
    const std::vector<Case> cases = {
        {"no beam", {.beam = -1}},
        {"no angle", {.angle = -1}},
        {"no electrode", {.electrode = -1}},
        {"a plate girder 4 cm deep", {.reactionTon = 0, .beam = 0}},
    };
    for (const Case& c : cases) {
        welded::WeldedConnectionInput in = testing::weldedInput(c.design);
        if (c.design.beam == 0) {
            in.webHeightText = "2";
            in.flangeThickness = 10;
        }
        const welded::WeldedConnectionResult result = welded::designWeldedConnection(in);
        // A record that held a connection from an earlier design.
        const welded::WeldedConnectionInput typical = testing::weldedInput({});
        drawing::DetailGeometry g;
        welded::fillDetail(typical, welded::designWeldedConnection(typical), {}, g);
        ASSERT_TRUE(g.present);
        welded::fillDetail(in, result, {}, g);
        EXPECT_FALSE(g.present) << c.name;
        EXPECT_EQ(drawing::whyNotDrawn(g), "the design did not get as far as a connection");
    }
}

TEST(DetailGeometryTest, BeamSections) {
    struct Case {
        const char* name;
        int beam;
        double bf, tf, hw, tw;
        drawing::BeamSection expected;
    };
    const std::vector<Case> cases = {
        {"IPE200", 6, 0, 0, 0, 0, {"IPE200", 200, 100, 8.5, 5.6}},
        {"CPE300: one and a half IPE300", 27, 0, 0, 0, 0, {"CPE300", 450, 150, 10.7, 7.1}},
        {"plate girder", 0, 25, 15, 80, 10, {"PLATE GIRDER", 830, 250, 15, 10}},
        {"plate girder without sizes", 0, -1, 0, 0, -3, {"PLATE GIRDER", 0, 0, 0, 0}},
        {"outside the list", 35, 25, 15, 80, 10, {"", 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const drawing::BeamSection s = drawing::beamSectionOf(c.beam, c.bf, c.tf, c.hw, c.tw);
        EXPECT_EQ(s.name, c.expected.name) << c.name;
        EXPECT_DOUBLE_EQ(s.depth, c.expected.depth) << c.name;
        EXPECT_DOUBLE_EQ(s.flangeWidth, c.expected.flangeWidth) << c.name;
        EXPECT_DOUBLE_EQ(s.flangeThickness, c.expected.flangeThickness) << c.name;
        EXPECT_DOUBLE_EQ(s.webThickness, c.expected.webThickness) << c.name;
    }
}

} // namespace
} // namespace shearconn
