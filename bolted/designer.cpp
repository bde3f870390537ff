#include "bolted/designer.h"

#include "bolted/catalogue.h"
#include "bolted/code_check.h"
#include "bolted/detail.h"
#include "bolted/form.h"
#include "bolted/report.h"
#include "bolted/results.h"
#include "common/choices.h"

#include <array>

namespace shearconn::bolted {

namespace {

using O = BoltedDesignOutcome;
using K = OutcomeKind;

// Indexed by BoltedDesignOutcome.
constexpr std::array<Outcome, 15> outcomes = {{
    {"Designed", "designed", K::Designed},
    {"NoBeamSelected", "no secondary beam given", K::MissingSelection},
    {"NoAngleOrPlateSelected", "no angle or plate given", K::MissingSelection},
    {"NoBoltColumnsSelected", "number of bolt columns not given", K::MissingSelection},
    {"NoElectrodeSelected", "no electrode given", K::MissingSelection},
    {"NoWeldTestSelected", "weld inspection not given", K::MissingSelection},
    {"NoBoltDiameterSelected", "no bolt diameter given", K::MissingSelection},
    {"NoBoltTypeSelected", "no bolt type given", K::MissingSelection},
    {"BoltLineTooLong", "bolt line longer than the piece: choose a larger bolt", K::FailedCheck},
    {"BoltRowTooWide", "bolt columns wider than the leg or plate", K::FailedCheck},
    {"WeldTooLarge", "weld larger than the piece allows", K::FailedCheck},
    {"WeakInShear", "piece too weak in shear on its net section", K::FailedCheck},
    {"InvalidNumber", "a value is not a number", K::InvalidNumber},
    {"NegativeReaction", "negative reaction", K::Stopped},
    {"OutOfRange", "values outside the range of the calculation", K::Stopped},
}};
static_assert(outcomes[static_cast<std::size_t>(O::OutOfRange)].name == "OutOfRange");

constexpr std::array<ResultControl, resultTexts.size()> results = resultControls(resultTexts);

// The numbers a checker looks at, each shown once the run has worked it out.
constexpr std::array<std::string_view, 11> numberTitles = {
    "L (cm)",         "reaction (kg)",           "bolt columns",     "bolts per column",
    "bolt line (cm)", "bolt row (cm)",           "weld (mm)",        "weld min (mm)",
    "weld max (mm)",  "net shear capacity (kg)", "shear utilisation"};

void fillNumbers(const BoltedConnectionResult& r, std::vector<ResultValue>& numbers) {
    const bool lined = r.outcome == O::BoltLineTooLong || r.outcome == O::BoltRowTooWide ||
                       r.outcome == O::WeldTooLarge || r.outcome == O::WeakInShear ||
                       r.outcome == O::Designed;
    const bool rowed = lined && r.outcome != O::BoltLineTooLong;
    const bool welded = rowed && r.outcome != O::BoltRowTooWide;
    const bool sheared = welded && r.outcome != O::WeldTooLarge;
    const auto when = [](bool valid, ResultValue value) { return valid ? value : ResultValue{}; };
    numbers.assign({
        when(lined, ResultValue::single(r.length)),
        when(lined, ResultValue::of(r.reaction)),
        when(lined, ResultValue::whole(r.columns)),
        when(sheared, ResultValue::of(r.boltsPerColumn)),
        when(lined, ResultValue::of(r.requiredLength)),
        when(rowed, ResultValue::of(r.requiredWidth)),
        when(welded, ResultValue::of(r.weldSize)),
        when(welded && r.hasMinWeldSize, ResultValue::whole(r.minWeldSize)),
        when(welded, ResultValue::of(r.maxWeldSize)),
        when(sheared, ResultValue::single(r.shearCapacity)),
        when(sheared, ResultValue::ratio(r.reaction, r.shearCapacity)),
    });
}

// The piece as an engineer writes it: "web plate" (or "plate", "PL", the Persian entry) or an
// angle.
std::optional<int> parsePiece(std::string_view text) {
    const std::string v = simplifiedValue(text);
    if (v == "plate" || v == "webplate" || v == "pl" ||
        v == "\u0648\u0631\u0642\u062C\u0627\u0646" || v == "\u0648\u0631\u0642") {
        return webPlateIndex;
    }
    if (const auto i = parseAngle(text)) {
        return *i + 1;
    }
    return std::nullopt;
}

std::optional<int> parseBolt(std::string_view text) {
    std::string v = simplifiedValue(text);
    if (!v.starts_with('m')) {
        v.insert(0, 1, 'm');
    }
    return entryIndex(boltEntries, v);
}

std::optional<int> parseBoltType(std::string_view text) {
    return entryIndex(boltTypeEntries, text);
}

using Kind = ScheduleColumn::Kind;
using Quantity = ScheduleColumn::Quantity;

constexpr std::array<ScheduleColumn, 19> scheduleColumns = {{
    columns::mark,
    columns::shearForce,
    columns::yieldStress,
    columns::beam,
    columns::flangeWidth,
    columns::flangeThickness,
    columns::webHeight,
    columns::webThickness,
    columns::electrode,
    {"piece", "piece|angleorplate|connectionpiece|angle|plate", Kind::List, "List2", &parsePiece,
     "web plate or L60x60x6 .. L150x150x15"},
    // Web plate sizes: read only on web plate rows.
    {"plate width",
     "platewidth|pw|widthofplate",
     Kind::Text,
     "Text17",
     nullptr,
     {},
     "List2",
     webPlateIndex,
     Quantity::LengthCm},
    {"plate thickness",
     "platethickness|pt|tp|thicknessofplate",
     Kind::Text,
     "Text18",
     nullptr,
     {},
     "List2",
     webPlateIndex,
     Quantity::LengthMm},
    {"bolt columns", "boltcolumns|columns|cols|numberofboltcolumns", Kind::List, "List3",
     &parseCountUpTo<3>, "1, 2 or 3"},
    columns::inspection("List5"),
    {"bolt", "bolt|boltdiameter|diameter|boltsize|d", Kind::List, "List7", &parseBolt,
     "M12, M16, M18, M20, M22, M24, M27, M30 or M36"},
    {"bolt type", "bolttype|grade|boltgrade|type", Kind::List, "List8", &parseBoltType,
     "8.8, 10.9, A325 or A490"},
    columns::factoredReaction,
    columns::tensileStrength,
    columns::supportThickness,
}};

// How the calculation sheet names the window's inputs, in the order it lists them.
constexpr std::array<SheetInput, 15> sheetInputs = {{
    {"Text1", "reaction", "نيروي برشي", "V", "ton"},
    {"Text3", "yield stress", "تنش تسليم فولاد", "Fy", "kg/cm2"},
    {"List1", "secondary beam", "تير فرعي", "", ""},
    {"Text10", "plate girder flange width", "عرض بال تير ورق", "bf", "cm"},
    {"Text11", "plate girder flange thickness", "ضخامت بال تير ورق", "tf", "mm"},
    {"Text21", "plate girder web height", "ارتفاع جان تير ورق", "hw", "cm"},
    {"Text15", "plate girder web thickness", "ضخامت جان تير ورق", "tw", "mm"},
    {"List2", "connection piece", "نبشي يا ورق اتصال", "", ""},
    {"Text17", "web plate width", "عرض ورق جان", "b", "cm"},
    {"Text18", "web plate thickness", "ضخامت ورق جان", "tp", "mm"},
    {"List3", "bolt columns", "تعداد ستون پيچ", "cols", ""},
    {"List4", "electrode", "نوع الکترود", "", ""},
    {"List5", "weld inspection", "نوع بازرسي جوش", "", ""},
    {"List7", "bolt diameter", "قطر پيچ", "", ""},
    {"List8", "bolt type", "نوع پيچ", "", ""},
}};

// The bolted calculation as the description's run function reads it (common/design_support.h).
struct Calculation {
    using Input = BoltedConnectionInput;
    using Result = BoltedConnectionResult;
    static constexpr const auto& texts = resultTexts;
    static bool read(const FormView& form, const NumberLocale& locale, Input& input,
                     Result& result) {
        return readBoltedInput(form, locale, input, result);
    }
    static void design(const Input& input, Result& result, const NumberLocale& locale) {
        designBoltedConnection(input, result, locale);
    }
    static void design(const Input& input, Result& result, const NumberLocale& locale,
                       Worksheet& record) {
        designBoltedConnection(input, result, locale, record);
    }
    static bool checkApplies(BoltedDesignOutcome outcome) { return codeCheckApplies(outcome); }
    static CodeCheck check(const Input& input, const Result& result,
                           const CodeCheckSettings& settings) {
        return checkBoltedConnection(input, result, settings).check;
    }
    static void detail(const Input& input, const Result& result, const NumberLocale& locale,
                       drawing::DetailGeometry& geometry) {
        fillDetail(input, result, locale, geometry);
    }
    static void fillNumbers(const Result& result, std::vector<ResultValue>& numbers) {
        bolted::fillNumbers(result, numbers);
    }
};

} // namespace

std::string_view outcomeName(BoltedDesignOutcome outcome) {
    return outcomes[static_cast<std::size_t>(outcome)].name;
}

const Designer& designer() {
    static const Designer description{
        "bolted",
        "Bolted connection design report",
        "bolted-connection-report.pdf",
        inputBoxes,
        lists,
        messageBox,
        labels,
        results,
        outcomes,
        numberTitles,
        scheduleColumns,
        reportLines(),
        &answerRun<Calculation>,
        "برگه محاسبات اتصال برشي پيچي با نبشي يا ورق جان",
        "Calculation sheet: bolted web-angle or web-plate shear connection",
        sheetInputs,
    };
    return description;
}

} // namespace shearconn::bolted
