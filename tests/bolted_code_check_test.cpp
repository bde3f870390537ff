// Limit-state check of the bolted web-angle / web-plate connection (AISC 360-16 Chapter J): the
// typical connection checked by hand, bolt groups the method leaves with one bolt or none,
// connections the method accepts and the code does not, the web plate, the materials and the
// outcomes the check runs for.
//
// C of the bolt group and Leq of the angle's shop weld come from the limit-state library,
// validated there against the Manual's Tables 7-6 and 8-8; here the pattern, the eccentricity
// and the bolt strengths each row is given are worked out by hand.

#include "tests/code_check_support.h"

#include "limitstate/bolt_group.h"

#include <gtest/gtest.h>

#include <array>
#include <numbers>
#include <ostream>
#include <string>
#include <string_view>

namespace shearconn::bolted {
namespace {

using testing::BoltedDesign;
using testing::checkBolted;
using testing::rowOf;

constexpr double newtonsPerKg = 9.80665;
constexpr double fuSt37 = 3700 * newtonsPerKg / 100; // 362.85 MPa

void expectStrength(const CodeCheckRow& row, double rnKg, double phi, double omega) {
    SCOPED_TRACE(row.id);
    ASSERT_TRUE(row.nominal.has_value());
    EXPECT_NEAR(*row.nominal, rnKg, 1e-6 * rnKg);
    EXPECT_NEAR(*row.design, phi * rnKg, 1e-6 * rnKg);
    EXPECT_NEAR(*row.allowable, rnKg / omega, 1e-6 * rnKg);
}

// IPE360 (L 25 cm, tw 8.0 mm), L80x80x8, one column of M20 8.8, E60, V = 10 t, St37. The
// method gives nb = 3 bolts at s = 60 mm from e = 40 mm, and w = 5 mm. Ra 10 000, Ru 15 000 kg.
// The main member's web is 7 mm.
TEST(BoltedCodeCheck, TypicalConnectionByHand) {
    CodeCheckSettings support;
    support.supportThickness = 7.0;
    const auto [result, checked] = checkBolted({.reactionTon = "10", .beam = 12}, support);
    ASSERT_EQ(result.outcome, BoltedDesignOutcome::Designed);
    const CodeCheck& c = checked.check;
    const BoltedCheckGeometry& g = checked.geometry;
    ASSERT_TRUE(c.performed);
    EXPECT_EQ(g.boltsPerColumn, 3);
    EXPECT_EQ(g.holeDiameter, 22.0); // Table J3.3M
    EXPECT_EQ(g.topEdgeDistance, 250.0 - 40 - 2 * 60);
    EXPECT_EQ(c.materials.webThickness, 8.0);

    const std::array<std::string_view, 10> ids = {
        "boltGroup",        "pieceShearYielding", "pieceShearRupture", "pieceBlockShear",
        "supportWeld",      "pieceAtSupportWeld", "supportAtWeld",     "boltSpacing",
        "boltEdgeDistance", "weldSizeLimits"};
    ASSERT_EQ(c.rows.size(), ids.size());
    for (std::size_t i = 0; i < ids.size(); ++i) {
        EXPECT_EQ(c.rows[i].id, ids[i]);
    }

    // One bolt (N): shear 0.45 x 800 x 314.16 = 113 097 (11 532.7 kg); in the 8 mm angle the
    // bottom bolt tears out over lc = 40 - 22 / 2 = 29: 1.2 x 29 x 8 x 362.85 = 101 016
    // (10 300.8 kg; bearing 2.4 x 20 x 8 x 362.85 = 139 334 is more); the others over
    // lc = 60 - 22 = 38: 132 364 (13 497.6 kg); in the 8.0 mm web the top bolt bears
    // 2.4 x 20 x 8 x 362.85 (14 208 kg), the others tear out over 38 mm (13 497.6 kg).
    // The least: 10 300.8 kg.
    const double shear = 0.45 * 800 * std::numbers::pi * 100 / newtonsPerKg;
    const double edge = 1.2 * 29 * 8 * fuSt37 / newtonsPerKg;
    const double inner = 1.2 * 38 * 8 * fuSt37 / newtonsPerKg;
    EXPECT_NEAR(*g.boltShear, shear, 1e-6);
    EXPECT_NEAR(*g.pieceEdgeBearing, edge, 1e-6);
    EXPECT_NEAR(*g.pieceInnerBearing, inner, 1e-6);
    EXPECT_NEAR(*g.webTopBearing, 2.4 * 20 * 8 * fuSt37 / newtonsPerKg, 1e-6);
    EXPECT_NEAR(*g.webInnerBearing, inner, 1e-6);
    EXPECT_NEAR(*g.singleBolt, edge, 1e-6);
    // The group: 3 bolts at 60 mm, the reaction at the support face, ex = 80 - 40 = 40 mm; the
    // instantaneous centre gives C = 2.22.
    EXPECT_EQ(g.boltGroupEccentricity, 40.0);
    const double cGroup =
        *limitstate::boltGroupCoefficient(limitstate::BoltPattern{3, 1, 60.0, 60.0}, 40.0)
             .coefficient;
    EXPECT_NEAR(cGroup, 2.22, 0.01);
    expectStrength(rowOf(c, "boltGroup"), cGroup * edge, 0.75, 2.00);

    // Angle, kg and cm: Agv = 25 x 0.8 = 20 cm2, 0.6 x 2400 x 20 = 28 800 kg.
    expectStrength(rowOf(c, "pieceShearYielding"), 28800, 1.00, 1.50);
    // Anv = (25 - 3 x 2.4) x 0.8 = 14.24 cm2, 0.6 x 3700 x 14.24 = 31 612.8 kg.
    expectStrength(rowOf(c, "pieceShearRupture"), 31612.8, 0.75, 2.00);
    // Block of the column: Agv = (4 + 2 x 6) x 0.8 = 12.8, Anv = (16 - 2.5 x 2.4) x 0.8 = 8,
    // Ant = (4 - 0.5 x 2.4) x 0.8 = 2.24 cm2; 0.6 x 3700 x 8 + 3700 x 2.24 = 26 048 kg, less than
    // 0.6 x 2400 x 12.8 + 8288 = 26 720 kg.
    expectStrength(rowOf(c, "pieceBlockShear"), 26048, 0.75, 2.00);
    // Base metal under the weld all round the outstanding leg, one weld on the leg's face:
    // 0.6 x 362.85 x 8 x Leq; the support's 7 mm web under the same group: 0.6 x 362.85 x 7 x Leq.
    ASSERT_TRUE(g.weldLength.has_value());
    expectStrength(rowOf(c, "pieceAtSupportWeld"), 0.6 * fuSt37 * 8 * *g.weldLength / newtonsPerKg,
                   0.75, 2.00);
    expectStrength(rowOf(c, "supportAtWeld"), 0.6 * fuSt37 * 7 * *g.weldLength / newtonsPerKg, 0.75,
                   2.00);

    // Detailing: s 60 >= 2 2/3 x 20 = 53.3; least edge 40 >= 26 (Table J3.4M, M20); w 5 >= 5
    // (Table J2.4, 8 mm) and <= 6 (J2.2b).
    EXPECT_NEAR(*rowOf(c, "boltSpacing").ratioAsd, (8.0 / 3 * 20) / 60, 1e-12);
    EXPECT_EQ(rowOf(c, "boltEdgeDistance").provided, 40.0);
    EXPECT_EQ(rowOf(c, "boltEdgeDistance").required, 26.0);
    EXPECT_TRUE(rowOf(c, "weldSizeLimits").ok());

    EXPECT_EQ(c.governingRow()->id, "boltGroup");
    EXPECT_NEAR(*c.governingRow()->ratioLrfd, 15000 / (0.75 * cGroup * edge), 1e-9);
    EXPECT_EQ(c.verdict, CheckVerdict::Satisfied);
}

// The default web plate (100 x 10 mm) on IPE200: its two 5 mm fillets along L = 150 mm carry
// the reaction through their centroid, J2-5 with no directional increase:
// Rn = 2 x 150 x 0.707 x 5 x 0.6 x 413.685 = 263 229 N = 26 841.8 kg. J2.2b sets no maximum on
// fillets across the plate's end: the size row has only Table J2.4's minimum (5 for 10 mm).
TEST(BoltedCodeCheck, WebPlateWeldedOnBothFaces) {
    const auto [result, checked] = checkBolted({.piece = 0});
    ASSERT_EQ(result.outcome, BoltedDesignOutcome::Designed);
    EXPECT_EQ(checked.geometry.piece, PieceKind::WebPlate);
    EXPECT_EQ(checked.geometry.weldEccentricity, 0.0);
    const double rn = 2 * 150 * 0.707 * 5 * 0.6 * 60 * 6.894757 / newtonsPerKg;
    expectStrength(rowOf(checked.check, "supportWeld"), rn, 0.75, 2.00);
    // The 10 mm plate carries one fillet on each face: 0.6 Fu t over half the group's 300 mm,
    // 0.6 x 362.85 x 10 x 150 = 326 565 N = 33 300 kg; its tmin = 6.19 D / Fu.
    expectStrength(rowOf(checked.check, "pieceAtSupportWeld"), 0.6 * 3700 * 1.0 * 15, 0.75, 2.00);
    EXPECT_EQ(rowOf(checked.check, "supportAtWeld").note, RowNote::NoSupportThickness);
    EXPECT_EQ(rowOf(checked.check, "weldSizeLimits").required, 5.0);

    // A 7 mm plate has no minimum in the method, which leaves w = 2 mm; Table J2.4 asks 5 mm.
    const auto [thin, thinCheck] = checkBolted({.piece = 0, .plateThickness = 7});
    ASSERT_EQ(thin.outcome, BoltedDesignOutcome::Designed);
    const CodeCheckRow& sizes = rowOf(thinCheck.check, "weldSizeLimits");
    EXPECT_EQ(sizes.state, RowState::NotSatisfied);
    EXPECT_EQ(sizes.provided, 2.0);
    EXPECT_EQ(sizes.required, 5.0);
    EXPECT_TRUE(thinCheck.check.methodOkButFails);
}

struct FewBoltsCase {
    const char* name;
    BoltedDesign design;
    int boltsPerColumn;
    int columns;
    RowNote note; // None: the group has a ratio
    friend void PrintTo(const FewBoltsCase& c, std::ostream* os) { *os << c.name; }
};

class FewBolts : public ::testing::TestWithParam<FewBoltsCase> {};

// One bolt cannot resist the moment of the reaction at the support face, and none carries
// nothing: not satisfied, with no ratio (never infinite) and the words saying that two bolts
// are needed. A row of bolts across the width resists it.
TEST_P(FewBolts, BoltGroupRow) {
    const FewBoltsCase& p = GetParam();
    const auto [result, checked] = checkBolted(p.design);
    ASSERT_EQ(result.outcome, BoltedDesignOutcome::Designed);
    const CodeCheck& c = checked.check;
    EXPECT_EQ(checked.geometry.boltsPerColumn, p.boltsPerColumn);
    EXPECT_EQ(checked.geometry.columns, p.columns);
    const CodeCheckRow& group = rowOf(c, "boltGroup");
    if (p.note == RowNote::None) {
        EXPECT_TRUE(group.ratioLrfd.has_value());
        EXPECT_TRUE(group.ok());
        return;
    }
    EXPECT_EQ(group.state, RowState::NotSatisfied);
    EXPECT_EQ(group.note, p.note);
    EXPECT_FALSE(group.ratioLrfd.has_value());
    EXPECT_FALSE(group.ratioAsd.has_value());
    EXPECT_FALSE(group.nominal.has_value());
    EXPECT_NE(noteText(p.note, Language::English).find("at least two bolts"),
              std::string_view::npos);
    EXPECT_NE(noteText(p.note, Language::Persian).find("دو پيچ"), std::string_view::npos);
    EXPECT_EQ(c.governingRow()->id, "boltGroup");
    EXPECT_EQ(c.verdict, CheckVerdict::NotSatisfied);
    EXPECT_TRUE(c.methodOkButFails);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FewBolts,
    ::testing::Values(
        // The window's defaults: n = 1.2, one M20 in one column.
        FewBoltsCase{"singleBolt", {}, 1, 1, RowNote::SingleBolt},
        // CPE600, L150x150x15, one column of M36 A490, V = 1 t: n = 0.4 rounds to none.
        FewBoltsCase{"noBolts",
                     {.reactionTon = "1", .beam = 34, .piece = 5, .bolt = 8, .boltType = 3},
                     0,
                     1,
                     RowNote::NoBolts},
        // L150x150x15, two columns, V = 2 t: n = 0.85, one row of two bolts 60 mm apart.
        FewBoltsCase{"oneRowOfTwo", {.piece = 5, .columns = 1}, 1, 2, RowNote::None}),
    [](const auto& info) { return std::string(info.param.name); });

struct BlockCase {
    const char* name;
    BoltedDesign design;
    int columns;
    int boltsPerColumn;
    double rnKg;
    friend void PrintTo(const BlockCase& c, std::ostream* os) { *os << c.name; }
};

class BlockShear : public ::testing::TestWithParam<BlockCase> {};

// The bolts push the piece down: the block tears out through its bottom edge, along the column
// nearest the support (n bolts at pitch s, the bottom one e above the edge) and across every
// column (gauge s) to the free edge (e from the last column), with holes dh + 2 mm:
// Agv = (e + (n - 1) s) t, Anv = Agv - (n - 0.5)(dh + 2) t,
// Ant = (e + (m - 1) s - (m - 0.5)(dh + 2)) t; Rn = 0.6 Fu Anv + Fu Ant <= 0.6 Fy Agv + Fu Ant,
// St37 (2400 / 3700 kg/cm2), in cm and kg.
TEST_P(BlockShear, TearsOutAcrossEveryColumn) {
    const BlockCase& p = GetParam();
    const auto [result, checked] = checkBolted(p.design);
    ASSERT_EQ(result.outcome, BoltedDesignOutcome::Designed);
    EXPECT_EQ(checked.geometry.columns, p.columns);
    EXPECT_EQ(checked.geometry.boltsPerColumn, p.boltsPerColumn);
    expectStrength(rowOf(checked.check, "pieceBlockShear"), p.rnKg, 0.75, 2.00);
}

INSTANTIATE_TEST_SUITE_P(
    Columns, BlockShear,
    ::testing::Values(
        // IPE360, L80x80x8, M20 8.8 (dh 22), V = 10 t: n 3, e 4, s 6, t 0.8.
        // Agv = (4 + 2 x 6) 0.8 = 12.8, Anv = (16 - 2.5 x 2.4) 0.8 = 8,
        // Ant = (4 - 0.5 x 2.4) 0.8 = 2.24; 0.6 x 3700 x 8 + 3700 x 2.24 = 26 048
        // (< 0.6 x 2400 x 12.8 + 8 288 = 26 720).
        BlockCase{"oneColumn", {.reactionTon = "10", .beam = 12}, 1, 3, 26048},
        // CPE600, L150x150x15, two columns of M12 A490 (dh 14), V = 20 t: n 5, e 3, s 4, t 1.5.
        // Agv = (3 + 4 x 4) 1.5 = 28.5, Anv = (19 - 4.5 x 1.6) 1.5 = 17.7,
        // Ant = (3 + 4 - 1.5 x 1.6) 1.5 = 6.9; 0.6 x 3700 x 17.7 + 3700 x 6.9 = 39 294 + 25 530 =
        // 64 824 (< 0.6 x 2400 x 28.5 + 25 530 = 66 570). Through the outer column alone Ant
        // would be (3 - 0.8) 1.5 = 3.3, 12 210 in place of 25 530.
        BlockCase{
            "twoColumns",
            {.reactionTon = "20", .beam = 34, .piece = 5, .columns = 1, .bolt = 0, .boltType = 3},
            2,
            5,
            64824},
        // The same with three columns: n 3. Agv = (3 + 2 x 4) 1.5 = 16.5,
        // Anv = (11 - 2.5 x 1.6) 1.5 = 10.5, Ant = (3 + 2 x 4 - 2.5 x 1.6) 1.5 = 10.5;
        // 0.6 x 3700 x 10.5 + 3700 x 10.5 = 62 160 (< 0.6 x 2400 x 16.5 + 38 850 = 62 610).
        BlockCase{
            "threeColumns",
            {.reactionTon = "20", .beam = 34, .piece = 5, .columns = 2, .bolt = 0, .boltType = 3},
            3,
            3,
            62160},
        // IPE360, a 150 x 10 web plate, two columns of M20 8.8, V = 10 t: n 2, e 4, s 6, t 1.
        // Agv = (4 + 6) 1 = 10, Anv = (10 - 1.5 x 2.4) 1 = 6.4, Ant = (4 + 6 - 1.5 x 2.4) 1 =
        // 6.4; 0.6 x 3700 x 6.4 + 3700 x 6.4 = 37 888 (< 0.6 x 2400 x 10 + 23 680 = 38 080).
        BlockCase{"twoColumnPlate",
                  {.reactionTon = "10", .beam = 12, .piece = 0, .columns = 1, .plateWidth = 15},
                  2,
                  2,
                  37888}),
    [](const auto& info) { return std::string(info.param.name); });

// Connections the method designs that a limit state of the code rejects, by hand.
TEST(BoltedCodeCheck, MethodOkButALimitStateFails) {
    // IPE360 (L 25 cm), L60x60x6, one column of M12 10.9 (e 30, s 40, dh 14), V = 10 t: nb = 4.
    // Block: Agv = (3 + 3 x 4) x 0.6 = 9, Anv = (15 - 3.5 x 1.6) x 0.6 = 5.64,
    // Ant = (3 - 0.5 x 1.6) x 0.6 = 1.32 cm2; 0.6 x 3700 x 5.64 + 3700 x 1.32 = 17 404.8 kg
    // (< 0.6 x 2400 x 9 + 4 884 = 17 844); phi Rn 13 053.6 < Ru 15 000.
    const auto [r0, thin] =
        checkBolted({.reactionTon = "10", .beam = 12, .piece = 1, .bolt = 0, .boltType = 1});
    ASSERT_EQ(r0.outcome, BoltedDesignOutcome::Designed);
    const CodeCheckRow& b = rowOf(thin.check, "pieceBlockShear");
    expectStrength(b, 17404.8, 0.75, 2.00);
    EXPECT_NEAR(*b.ratioLrfd, 15000.0 / (0.75 * 17404.8), 1e-9);
    EXPECT_EQ(b.state, RowState::NotSatisfied);
    EXPECT_TRUE(thin.check.methodOkButFails);

    // CPE600 (L 55 cm), L150x150x15, three columns of M12 A490 (e 30, s 40), V = 20 t: nb = 3.
    // The bolt group governs: 3 x 3 M12 at 40 mm, ex = 150 - 30 - 40 = 80 mm from the centroid;
    // one bolt's least strength is its shear, 469 x 113.1 = 53 044 N = 5 409.0 kg (bearing and
    // tear-out in the 15 mm angle and the 12 mm web are more).
    const auto [r1, block] = checkBolted(
        {.reactionTon = "20", .beam = 34, .piece = 5, .columns = 2, .bolt = 0, .boltType = 3});
    ASSERT_EQ(r1.outcome, BoltedDesignOutcome::Designed);
    const BoltedCheckGeometry& g = block.geometry;
    EXPECT_EQ(g.boltGroupEccentricity, 80.0);
    const double shear = 469 * std::numbers::pi * 36 / newtonsPerKg;
    EXPECT_NEAR(*g.singleBolt, shear, 1e-6);
    const double cGroup =
        *limitstate::boltGroupCoefficient(limitstate::BoltPattern{3, 3, 40.0, 40.0}, 80.0)
             .coefficient;
    expectStrength(rowOf(block.check, "boltGroup"), cGroup * shear, 0.75, 2.00);
    EXPECT_EQ(block.check.governingRow()->id, "boltGroup");
    EXPECT_EQ(block.check.verdict, CheckVerdict::NotSatisfied);
    EXPECT_TRUE(block.check.methodOkButFails);

    // CPE300 (L 35 cm), L150x150x15, one column of M16 A490 (e 35, s 50), V = 20 t: n = 6.6
    // fits (2 x 35 + 5.6 x 50 = 350) but rounds to 7 bolts, whose top one is
    // 350 - 35 - 6 x 50 = 15 mm from the end, less than Table J3.4M's 22 mm.
    const auto [r2, edge] =
        checkBolted({.reactionTon = "20", .beam = 27, .piece = 5, .bolt = 1, .boltType = 3});
    ASSERT_EQ(r2.outcome, BoltedDesignOutcome::Designed);
    const CodeCheckRow& e = rowOf(edge.check, "boltEdgeDistance");
    EXPECT_EQ(e.state, RowState::NotSatisfied);
    EXPECT_EQ(e.provided, 15.0);
    EXPECT_EQ(e.required, 22.0);
    EXPECT_TRUE(edge.check.methodOkButFails);
}

// A plate girder's web is its tw box: with 4 mm the web governs the single bolt. Default plates
// give L = 24 cm; V = 4 t gives two M20 in the angle: the lower one tears the web out over
// 60 - 22 = 38 mm: 1.2 x 38 x 4 x 362.85 = 66 182 N = 6 748.8 kg.
TEST(BoltedCodeCheck, PlateGirderWebIsItsTwBox) {
    const auto [result, checked] = checkBolted({.reactionTon = "4", .beam = 0, .girderWeb = 4});
    ASSERT_EQ(result.outcome, BoltedDesignOutcome::Designed);
    EXPECT_EQ(checked.check.materials.webThicknessSource, WebThicknessSource::PlateGirder);
    EXPECT_EQ(checked.geometry.boltsPerColumn, 2);
    EXPECT_NEAR(*checked.geometry.webTopBearing, 2.4 * 20 * 4 * fuSt37 / newtonsPerKg, 1e-6);
    EXPECT_NEAR(*checked.geometry.singleBolt, 1.2 * 38 * 4 * fuSt37 / newtonsPerKg, 1e-6);
}

// Fy 3000: without Fu, bearing (in the bolt group), net-section rupture and block shear are not
// checked; yielding still is.
TEST(BoltedCodeCheck, NoTensileStrengthForAnotherSteel) {
    const auto [result, checked] = checkBolted({.reactionTon = "10", .fy = 3000, .beam = 12});
    ASSERT_EQ(result.outcome, BoltedDesignOutcome::Designed);
    const CodeCheck& c = checked.check;
    for (const std::string_view id : {"boltGroup", "pieceShearRupture", "pieceBlockShear"}) {
        EXPECT_EQ(rowOf(c, id).state, RowState::NotChecked) << id;
        EXPECT_EQ(rowOf(c, id).note, RowNote::NoTensileStrength) << id;
    }
    expectStrength(rowOf(c, "pieceShearYielding"), 0.6 * 3000 * 20, 1.00, 1.50);
    EXPECT_EQ(c.verdict, CheckVerdict::NotAllChecked);
    EXPECT_FALSE(c.methodOkButFails);
}

// Fnv of each List8 entry, threads in the shear plane and excluded (Table J3.2; 0.450 Fu and
// 0.563 Fu for the property classes).
TEST(BoltedCodeCheck, BoltGradesInListOrder) {
    struct Grade {
        std::string_view entry;
        double fu, included, excluded;
    };
    const std::array<Grade, 4> grades = {{{"8.8", 800, 360, 450.4},
                                          {"10.9", 1000, 450, 563},
                                          {"A325", 827, 372, 469},
                                          {"A490", 1034, 469, 579}}};
    for (std::size_t i = 0; i < grades.size(); ++i) {
        const BoltedDesign d{.reactionTon = "10", .beam = 12, .boltType = static_cast<int>(i)};
        const auto [r1, n] = checkBolted(d);
        const auto [r2, x] = checkBolted(d, {.threadsExcluded = true});
        EXPECT_EQ(n.bolt.grade, grades[i].entry);
        EXPECT_EQ(n.bolt.tensileStrength, grades[i].fu);
        EXPECT_NEAR(n.bolt.shearStress, grades[i].included, 1e-9);
        EXPECT_NEAR(x.bolt.shearStress, grades[i].excluded, 1e-9);
    }
}

// WeldTooLarge (IPE100, L150x150x15, three columns of M12 10.9, V = 3 t: w = 18 > 13) is checked
// with nb rounded as the method would have: n = 1.27 gives one bolt per column.
TEST(BoltedCodeCheck, WeldTooLargeIsCheckedWithTheMethodsBolts) {
    const auto [result, checked] = checkBolted(
        {.reactionTon = "3", .beam = 1, .piece = 5, .columns = 2, .bolt = 0, .boltType = 1});
    ASSERT_EQ(result.outcome, BoltedDesignOutcome::WeldTooLarge);
    ASSERT_TRUE(checked.check.performed);
    EXPECT_EQ(checked.geometry.boltsPerColumn, 1);
    const CodeCheckRow& sizes = rowOf(checked.check, "weldSizeLimits");
    EXPECT_EQ(sizes.provided, 18.0);
    EXPECT_EQ(sizes.required, 13.0);
    EXPECT_EQ(sizes.state, RowState::NotSatisfied);
    EXPECT_FALSE(checked.check.methodOkButFails);

    using O = BoltedDesignOutcome;
    for (const O o : {O::BoltLineTooLong, O::BoltRowTooWide, O::NegativeReaction,
                      O::NoBoltTypeSelected, O::InvalidNumber, O::OutOfRange}) {
        EXPECT_FALSE(codeCheckApplies(o));
    }
    const auto [tooLong, none] = checkBolted({.reactionTon = "10"});
    ASSERT_EQ(tooLong.outcome, O::BoltLineTooLong);
    EXPECT_FALSE(none.check.performed);
}

// WeakInShear: IPE300 (L 19 cm), L60x60x6, one column of M12 10.9, V = 8 t: nb = 4 and the
// method's 0.4 x 2400 x (19 - 4 x 1.4) x 0.6 = 7 718 kg < 8 000 kg. The code's net section:
// Anv = (19 - 4 x 1.6) x 0.6 = 7.56 cm2, Rn = 0.6 x 3700 x 7.56 = 16 783.2 kg, phi Rn 12 587 kg
// against Ru 12 000 kg: rupture, the limit state the method's check stands for, is satisfied.
TEST(BoltedCodeCheck, WeakInShearIsChecked) {
    const auto [result, checked] =
        checkBolted({.reactionTon = "8", .beam = 10, .piece = 1, .bolt = 0, .boltType = 1});
    ASSERT_EQ(result.outcome, BoltedDesignOutcome::WeakInShear);
    ASSERT_TRUE(checked.check.performed);
    const CodeCheckRow& rupture = rowOf(checked.check, "pieceShearRupture");
    expectStrength(rupture, 16783.2, 0.75, 2.00);
    EXPECT_TRUE(rupture.ok());
    EXPECT_FALSE(checked.check.methodOkButFails);
}
} // namespace
} // namespace shearconn::bolted
