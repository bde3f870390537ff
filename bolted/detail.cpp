#include "bolted/detail.h"

#include "bolted/catalogue.h"
#include "bolted/code_check.h"
#include "bolted/designer.h"
#include "common/catalogue.h"
#include "common/code_check.h"
#include "common/design_support.h"

#include <cmath>

namespace shearconn::bolted {

namespace {

// More bolts per column than any connection could hold: the record is not a design.
constexpr double mostBoltsPerColumn = 1000;

} // namespace

void fillDetail(const BoltedConnectionInput& input, const BoltedConnectionResult& result,
                const NumberLocale& locale, drawing::DetailGeometry& detail) {
    using O = BoltedDesignOutcome;
    detail = drawing::DetailGeometry{};
    // WeldTooLarge stops before the bolts per column are rounded; round them as the method does.
    const double nb = result.outcome == O::WeldTooLarge
                          ? roundHalfEven(result.boltsPerColumnExact, 0)
                          : result.boltsPerColumn;
    if (!codeCheckApplies(result.outcome) || !validIndex(input.beamIndex, secondaryBeamEntries) ||
        !validIndex(input.angleOrPlateIndex, pieceEntries) ||
        !validIndex(input.boltDiameterIndex, bolts) ||
        !validIndex(input.boltTypeIndex, boltTypeEntries) ||
        !validIndex(input.electrodeIndex, electrodeEntries) ||
        !validIndex(input.weldTestIndex, weldInspectionEntries) || !(nb >= 0) ||
        nb > mostBoltsPerColumn) {
        return;
    }
    const bool webPlate = input.angleOrPlateIndex == webPlateIndex;
    detail.present = true;
    if (result.outcome != O::Designed) {
        detail.refusal = designer().outcomes[static_cast<std::size_t>(result.outcome)].words;
    }
    const ParsedNumber<double> webHeight = textToNumber<double>(input.webHeightText, locale);
    detail.beam =
        drawing::beamSectionOf(input.beamIndex, input.flangeWidth, input.flangeThickness,
                               webHeight.ok() ? webHeight.value : 0.0, input.webThickness);
    detail.piece = webPlate ? drawing::PieceKind::WebPlate : drawing::PieceKind::BoltedAngle;
    detail.pieceName =
        webPlate ? "PL" : angles[static_cast<std::size_t>(input.angleOrPlateIndex - 1)].entry;
    detail.length = centimetresToMm(result.length);
    detail.width = centimetresToMm(result.width);
    detail.thickness = centimetresToMm(result.thickness);
    detail.columns = result.columns;
    detail.boltsPerColumn = static_cast<int>(nb);
    detail.boltDiameter = centimetresToMm(result.boltDiameter);
    detail.holeDiameter = centimetresToMm(result.boltDiameter + holeClearance);
    detail.edgeDistance = centimetresToMm(result.edgeDistance);
    detail.pitch = centimetresToMm(result.pitch);
    const Bolt& bolt = bolts[static_cast<std::size_t>(input.boltDiameterIndex)];
    detail.bolt = bolt.entry;
    detail.boltGrade = boltTypeEntries[static_cast<std::size_t>(input.boltTypeIndex)];
    detail.supportWeld = result.weldSize;
    // The method's own shop note asks for the full-penetration weld.
    detail.fullPenetration = !result.penetrationWeldText.empty();
    detail.electrode = electrodeEntries[static_cast<std::size_t>(input.electrodeIndex)];
    detail.fieldWeld = input.weldTestIndex == 0; // visual inspection on site
}

} // namespace shearconn::bolted
