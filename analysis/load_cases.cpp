/*
 * Registers load cases as the forces rows name them, and parses a demand option into items. Each
 * item is either one case named whole or a linear combination of factored cases. parseDemand
 * splits the text at commas and semicolons and tries each piece as a whole name: an exact match
 * first, then a single match without regard to case. Only then does it read the piece as a
 * combination through linear, which takes the longest case name at each term. A demand naming two
 * or more plain cases on their own is refused.
 */
#include "analysis/load_cases.h"

#include "analysis/model_tables.h"

#include <algorithm>
#include <charconv>

namespace shearconn::analysis {

namespace {

// Only space and tab count as blanks.
bool blank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::ranges::equal(a, b, [](char x, char y) {
               const auto lower = [](char c) {
                   return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
               };
               return lower(x) == lower(y);
           });
}

// The case a whole text names: as written, else the one name equal without regard to case.
std::optional<std::size_t> named(std::string_view text, const LoadCases& cases) {
    // An exact match returns at once. Matches without regard to case are counted, so with cases
    // "Dead" and "DEAD" the text "dead" names neither.
    std::optional<std::size_t> folded;
    std::size_t foldedCount = 0;
    for (std::size_t i = 0; i < cases.all().size(); ++i) {
        const std::string& name = cases.all()[i].name;
        if (name == text) {
            return i;
        }
        if (sameIgnoringCase(name, text)) {
            folded = i;
            ++foldedCount;
        }
    }
    return foldedCount == 1 ? folded : std::nullopt;
}

// The longest case name at the start of `text` that ends where a term may end.
std::optional<std::size_t> nameAt(std::string_view text, const LoadCases& cases,
                                  std::size_t& length) {
    std::optional<std::size_t> best;
    length = 0;
    // The second pass, without regard to case, runs only when the exact pass found nothing. Longer
    // names win: with cases "D" and "D2", the text "D2+L" takes "D2", since "D" is followed by
    // '2', which is not a boundary.
    for (int pass = 0; pass < 2 && !best; ++pass) {
        for (std::size_t i = 0; i < cases.all().size(); ++i) {
            const std::string& name = cases.all()[i].name;
            if (name.size() <= length || name.size() > text.size()) {
                continue;
            }
            const std::string_view start = text.substr(0, name.size());
            const bool matches = pass == 0 ? start == name : sameIgnoringCase(start, name);
            const std::string_view after = text.substr(name.size());
            if (matches &&
                (after.empty() || blank(after[0]) || after[0] == '+' || after[0] == '-')) {
                best = i;
                length = name.size();
            }
        }
    }
    return best;
}

std::string caseList(const LoadCases& cases) {
    std::string list;
    std::size_t shown = 0;
    for (const LoadCase& c : cases.all()) {
        // At most 30 names are shown, then ", ...".
        if (++shown > 30) {
            list += ", ...";
            break;
        }
        list += (list.empty() ? "" : ", ") + c.name;
    }
    return list.empty() ? "none" : list;
}

// A linear combination: terms [factor [*]] name, joined by + and -.
std::optional<std::vector<Term>> linear(std::string_view text, const LoadCases& cases,
                                        std::string& unknown) {
    std::vector<Term> terms;
    std::size_t at = 0;
    const auto skip = [&] {
        while (at < text.size() && blank(text[at])) {
            ++at;
        }
    };
    // One leading sign is taken for the first term; later signs come from the joins.
    double sign = 1;
    skip();
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        sign = text[at++] == '-' ? -1 : 1;
    }
    for (;;) {
        skip();
        std::size_t length = 0;
        std::optional<std::size_t> id = nameAt(text.substr(at), cases, length);
        double factor = 1;
        // A case name is tried before a number, so a case whose name begins with digits is read as
        // a name. For "1.2*D + 1.6 L" this reads 1.2, the '*', D, then the sign, 1.6 and L.
        if (!id) {
            const auto read = std::from_chars(text.data() + at, text.data() + text.size(), factor);
            if (read.ec != std::errc()) {
                unknown = std::string(trimmed(text.substr(at)));
                return std::nullopt;
            }
            at = static_cast<std::size_t>(read.ptr - text.data());
            skip();
            if (at < text.size() && text[at] == '*') {
                ++at;
                skip();
            }
            id = nameAt(text.substr(at), cases, length);
            if (!id) {
                // The unknown text runs up to the next + or -, or to the end.
                const std::size_t end = text.find_first_of("+-", at);
                unknown = std::string(
                    trimmed(text.substr(at, end == std::string_view::npos ? end : end - at)));
                return std::nullopt;
            }
        }
        // "D - 0.5 W" gives the terms (D, 1) and (W, -0.5).
        terms.push_back({*id, sign * factor});
        at += length;
        skip();
        if (at == text.size()) {
            return terms;
        }
        // Anything after a term other than the end, + or - makes the rest of the text unknown.
        if (text[at] != '+' && text[at] != '-') {
            unknown = std::string(trimmed(text.substr(at)));
            return std::nullopt;
        }
        sign = text[at++] == '-' ? -1 : 1;
    }
}

} // namespace

