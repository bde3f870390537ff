#pragma once
// Bolts and bolt holes, AISC 360-16 Section J3 (SI: mm, MPa, N).
//
// Shear strength of one bolt (J3.6), bearing and tear-out at one bolt hole (J3.10, deformation
// at the hole at service load being a design consideration), standard hole sizes (Table J3.3M),
// minimum spacing (J3.3) and minimum edge distance (Table J3.4M).

#include "limitstate/strength.h"

namespace shearconn::limitstate {

enum class BoltGrade { A325, A490, Grade8_8, Grade10_9 };

// Whether threads lie in the shear planes ("N") or are excluded from them ("X").
enum class Threads { Included, Excluded };

// Resistance and safety factors of every bolt and bolt-hole limit state here.
inline constexpr double boltPhi = 0.75;
inline constexpr double boltOmega = 2.00;

// Minimum tensile strength Fu of the bolt: A325 827, A490 1034, 8.8 800, 10.9
// 1000 MPa.
[[nodiscard]] double boltTensileStrength(BoltGrade grade);

// Nominal shear stress Fnv, Table J3.2's SI column (MPa): A325 372 / 469, A490 469 / 579
// (threads included / excluded; 54 / 68 and 68 / 84 ksi); property classes 8.8 and 10.9
// 0.450 Fu / 0.563 Fu, the fractions of Fu the Commentary to J3.6 gives for the table's bolts.
[[nodiscard]] double nominalShearStress(BoltGrade grade, Threads threads);

// Nominal (unthreaded body) area of a bolt of diameter d, pi d^2 / 4.
[[nodiscard]] double boltArea(double diameter);

// Shear strength of one bolt, J3-1: Rn = Fnv Ab per shear plane.
[[nodiscard]] Strength boltShear(double diameter, double fnv, int shearPlanes = 1);
[[nodiscard]] Strength boltShear(double diameter, BoltGrade grade, Threads threads,
                                 int shearPlanes = 1);

// Standard hole diameter, Table J3.3M: d + 2 mm up to M22 (M12 14, M16 18, M18 20, M20 22,
// M22 24), d + 3 mm from M24 on (M24 27, M27 30, M30 33, M36 39).
[[nodiscard]] double standardHoleDiameter(double diameter);

// Minimum distance between centres of holes, J3.3: 2 2/3 d.
[[nodiscard]] double minimumSpacing(double diameter);

// Minimum distance from the centre of a standard hole to an edge, Table J3.4M: M16 22, M20 26,
// M22 28, M24 30, M27 34, M30 38, M36 46 mm, over M36 1.25 d. The table stops at M16 and skips
// M18: M12 is taken as 18 mm (1.5 d, the ratio the US table gives the 1/2 in. bolt) and M18 as
// 24 mm, between M16 and M20. Other diameters between table sizes are interpolated linearly;
// below M12, 1.5 d.
[[nodiscard]] double minimumEdgeDistance(double diameter);

// Clear distance lc, in the direction of the force, from the edge of a hole to the edge of the
// material (edge distance le measured from the hole centre) or to the edge of the next hole
// (centre-to-centre spacing s).
[[nodiscard]] double clearDistanceToEdge(double edgeDistance, double holeDiameter);
[[nodiscard]] double clearDistanceBetweenHoles(double spacing, double holeDiameter);

// Bearing at a bolt hole, J3-6a: Rn = 2.4 d t Fu.
[[nodiscard]] Strength boltBearing(double diameter, double thickness, double fu);

// Tear-out at a bolt hole, J3-6c: Rn = 1.2 lc t Fu.
[[nodiscard]] Strength boltTearOut(double clearDistance, double thickness, double fu);

// Bearing and tear-out together: the lesser of J3-6a and J3-6c.
[[nodiscard]] Strength bearingAtBoltHole(double diameter, double clearDistance, double thickness,
                                         double fu);

} // namespace shearconn::limitstate
