#include "common/code_check.h"

#include "common/steel.h"

#include <algorithm>
#include <cmath>

namespace shearconn {

namespace {

// demand / capacity; absent when there is no capacity to divide by or the quotient is not a
// finite number.
std::optional<double> ratioOf(double demand, double capacity) {
    if (!(capacity > 0.0) || !std::isfinite(capacity) || !std::isfinite(demand)) {
        return std::nullopt;
    }
    const double ratio = demand / capacity;
    return std::isfinite(ratio) ? std::optional<double>(ratio) : std::nullopt;
}

CodeCheckRow blankRow(const RowText& text) {
    CodeCheckRow row;
    row.id = text.id;
    row.clause = text.clause;
    row.name = text.name;
    row.persianName = text.persianName;
    row.kind = text.kind;
    return row;
}

} // namespace

CheckDemand checkDemand(double reactionKg, const CodeCheckSettings& settings) {
    CheckDemand demand;
    demand.ra = std::isfinite(reactionKg) ? std::fabs(reactionKg) : 0.0;
    const bool factorOk = settings.loadFactor > 0.0 && std::isfinite(settings.loadFactor);
    demand.loadFactor = factorOk ? settings.loadFactor : CodeCheckSettings{}.loadFactor;
    if (settings.factoredReaction && std::isfinite(*settings.factoredReaction)) {
        demand.ru = std::fabs(*settings.factoredReaction);
        demand.ruSource = FactoredReactionSource::Given;
    } else {
        demand.ru = demand.loadFactor * demand.ra;
        demand.ruSource = FactoredReactionSource::LoadFactor;
    }
    return demand;
}

CheckMaterials checkMaterials(float yieldStress, int beamIndex, float plateGirderWebThickness,
                              const CodeCheckSettings& settings) {
    CheckMaterials m;
    m.yieldStress = yieldStress;
    if (const std::optional<steel::SteelGrade> grade = steel::gradeOfYieldStress(yieldStress)) {
        m.tensileStrength = grade->tensileStrength;
        m.tensileStrengthSource = TensileStrengthSource::SteelGrade;
        m.steelGrade = grade->name;
    } else if (settings.tensileStrength && *settings.tensileStrength > 0.0 &&
               std::isfinite(*settings.tensileStrength)) {
        m.tensileStrength = *settings.tensileStrength;
        m.tensileStrengthSource = TensileStrengthSource::Given;
    }
    if (settings.supportThickness && *settings.supportThickness > 0.0 &&
        std::isfinite(*settings.supportThickness)) {
        m.supportThickness = *settings.supportThickness;
    }
    if (const steel::IpeSection* section = steel::webSectionOf(beamIndex)) {
        m.webThickness = section->webThickness;
        m.webThicknessSource = beamIndex < steel::firstCpeIndex ? WebThicknessSource::IpeTable
                                                                : WebThicknessSource::ParentIpe;
        m.webSection = section->name;
    } else if (beamIndex == plateGirderIndex && plateGirderWebThickness > 0.0f &&
               std::isfinite(plateGirderWebThickness)) {
        m.webThickness = centimetresToMm(static_cast<double>(plateGirderWebThickness) / 10.0);
        m.webThicknessSource = WebThicknessSource::PlateGirder;
    }
    return m;
}

double centimetresToMm(double cm) {
    // A millionth of a millimetre is far below any size that matters and far above the noise
    // of a 32-bit float in cm.
    constexpr double places = 1e6;
    const double mm = cm * 10.0;
    if (!std::isfinite(mm) || std::fabs(mm) > 1e9) {
        return mm;
    }
    return std::round(mm * places) / places;
}

std::optional<double> CodeCheckRow::ratio() const {
    if (ratioLrfd && ratioAsd) {
        return std::max(*ratioLrfd, *ratioAsd);
    }
    return ratioLrfd ? ratioLrfd : ratioAsd;
}

const CodeCheckRow* CodeCheck::row(std::string_view id) const {
    const auto found = std::ranges::find(rows, id, &CodeCheckRow::id);
    return found != rows.end() ? &*found : nullptr;
}

const CodeCheckRow* CodeCheck::governingRow() const {
    return governing && *governing < rows.size() ? &rows[*governing] : nullptr;
}

CodeCheckRow strengthRow(const RowText& text, double nominalKg, double phi, double omega,
                         const CheckDemand& demand, RowNote note) {
    CodeCheckRow row = blankRow(text);
    const double rn = std::isfinite(nominalKg) ? std::max(0.0, nominalKg) : 0.0;
    row.nominal = rn;
    row.phi = phi;
    row.omega = omega;
    row.design = phi * rn;
    row.allowable = omega > 0.0 ? rn / omega : 0.0;
    row.ru = demand.ru;
    row.ra = demand.ra;
    row.ratioLrfd = ratioOf(demand.ru, *row.design);
    row.ratioAsd = ratioOf(demand.ra, *row.allowable);
    const bool lrfdFails = row.ratioLrfd ? *row.ratioLrfd > 1.0 : demand.ru > 0.0;
    const bool asdFails = row.ratioAsd ? *row.ratioAsd > 1.0 : demand.ra > 0.0;
    row.state = lrfdFails || asdFails ? RowState::NotSatisfied : RowState::Satisfied;
    // A note only where there is no ratio to speak for the row.
    if (!row.ratioLrfd || !row.ratioAsd) {
        row.note = note;
    }
    return row;
}

CodeCheckRow unsatisfiedRow(const RowText& text, RowNote note) {
    CodeCheckRow row = blankRow(text);
    row.state = RowState::NotSatisfied;
    row.note = note;
    return row;
}

CodeCheckRow notCheckedRow(const RowText& text, RowNote note) {
    CodeCheckRow row = blankRow(text);
    row.state = RowState::NotChecked;
    row.note = note;
    return row;
}

CodeCheckRow detailingRow(const RowText& text, std::span<const DetailingLimit> limits,
                          RowNote noRatioNote) {
    CodeCheckRow row = blankRow(text);
    row.state = RowState::Satisfied;
    std::optional<double> worst;
    for (const DetailingLimit& limit : limits) {
        const std::optional<double> ratio = limit.isMaximum ? ratioOf(limit.provided, limit.limit)
                                                            : ratioOf(limit.limit, limit.provided);
        if (!ratio) {
            // Nothing provided against a minimum (or no maximum to keep under): no ratio.
            row.state = RowState::NotSatisfied;
            row.note = noRatioNote;
            row.provided = limit.provided;
            row.required = limit.limit;
            row.ratioLrfd.reset();
            row.ratioAsd.reset();
            return row;
        }
        if (!worst || *ratio > *worst) {
            worst = ratio;
            row.provided = limit.provided;
            row.required = limit.limit;
        }
    }
    row.ratioLrfd = worst;
    row.ratioAsd = worst;
    if (worst && *worst > 1.0) {
        row.state = RowState::NotSatisfied;
    }
    return row;
}

void concludeCodeCheck(CodeCheck& check, bool methodSaysOk) {
    // Rank: a failed row without a ratio outranks any ratio; then the larger ratio; the first
    // row wins a tie. A detailing row takes part only when it fails: a weld at its minimum size
    // (ratio 1) is the usual detail, not what limits the connection.
    check.governing.reset();
    auto rank = [](const CodeCheckRow& row) -> std::optional<std::pair<int, double>> {
        if (row.kind == RowKind::Detailing && row.state != RowState::NotSatisfied) {
            return std::nullopt;
        }
        if (const std::optional<double> ratio = row.ratio()) {
            return std::pair{0, *ratio};
        }
        if (row.state == RowState::NotSatisfied) {
            return std::pair{1, 0.0};
        }
        return std::nullopt;
    };
    std::optional<std::pair<int, double>> best;
    bool anyFailed = false;
    bool anyNotChecked = false;
    for (std::size_t i = 0; i < check.rows.size(); ++i) {
        const CodeCheckRow& row = check.rows[i];
        anyFailed = anyFailed || row.state == RowState::NotSatisfied;
        anyNotChecked = anyNotChecked || row.state == RowState::NotChecked;
        const auto r = rank(row);
        if (r && (!best || *r > *best)) {
            best = r;
            check.governing = i;
        }
    }
    check.verdict = anyFailed       ? CheckVerdict::NotSatisfied
                    : anyNotChecked ? CheckVerdict::NotAllChecked
                                    : CheckVerdict::Satisfied;
    check.methodOkButFails = methodSaysOk && anyFailed;
}

std::string_view noteText(RowNote note, Language language) {
    const bool en = language == Language::English;
    switch (note) {
    case RowNote::None:
        return {};
    case RowNote::NoTensileStrength:
        return en ? "not checked: Fu is not known for this Fy (give Fu)"
                  : "کنترل نشد: Fu براي اين Fy معلوم نيست (Fu را وارد کنيد)";
    case RowNote::NoYieldStress:
        return en ? "not checked: Fy is not a positive number" : "کنترل نشد: Fy عدد مثبتي نيست";
    case RowNote::NoWebThickness:
        return en ? "not checked: the beam's web thickness tw is not a positive number"
                  : "کنترل نشد: ضخامت جان تير (tw) عدد مثبتي نيست";
    case RowNote::SingleBolt:
        return en ? "a single bolt cannot carry the moment of the eccentric reaction: at least "
                    "two bolts are needed"
                  : "يک پيچ به تنهايي لنگر ناشي از خروج از مرکزيت عکس العمل را تحمل نمي کند: "
                    "دست کم دو پيچ لازم است";
    case RowNote::NoBolts:
        return en ? "the bolts per column round to none: at least two bolts are needed"
                  : "تعداد پيچ در هر ستون صفر شده است: دست کم دو پيچ لازم است";
    case RowNote::WeldNotSized:
        return en ? "not checked: the design stopped before it sized this weld"
                  : "کنترل نشد: طراحي پيش از تعيين بعد اين جوش متوقف شد";
    case RowNote::NoWeld:
        return en ? "the weld size is zero: there is no weld" : "بعد جوش صفر است: جوشي وجود ندارد";
    case RowNote::NotConverged:
        return en ? "not checked: the instantaneous-centre search did not converge"
                  : "کنترل نشد: روش مرکز آني دوران همگرا نشد";
    case RowNote::NoNetSection:
        return en ? "the bolt holes leave no net section"
                  : "سوراخ هاي پيچ مقطع خالصي باقي نمي گذارند";
    case RowNote::BoltOutsidePiece:
        return en ? "the top bolt lies beyond the end of the angle or plate"
                  : "پيچ بالايي بيرون از نبشي يا ورق قرار مي گيرد";
    case RowNote::NoSupportThickness:
        return en ? "not checked: the thickness of the main member's web or the column is not "
                    "given (a \"support tw\" column, or [check] supportThickness)"
                  : "کنترل نشد: ضخامت جان تير اصلي يا ستون داده نشده است (ستون \"support tw\" "
                    "يا [check] supportThickness)";
    }
    return {};
}

std::string_view verdictText(CheckVerdict verdict, Language language) {
    const bool en = language == Language::English;
    switch (verdict) {
    case CheckVerdict::Satisfied:
        return en ? "every limit state of AISC 360-16 Chapter J checked is satisfied"
                  : "همه حالات حدي فصل J آيين نامه AISC 360-16 برقرار است";
    case CheckVerdict::NotSatisfied:
        return en ? "a limit state of AISC 360-16 Chapter J is not satisfied"
                  : "حالت حدي فصل J آيين نامه AISC 360-16 برقرار نيست";
    case CheckVerdict::NotAllChecked:
        return en ? "satisfied where checked, but some limit states were not checked"
                  : "حالات حدي کنترل شده برقرار است ولي برخي حالات حدي کنترل نشد";
    }
    return {};
}

std::string verdictSentence(const CodeCheck& check, Language language) {
    std::string sentence(verdictText(check.verdict, language));
    if (check.verdict != CheckVerdict::NotAllChecked) {
        return sentence;
    }
    const bool en = language == Language::English;
    bool first = true;
    for (const CodeCheckRow& row : check.rows) {
        if (row.state != RowState::NotChecked) {
            continue;
        }
        sentence += first ? ": " : (en ? ", " : "، ");
        sentence += en ? row.name : row.persianName;
        first = false;
    }
    return sentence;
}

std::string_view methodOkButFailsText(Language language) {
    return language == Language::English
               ? "The allowable-stress design says ok, but the limit-state check to AISC 360-16 "
                 "is not satisfied."
               : "طراحي به روش تنش مجاز قابل قبول است، ولي کنترل حالات حدي طبق AISC 360-16 "
                 "برقرار نيست.";
}

std::string_view codeCheckHeading(Language language) {
    return language == Language::English ? "Limit-state check (AISC 360-16)"
                                         : "کنترل حالات حدي (AISC 360-16)";
}

} // namespace shearconn
