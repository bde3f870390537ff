#include "limitstate/welds.h"

#include "limitstate/elements.h"

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

namespace shearconn::limitstate {

namespace {

void requirePositive(double value, const char* what) {
    if (!(value > 0.0) || !std::isfinite(value)) {
        throw std::invalid_argument(std::string(what) + " must be positive");
    }
}

} // namespace

double effectiveThroat(double size) {
    requirePositive(size, "weld size");
    return filletThroatFactor * size;
}

double filletNominalStress(double fexx, double angleDegrees) {
    requirePositive(fexx, "electrode strength");
    if (!(angleDegrees >= 0.0 && angleDegrees <= 90.0)) {
        throw std::invalid_argument("load angle must lie between 0 and 90 degrees");
    }
    const double s = std::sin(angleDegrees * std::numbers::pi / 180.0);
    return 0.60 * fexx * (1.0 + 0.50 * s * std::sqrt(s));
}

Strength filletWeld(double size, double length, double fexx, double angleDegrees) {
    if (!(length >= 0.0) || !std::isfinite(length)) {
        throw std::invalid_argument("weld length must not be negative");
    }
    const double area = effectiveThroat(size) * length;
    return Strength{filletNominalStress(fexx, angleDegrees) * area, weldPhi, weldOmega};
}

double minimumFilletSize(double thinnerPartThickness) {
    requirePositive(thinnerPartThickness, "thickness");
    if (thinnerPartThickness <= 6.0) {
        return 3.0;
    }
    if (thinnerPartThickness <= 13.0) {
        return 5.0;
    }
    if (thinnerPartThickness <= 19.0) {
        return 6.0;
    }
    return 8.0;
}

double maximumFilletSizeAlongEdge(double edgeThickness) {
    requirePositive(edgeThickness, "thickness");
    return edgeThickness < 6.0 ? edgeThickness : edgeThickness - 2.0;
}

Strength baseMetalShearYielding(double thickness, double length, double fy) {
    requirePositive(thickness, "thickness");
    return shearYielding(thickness * length, fy);
}

Strength baseMetalShearRupture(double thickness, double length, double fu) {
    requirePositive(thickness, "thickness");
    return shearRupture(thickness * length, fu);
}

Strength baseMetalAtWeldGroup(double thickness, double equivalentLength, int welds, double fu) {
    if (welds < 1) {
        throw std::invalid_argument("a plate under a weld group carries at least one weld");
    }
    return baseMetalShearRupture(thickness, equivalentLength / welds, fu);
}

} // namespace shearconn::limitstate
