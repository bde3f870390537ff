#include "bolted/design.h"

#include "bolted/catalogue.h"
#include "bolted/form.h"
#include "bolted/results.h"
#include "bolted/worksheet_texts.h"
#include "common/catalogue.h"
#include "common/design_support.h"

#include <algorithm>
#include <cmath>

namespace shearconn::bolted {

namespace {

// Result texts, blanks included.
constexpr std::string_view okPrefix = "ok      ";
constexpr std::string_view noBeamMessage = " لطفا تير فرعي را انتخاب کنيد ";
constexpr std::string_view noPieceMessage = " لطفا ورق و يا نبشي اتصال را براي طراحي انتخاب کنيد ";
constexpr std::string_view noColumnsMessage = " لطفا تعداد ستون پيچ را انتخاب کنيد  ";
constexpr std::string_view noElectrodeMessage = " لطفا نوع الکترود را انتخاب کنيد  ";
constexpr std::string_view noWeldTestMessage = " لطفا نوع تست جوش را انتخاب کنيد ";
constexpr std::string_view noBoltDiameterMessage = " لطفا قطر پيچ را انتخاب کنيد ";
constexpr std::string_view noBoltTypeMessage = " لطفا نوع پيچ را انتخاب کنيد ";
constexpr std::string_view largerBoltMessage = " لطفا پيچ با قطر بزرگتر انتخاب کنيد ";
constexpr std::string_view edgeDistanceText = " حداقل فاصله پيچ از لبه هاي نبشي و يا ورق /// ";
constexpr std::string_view pitchText = " حداقل فاصله پيچ از هم ";
constexpr std::string_view boltAcceptedText = " قطر پيچ انتخابي قابل قبول است   ";
constexpr std::string_view shopNoteText =
    "اتصال نبشي و يا ورق به جان تير اصلي در کارخانه خواهد بود ";
constexpr std::string_view weldLabelText = " جوش نبشي و يا ورق جان ";
constexpr std::string_view oneRowMessage =
    " شما نمي توانيد از يک رديف ستون پيچ بيشتر استفاده کنيد لطفا شماره نبشي و يا عرض ورق را بزرگتر انتخاب نماييد ";
constexpr std::string_view pieceWeakText =
    " نبشي انتخابي و يا ضخامت ورق ضعيف ميباشد لطفا قويتر انتخاب نماييد ";
constexpr std::string_view weldSizeText = "   بعد جوش نبشي و يا ورق جان  ";
constexpr std::string_view maxWeldCaption = "      ///   حداکثر بعد جوش ";
constexpr std::string_view boltColumnsText = " تعداد ستون پيچ /// ";
constexpr std::string_view piecesText = " عدد";
constexpr std::string_view shearPresentText = " نيروي برشي موجود";
constexpr std::string_view shearCapacityCaption = "  مقاومت برشي نبشي و يا ورق جان ";
constexpr std::string_view penetrationWeldNote =
    "  جوش ورق به جان تير اصلي بايستي نفوذي کامل باشد ";
constexpr std::string_view allAroundWeldNote = "   جوش نبشي جان بايستي دور تا دور باشد  ";
constexpr std::string_view negativeReactionMessage =
    " نيروي برشي وارد بر اتصال نبايد منفي باشد لطفا مقدار مثبت وارد کنيد ";

// Allowable weld stress factor 0.45, one unit in the last place below the nearest double.
constexpr double weldStressFactor = 0.44999999999999996;
// Bolt shear factor 0.31075, one unit in the last place below the nearest double.
constexpr double boltShearFactor = 0.31074999999999997;
constexpr double throatFactor = 0.707;
constexpr double boltAreaPi = 3.14; // the design method's value, not pi

// Ends a run at a missing selection or a stop of its own: the result is a fresh one with only
// the outcome and the message, so the window changes the message box and writes the two sketch
// captions empty, and values worked out before the stop are dropped.
void stopped(BoltedConnectionResult& result, BoltedDesignOutcome outcome,
             std::string_view message) {
    resetKeepingBuffers(result, resultTexts);
    result.outcome = outcome;
    result.messageText.assign(message);
}

void invalidNumber(BoltedConnectionResult& result, std::string_view box, NumberError error) {
    resetKeepingBuffers(result, resultTexts);
    result.outcome = BoltedDesignOutcome::InvalidNumber;
    result.invalidBox = box;
    result.numberError = error;
}

void outOfRange(BoltedConnectionResult& result) {
    stopped(result, BoltedDesignOutcome::OutOfRange, outOfRangeMessage());
}

// Ends a run at a failed check: the check's own box carries its message (the pieces joined),
// every other result text is empty, and the captions written so far stay.
void failed(BoltedConnectionResult& result, BoltedDesignOutcome outcome,
            std::string BoltedConnectionResult::*box,
            std::initializer_list<std::string_view> message) {
    for (const ResultText<BoltedConnectionResult>& row : resultTexts) {
        if (row.result.control.index < 0 && row.text != nullptr) {
            (result.*row.text).clear();
        }
    }
    result.outcome = outcome;
    concatInto(result.*box, message);
}

} // namespace

bool readBoltedInput(const FormView& form, const NumberLocale& locale, BoltedConnectionInput& input,
                     BoltedConnectionResult& failure) {
    // Reading order Text1, Text3, Text10, Text11, Text21, Text15, Text18, Text17; Text1 and Text21
    // are only taken as text here.
    const ConversionFailure conversion = readInputs(form, locale,
                                                    {{"Text1", nullptr, &input.shearForceText},
                                                     {"Text3", &input.yieldStress},
                                                     {"Text10", &input.flangeWidth},
                                                     {"Text11", &input.flangeThickness},
                                                     {"Text21", nullptr, &input.webHeightText},
                                                     {"Text15", &input.webThickness},
                                                     {"Text18", &input.plateThickness},
                                                     {"Text17", &input.plateWidth}});
    if (!conversion.box.empty()) {
        invalidNumber(failure, conversion.box, conversion.error);
        return false;
    }
    input.beamIndex = selectionOf(form, "List1");
    input.angleOrPlateIndex = selectionOf(form, "List2");
    input.boltColumnIndex = selectionOf(form, "List3");
    input.electrodeIndex = selectionOf(form, "List4");
    input.weldTestIndex = selectionOf(form, "List5");
    input.boltDiameterIndex = selectionOf(form, "List7");
    input.boltTypeIndex = selectionOf(form, "List8");
    input.angleOrPlateText = form.selectedText("List2");
    input.boltDiameterText = form.selectedText("List7");
    input.boltTypeText = form.selectedText("List8");
    return true;
}

namespace {

// The values the lists (and the web plate's boxes) select, in the order the selections are
// checked.
void recordSelections(Worksheet& record, const BoltedConnectionInput& input,
                      const BoltedConnectionResult& r) {
    if (input.angleOrPlateIndex == webPlateIndex) {
        record.step(sheet::plateWidth, r.width, {input.plateWidth});
        record.step(sheet::plateThickness, r.thickness, {input.plateThickness});
    } else {
        const std::string_view piece =
            pieceEntries[static_cast<std::size_t>(input.angleOrPlateIndex)];
        record.lookup(sheet::angleWidth, r.width, piece);
        record.lookup(sheet::angleThickness, r.thickness, piece);
    }
    const auto entry = [](const auto& entries, std::int16_t index) {
        return std::string_view(entries[static_cast<std::size_t>(index)]);
    };
    record.lookup(sheet::columns, r.columns, entry(boltColumnEntries, input.boltColumnIndex));
    record.lookup(sheet::electrodeStrength, r.electrodeStrength,
                  entry(electrodeEntries, input.electrodeIndex));
    record.lookup(sheet::inspectionFactor, r.inspectionFactor,
                  entry(weldInspectionEntries, input.weldTestIndex));
    const std::string_view bolt = bolts[static_cast<std::size_t>(input.boltDiameterIndex)].entry;
    record.lookup(sheet::boltDiameter, r.boltDiameter, bolt);
    record.lookup(sheet::edgeDistance, r.edgeDistance, bolt);
    record.lookup(sheet::pitch, r.pitch, bolt);
    record.lookup(sheet::boltStrength, r.boltStrength, entry(boltTypeEntries, input.boltTypeIndex));
}

// The weld limits, the forces on the weld and its size, up to the check against the maximum.
void recordWeld(Worksheet& record, const BoltedConnectionResult& r, float ruStored,
                double wRounded) {
    if (r.hasMinWeldSize) {
        record.step(sheet::minWeld, r.minWeldSize, {r.thickness});
    }
    record.step(sheet::maxWeld, r.maxWeldSize, {r.thickness});
    record.step(sheet::storedReaction, ruStored, {r.factoredReaction});
    record.step(sheet::fh, r.weldForceHorizontal, {ruStored, r.width, r.length});
    record.step(sheet::fv, r.weldForceVertical, {ruStored, r.length, r.length});
    record.step(sheet::f, r.weldForce, {r.weldForceHorizontal, r.weldForceVertical});
    record.step(sheet::allowableStress, r.allowableWeldStress,
                {r.electrodeStrength, r.inspectionFactor});
    record.step(sheet::throat, r.throat, {r.weldForce, r.allowableWeldStress});
    record.step(sheet::weldExact, r.weldSizeExact, {r.throat});
    record.step(sheet::weldRounded, wRounded, {r.weldSizeExact});
    if (r.hasMinWeldSize) {
        record.step(sheet::weld, r.weldSize, {wRounded, r.minWeldSize});
    } else {
        record.step(sheet::weldWithoutMinimum, r.weldSize, {wRounded});
    }
    record.check(sheet::weldCheck, r.weldSize, r.maxWeldSize, !(r.weldSize > r.maxWeldSize));
}

// Runs the design steps into `r`, whatever it held before, keeping the buffers of its texts.
// With a `record`, each working value and check is also written into it where it is worked
// out; the plain run (Recorder<false>) has every recording branch compiled out.
template <bool Recording>
void designSteps(const BoltedConnectionInput& input, const NumberLocale& locale, ResultTexts& text,
                 BoltedConnectionResult& r, Recorder<Recording> record) {
    using O = BoltedDesignOutcome;
    // Every run starts from a fresh result; among others this empties the shop note and the weld
    // label on the sketch.
    resetKeepingBuffers(r, resultTexts);

    // Connection length L from the secondary beam; the plate girder takes it from its depth.
    const bool beamSelected = validIndex(input.beamIndex, secondaryBeamEntries);
    if (beamSelected && input.beamIndex != plateGirderIndex) {
        r.length = connectionLengthByBeam[static_cast<std::size_t>(input.beamIndex)];
        if (record) {
            record->lookup(sheet::beamLength, r.length,
                           secondaryBeamEntries[static_cast<std::size_t>(input.beamIndex)]);
        }
    } else if (beamSelected) {
        const float flangeCm = toFloat(static_cast<long double>(input.flangeThickness) / 10);
        if (record) {
            record->step(sheet::flangeThickness, flangeCm, {input.flangeThickness});
        }
        const ParsedNumber<double> webHeight = textToNumber<double>(input.webHeightText, locale);
        if (!webHeight.ok()) {
            invalidNumber(r, "Text21", webHeight.error);
            return;
        }
        const float depth = toFloat(webHeight.value + flangeCm + flangeCm);
        const float threeQuarters = toFloat(static_cast<long double>(depth) * 3 / 4);
        r.length = toFloat(roundHalfEven(threeQuarters, 0));
        if (record) {
            record->lookup(sheet::webHeight, webHeight.value, input.webHeightText);
            record->step(sheet::depth, depth, {webHeight.value, flangeCm, flangeCm});
            record->step(sheet::threeQuarterDepth, threeQuarters, {depth});
            record->step(sheet::girderLength, r.length, {threeQuarters});
        }
    }

    // Every list needs a selection, checked in the window's order.
    if (const auto missing = firstMissingSelection<O>({
            {input.beamIndex, secondaryBeamEntries.size(), O::NoBeamSelected, noBeamMessage},
            {input.angleOrPlateIndex, pieceEntries.size(), O::NoAngleOrPlateSelected,
             noPieceMessage},
            {input.boltColumnIndex, boltColumnEntries.size(), O::NoBoltColumnsSelected,
             noColumnsMessage},
            {input.electrodeIndex, electrodeStrength.size(), O::NoElectrodeSelected,
             noElectrodeMessage},
            {input.weldTestIndex, weldInspectionFactor.size(), O::NoWeldTestSelected,
             noWeldTestMessage},
            {input.boltDiameterIndex, bolts.size(), O::NoBoltDiameterSelected,
             noBoltDiameterMessage},
            {input.boltTypeIndex, boltStrength.size(), O::NoBoltTypeSelected, noBoltTypeMessage},
        })) {
        stopped(r, missing->missing, missing->message);
        return;
    }
    const bool webPlate = input.angleOrPlateIndex == webPlateIndex;
    if (webPlate) {
        r.width = input.plateWidth;
        r.thickness = toFloat(static_cast<long double>(input.plateThickness) / 10);
    } else {
        const ConnectionAngle& angle =
            angles[static_cast<std::size_t>(input.angleOrPlateIndex - 1)];
        r.width = angle.legWidth;
        r.thickness = angle.thickness;
    }
    r.columns = input.boltColumnIndex + 1;
    r.electrodeStrength = electrodeStrength[static_cast<std::size_t>(input.electrodeIndex)];
    r.inspectionFactor = weldInspectionFactor[static_cast<std::size_t>(input.weldTestIndex)];
    const Bolt& bolt = bolts[static_cast<std::size_t>(input.boltDiameterIndex)];
    r.boltDiameter = bolt.diameter;
    r.edgeDistance = bolt.edgeDistance;
    r.pitch = bolt.pitch;
    r.boltStrength = boltStrength[static_cast<std::size_t>(input.boltTypeIndex)];
    r.messageText.clear();
    if (record) {
        recordSelections(*record, input, r);
    }

    const float L = r.length;
    const float b = r.width;
    const float t = r.thickness;
    const int cols = r.columns;
    const double d = r.boltDiameter;
    const float e = r.edgeDistance;
    const float s = r.pitch;

    // Reaction and its moment about half the leg or plate width.
    const ParsedNumber<double> shearForce = textToNumber<double>(input.shearForceText, locale);
    if (!shearForce.ok()) {
        invalidNumber(r, "Text1", shearForce.error);
        return;
    }
    r.reaction = shearForce.value * 1000;
    r.factoredReaction = r.reaction * 1.5;
    r.arm = b / 2;
    r.moment = r.factoredReaction * r.arm;
    if (record) {
        record->step(sheet::reaction, r.reaction, {shearForce.value});
        record->step(sheet::factoredReaction, r.factoredReaction, {r.reaction});
        record->step(sheet::arm, r.arm, {b});
        record->step(sheet::moment, r.moment, {r.factoredReaction, r.arm});
    }

    // Bolts per column: the root of 6 M over the strength of one bolt times the pitch, to one
    // decimal, shared among the columns. A negative reaction has no root.
    if (r.reaction < 0) {
        stopped(r, O::NegativeReaction, negativeReactionMessage);
        return;
    }
    const double strengthFactor = toDouble(static_cast<long double>(r.boltStrength) *
                                           static_cast<long double>(boltShearFactor));
    r.boltCapacity = strengthFactor * (boltAreaPi * std::pow(d / 2, 2));
    const double root = std::sqrt(6 * r.moment / (r.boltCapacity * s));
    const double n = roundHalfEven(root, 1) / cols;
    r.boltsPerColumnExact = n;

    // The bolt line must fit into the length of the piece.
    const float twoEdges = e + e;
    r.requiredLength = twoEdges + (n - 1) * s;
    if (record) {
        record->step(sheet::boltCapacity, r.boltCapacity, {r.boltStrength, d});
        record->step(sheet::boltsExact, root, {r.moment, r.boltCapacity, s});
        record->step(sheet::boltsPerColumn, n, {root, cols});
        record->step(sheet::requiredLength, r.requiredLength, {e, e, n, s});
        record->check(sheet::boltLineCheck, r.requiredLength, L, !(r.requiredLength > L));
    }
    if (r.requiredLength > L) {
        failed(r, O::BoltLineTooLong, &BoltedConnectionResult::boltSpacingText,
               {largerBoltMessage});
        return;
    }
    concatInto(r.boltSpacingText,
               {"  cm  ", text(e), edgeDistanceText, " cm   ", text(s), pitchText});
    concatInto(r.boltCheckText, {okPrefix, boltAcceptedText});
    r.shopNoteCaption.assign(shopNoteText);
    r.weldLabelCaption.assign(weldLabelText);

    // The bolt columns must fit into the width of the leg or plate.
    r.requiredWidth = twoEdges + (cols - 1) * s;
    if (record) {
        record->step(sheet::requiredWidth, r.requiredWidth, {e, e, cols, s});
        record->check(sheet::boltRowCheck, r.requiredWidth, b, !(r.requiredWidth > b));
    }
    if (r.requiredWidth > b) {
        failed(r, O::BoltRowTooWide, &BoltedConnectionResult::boltRowText, {oneRowMessage});
        return;
    }
    r.boltRowText.assign(1, ' '); // one blank

    // Shop weld to the main member: limits from the piece's thickness, then the force per cm
    // of the two weld lines of length L under the eccentric reaction.
    const MinimumWeldLookup minWeld = minimumWeldFor(t);
    r.hasMinWeldSize = minWeld.found;
    r.minWeldSize = minWeld.size;
    r.maxWeldSize = maximumWeldFor(t);
    const float ruStored = toFloat(r.factoredReaction);
    const double lengthSquared = std::pow(static_cast<double>(L), 2);
    const double fh = toDouble(static_cast<long double>(ruStored) * 3 * b / 2 / lengthSquared);
    const float fv = toFloat(static_cast<long double>(ruStored) / (L + L));
    const double f = std::sqrt(std::pow(fh, 2) + std::pow(static_cast<double>(fv), 2));
    const double fw = (weldStressFactor * r.electrodeStrength) * r.inspectionFactor;
    const double throat = f / fw;
    r.weldForceHorizontal = fh;
    r.weldForceVertical = fv;
    r.weldForce = f;
    r.allowableWeldStress = fw;
    r.throat = throat;
    r.weldSizeExact = throat / throatFactor * 10;
    const double wRounded = roundHalfEven(r.weldSizeExact, 0);
    double w = wRounded;
    if (minWeld.found && w < minWeld.size) {
        w = minWeld.size;
    }
    r.weldSize = w;
    if (record) {
        recordWeld(*record, r, ruStored, wRounded);
    }
    if (w > r.maxWeldSize) {
        failed(r, O::WeldTooLarge, &BoltedConnectionResult::weldText,
               {pieceWeakText, "    mm     ", text(w), "   "});
        return;
    }
    concatInto(r.weldText, {okPrefix, weldSizeText, "  mm  ", text(w), maxWeldCaption, "  mm   ",
                            text(r.maxWeldSize), "   "});

    // Texts for the piece, the reaction and the bolts.
    const std::string lengthText = text(L);
    concatInto(r.lengthLabelCaption, {lengthText, "cm"});
    concatInto(r.connectorText, {input.angleOrPlateText, "  L=", lengthText, " cm"});
    concatInto(r.reactionText, {" R =", text(r.reaction / 1000), " ton "});
    const double nb = roundHalfEven(n, 0);
    r.boltsPerColumn = nb;
    if (record) {
        record->step(sheet::wholeBolts, nb, {n});
    }
    concatInto(r.boltColumnText, {text(cols), boltColumnsText, piecesText});
    concatInto(r.boltText, {text(nb), input.boltDiameterText, "   /// ", input.boltTypeText});
    if (webPlate) {
        concatInto(r.plateDesignationText,
                   {"PL.", text(toFloat(static_cast<long double>(L) * 10)), "x",
                    text(toFloat(static_cast<long double>(b) * 10)), "x",
                    text(toFloat(static_cast<long double>(t) * 10)), "mm "});
    }

    // Shear on the net section through one column of holes; the unfactored reaction is compared.
    const std::string reactionKgText = text(r.reaction);
    const double allowableShear =
        toDouble(static_cast<long double>(input.yieldStress) * static_cast<long double>(0.4));
    r.shearCapacity = toFloat(allowableShear * (L - nb * (d + holeClearance)) * t);
    if (record) {
        record->step(sheet::allowableShear, allowableShear, {input.yieldStress});
        record->step(sheet::shearCapacity, r.shearCapacity, {allowableShear, L, nb, d, t});
        record->check(sheet::netShearCheck, r.reaction, r.shearCapacity,
                      !(r.reaction > r.shearCapacity));
    }
    if (r.reaction > r.shearCapacity) {
        failed(r, O::WeakInShear, &BoltedConnectionResult::shearCheckText,
               {pieceWeakText, "    kg     ", reactionKgText, "   "});
        return;
    }
    concatInto(r.shearCheckText, {okPrefix, shearPresentText, " kg ", reactionKgText, "   "});
    concatInto(r.shearCapacityText, {shearCapacityCaption, " kg ", text(r.shearCapacity)});

    // Shop notes: a web plate welded with more than 12 mm needs a full-penetration weld; an
    // angle is always welded all around (and never gets the penetration note).
    if (!webPlate) {
        r.allAroundWeldText.assign(allAroundWeldNote);
    } else if (w > 12) {
        r.penetrationWeldText.assign(penetrationWeldNote);
    }
    r.outcome = O::Designed;
}

void design(const BoltedConnectionInput& input, BoltedConnectionResult& r,
            const NumberLocale& locale, Worksheet* record) {
    ResultTexts text(locale);
    if (record != nullptr) {
        designSteps(input, locale, text, r, Recorder<true>(record));
    } else {
        designSteps(input, locale, text, r, Recorder<false>());
    }
    // A number the window would show but that has no text (inputs far outside any real
    // design) stops the run instead; the record keeps the values that led there.
    if (text.wroteMarker() && holdsNonFiniteText(resultTexts, r)) {
        outOfRange(r);
    }
}

} // namespace

void designBoltedConnection(const BoltedConnectionInput& input, BoltedConnectionResult& r,
                            const NumberLocale& locale) {
    design(input, r, locale, nullptr);
}

void designBoltedConnection(const BoltedConnectionInput& input, BoltedConnectionResult& r,
                            const NumberLocale& locale, Worksheet& record) {
    record.clear();
    design(input, r, locale, &record);
}

BoltedConnectionResult designBoltedConnection(const BoltedConnectionInput& input,
                                              const NumberLocale& locale) {
    BoltedConnectionResult result;
    designBoltedConnection(input, result, locale);
    return result;
}

void runBoltedDesign(const FormView& form, BoltedConnectionResult& result,
                     const NumberLocale& locale) {
    BoltedConnectionInput input;
    if (readBoltedInput(form, locale, input, result)) {
        designBoltedConnection(input, result, locale);
    }
}

void runBoltedDesign(const FormView& form, BoltedConnectionResult& result,
                     const NumberLocale& locale, Worksheet& record) {
    record.clear();
    BoltedConnectionInput input;
    if (readBoltedInput(form, locale, input, result)) {
        design(input, result, locale, &record);
    }
}

BoltedConnectionResult runBoltedDesign(const FormView& form, const NumberLocale& locale) {
    BoltedConnectionResult result;
    runBoltedDesign(form, result, locale);
    return result;
}

std::vector<ControlUpdate> boltedWriteBack(const BoltedConnectionResult& result) {
    std::vector<ControlUpdate> updates;
    updates.reserve(resultTexts.size());
    appendWriteBack(resultTexts, result, result.outcome, updates);
    return updates;
}

} // namespace shearconn::bolted
