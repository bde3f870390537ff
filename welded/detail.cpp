#include "welded/detail.h"

#include "common/catalogue.h"
#include "common/code_check.h"
#include "common/design_support.h"
#include "welded/catalogue.h"
#include "welded/code_check.h"
#include "welded/designer.h"

namespace shearconn::welded {

void fillDetail(const WeldedConnectionInput& input, const WeldedConnectionResult& result,
                const NumberLocale& locale, drawing::DetailGeometry& detail) {
    using O = WeldedDesignOutcome;
    detail = drawing::DetailGeometry{};
    if (!codeCheckApplies(result.outcome) || !validIndex(input.beamIndex, secondaryBeamEntries) ||
        !validIndex(input.angleIndex, angles) || !validIndex(input.angleCountIndex, angleCount) ||
        !validIndex(input.electrodeIndex, electrodeEntries) ||
        !validIndex(input.weldTestIndex, weldInspectionEntries) || !(result.angleLength > 0)) {
        return;
    }
    const ConnectionAngle& angle = angles[static_cast<std::size_t>(input.angleIndex)];
    detail.present = true;
    if (result.outcome != O::Designed) {
        detail.refusal = designer().outcomes[static_cast<std::size_t>(result.outcome)].words;
    }
    const ParsedNumber<double> webHeight = textToNumber<double>(input.webHeightText, locale);
    detail.beam =
        drawing::beamSectionOf(input.beamIndex, input.flangeWidth, input.flangeThickness,
                               webHeight.ok() ? webHeight.value : 0.0, input.webThickness);
    detail.piece = drawing::PieceKind::WeldedAngles;
    detail.pieceName = angle.entry;
    detail.pieces = static_cast<int>(angleCount[static_cast<std::size_t>(input.angleCountIndex)]);
    detail.length = centimetresToMm(result.angleLength);
    detail.width = centimetresToMm(angle.legWidth);
    detail.thickness = centimetresToMm(angle.thickness);
    // The method sizes Da once the angles pass in shear (its return bw = b - 1.5 cm, worked out
    // with it), Db once Da is within the limits; Db's return is 2 Db.
    if (result.outcome != O::AngleWeakInShear) {
        detail.beamWebWeld = result.beamWebWeldSize;
        detail.beamWebWeldReturn = centimetresToMm(result.weldGroup.horizontalLength);
        if (result.outcome != O::BeamWebWeldTooLarge) {
            detail.mainWebWeld = result.mainWebWeldSize;
            detail.mainWebWeldReturn =
                result.outcome == O::Designed ? result.returnLength : 2 * result.mainWebWeldSize;
        }
    }
    detail.electrode = electrodeEntries[static_cast<std::size_t>(input.electrodeIndex)];
    detail.fieldWeld = input.weldTestIndex == 0; // visual inspection on site
}

} // namespace shearconn::welded
