#pragma once
// The shear at the two ends of every beam object of a forces table, case by case, gathered as
// the rows stream past in memory that grows with the model (its beams and cases), not with the
// rows.
//
// The I-end of a beam object is its smallest station and the J-end its largest: stations do not
// start at 0 where the model has end offsets. For each end and each case the largest and the
// smallest V2 at that station are kept, over every row of that case there (the Max and Min
// steps of an envelope, or the one value of a linear case). A row at a station beyond the ends
// seen so far becomes the new end, and what the old end held is dropped.
//
// The reaction of an end for a choice of cases (analysis/load_cases.h) is the largest absolute
// value over its items: a name gives the larger of |max| and |min|; a linear combination sums
// the factored maxima (minima for a negative factor) and the factored minima (maxima) at the
// station, and takes the larger absolute sum. Standard library only.

#include "analysis/load_cases.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace shearconn::analysis {

struct CaseAtEnd {
    std::uint32_t caseId;
    double max;
    double min;
};

struct BeamEnd {
    double station = 0; // m
    std::vector<CaseAtEnd> cases;
    const CaseAtEnd* find(std::size_t caseId) const;
};

struct BeamObject {
    std::string uniqueName;
    std::string story;
    std::string label;
    bool seen = false; // a station has been read
    BeamEnd i;
    BeamEnd j;
};

class EndForces {
public:
    // Bounds on what is kept: beam objects, and cases kept at their ends altogether.
    static constexpr std::size_t objectLimit = 1000000;
    static constexpr std::size_t entryLimit = 16 * 1024 * 1024;

    // Adds one row: V2 (ton) of a case at a station (m) of an object. False past a bound.
    bool add(std::size_t object, std::size_t caseId, double station, double shear);

    // The object's number, adding it when new; nothing past the bound.
    std::optional<std::size_t> object(const std::string& key);
    BeamObject& at(std::size_t object) { return m_objects[object]; }
    const std::vector<BeamObject>& objects() const { return m_objects; }

private:
    std::vector<BeamObject> m_objects;
    std::unordered_map<std::string, std::size_t> m_index;
    std::string m_lastKey; // rows of one object come together: the last one found is asked first
    std::size_t m_lastObject = 0;
    std::size_t m_entries = 0;
};

struct Reaction {
    double value = 0;    // ton
    std::string governs; // the item that gives it
    std::string missing; // why there is no reaction (value and governs then mean nothing)
};

// The reaction of an end for a choice of cases.
Reaction reaction(const BeamEnd& end, const Demand& demand, const LoadCases& cases);

} // namespace shearconn::analysis
