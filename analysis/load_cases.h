#pragma once
// The load cases and combinations of a forces table, and the choice of them that gives a
// reaction (--service, --factored).
//
// A choice is a list of items separated by commas, whose envelope is taken; each item is the
// name of a case or combination in the file, or a linear combination of them ("Dead+Live",
// "1.2Dead + 1.6Live", "0.9*Dead-1.0*EQX"), which is summed station by station before the
// absolute value is taken. A whole item that is a name is that name, so a combination named
// "DL+LL" is that combination. Names are matched as written, then without regard to case.
//
// An envelope of two or more load cases one by one is refused: the larger of Dead alone and
// Live alone is less than Dead and Live acting together, so that reaction would be unsafe.
// Modal cases (LinModEigen, LinModRitz, or rows of step type Mode) hold mode shapes, not loads,
// and never count. Standard library only.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace shearconn::analysis {

struct LoadCase {
    std::string name;
    std::string type; // "LinStatic", "Combination", ... as the file says; may be empty
    bool combination() const;
};

// The cases in the order the forces table first names them.
class LoadCases {
public:
    static constexpr std::size_t limit = 10000;

    // The case's number, adding it when new; nothing past the limit.
    std::optional<std::size_t> id(const std::string& name, std::string_view type);
    const std::vector<LoadCase>& all() const { return m_cases; }

private:
    std::vector<LoadCase> m_cases;
    std::unordered_map<std::string, std::size_t> m_ids;
};

// Whether a row belongs to a modal case: its case type or step type says so.
bool isModal(std::string_view caseType, std::string_view stepType);

struct Term {
    std::size_t caseId;
    double factor;
};

struct DemandItem {
    std::string text;        // as given
    std::vector<Term> terms; // one term of factor 1 for a name
    bool name = false;       // the item is a case's or combination's name
};

struct Demand {
    std::string option; // "--service"
    std::vector<DemandItem> items;
};

// Reads a choice against the file's cases; on failure `error` says what is wrong, naming the
// option, the item and the cases the file has.
std::optional<Demand> parseDemand(std::string_view option, std::string_view text,
                                  const LoadCases& cases, std::string& error);

} // namespace shearconn::analysis
