#pragma once
// The search for the lightest connection as the tests judge it: every candidate of a window
// designed one by one through the designer's ordinary run (its description's run function, with
// the limit-state check asked for), weighed from what that run answers and the catalogue, and
// put in the order of lightness. The tests hold the search's answer against this.

#include "bolted/catalogue.h"
#include "bolted/designer.h"
#include "common/catalogue.h"
#include "common/designer.h"
#include "selection/search.h"
#include "welded/designer.h"

#include <algorithm>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace shearconn::testing {

// A window: texts typed over the defaults, list selections, and the lists left to the search.
struct SearchWindow {
    const Designer* designer = nullptr;
    std::map<std::string, std::string> texts;
    std::map<std::string, int> selections;
    std::vector<std::string_view> searched;
    CodeCheckSettings settings;

    MapFormView form() const {
        MapFormView view = loadedWindow(*designer);
        for (const auto& [box, text] : texts) {
            view.setText(box, text);
        }
        for (const auto& [list, index] : selections) {
            view.select(list, index);
        }
        return view;
    }
};

// One candidate, designed through the ordinary run.
struct Designed {
    std::vector<selection::Choice> choices; // the searched lists' entries
    std::size_t position = 0;               // in list order
    std::string outcome;
    bool designed = false; // outcome Designed
    bool bolts = true;     // bolted: more than zero bolts
    bool weld = true;      // a weld above 0 mm
    bool checkOk = false;  // the check was made and is not "not satisfied"
    std::string governing; // the check's governing limit state
    std::tuple<double, double, double, double> weight{}; // the order of lightness

    bool passes() const { return designed && bolts && weld && checkOk; }
    bool hasConnection() const { return designed && bolts && weld; }
};

inline double number(const Designer& designer, const DesignAnswer& answer, std::string_view title) {
    for (std::size_t i = 0; i < designer.numberTitles.size(); ++i) {
        if (designer.numberTitles[i] == title) {
            return answer.numbers[i].value;
        }
    }
    return 0;
}

// The weight of a designed candidate, from the run's numbers and the catalogue: welded (steel
// n A L, Da + Db, n), bolted (bolts, steel A L or b t L, diameter, bolt type).
inline std::tuple<double, double, double, double>
weightOf(const Designer& designer, const FormView& form, const DesignAnswer& answer) {
    const double length = number(designer, answer, "L (cm)");
    if (designer.name == "welded") {
        const int angle = form.selectedIndex("List2");
        const double n = form.selectedIndex("List3") + 1;
        return {n * connectionAngles[static_cast<std::size_t>(angle)].area * length,
                number(designer, answer, "Da (mm)") + number(designer, answer, "Db (mm)"), n, 0};
    }
    const int piece = form.selectedIndex("List2");
    // The plate as the window's boxes give it: b in cm, t in mm.
    const double steel =
        piece == bolted::webPlateIndex
            ? static_cast<double>(std::stof(form.text("Text17"))) *
                  static_cast<float>(static_cast<long double>(std::stof(form.text("Text18"))) /
                                     10) *
                  length
            : connectionAngles[static_cast<std::size_t>(piece - 1)].area * length;
    const double bolts =
        number(designer, answer, "bolts per column") * number(designer, answer, "bolt columns");
    return {bolts, steel,
            bolted::bolts[static_cast<std::size_t>(form.selectedIndex("List7"))].diameter,
            static_cast<double>(form.selectedIndex("List8"))};
}

// Every candidate of `window`, in list order (the last searched list fastest).
inline std::vector<Designed> designEvery(const SearchWindow& window) {
    const Designer& designer = *window.designer;
    std::vector<std::size_t> sizes;
    std::size_t count = 1;
    for (const std::string_view list : window.searched) {
        sizes.push_back(designer.list(list)->entries.size());
        count *= sizes.back();
    }
    std::vector<Designed> out;
    for (std::size_t k = 0; k < count; ++k) {
        Designed candidate;
        candidate.position = k;
        std::size_t rest = k;
        candidate.choices.resize(window.searched.size());
        for (std::size_t d = window.searched.size(); d-- > 0;) {
            candidate.choices[d] = {window.searched[d], static_cast<int>(rest % sizes[d])};
            rest /= sizes[d];
        }
        MapFormView form = window.form();
        for (const selection::Choice& choice : candidate.choices) {
            form.select(choice.list, choice.index);
        }
        DesignAnswer answer;
        CodeCheck check;
        answer.codeCheck = &check;
        answer.codeCheckSettings = &window.settings;
        designer.run(form, {}, answer);
        candidate.outcome = std::string(designer.outcomeOf(answer).name);
        candidate.designed = candidate.outcome == "Designed";
        if (candidate.designed) {
            candidate.weight = weightOf(designer, form, answer);
            if (designer.name == "welded") {
                candidate.weld = number(designer, answer, "Da (mm)") > 0 &&
                                 number(designer, answer, "Db (mm)") > 0;
            } else {
                candidate.bolts = std::get<0>(candidate.weight) > 0;
                candidate.weld = number(designer, answer, "weld (mm)") > 0;
            }
            candidate.checkOk = check.performed && check.verdict != CheckVerdict::NotSatisfied;
            if (const CodeCheckRow* row = check.governingRow()) {
                candidate.governing = std::string(row->id);
            }
        }
        out.push_back(std::move(candidate));
    }
    return out;
}

// The candidates that have a connection, lightest first (equal weights in list order).
inline std::vector<const Designed*> inOrder(const std::vector<Designed>& candidates) {
    std::vector<const Designed*> ordered;
    for (const Designed& candidate : candidates) {
        if (candidate.hasConnection()) {
            ordered.push_back(&candidate);
        }
    }
    std::ranges::stable_sort(
        ordered, [](const Designed* a, const Designed* b) { return a->weight < b->weight; });
    return ordered;
}

// The first candidate in the order that passes.
inline const Designed* lightestPassing(const std::vector<Designed>& candidates) {
    for (const Designed* candidate : inOrder(candidates)) {
        if (candidate->passes()) {
            return candidate;
        }
    }
    return nullptr;
}

} // namespace shearconn::testing
