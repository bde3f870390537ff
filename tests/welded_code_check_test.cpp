// Limit-state check of the welded web-angle connection (AISC 360-16 Chapter J): the typical
// connection checked by hand, the outcomes the check runs for, a connection the method accepts
// and the code does not, and the beam web the check reads (IPE table, CPE parent, plate girder).
//
// The instantaneous-centre strengths of the weld groups come from the limit-state library,
// validated there against the Manual's Table 8-8; here the group each row is given (its lines,
// returns and eccentricity, worked out by hand below) is what is checked.

#include "tests/code_check_support.h"

#include "limitstate/weld_group.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string_view>

namespace shearconn::welded {
namespace {

using testing::checkWelded;
using testing::rowOf;
using testing::WeldedDesign;

constexpr double newtonsPerKg = 9.80665;
// E60: FEXX = 60 ksi = 413.685 MPa.
constexpr double fexxE60 = 60 * 6.894757;

// Equivalent length (mm) of one angle's C-shaped weld: a toe line `length` with returns at
// both ends towards the load, the load `eccentricity` from the group's centroid.
double equivalentLength(double length, double returns, double eccentricity) {
    const limitstate::WeldGroupCapacity cap =
        limitstate::weldGroupCapacity(limitstate::cShapedWeld(length, returns), eccentricity);
    return cap.equivalentLength.value_or(0.0);
}

void expectStrength(const CodeCheckRow& row, double rnKg, double phi, double omega) {
    SCOPED_TRACE(row.id);
    ASSERT_TRUE(row.nominal.has_value());
    EXPECT_NEAR(*row.nominal, rnKg, 1e-6 * rnKg);
    EXPECT_NEAR(*row.design, phi * rnKg, 1e-6 * rnKg);
    EXPECT_NEAR(*row.allowable, rnKg / omega, 1e-6 * rnKg);
}

// IPE200 (L 15 cm, tw 5.6 mm), two L80x80x8, E60, V = 2 t, St37 (Fy 2400, Fu 3700 kg/cm2),
// welded to a main member with a 6 mm web. Ra = 2000 kg, Ru = 1.5 x 2000 = 3000 kg. The method
// gives Da = Db = 5 mm.
TEST(WeldedCodeCheck, TypicalConnectionByHand) {
    CodeCheckSettings support;
    support.supportThickness = 6.0;
    const auto [result, checked] = checkWelded({}, support);
    ASSERT_EQ(result.outcome, WeldedDesignOutcome::Designed);
    const CodeCheck& c = checked.check;
    ASSERT_TRUE(c.performed);
    EXPECT_EQ(c.demand.ra, 2000.0);
    EXPECT_EQ(c.demand.ru, 3000.0);
    EXPECT_EQ(c.demand.ruSource, FactoredReactionSource::LoadFactor);
    EXPECT_EQ(c.materials.steelGrade, "St37");
    EXPECT_EQ(c.materials.tensileStrength, 3700.0);
    EXPECT_EQ(c.materials.webThickness, 5.6);
    EXPECT_NEAR(c.materials.electrodeStrength, 413.685, 1e-3);

    const std::array<std::string_view, 9> ids = {
        "angleShearYielding", "angleShearRupture", "weldA",        "weldB",
        "beamWebAtWeldA",     "angleAtWeldA",      "angleAtWeldB", "supportAtWeld",
        "weldSizeLimits"};
    ASSERT_EQ(c.rows.size(), ids.size());
    for (std::size_t i = 0; i < ids.size(); ++i) {
        EXPECT_EQ(c.rows[i].id, ids[i]);
    }

    // Gross shear yielding, J4-3: Agv = 2 x 15 x 0.8 = 24 cm2; Rn = 0.6 x 2400 x 24 = 34 560 kg,
    // phi Rn = 34 560, Rn / 1.50 = 23 040 kg (the method's own 0.4 Fy capacity).
    expectStrength(rowOf(c, "angleShearYielding"), 34560, 1.00, 1.50);
    EXPECT_NEAR(*rowOf(c, "angleShearYielding").ratioLrfd, 3000.0 / 34560, 1e-9);
    EXPECT_NEAR(*rowOf(c, "angleShearYielding").ratioAsd, 2000.0 / 23040, 1e-9);
    // Shear rupture, J4-4 (no holes): Rn = 0.6 x 3700 x 24 = 53 280 kg; phi 0.75, Omega 2.
    expectStrength(rowOf(c, "angleShearRupture"), 53280, 0.75, 2.00);

    // Weld A, per angle: toe line 150 mm, returns 80 - 15 = 65 mm; x̄ = 65² / (2 x 65 + 150)
    // = 15.089 mm; the reaction at the heel, ex = 80 - 15.089 = 64.911 mm (Leq about 230.1 mm).
    // Rn = 2 angles x 0.6 FEXX x 0.707 x 5 mm x Leq = 2 x 877.43 N/mm x Leq (about 41 176 kg).
    const WeldedCheckGeometry& g = checked.geometry;
    const double xA = 65.0 * 65.0 / 280.0;
    EXPECT_NEAR(g.weldAReturn, 65.0, 1e-9);
    EXPECT_NEAR(g.weldACentroid, xA, 1e-9);
    EXPECT_NEAR(g.weldAEccentricity, 80.0 - xA, 1e-9);
    const double leqA = equivalentLength(150.0, 65.0, 80.0 - xA);
    EXPECT_NEAR(leqA, 230.1, 0.1);
    const double perMm = 0.6 * fexxE60 * 0.707 * 5.0; // N per mm of weld at the basic strength
    expectStrength(rowOf(c, "weldA"), 2 * perMm * leqA / newtonsPerKg, 0.75, 2.00);

    // Weld B, per angle: toe line 150 mm, returns 2 Db = 10 mm; x̄ = 10² / 170 = 0.588 mm;
    // ex = 80 - 0.588 = 79.412 mm (Leq about 104.8 mm, Rn about 18 761 kg).
    const double xB = 100.0 / 170.0;
    EXPECT_NEAR(g.weldBReturn, 10.0, 1e-9);
    EXPECT_NEAR(g.weldBEccentricity, 80.0 - xB, 1e-9);
    const double leqB = equivalentLength(150.0, 10.0, 80.0 - xB);
    expectStrength(rowOf(c, "weldB"), 2 * perMm * leqB / newtonsPerKg, 0.75, 2.00);

    // Beam web along weld A, J4-4: 0.6 x 362.85 MPa x 5.6 mm x Leq (about 28 606 kg).
    const double fu = 3700 * newtonsPerKg / 100;
    expectStrength(rowOf(c, "beamWebAtWeldA"), 0.6 * fu * 5.6 * leqA / newtonsPerKg, 0.75, 2.00);
    // Each angle's 8 mm leg under its own weld A and weld B, one weld on the leg:
    // 2 x 0.6 x 362.85 x 8 x Leq; the main member's 6 mm web under both welds B, side by side
    // on its one face: 2 x 0.6 x 362.85 x 6 x LeqB.
    expectStrength(rowOf(c, "angleAtWeldA"), 2 * 0.6 * fu * 8 * leqA / newtonsPerKg, 0.75, 2.00);
    expectStrength(rowOf(c, "angleAtWeldB"), 2 * 0.6 * fu * 8 * leqB / newtonsPerKg, 0.75, 2.00);
    expectStrength(rowOf(c, "supportAtWeld"), 2 * 0.6 * fu * 6 * leqB / newtonsPerKg, 0.75, 2.00);
    // The Manual's minimum thickness for welds on one face, tmin = 3.09 D / Fu (D sixteenths,
    // Fu ksi), is in SI 0.707 FEXX w / Fu = 0.707 x 413.685 x 5 / 362.85 = 4.030 mm: a support
    // that thin is exactly as strong as weld B.
    CodeCheckSettings thin;
    thin.supportThickness = 0.707 * fexxE60 * 5.0 / fu;
    EXPECT_NEAR(*thin.supportThickness, 4.030, 1e-3);
    const auto atMinimum = checkWelded({}, thin);
    EXPECT_NEAR(*rowOf(atMinimum.check.check, "supportAtWeld").nominal,
                *rowOf(atMinimum.check.check, "weldB").nominal, 1e-6);

    // Sizes: Da 5 >= 3 (Table J2.4, thinner part the 5.6 mm web), Db 5 >= 5 (the 8 mm angle),
    // both <= 8 - 2 = 6 (J2.2b): the worst is Db at its minimum, ratio 5 / 5 = 1.
    const CodeCheckRow& sizes = rowOf(c, "weldSizeLimits");
    EXPECT_EQ(sizes.kind, RowKind::Detailing);
    EXPECT_TRUE(sizes.ok());
    EXPECT_EQ(sizes.provided, 5.0);
    EXPECT_EQ(sizes.required, 5.0);
    EXPECT_EQ(sizes.ratioLrfd, 1.0);

    // Weld B has the largest ratio: 3000 / (0.75 Rn).
    ASSERT_NE(c.governingRow(), nullptr);
    EXPECT_EQ(c.governingRow()->id, "weldB");
    EXPECT_EQ(c.verdict, CheckVerdict::Satisfied);
    EXPECT_FALSE(c.methodOkButFails);
}

// The method's shear capacity 0.4 Fy L t n is exactly J4-3's allowable strength 0.6 Fy A / 1.5:
// the conversions to SI and back must not move it.
TEST(WeldedCodeCheck, AllowableShearYieldingIsTheMethodsCapacity) {
    for (const WeldedDesign& d : {WeldedDesign{}, WeldedDesign{.beam = 0}, // plate girder
                                  WeldedDesign{.fy = 3600, .beam = 17, .angle = 4, .count = 0},
                                  WeldedDesign{.fy = 2800, .beam = 25, .angle = 0}}) {
        const auto [result, checked] = checkWelded(d);
        ASSERT_TRUE(checked.check.performed);
        EXPECT_NEAR(*rowOf(checked.check, "angleShearYielding").allowable, result.shearCapacity,
                    1e-6 * result.shearCapacity);
    }
}

// Outcomes after L, b, t and n are fixed are checked, with the welds the method had sized.
TEST(WeldedCodeCheck, FailedDesignsAreCheckedAsFarAsTheyWent) {
    // V = 25 t: 25 000 kg > 23 040 kg. The code agrees (ASD ratio 25 000 / 23 040); no weld
    // was sized, so the weld rows are not checked.
    const auto [weak, weakCheck] = checkWelded({.reactionTon = 25});
    ASSERT_EQ(weak.outcome, WeldedDesignOutcome::AngleWeakInShear);
    const CodeCheck& w = weakCheck.check;
    ASSERT_TRUE(w.performed);
    EXPECT_NEAR(*rowOf(w, "angleShearYielding").ratioAsd, 25000.0 / 23040, 1e-6);
    for (const std::string_view id :
         {"weldA", "weldB", "angleAtWeldB", "supportAtWeld", "weldSizeLimits"}) {
        EXPECT_EQ(rowOf(w, id).state, RowState::NotChecked) << id;
        EXPECT_EQ(rowOf(w, id).note, RowNote::WeldNotSized) << id;
    }
    EXPECT_EQ(w.verdict, CheckVerdict::NotSatisfied);
    EXPECT_FALSE(w.methodOkButFails);

    // V = 10 t: Db = 7 mm > 6 mm. Weld B's strength is checked at 7 mm (returns 14 mm) and the
    // size limit fails at 7 / 6.
    const auto [large, largeCheck] = checkWelded({.reactionTon = 10});
    ASSERT_EQ(large.outcome, WeldedDesignOutcome::MainWebWeldTooLarge);
    const CodeCheck& l = largeCheck.check;
    EXPECT_EQ(largeCheck.geometry.weldBReturn, 14.0);
    EXPECT_TRUE(rowOf(l, "weldB").ok());
    const CodeCheckRow& sizes = rowOf(l, "weldSizeLimits");
    EXPECT_EQ(sizes.state, RowState::NotSatisfied);
    EXPECT_EQ(sizes.provided, 7.0);
    EXPECT_EQ(sizes.required, 6.0);
    EXPECT_NEAR(*sizes.ratioAsd, 7.0 / 6.0, 1e-12);
    EXPECT_EQ(l.governingRow()->id, "weldSizeLimits");
}

TEST(WeldedCodeCheck, OutcomesBeforeTheConnectionIsFixedAreNotChecked) {
    using O = WeldedDesignOutcome;
    for (const O o :
         {O::NoBeamSelected, O::NoAngleSelected, O::NoAngleCountSelected, O::NoElectrodeSelected,
          O::NoWeldTestSelected, O::InvalidNumber, O::PlateGirderTooShallow, O::OutOfRange}) {
        EXPECT_FALSE(codeCheckApplies(o));
    }
    const auto [result, checked] = checkWelded({.angle = -1});
    EXPECT_EQ(result.outcome, O::NoAngleSelected);
    EXPECT_FALSE(checked.check.performed);
    EXPECT_TRUE(checked.check.rows.empty());
}

// CPE270 (L 25 cm, the IPE270's 6.6 mm web), two L120x120x12, E80 tested, V = 30 t: the method
// designs it (Da = Db = 6 mm against its allowable 0.45 x 5600 kg/cm2), but weld B and the web
// along weld A fall short of AISC 360-16.
TEST(WeldedCodeCheck, MethodOkButALimitStateFails) {
    const auto [result, checked] =
        checkWelded({.reactionTon = 30, .beam = 26, .angle = 3, .electrode = 2, .inspection = 2});
    ASSERT_EQ(result.outcome, WeldedDesignOutcome::Designed);
    const CodeCheck& c = checked.check;
    EXPECT_TRUE(c.methodOkButFails);
    EXPECT_EQ(c.verdict, CheckVerdict::NotSatisfied);
    EXPECT_EQ(c.materials.webSection, "IPE270");
    // Web along weld A: returns 120 - 15 = 105 mm, x̄ = 105² / 460 = 23.967 mm, ex = 96.033 mm;
    // Rn = 0.6 x 362.85 x 6.6 x Leq (Leq about 401.4 mm): about 58 816 kg, phi Rn 44 112 kg
    // against Ru = 45 000 kg.
    const double x = 105.0 * 105.0 / 460.0;
    const double leq = equivalentLength(250.0, 105.0, 120.0 - x);
    const double fu = 3700 * newtonsPerKg / 100;
    const CodeCheckRow& web = rowOf(c, "beamWebAtWeldA");
    expectStrength(web, 0.6 * fu * 6.6 * leq / newtonsPerKg, 0.75, 2.00);
    EXPECT_EQ(web.state, RowState::NotSatisfied);
    EXPECT_GT(*web.ratioLrfd, 1.0);
    EXPECT_EQ(rowOf(c, "weldB").state, RowState::NotSatisfied);
    EXPECT_EQ(c.governingRow()->id, "weldB");
    EXPECT_FALSE(methodOkButFailsText(Language::English).empty());
    EXPECT_FALSE(methodOkButFailsText(Language::Persian).empty());
}

// The web the check reads: the IPE table, a CPE's parent IPE, the plate girder's tw box.
TEST(WeldedCodeCheck, BeamWebThickness) {
    const auto [cpe, cpeCheck] = checkWelded({.beam = 23}); // CPE200
    EXPECT_EQ(cpeCheck.check.materials.webThicknessSource, WebThicknessSource::ParentIpe);
    EXPECT_EQ(cpeCheck.check.materials.webSection, "IPE200");
    EXPECT_EQ(cpeCheck.check.materials.webThickness, 5.6);

    // Plate girder, default plates (L = 0.75 x 32 - 3 = 21 cm): only the web row moves with
    // tw, in proportion.
    const auto [g8, thin] = checkWelded({.beam = 0, .girderWeb = 8});
    const auto [g12, thick] = checkWelded({.beam = 0, .girderWeb = 12});
    EXPECT_EQ(thin.check.materials.webThicknessSource, WebThicknessSource::PlateGirder);
    EXPECT_EQ(thick.check.materials.webThickness, 12.0);
    EXPECT_NEAR(*rowOf(thick.check, "beamWebAtWeldA").nominal,
                1.5 * *rowOf(thin.check, "beamWebAtWeldA").nominal, 1e-9);
    EXPECT_EQ(rowOf(thick.check, "weldA").nominal, rowOf(thin.check, "weldA").nominal);

    // A girder web of 0 mm is no web: that row is not checked, and the verdict says so.
    const auto [g0, none] = checkWelded({.beam = 0, .girderWeb = 0});
    EXPECT_EQ(none.check.materials.webThicknessSource, WebThicknessSource::Missing);
    EXPECT_EQ(rowOf(none.check, "beamWebAtWeldA").state, RowState::NotChecked);
    EXPECT_EQ(rowOf(none.check, "beamWebAtWeldA").note, RowNote::NoWebThickness);
    EXPECT_EQ(none.check.verdict, CheckVerdict::NotAllChecked);
}

// Fy 3000 kg/cm2 is none of St37, St44, St52: without an Fu the rupture rows are not checked;
// with one they are (0.6 x 4500 x 24 cm2 = 64 800 kg for the typical angles).
TEST(WeldedCodeCheck, TensileStrengthForAnotherSteel) {
    const auto [r, withoutFu] = checkWelded({.fy = 3000});
    const CodeCheck& c = withoutFu.check;
    EXPECT_EQ(c.materials.tensileStrengthSource, TensileStrengthSource::Missing);
    for (const std::string_view id :
         {"angleShearRupture", "beamWebAtWeldA", "angleAtWeldA", "angleAtWeldB"}) {
        EXPECT_EQ(rowOf(c, id).state, RowState::NotChecked) << id;
        EXPECT_EQ(rowOf(c, id).note, RowNote::NoTensileStrength) << id;
    }
    EXPECT_TRUE(rowOf(c, "angleShearYielding").ok());
    EXPECT_EQ(c.verdict, CheckVerdict::NotAllChecked);

    const auto [r2, withFu] =
        checkWelded({.fy = 3000}, {.tensileStrength = 4500, .supportThickness = 8.0});
    EXPECT_EQ(withFu.check.materials.tensileStrengthSource, TensileStrengthSource::Given);
    expectStrength(rowOf(withFu.check, "angleShearRupture"), 64800, 0.75, 2.00);
    EXPECT_EQ(withFu.check.verdict, CheckVerdict::Satisfied);
}

} // namespace
} // namespace shearconn::welded
