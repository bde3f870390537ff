// Fillet welds (J2.4), their size limits (J2.2b, Table J2.4) and the base metal along them.

#include "limitstate/units.h"
#include "limitstate/welds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <stdexcept>

namespace shearconn::limitstate {
namespace {

using namespace units;

constexpr double publishedTolerance = 0.01;

void expectNearRelative(double got, double expected, double tolerance) {
    EXPECT_NEAR(got, expected, tolerance * std::fabs(expected)) << "expected " << expected;
}

struct FilletCase {
    const char* source;
    double sixteenths;
    double lengthIn;
    double angle;
    double phiRnKips;
    double rnOverOmegaKips;
    friend void PrintTo(const FilletCase& c, std::ostream* os) { *os << c.source; }
};

class FilletWeldUs : public ::testing::TestWithParam<FilletCase> {};

TEST_P(FilletWeldUs, E70) {
    const FilletCase& c = GetParam();
    const Strength s =
        filletWeld(sixteenthsToMm(c.sixteenths), inToMm(c.lengthIn), ksiToMPa(70.0), c.angle);
    expectNearRelative(nToKip(s.designStrength()), c.phiRnKips, publishedTolerance);
    expectNearRelative(nToKip(s.allowableStrength()), c.rnOverOmegaKips, publishedTolerance);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FilletWeldUs,
    ::testing::Values(
        // Manual Eq. 8-2a / 8-2b: phi Rn = 1.392 D l, Rn / Omega = 0.928 D l (kips, E70,
        // loaded along the weld).
        FilletCase{"Manual Eq. 8-2 per sixteenth per inch", 1.0, 1.0, 0.0, 1.392, 0.928},
        FilletCase{"Manual Eq. 8-2, 1/4 in. x 10 in.", 4.0, 10.0, 0.0, 55.68, 37.12},
        // Transverse weld, J2-5 increase 1.5: 1.5 (1.392) = 2.088 per sixteenth per inch.
        FilletCase{"Eq. 8-2 with J2-5 at 90 deg", 1.0, 1.0, 90.0, 2.088, 1.392},
        // Hand-derived: 1 + 0.5 sin^1.5 45 = 1.2973; 5/16 in. x 8 in.: 1.392 (5)(8)(1.2973).
        FilletCase{"hand: 5/16 in. x 8 in. at 45 deg", 5.0, 8.0, 45.0, 72.23, 48.16}));

struct AngleCase {
    double angle;
    double factor; // (1 + 0.5 sin^1.5 theta), derived by hand
};

class DirectionalIncrease : public ::testing::TestWithParam<AngleCase> {};

TEST_P(DirectionalIncrease, J2_5) {
    const AngleCase& c = GetParam();
    EXPECT_NEAR(filletNominalStress(480.0, c.angle), 0.60 * 480.0 * c.factor, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Angles, DirectionalIncrease,
                         ::testing::Values(AngleCase{0.0, 1.0}, AngleCase{30.0, 1.176776695296637},
                                           AngleCase{45.0, 1.2973017787506802},
                                           AngleCase{60.0, 1.4029637244338282},
                                           AngleCase{90.0, 1.5}));

// Hand-derived metric weld: 6 mm fillet, 200 mm, E70 (482 MPa):
// Rn = 0.60 (482)(0.707 x 6)(200) = 245.36 kN.
TEST(FilletWeld, MetricLongitudinal) {
    const Strength s = filletWeld(6.0, 200.0, 482.0);
    EXPECT_NEAR(s.rn, 245357.28, 1e-6);
    EXPECT_EQ(s.phi, 0.75);
    EXPECT_EQ(s.omega, 2.00);
    EXPECT_NEAR(effectiveThroat(6.0), 4.242, 1e-12);
}

struct SizeLimitCase {
    double thickness;
    double minimum;
    double maximumAlongEdge;
};

class FilletSizeLimits : public ::testing::TestWithParam<SizeLimitCase> {};

// Table J2.4 steps at 6, 13 and 19 mm (the upper bound of each band included); J2.2b switches
// from t to t - 2 mm at 6 mm.
TEST_P(FilletSizeLimits, TableJ2_4AndJ2_2b) {
    const SizeLimitCase& c = GetParam();
    EXPECT_DOUBLE_EQ(minimumFilletSize(c.thickness), c.minimum);
    EXPECT_DOUBLE_EQ(maximumFilletSizeAlongEdge(c.thickness), c.maximumAlongEdge);
}

INSTANTIATE_TEST_SUITE_P(
    Thicknesses, FilletSizeLimits,
    ::testing::Values(SizeLimitCase{5.0, 3.0, 5.0}, SizeLimitCase{6.0, 3.0, 4.0},
                      SizeLimitCase{6.5, 5.0, 4.5}, SizeLimitCase{13.0, 5.0, 11.0},
                      SizeLimitCase{14.0, 6.0, 12.0}, SizeLimitCase{19.0, 6.0, 17.0},
                      SizeLimitCase{20.0, 8.0, 18.0}, SizeLimitCase{40.0, 8.0, 38.0}));

// Hand-derived: 8 mm web, 250 mm weld line, Fy 235, Fu 360 MPa:
// yielding 0.6 (235)(2000) = 282 kN, rupture 0.6 (360)(2000) = 432 kN.
TEST(BaseMetal, ShearAlongTheWeldLine) {
    const Strength y = baseMetalShearYielding(8.0, 250.0, 235.0);
    const Strength r = baseMetalShearRupture(8.0, 250.0, 360.0);
    EXPECT_NEAR(y.rn, 282000.0, 1e-6);
    EXPECT_EQ(y.phi, 1.00);
    EXPECT_EQ(y.omega, 1.50);
    EXPECT_NEAR(r.rn, 432000.0, 1e-6);
    EXPECT_EQ(r.phi, 0.75);
    EXPECT_EQ(r.omega, 2.00);
}

// The Manual's minimum base-metal thickness that matches a fillet weld, tmin = 3.09 D / Fu for
// welds on one face of the plate and 6.19 D / Fu for welds on both faces (D in sixteenths, Fu
// in ksi), worked by hand for a 5/16 in. E70 fillet on 65 ksi steel: tmin = 3.09 (5) / 65 =
// 0.2377 in. and 6.19 (5) / 65 = 0.4762 in. At tmin the base metal is as strong as the weld
// group it carries, 0.60 (70)(0.707)(5/16) Leq = 9.279 kip/in. x Leq, to the rounding of 3.09
// and 6.19; a thickness 1.5 tmin is worth 1.5 times the weld.
TEST(BaseMetal, AtAWeldGroupMatchesTheManualsMinimumThickness) {
    struct Case {
        const char* name;
        int welds;        // fillets of the group on the plate
        double tminCoeff; // 3.09 or 6.19
    };
    const double fu = ksiToMPa(65.0);
    const double fexx = ksiToMPa(70.0);
    const double w = sixteenthsToMm(5.0);
    const double leq = inToMm(12.0);
    for (const Case& c : {Case{"one face", 1, 3.09}, Case{"both faces", 2, 6.19}}) {
        SCOPED_TRACE(c.name);
        const double tmin = inToMm(c.tminCoeff * 5.0 / 65.0);
        // The group: `welds` fillets, each of Leq / welds.
        const double weld = 0.60 * fexx * 0.707 * w * leq;
        const Strength base = baseMetalAtWeldGroup(tmin, leq, c.welds, fu);
        EXPECT_NEAR(base.rn / weld, 1.0, 2e-3);
        EXPECT_EQ(base.phi, 0.75);
        EXPECT_EQ(base.omega, 2.00);
        EXPECT_NEAR(baseMetalAtWeldGroup(1.5 * tmin, leq, c.welds, fu).rn, 1.5 * base.rn, 1e-6);
    }
    EXPECT_THROW((void)baseMetalAtWeldGroup(8.0, 100.0, 0, 360.0), std::invalid_argument);
}

TEST(Welds, RejectsNonPhysicalValues) {
    EXPECT_THROW((void)filletNominalStress(482.0, 95.0), std::invalid_argument);
    EXPECT_THROW((void)filletNominalStress(482.0, -5.0), std::invalid_argument);
    EXPECT_THROW((void)filletNominalStress(0.0, 0.0), std::invalid_argument);
    EXPECT_THROW((void)filletWeld(0.0, 100.0, 482.0), std::invalid_argument);
    EXPECT_THROW((void)filletWeld(6.0, -100.0, 482.0), std::invalid_argument);
    EXPECT_THROW((void)minimumFilletSize(0.0), std::invalid_argument);
    EXPECT_THROW((void)maximumFilletSizeAlongEdge(-3.0), std::invalid_argument);
    EXPECT_THROW((void)baseMetalShearYielding(0.0, 100.0, 235.0), std::invalid_argument);
}

} // namespace
} // namespace shearconn::limitstate