// The type is compared in simplified form, so any type that contains "combo" or "combination"
// counts.
bool LoadCase::combination() const {
    const std::string key = simplifiedName(type);
    return key.find("combo") != std::string::npos || key.find("combination") != std::string::npos;
}

// The first row of a name registers it with that row's type; the type on later rows is ignored.
std::optional<std::size_t> LoadCases::id(const std::string& name, std::string_view type) {
    const auto found = m_ids.find(name);
    if (found != m_ids.end()) {
        return found->second;
    }
    if (m_cases.size() == limit) {
        return std::nullopt;
    }
    m_ids.emplace(name, m_cases.size());
    m_cases.push_back({name, std::string(type)});
    return m_cases.size() - 1;
}

// Case and step types are compared in the form simplifiedName gives.
bool isModal(std::string_view caseType, std::string_view stepType) {
    const std::string type = simplifiedName(caseType);
    return type == "linmodeigen" || type == "linmodritz" || type == "modal" ||
           simplifiedName(stepType) == "mode";
}

std::optional<Demand> parseDemand(std::string_view option, std::string_view text,
                                  const LoadCases& cases, std::string& error) {
    Demand demand;
    demand.option = std::string(option);
    const std::string quoted = std::string(option) + " \"" + std::string(text) + "\"";
    // from may reach text.size(), so the piece after the last comma is read; empty pieces such as
    // those in "DL,,LL" or after a trailing comma are skipped.
    for (std::size_t from = 0; from <= text.size();) {
        const std::size_t comma = std::min(text.find_first_of(",;", from), text.size());
        const std::string_view item = trimmed(text.substr(from, comma - from));
        from = comma + 1;
        if (item.empty()) {
            continue;
        }
        // name marks an item that named one case whole, and the check below relies on it.
        DemandItem parsed{std::string(item), {}, false};
        if (const std::optional<std::size_t> id = named(item, cases)) {
            parsed.terms.push_back({*id, 1});
            parsed.name = true;
        } else {
            std::string unknown;
            std::optional<std::vector<Term>> terms = linear(item, cases, unknown);
            if (!terms) {
                error = quoted + ": \"" + unknown +
                        "\" is not a load case or combination of the forces table; it has " +
                        caseList(cases) + " (without " + std::string(option) +
                        " the command lists them)";
                return std::nullopt;
            }
            parsed.terms = std::move(*terms);
        }
        demand.items.push_back(std::move(parsed));
    }
    if (demand.items.empty()) {
        error = std::string(option) + " names no load case or combination";
        return std::nullopt;
    }
    // Only items that name a case whole and are not combinations count, so one plain case next to
    // combinations is allowed, while "DL,LL" is refused with "DL+LL" as the suggestion.
    std::vector<std::string> alone;
    for (const DemandItem& item : demand.items) {
        if (item.name && !cases.all()[item.terms[0].caseId].combination()) {
            alone.push_back(item.text);
        }
    }
    if (alone.size() >= 2) {
        std::string sum;
        for (const std::string& name : alone) {
            sum += (sum.empty() ? "" : "+") + name;
        }
        error = quoted + " would envelope the load cases " + alone[0] + " and " + alone[1] +
                " one by one: the larger of each case alone is less than the cases acting "
                "together, so the reaction would be too small. Name a combination, or add the "
                "cases: " +
                std::string(option) + " \"" + sum + "\"";
        return std::nullopt;
    }
    return demand;
}

} // namespace shearconn::analysis
