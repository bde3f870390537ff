// One bolt and its hole: shear (J3.6), bearing and tear-out (J3.10), hole sizes, spacing and
// edge distances. US rows reproduce values printed in the AISC Steel Construction Manual
// (15th ed.) and its Companion design examples, fed in through the unit conversions.

#include "limitstate/bolts.h"
#include "limitstate/units.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <stdexcept>

namespace shearconn::limitstate {
namespace {

using namespace units;

// Published values carry three significant figures.
constexpr double publishedTolerance = 0.01;

void expectNearRelative(double got, double expected, double tolerance) {
    EXPECT_NEAR(got, expected, tolerance * std::fabs(expected)) << "expected " << expected;
}

struct BoltShearCase {
    const char* source;
    double diameterIn;
    double fnvKsi;
    int planes;
    double phiRnKips;
    double rnOverOmegaKips;
    friend void PrintTo(const BoltShearCase& c, std::ostream* os) { *os << c.source; }
};

class BoltShearPublished : public ::testing::TestWithParam<BoltShearCase> {};

TEST_P(BoltShearPublished, MatchesManualTable) {
    const BoltShearCase& c = GetParam();
    const Strength s = boltShear(inToMm(c.diameterIn), ksiToMPa(c.fnvKsi), c.planes);
    expectNearRelative(nToKip(s.designStrength()), c.phiRnKips, publishedTolerance);
    expectNearRelative(nToKip(s.allowableStrength()), c.rnOverOmegaKips, publishedTolerance);
}

// Manual Table 7-1, available shear strength of bolts (kips). Group A: Fnv 54 ksi (N) and
// 68 ksi (X); Group B: 68 ksi (N) and 84 ksi (X). S single shear, D double shear.
INSTANTIATE_TEST_SUITE_P(
    Table7_1, BoltShearPublished,
    ::testing::Values(BoltShearCase{"Table 7-1 5/8 in. Group A-N S", 0.625, 54.0, 1, 12.4, 8.28},
                      BoltShearCase{"Table 7-1 3/4 in. Group A-N S", 0.75, 54.0, 1, 17.9, 11.9},
                      BoltShearCase{"Table 7-1 7/8 in. Group A-N S", 0.875, 54.0, 1, 24.3, 16.2},
                      BoltShearCase{"Table 7-1 1 in. Group A-N S", 1.0, 54.0, 1, 31.8, 21.2},
                      BoltShearCase{"Table 7-1 3/4 in. Group A-X S", 0.75, 68.0, 1, 22.5, 15.0},
                      BoltShearCase{"Table 7-1 7/8 in. Group A-X S", 0.875, 68.0, 1, 30.7, 20.4},
                      BoltShearCase{"Table 7-1 3/4 in. Group B-N S", 0.75, 68.0, 1, 22.5, 15.0},
                      BoltShearCase{"Table 7-1 3/4 in. Group B-X S", 0.75, 84.0, 1, 27.8, 18.6},
                      BoltShearCase{"Table 7-1 3/4 in. Group A-N D", 0.75, 54.0, 2, 35.8, 23.9},
                      BoltShearCase{"Table 7-1 7/8 in. Group A-N D", 0.875, 54.0, 2, 48.7, 32.5}));

struct GradeCase {
    BoltGrade grade;
    Threads threads;
    double fnv; // MPa
    double fu;  // MPa
    double ksi; // Table J3.2's ksi column; 0 for the property classes, which it does not list
    friend void PrintTo(const GradeCase& c, std::ostream* os) {
        *os << static_cast<int>(c.grade) << (c.threads == Threads::Included ? "-N" : "-X");
    }
};

class BoltGradeTest : public ::testing::TestWithParam<GradeCase> {};

// Table J3.2's SI column for the ASTM bolts, each its ksi entry converted (1 ksi = 6.894757 MPa)
// and rounded to the whole MPa: 54 ksi = 372.3, 68 ksi = 468.8, 84 ksi = 579.2. An older
// conversion of A490 "N", 457 MPa, is 2.5 % short of 68 ksi. 0.450 Fu and 0.563 Fu for the
// property classes.
TEST_P(BoltGradeTest, NominalStresses) {
    const GradeCase& c = GetParam();
    EXPECT_DOUBLE_EQ(nominalShearStress(c.grade, c.threads), c.fnv);
    if (c.ksi > 0) {
        EXPECT_EQ(std::round(c.ksi * 6.894757), c.fnv);
    }
    EXPECT_DOUBLE_EQ(boltTensileStrength(c.grade), c.fu);
    // M20, single shear: Rn = Fnv pi 20^2 / 4.
    EXPECT_NEAR(boltShear(20.0, c.grade, c.threads).rn, c.fnv * 314.159265, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Grades, BoltGradeTest,
    ::testing::Values(GradeCase{BoltGrade::A325, Threads::Included, 372, 827, 54},
                      GradeCase{BoltGrade::A325, Threads::Excluded, 469, 827, 68},
                      GradeCase{BoltGrade::A490, Threads::Included, 469, 1034, 68},
                      GradeCase{BoltGrade::A490, Threads::Excluded, 579, 1034, 84},
                      GradeCase{BoltGrade::Grade8_8, Threads::Included, 360, 800, 0},
                      GradeCase{BoltGrade::Grade8_8, Threads::Excluded, 450.4, 800, 0},
                      GradeCase{BoltGrade::Grade10_9, Threads::Included, 450, 1000, 0},
                      GradeCase{BoltGrade::Grade10_9, Threads::Excluded, 563, 1000, 0}));

struct BearingCase {
    const char* source;
    double diameterIn;
    double holeIn;
    bool edge;         // distance is an edge distance (else a centre-to-centre spacing)
    double distanceIn; // le or s
    double thicknessIn;
    double fuKsi;
    double phiRnKips;
    double rnOverOmegaKips;
    friend void PrintTo(const BearingCase& c, std::ostream* os) { *os << c.source; }
};

class BearingPublished : public ::testing::TestWithParam<BearingCase> {};

TEST_P(BearingPublished, LesserOfBearingAndTearOut) {
    const BearingCase& c = GetParam();
    const double hole = inToMm(c.holeIn);
    const double lc = c.edge ? clearDistanceToEdge(inToMm(c.distanceIn), hole)
                             : clearDistanceBetweenHoles(inToMm(c.distanceIn), hole);
    const Strength s =
        bearingAtBoltHole(inToMm(c.diameterIn), lc, inToMm(c.thicknessIn), ksiToMPa(c.fuKsi));
    expectNearRelative(nToKip(s.designStrength()), c.phiRnKips, publishedTolerance);
    expectNearRelative(nToKip(s.allowableStrength()), c.rnOverOmegaKips, publishedTolerance);
}

// Manual Tables 7-4 (spacing) and 7-5 (edge distance): available bearing and tear-out strength
// per inch of thickness, standard holes, deformation at service load considered.
INSTANTIATE_TEST_SUITE_P(
    Tables7_4And7_5, BearingPublished,
    ::testing::Values(
        BearingCase{"Table 7-4 3/4 in. s 3 in. Fu 58", 0.75, 13.0 / 16, false, 3.0, 1.0, 58.0, 78.3,
                    52.2},
        BearingCase{"Table 7-4 3/4 in. s 3 in. Fu 65", 0.75, 13.0 / 16, false, 3.0, 1.0, 65.0, 87.8,
                    58.5},
        BearingCase{"Table 7-4 7/8 in. s 3 in. Fu 58", 0.875, 15.0 / 16, false, 3.0, 1.0, 58.0,
                    91.4, 60.9},
        BearingCase{"Table 7-4 7/8 in. s 3 in. Fu 65", 0.875, 15.0 / 16, false, 3.0, 1.0, 65.0,
                    102.0, 68.3},
        // Hand-derived: at s = 2 2/3 d = 2 in. tear-out governs, 1.2 (2 - 13/16)(58) = 82.65.
        BearingCase{"hand: 3/4 in. s 2 in. Fu 58", 0.75, 13.0 / 16, false, 2.0, 1.0, 58.0, 62.0,
                    41.3},
        BearingCase{"Table 7-5 3/4 in. le 1 1/4 in. Fu 58", 0.75, 13.0 / 16, true, 1.25, 1.0, 58.0,
                    44.0, 29.4},
        BearingCase{"Table 7-5 3/4 in. le 1 1/4 in. Fu 65", 0.75, 13.0 / 16, true, 1.25, 1.0, 65.0,
                    49.4, 32.9},
        BearingCase{"Table 7-5 7/8 in. le 1 1/4 in. Fu 65", 0.875, 15.0 / 16, true, 1.25, 1.0, 65.0,
                    45.7, 30.5},
        // At le = 2 in. the edge no longer governs: bearing, 2.4 (3/4)(65).
        BearingCase{"Table 7-5 3/4 in. le 2 in. Fu 65", 0.75, 13.0 / 16, true, 2.0, 1.0, 65.0, 87.8,
                    58.5}));

// Companion example II.A-1A (all-bolted double angle, W36x231 beam web tw = 0.760 in.,
// A992): Manual Table 10-1 gives the uncoped web 702 kips/in. for 8 rows of 3/4 in. bolts,
// so phi Rn = 702 (0.760) = 534 kips and Rn / Omega = 468 (0.760) = 356 kips; bearing governs
// every bolt.
TEST(BoltBearing, CompanionIIA1ABeamWeb) {
    const double hole = inToMm(13.0 / 16);
    const double lc = clearDistanceBetweenHoles(inToMm(3.0), hole);
    const Strength perBolt = bearingAtBoltHole(inToMm(0.75), lc, inToMm(0.760), ksiToMPa(65.0));
    const Strength web = times(perBolt, 8.0);
    expectNearRelative(nToKip(web.designStrength()), 534.0, publishedTolerance);
    expectNearRelative(nToKip(web.allowableStrength()), 356.0, publishedTolerance);
}

// Hand-derived metric case: M20 in a 10 mm plate, Fu 400 MPa, 22 mm hole. At le = 30 mm,
// tear-out 1.2 (30 - 11)(10)(400) = 91.2 kN; at s = 60 mm, tear-out 1.2 (38)(10)(400) =
// 182.4 kN < bearing 2.4 (20)(10)(400) = 192 kN; at s = 70 mm bearing governs.
TEST(BoltBearing, MetricEdgeAndSpacing) {
    const double hole = standardHoleDiameter(20.0);
    EXPECT_NEAR(bearingAtBoltHole(20.0, clearDistanceToEdge(30.0, hole), 10.0, 400.0).rn, 91200.0,
                1e-6);
    EXPECT_NEAR(bearingAtBoltHole(20.0, clearDistanceBetweenHoles(60.0, hole), 10.0, 400.0).rn,
                182400.0, 1e-6);
    EXPECT_NEAR(bearingAtBoltHole(20.0, clearDistanceBetweenHoles(70.0, hole), 10.0, 400.0).rn,
                192000.0, 1e-6);
}

// A hole whose edge reaches the plate edge leaves nothing to tear out: zero, not negative.
TEST(BoltBearing, HoleAtTheEdgeHasNoTearOutStrength) {
    EXPECT_EQ(clearDistanceToEdge(10.0, 22.0), 0.0);
    EXPECT_EQ(clearDistanceBetweenHoles(20.0, 22.0), 0.0);
    EXPECT_EQ(bearingAtBoltHole(20.0, 0.0, 10.0, 400.0).rn, 0.0);
}

struct SizeCase {
    double diameter;
    double hole;
    double edge;
    friend void PrintTo(const SizeCase& c, std::ostream* os) { *os << "M" << c.diameter; }
};

class MetricBoltSizes : public ::testing::TestWithParam<SizeCase> {};

// Table J3.3M hole diameters and Table J3.4M edge distances (M12 and M18 as documented in
// bolts.h; M14 interpolated between M12 and M16, M42 at 1.25 d, M10 at 1.5 d).
TEST_P(MetricBoltSizes, HoleAndEdgeDistance) {
    const SizeCase& c = GetParam();
    EXPECT_DOUBLE_EQ(standardHoleDiameter(c.diameter), c.hole);
    EXPECT_DOUBLE_EQ(minimumEdgeDistance(c.diameter), c.edge);
}

INSTANTIATE_TEST_SUITE_P(Tables, MetricBoltSizes,
                         ::testing::Values(SizeCase{10, 12, 15}, SizeCase{12, 14, 18},
                                           SizeCase{14, 16, 20}, SizeCase{16, 18, 22},
                                           SizeCase{18, 20, 24}, SizeCase{20, 22, 26},
                                           SizeCase{22, 24, 28}, SizeCase{24, 27, 30},
                                           SizeCase{27, 30, 34}, SizeCase{30, 33, 38},
                                           SizeCase{36, 39, 46}, SizeCase{42, 45, 52.5}));

TEST(BoltSpacing, MinimumIsTwoAndTwoThirdsDiameters) {
    EXPECT_NEAR(minimumSpacing(24.0), 64.0, 1e-12);
    EXPECT_NEAR(minimumSpacing(inToMm(0.75)), inToMm(2.0), 1e-12);
}

TEST(BoltInputs, RejectsNonPhysicalValues) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_THROW((void)boltArea(0.0), std::invalid_argument);
    EXPECT_THROW((void)boltArea(nan), std::invalid_argument);
    EXPECT_THROW((void)boltShear(20.0, 372.0, 0), std::invalid_argument);
    EXPECT_THROW((void)boltShear(20.0, -372.0), std::invalid_argument);
    EXPECT_THROW((void)standardHoleDiameter(-20.0), std::invalid_argument);
    EXPECT_THROW((void)minimumEdgeDistance(0.0), std::invalid_argument);
    EXPECT_THROW((void)boltBearing(20.0, -10.0, 400.0), std::invalid_argument);
    EXPECT_THROW((void)boltBearing(20.0, 10.0, 0.0), std::invalid_argument);
    EXPECT_THROW((void)boltTearOut(-1.0, 10.0, 400.0), std::invalid_argument);
    EXPECT_THROW((void)clearDistanceToEdge(-5.0, 22.0), std::invalid_argument);
    EXPECT_THROW((void)clearDistanceBetweenHoles(60.0, 0.0), std::invalid_argument);
}

} // namespace
} // namespace shearconn::limitstate
