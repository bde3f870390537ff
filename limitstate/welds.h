#pragma once
// Fillet welds, AISC 360-16 Section J2 (SI: mm, MPa, N).
//
// Strength of a straight fillet weld loaded in plane through its centre of gravity, with the
// directional increase of J2-5; the size limits of J2.2b and Table J2.4; and the shear strength
// of the base metal along the weld line (J4.2).

#include "limitstate/strength.h"

namespace shearconn::limitstate {

inline constexpr double weldPhi = 0.75;
inline constexpr double weldOmega = 2.00;

// Effective throat of an equal-leg fillet weld: 0.707 w.
inline constexpr double filletThroatFactor = 0.707;
[[nodiscard]] double effectiveThroat(double size);

// Nominal stress of the weld metal, J2-5: Fnw = 0.60 FEXX (1.0 + 0.50 sin^1.5 theta), theta the
// angle between the line of action of the force and the weld axis, in degrees (0 to 90).
[[nodiscard]] double filletNominalStress(double fexx, double angleDegrees = 0.0);

// A fillet weld of leg `size` and effective length `length`: Rn = Fnw Awe with
// Awe = 0.707 w l (J2.4); phi 0.75, Omega 2.00.
[[nodiscard]] Strength filletWeld(double size, double length, double fexx,
                                  double angleDegrees = 0.0);

// Minimum fillet size, Table J2.4, from the thickness of the thinner part joined:
// up to 6 mm -> 3 mm, over 6 to 13 -> 5 mm, over 13 to 19 -> 6 mm, over 19 -> 8 mm.
[[nodiscard]] double minimumFilletSize(double thinnerPartThickness);

// Maximum fillet size along an edge of material of thickness t, J2.2b: t below 6 mm,
// t - 2 mm otherwise.
[[nodiscard]] double maximumFilletSizeAlongEdge(double edgeThickness);

// Base metal of thickness t along a weld line of length l: shear yielding (J4-3) on the gross
// area t l and shear rupture (J4-4) on the same area (no holes).
[[nodiscard]] Strength baseMetalShearYielding(double thickness, double length, double fy);
[[nodiscard]] Strength baseMetalShearRupture(double thickness, double length, double fu);

// Base metal of thickness t under a weld group worth `equivalentLength` of weld at its basic
// strength (Rn = 0.60 FEXX 0.707 w Leq), `welds` of the group's fillets lying on that plate
// side by side: shear rupture on t Leq / welds. This is the group's strength times
// 0.60 Fu t / (welds 0.60 FEXX 0.707 w), the Manual's minimum thickness tmin = 3.09 D / Fu for
// welds on one face and 6.19 D / Fu on both faces (D in sixteenths, Fu in ksi) turned into a
// strength.
[[nodiscard]] Strength baseMetalAtWeldGroup(double thickness, double equivalentLength, int welds,
                                            double fu);

} // namespace shearconn::limitstate
