#include "welded/designer.h"

#include "common/choices.h"
#include "welded/catalogue.h"
#include "welded/code_check.h"
#include "welded/detail.h"
#include "welded/form.h"
#include "welded/report.h"
#include "welded/results.h"

#include <array>

namespace shearconn::welded {

namespace {

using O = WeldedDesignOutcome;
using K = OutcomeKind;

// Indexed by WeldedDesignOutcome.
constexpr std::array<Outcome, 12> outcomes = {{
    {"Designed", "designed", K::Designed},
    {"NoBeamSelected", "no secondary beam given", K::MissingSelection},
    {"NoAngleSelected", "no angle given", K::MissingSelection},
    {"NoAngleCountSelected", "number of angles not given", K::MissingSelection},
    {"NoElectrodeSelected", "no electrode given", K::MissingSelection},
    {"NoWeldTestSelected", "weld inspection not given", K::MissingSelection},
    {"AngleWeakInShear", "angle too weak in shear", K::FailedCheck},
    {"BeamWebWeldTooLarge", "weld to the secondary beam larger than the angle allows",
     K::FailedCheck},
    {"MainWebWeldTooLarge", "weld to the main member larger than the angle allows", K::FailedCheck},
    {"InvalidNumber", "a value is not a number", K::InvalidNumber},
    {"PlateGirderTooShallow", "plate girder too shallow for an angle", K::Stopped},
    {"OutOfRange", "values outside the range of the calculation", K::Stopped},
}};
static_assert(outcomes[static_cast<std::size_t>(O::OutOfRange)].name == "OutOfRange");

constexpr std::array<ResultControl, resultTexts.size()> results = resultControls(resultTexts);

// The numbers a checker looks at, each shown once the run has worked it out.
constexpr std::array<std::string_view, 9> numberTitles = {
    "L (cm)",  "reaction (kg)", "shear capacity (kg)", "shear utilisation", "Da (mm)",
    "Db (mm)", "weld min (mm)", "weld max (mm)",       "weld return (mm)"};

void fillNumbers(const WeldedConnectionResult& r, std::vector<ResultValue>& numbers) {
    const bool sheared = r.outcome == O::AngleWeakInShear || r.outcome == O::BeamWebWeldTooLarge ||
                         r.outcome == O::MainWebWeldTooLarge || r.outcome == O::Designed;
    const bool daSized = sheared && r.outcome != O::AngleWeakInShear;
    const bool dbSized = daSized && r.outcome != O::BeamWebWeldTooLarge;
    const auto when = [](bool valid, ResultValue value) { return valid ? value : ResultValue{}; };
    numbers.assign({
        when(sheared, ResultValue::single(r.angleLength)),
        when(sheared, ResultValue::single(r.reactionKg)),
        when(sheared, ResultValue::single(r.shearCapacity)),
        when(sheared, ResultValue::ratio(r.reactionKg, r.shearCapacity)),
        when(daSized, ResultValue::of(r.beamWebWeldSize)),
        when(dbSized, ResultValue::of(r.mainWebWeldSize)),
        when(daSized, ResultValue::of(static_cast<double>(r.minWeldSize))),
        when(daSized, ResultValue::of(r.maxWeldSize)),
        when(r.outcome == O::Designed, ResultValue::of(r.returnLength)),
    });
}

constexpr std::array<ScheduleColumn, 15> scheduleColumns = {{
    columns::mark,
    columns::shearForce,
    columns::yieldStress,
    columns::beam,
    columns::flangeWidth,
    columns::flangeThickness,
    columns::webHeight,
    columns::webThickness,
    columns::electrode,
    {"angle", "angle|anglesection|connectionangle", ScheduleColumn::Kind::List, "List2",
     &parseAngle, "L60x60x6, L80x80x8, L100x100x10, L120x120x12 or L150x150x15"},
    {"number of angles", "n|angles|numberofangles|anglecount|count|nangles",
     ScheduleColumn::Kind::List, "List3", &parseCountUpTo<2>, "1 or 2"},
    columns::inspection("List6"),
    columns::factoredReaction,
    columns::tensileStrength,
    columns::supportThickness,
}};

// How the calculation sheet names the window's inputs, in the order it lists them.
constexpr std::array<SheetInput, 11> sheetInputs = {{
    {"Text1", "reaction", "نيروي برشي", "V", "ton"},
    {"Text3", "yield stress", "تنش تسليم فولاد", "Fy", "kg/cm2"},
    {"List1", "secondary beam", "تير فرعي", "", ""},
    {"Text10", "plate girder flange width", "عرض بال تير ورق", "bf", "cm"},
    {"Text11", "plate girder flange thickness", "ضخامت بال تير ورق", "tf", "mm"},
    {"Text21", "plate girder web height", "ارتفاع جان تير ورق", "hw", "cm"},
    {"Text15", "plate girder web thickness", "ضخامت جان تير ورق", "tw", "mm"},
    {"List2", "connection angle", "نبشي اتصال", "", ""},
    {"List3", "number of angles", "تعداد نبشي", "n", ""},
    {"List4", "electrode", "نوع الکترود", "", ""},
    {"List6", "weld inspection", "نوع بازرسي جوش", "", ""},
}};

// The welded calculation as the description's run function reads it (common/design_support.h).
struct Calculation {
    using Input = WeldedConnectionInput;
    using Result = WeldedConnectionResult;
    static constexpr const auto& texts = resultTexts;
    static bool read(const FormView& form, const NumberLocale& locale, Input& input,
                     Result& result) {
        return readWeldedInput(form, locale, input, result);
    }
    static void design(const Input& input, Result& result, const NumberLocale& locale) {
        designWeldedConnection(input, result, locale);
    }
    static void design(const Input& input, Result& result, const NumberLocale& locale,
                       Worksheet& record) {
        designWeldedConnection(input, result, locale, record);
    }
    static bool checkApplies(WeldedDesignOutcome outcome) { return codeCheckApplies(outcome); }
    static CodeCheck check(const Input& input, const Result& result,
                           const CodeCheckSettings& settings) {
        return checkWeldedConnection(input, result, settings).check;
    }
    static void detail(const Input& input, const Result& result, const NumberLocale& locale,
                       drawing::DetailGeometry& geometry) {
        fillDetail(input, result, locale, geometry);
    }
    static void fillNumbers(const Result& result, std::vector<ResultValue>& numbers) {
        welded::fillNumbers(result, numbers);
    }
};

} // namespace

std::string_view outcomeName(WeldedDesignOutcome outcome) {
    return outcomes[static_cast<std::size_t>(outcome)].name;
}

const Designer& designer() {
    static const Designer description{
        "welded",
        "Welded connection design report",
        "welded-connection-report.pdf",
        inputBoxes,
        lists,
        messageBox,
        sketchLabels,
        results,
        outcomes,
        numberTitles,
        scheduleColumns,
        reportLines(),
        &answerRun<Calculation>,
        "برگه محاسبات اتصال برشي با نبشي جان جوشي",
        "Calculation sheet: welded web-angle shear connection",
        sheetInputs,
    };
    return description;
}

} // namespace shearconn::welded
