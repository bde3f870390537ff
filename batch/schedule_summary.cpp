#include "batch/schedule_summary.h"

#include "common/catalogue.h"
#include "common/text.h"
#include "selection/search.h"

#include <algorithm>

namespace shearconn::schedule {

namespace {

// The beam as a schedule names it: "IPE300", "CPE270", "plate girder".
std::string beamName(const FormView& window) {
    const int index = window.selectedIndex("List1");
    if (index < 0) {
        return {};
    }
    if (index == plateGirderIndex) {
        return "plate girder";
    }
    std::string entry(trimmed(window.selectedText("List1")));
    // The list writes the sections as "1IPE300": one beam of that section.
    if (entry.size() > 1 && entry.front() == '1') {
        entry.erase(0, 1);
    }
    return entry;
}

std::string verdictWord(CheckVerdict verdict) {
    switch (verdict) {
    case CheckVerdict::Satisfied:
        return "OK";
    case CheckVerdict::NotSatisfied:
        return "NOT OK";
    case CheckVerdict::NotAllChecked:
        return "not all checked";
    }
    return {};
}

} // namespace

RowSummary summarise(const Designer& designer, const DesignedRow& row) {
    RowSummary s;
    s.row = row.row;
    s.mark = row.mark;
    s.outcome = row.outcome;
    if (row.window == nullptr || row.answer == nullptr) {
        // Not read, or read but no connection the program could choose passes.
        s.words = row.problem;
        s.status = row.search != nullptr ? RowStatus::CheckFailed : RowStatus::Unread;
        return s;
    }
    const FormView& window = *row.window;
    const Outcome& outcome = designer.outcomeOf(*row.answer);
    s.words = std::string(outcome.words);
    switch (outcome.kind) {
    case OutcomeKind::Designed:
        s.status = RowStatus::Designed;
        break;
    case OutcomeKind::FailedCheck:
        s.status = RowStatus::CheckFailed;
        break;
    default:
        s.status = RowStatus::Stopped;
        break;
    }
    s.beam = beamName(window);
    s.connection = selection::configurationText(designer, window);
    s.reaction = window.text("Text1");
    const auto& titles = designer.numberTitles;
    const auto utilisation = std::ranges::find(titles, std::string_view("shear utilisation"));
    if (utilisation != titles.end()) {
        const auto i = static_cast<std::size_t>(utilisation - titles.begin());
        if (i < row.answer->numbers.size() && row.answer->numbers[i].present()) {
            s.utilisation = row.answer->numbers[i].value;
        }
    }
    if (row.check != nullptr && row.check->performed) {
        if (const CodeCheckRow* governing = row.check->governingRow()) {
            s.checkRatio = governing->ratio();
        }
        s.verdict = verdictWord(row.check->verdict);
        s.verdictSentence = verdictSentence(*row.check, Language::English);
        s.checkFails = row.check->verdict == CheckVerdict::NotSatisfied;
    }
    return s;
}

} // namespace shearconn::schedule
