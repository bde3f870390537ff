#include "analysis/end_forces.h"

#include <algorithm>
#include <cmath>

namespace shearconn::analysis {

namespace {

// Stations written alike are read alike; this only absorbs a last digit written otherwise.
bool sameStation(double a, double b) {
    // With a = 2.5 and b = 2.5000000001 the bound is 2.5e-9 and the difference is 1e-10, so the
    // two match; near zero the 1.0 floor makes the bound an absolute 1e-9.
    return std::fabs(a - b) <= 1e-9 * std::max({1.0, std::fabs(a), std::fabs(b)});
}

// Keeps the largest and smallest shear of the case at the end; false past the bound.
bool keep(BeamEnd& end, std::size_t caseId, double shear, std::size_t& entries) {
    // Rows of one case come together: the case is most often the last one kept.
    for (auto it = end.cases.rbegin(); it != end.cases.rend(); ++it) {
        if (it->caseId == caseId) {
            it->max = std::max(it->max, shear);
            it->min = std::min(it->min, shear);
            return true;
        }
    }
    // The bound counts entries over every end of every object, so it is checked only when a case
    // is new to this end; a case already held is still updated at the bound.
    if (entries == EndForces::entryLimit) {
        return false;
    }
    ++entries;
    end.cases.push_back({static_cast<std::uint32_t>(caseId), shear, shear});
    return true;
}

void restart(BeamEnd& end, double station, std::size_t& entries) {
    // The dropped entries are handed back before clearing, so the shared count holds only what the
    // ends still keep.
    entries -= end.cases.size();
    end.cases.clear();
    end.station = station;
}

} // namespace

const CaseAtEnd* BeamEnd::find(std::size_t caseId) const {
    for (const CaseAtEnd& entry : cases) {
        if (entry.caseId == caseId) {
            return &entry;
        }
    }
    return nullptr;
}

std::optional<std::size_t> EndForces::object(const std::string& key) {
    if (!m_objects.empty() && key == m_lastKey) {
        return m_lastObject;
    }
    auto found = m_index.find(key);
    if (found == m_index.end()) {
        if (m_objects.size() == objectLimit) {
            return std::nullopt;
        }
        found = m_index.emplace(key, m_objects.size()).first;
        m_objects.emplace_back();
    }
    m_lastKey = key;
    m_lastObject = found->second;
    return m_lastObject;
}

bool EndForces::add(std::size_t object, std::size_t caseId, double station, double shear) {
    BeamObject& beam = m_objects[object];
    // The first row sets both ends to its station; a beam read at one station only keeps i and j
    // at the same place, and each row there goes into both.
    if (!beam.seen) {
        beam.seen = true;
        beam.i.station = beam.j.station = station;
    }
    // A lower station that is more than a last-digit difference away replaces the I-end; the test
    // below then keeps the row at the new end.
    if (station < beam.i.station && !sameStation(station, beam.i.station)) {
        restart(beam.i, station, m_entries);
    }
    if (station > beam.j.station && !sameStation(station, beam.j.station)) {
        restart(beam.j, station, m_entries);
    }
    // Both tests hold for one row when the two ends share a station.
    if (sameStation(station, beam.i.station) && !keep(beam.i, caseId, shear, m_entries)) {
        return false;
    }
    if (sameStation(station, beam.j.station) && !keep(beam.j, caseId, shear, m_entries)) {
        return false;
    }
    return true;
}

Reaction reaction(const BeamEnd& end, const Demand& demand, const LoadCases& cases) {
    Reaction best;
    bool found = false;
    std::string missing;
    for (const DemandItem& item : demand.items) {
        double high = 0; // the combination's largest value at the station
        double low = 0;  // and its smallest
        bool complete = true;
        for (const Term& term : item.terms) {
            const CaseAtEnd* at = end.find(term.caseId);
            if (at == nullptr) {
                complete = false;
                // Only the first absent case is kept, and it is reported only when no item is
                // complete.
                if (missing.empty()) {
                    missing = "no rows of " + cases.all()[term.caseId].name + " at this end";
                }
                break;
            }
            // For factor -1.2 with max 5 and min -3, high gains -1.2 * -3 = 3.6 and low gains -1.2
            // * 5 = -6, so high and low stay the upper and lower bounds of the sum.
            high += term.factor * (term.factor >= 0 ? at->max : at->min);
            low += term.factor * (term.factor >= 0 ? at->min : at->max);
        }
        if (!complete) {
            continue;
        }
        // For high 4 and low -7 the value is 7.
        const double value = std::max(std::fabs(high), std::fabs(low));
        if (!found || value > best.value) {
            best.value = value;
            best.governs = item.text;
            found = true;
        }
    }
    if (!found) {
        best.missing = missing;
    }
    return best;
}

} // namespace shearconn::analysis
