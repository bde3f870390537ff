#include "common/detail_geometry.h"

#include "common/steel.h"

#include <cmath>

namespace shearconn::drawing {

namespace {

double positiveOrZero(double value) {
    return std::isfinite(value) && value > 0 ? value : 0.0;
}

} // namespace

BeamSection beamSectionOf(int beamIndex, double flangeWidthCm, double flangeThicknessMm,
                          double webHeightCm, double webThicknessMm) {
    BeamSection beam;
    if (const steel::IpeSection* ipe = steel::webSectionOf(beamIndex)) {
        const bool castellated = beamIndex >= steel::firstCpeIndex;
        const std::string_view size = ipe->name.substr(3); // after "IPE"
        beam.name = std::string(castellated ? "CPE" : "IPE") + std::string(size);
        beam.depth = castellated ? 1.5 * ipe->depth : ipe->depth;
        beam.flangeWidth = ipe->flangeWidth;
        beam.flangeThickness = ipe->flangeThickness;
        beam.webThickness = ipe->webThickness;
        return beam;
    }
    if (beamIndex == plateGirderIndex) {
        beam.name = "PLATE GIRDER";
        beam.flangeThickness = positiveOrZero(flangeThicknessMm);
        const double web = positiveOrZero(webHeightCm * 10);
        beam.depth = web > 0 ? web + 2 * beam.flangeThickness : 0.0;
        beam.flangeWidth = positiveOrZero(flangeWidthCm * 10);
        beam.webThickness = positiveOrZero(webThicknessMm);
    }
    return beam;
}

} // namespace shearconn::drawing
