#include "limitstate/bolts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <utility>

namespace shearconn::limitstate {

namespace {

void requirePositive(double value, const char* what) {
    if (!(value > 0.0) || !std::isfinite(value)) {
        throw std::invalid_argument(std::string(what) + " must be positive");
    }
}

void requireNotNegative(double value, const char* what) {
    if (!(value >= 0.0) || !std::isfinite(value)) {
        throw std::invalid_argument(std::string(what) + " must not be negative");
    }
}

Strength boltStrength(double rn) {
    return Strength{rn, boltPhi, boltOmega};
}

} // namespace

double boltTensileStrength(BoltGrade grade) {
    switch (grade) {
    case BoltGrade::A325:
        return 827.0;
    case BoltGrade::A490:
        return 1034.0;
    case BoltGrade::Grade8_8:
        return 800.0;
    case BoltGrade::Grade10_9:
        return 1000.0;
    }
    throw std::invalid_argument("unknown bolt grade");
}

double nominalShearStress(BoltGrade grade, Threads threads) {
    const bool included = threads == Threads::Included;
    switch (grade) {
    // AISC 360-16 Table J3.2, its SI column (the ksi column converted and rounded to whole MPa):
    // Group A, A325: N 372 MPa (54 ksi), X 469 MPa (68 ksi).
    case BoltGrade::A325:
        return included ? 372.0 : 469.0;
    // Group B, A490: N 469 MPa (68 ksi), X 579 MPa (84 ksi).
    case BoltGrade::A490:
        return included ? 469.0 : 579.0;
    // ISO property classes are not in the table: the Commentary to J3.6 takes a bolt's shear
    // strength as 0.563 Fu with threads excluded and 0.80 of that, 0.450 Fu, with threads in
    // the shear plane, the fractions the table's own values stand for.
    case BoltGrade::Grade8_8:
    case BoltGrade::Grade10_9:
        return (included ? 0.450 : 0.563) * boltTensileStrength(grade);
    }
    throw std::invalid_argument("unknown bolt grade");
}

double boltArea(double diameter) {
    requirePositive(diameter, "bolt diameter");
    return std::numbers::pi * diameter * diameter / 4.0;
}

Strength boltShear(double diameter, double fnv, int shearPlanes) {
    requirePositive(fnv, "nominal shear stress");
    if (shearPlanes < 1) {
        throw std::invalid_argument("a bolt has at least one shear plane");
    }
    return boltStrength(fnv * boltArea(diameter) * shearPlanes);
}

Strength boltShear(double diameter, BoltGrade grade, Threads threads, int shearPlanes) {
    return boltShear(diameter, nominalShearStress(grade, threads), shearPlanes);
}

double standardHoleDiameter(double diameter) {
    requirePositive(diameter, "bolt diameter");
    return diameter <= 22.0 ? diameter + 2.0 : diameter + 3.0;
}

double minimumSpacing(double diameter) {
    requirePositive(diameter, "bolt diameter");
    return 8.0 / 3.0 * diameter;
}

double minimumEdgeDistance(double diameter) {
    requirePositive(diameter, "bolt diameter");
    // {bolt diameter, edge distance} in mm; M12 and M18 are not in the table (see header).
    static constexpr std::array<std::pair<double, double>, 9> table{{{12.0, 18.0},
                                                                     {16.0, 22.0},
                                                                     {18.0, 24.0},
                                                                     {20.0, 26.0},
                                                                     {22.0, 28.0},
                                                                     {24.0, 30.0},
                                                                     {27.0, 34.0},
                                                                     {30.0, 38.0},
                                                                     {36.0, 46.0}}};
    if (diameter < table.front().first) {
        return 1.5 * diameter;
    }
    if (diameter > table.back().first) {
        return 1.25 * diameter;
    }
    for (std::size_t i = 1; i < table.size(); ++i) {
        const auto [d1, e1] = table[i];
        if (diameter <= d1) {
            const auto [d0, e0] = table[i - 1];
            return e0 + (e1 - e0) * (diameter - d0) / (d1 - d0);
        }
    }
    return table.back().second;
}

double clearDistanceToEdge(double edgeDistance, double holeDiameter) {
    requirePositive(holeDiameter, "hole diameter");
    requireNotNegative(edgeDistance, "edge distance");
    return std::max(0.0, edgeDistance - holeDiameter / 2.0);
}

double clearDistanceBetweenHoles(double spacing, double holeDiameter) {
    requirePositive(holeDiameter, "hole diameter");
    requireNotNegative(spacing, "bolt spacing");
    return std::max(0.0, spacing - holeDiameter);
}

Strength boltBearing(double diameter, double thickness, double fu) {
    requirePositive(diameter, "bolt diameter");
    requirePositive(thickness, "thickness");
    requirePositive(fu, "tensile strength");
    return boltStrength(2.4 * diameter * thickness * fu);
}

Strength boltTearOut(double clearDistance, double thickness, double fu) {
    requireNotNegative(clearDistance, "clear distance");
    requirePositive(thickness, "thickness");
    requirePositive(fu, "tensile strength");
    return boltStrength(1.2 * clearDistance * thickness * fu);
}

Strength bearingAtBoltHole(double diameter, double clearDistance, double thickness, double fu) {
    return lesserOf(boltBearing(diameter, thickness, fu),
                    boltTearOut(clearDistance, thickness, fu));
}

} // namespace shearconn::limitstate
