#include "welded/code_check.h"

#include "common/catalogue.h"
#include "common/recent_results.h"
#include "common/steel.h"
#include "limitstate/limitstate.h"
#include "welded/catalogue.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <stdexcept>

namespace shearconn::welded {

namespace {

namespace ls = limitstate;
namespace units = limitstate::units;
using O = WeldedDesignOutcome;

// The return of weld A stops this far short of the heel (the method's bw = b - 1.5 cm).
constexpr double weldAReturnSetback = 15.0;

template <typename Table> bool validIndex(int index, const Table& table) {
    return index >= 0 && static_cast<std::size_t>(index) < table.size();
}

bool positive(double value) {
    return value > 0.0 && std::isfinite(value);
}

CodeCheckRow strength(const RowText& text, const ls::Strength& s, const CheckDemand& demand,
                      RowNote note = RowNote::None) {
    return strengthRow(text, units::nToKgf(s.rn), s.phi, s.omega, demand, note);
}

// One angle's C-shaped weld: a toe line of length `length` with a return `returnLength` at each
// end running towards the heel, and the reaction at the heel, `heel` from the toe line.
struct CShapedGroup {
    ls::WeldGroupCapacity capacity;
    double centroid = 0;     // from the toe line
    double eccentricity = 0; // of the reaction from the centroid
};

struct CShapedKey {
    double length = 0;
    double returnLength = 0;
    double heel = 0;
    friend auto operator<=>(const CShapedKey&, const CShapedKey&) = default;
};

CShapedGroup cShapedGroup(double length, double returnLength, double heel) {
    // The same few shapes recur from row to row of a schedule; the search is kept per thread.
    thread_local RecentResults<CShapedKey, CShapedGroup, 4096> recent;
    return recent.get(CShapedKey{length, std::max(0.0, returnLength), heel},
                      [](const CShapedKey& key) {
                          CShapedGroup g;
                          const ls::WeldGroup group = ls::cShapedWeld(key.length, key.returnLength);
                          g.centroid = ls::centroid(group).x;
                          g.eccentricity = key.heel - g.centroid;
                          g.capacity = ls::weldGroupCapacity(group, g.eccentricity);
                          return g;
                      });
}

// Strength row of `count` angles' welds of size `size` (mm) in one group shape.
CodeCheckRow weldRow(const RowText& text, const CShapedGroup& group, double size, int count,
                     double fexx, const CheckDemand& demand) {
    if (!group.capacity.equivalentLength) {
        return notCheckedRow(text, RowNote::NotConverged);
    }
    if (!positive(size)) {
        return strengthRow(text, 0.0, ls::weldPhi, ls::weldOmega, demand, RowNote::NoWeld);
    }
    const std::optional<ls::Strength> one = ls::weldGroupStrength(group.capacity, size, fexx);
    return strength(text, ls::times(*one, count), demand);
}

// Base metal of thickness `thickness` (absent: not known, `missing` says why) under `plates`
// plates' weld groups of one shape, each worth `equivalentLength` with `welds` of its fillets
// on the plate.
CodeCheckRow baseMetalRow(const RowText& text, const std::optional<double>& thickness,
                          RowNote missing, const std::optional<double>& equivalentLength, int welds,
                          int plates, const std::optional<double>& fu, const CheckDemand& demand) {
    if (!fu) {
        return notCheckedRow(text, RowNote::NoTensileStrength);
    }
    if (!thickness) {
        return notCheckedRow(text, missing);
    }
    if (!equivalentLength) {
        return notCheckedRow(text, RowNote::NotConverged);
    }
    return strength(
        text,
        ls::times(ls::baseMetalAtWeldGroup(*thickness, *equivalentLength, welds, *fu), plates),
        demand);
}

void checkInto(const WeldedConnectionInput& input, const WeldedConnectionResult& result,
               const CodeCheckSettings& settings, WeldedCodeCheck& out) {
    CodeCheck& check = out.check;
    WeldedCheckGeometry& g = out.geometry;
    const auto& angle = angles[static_cast<std::size_t>(input.angleIndex)];
    g.length = centimetresToMm(result.angleLength);
    g.legWidth = centimetresToMm(angle.legWidth);
    g.thickness = centimetresToMm(angle.thickness);
    g.angles = static_cast<int>(angleCount[static_cast<std::size_t>(input.angleCountIndex)]);
    if (!positive(g.length)) {
        return; // a plate girder too shallow for an angle: no connection to check
    }

    check.demand = checkDemand(result.reactionKg, settings);
    check.materials =
        checkMaterials(input.yieldStress, input.beamIndex, input.webThickness, settings);
    CheckMaterials& m = check.materials;
    const auto electrode = static_cast<std::size_t>(input.electrodeIndex);
    m.electrode = electrodeEntries[electrode];
    m.electrodeStrength = units::ksiToMPa(steel::electrodeStrengthKsi[electrode]);
    const CheckDemand& demand = check.demand;
    const bool hasFy = positive(m.yieldStress);
    const double fy = units::kgfPerCm2ToMPa(m.yieldStress);
    // Fu in MPa, 0 when not known (hasFu false).
    const bool hasFu = m.tensileStrength.has_value();
    const double fu = units::kgfPerCm2ToMPa(m.tensileStrength.value_or(0.0));
    const std::optional<double> tw = m.webThickness;
    const double fexx = m.electrodeStrength;
    const int n = g.angles;
    const double L = g.length;
    const double b = g.legWidth;
    const double t = g.thickness;

    // The method sizes Da once the angles pass in shear, Db once Da is within the limits.
    const bool daSized = result.outcome != O::AngleWeakInShear;
    const bool dbSized = daSized && result.outcome != O::BeamWebWeldTooLarge;
    if (daSized) {
        g.beamWebWeld = result.beamWebWeldSize;
    }
    if (dbSized) {
        g.mainWebWeld = result.mainWebWeldSize;
    }

    // Weld A: toe line L with returns b - 15 to the heel; weld B: toe line L of the outstanding
    // leg with returns 2 Db. The reaction acts at the heel, b from either toe line.
    g.weldAReturn = b - weldAReturnSetback;
    const CShapedGroup weldA = cShapedGroup(L, g.weldAReturn, b);
    g.weldACentroid = weldA.centroid;
    g.weldAEccentricity = weldA.eccentricity;
    g.weldALength = weldA.capacity.equivalentLength;
    std::optional<CShapedGroup> weldB;
    if (dbSized && positive(*g.mainWebWeld)) {
        g.weldBReturn = 2.0 * *g.mainWebWeld;
        weldB = cShapedGroup(L, g.weldBReturn, b);
        g.weldBCentroid = weldB->centroid;
        g.weldBEccentricity = weldB->eccentricity;
        g.weldBLength = weldB->capacity.equivalentLength;
    }

    const double angleArea = n * L * t;
    auto& rows = check.rows;
    namespace r = checkrows;
    rows.push_back(hasFy ? strength(r::angleShearYielding, ls::shearYielding(angleArea, fy), demand)
                         : notCheckedRow(r::angleShearYielding, RowNote::NoYieldStress));
    rows.push_back(hasFu ? strength(r::angleShearRupture, ls::shearRupture(angleArea, fu), demand)
                         : notCheckedRow(r::angleShearRupture, RowNote::NoTensileStrength));
    rows.push_back(daSized ? weldRow(r::weldA, weldA, *g.beamWebWeld, n, fexx, demand)
                           : notCheckedRow(r::weldA, RowNote::WeldNotSized));
    if (!dbSized) {
        rows.push_back(notCheckedRow(r::weldB, RowNote::WeldNotSized));
    } else if (weldB) {
        rows.push_back(weldRow(r::weldB, *weldB, *g.mainWebWeld, n, fexx, demand));
    } else {
        rows.push_back(
            strengthRow(r::weldB, 0.0, ls::weldPhi, ls::weldOmega, demand, RowNote::NoWeld));
    }
    // Base metal at the welds. The beam web carries one angle's weld A on each face it is
    // welded on: 0.60 Fu tw over one group's Leq whether there is one angle or two. Each angle's
    // own legs carry one weld each. Both angles' welds B land on the same face of the support,
    // side by side: welds on one face, n groups.
    const std::optional<double> fuMPa = hasFu ? std::optional<double>(fu) : std::nullopt;
    rows.push_back(baseMetalRow(r::beamWebAtWeldA, tw, RowNote::NoWebThickness,
                                weldA.capacity.equivalentLength, 1, 1, fuMPa, demand));
    rows.push_back(baseMetalRow(r::angleAtWeldA, t, RowNote::None, weldA.capacity.equivalentLength,
                                1, n, fuMPa, demand));
    const auto atWeldB = [&](const RowText& text, const std::optional<double>& thickness,
                             RowNote missing) {
        if (!dbSized) {
            return notCheckedRow(text, RowNote::WeldNotSized);
        }
        if (!weldB) {
            return notCheckedRow(text, RowNote::NoWeld);
        }
        return baseMetalRow(text, thickness, missing, weldB->capacity.equivalentLength, 1, n, fuMPa,
                            demand);
    };
    rows.push_back(atWeldB(r::angleAtWeldB, t, RowNote::None));
    rows.push_back(atWeldB(r::supportAtWeld, m.supportThickness, RowNote::NoSupportThickness));
    // Fillet sizes: Table J2.4's minimum for the thinner part joined, J2.2b's maximum along
    // the edge of the angle.
    if (!daSized) {
        rows.push_back(notCheckedRow(r::weldSizeLimits, RowNote::WeldNotSized));
    } else {
        const double maximum = ls::maximumFilletSizeAlongEdge(t);
        const double thinnerAtWeldA = tw ? std::min(t, *tw) : t;
        std::array<DetailingLimit, 4> limits{};
        std::size_t count = 0;
        limits[count++] = {*g.beamWebWeld, ls::minimumFilletSize(thinnerAtWeldA), false};
        limits[count++] = {*g.beamWebWeld, maximum, true};
        if (dbSized) {
            limits[count++] = {*g.mainWebWeld, ls::minimumFilletSize(t), false};
            limits[count++] = {*g.mainWebWeld, maximum, true};
        }
        rows.push_back(
            detailingRow(r::weldSizeLimits, std::span(limits.data(), count), RowNote::NoWeld));
    }
    check.performed = true;
}

} // namespace

bool codeCheckApplies(WeldedDesignOutcome outcome) {
    switch (outcome) {
    case O::Designed:
    case O::AngleWeakInShear:
    case O::BeamWebWeldTooLarge:
    case O::MainWebWeldTooLarge:
        return true;
    default:
        return false;
    }
}

WeldedCodeCheck checkWeldedConnection(const WeldedConnectionInput& input,
                                      const WeldedConnectionResult& result,
                                      const CodeCheckSettings& settings) {
    WeldedCodeCheck out;
    if (!codeCheckApplies(result.outcome) || !validIndex(input.beamIndex, secondaryBeamEntries) ||
        !validIndex(input.angleIndex, angles) || !validIndex(input.angleCountIndex, angleCount) ||
        !validIndex(input.electrodeIndex, electrodeEntries)) {
        return out;
    }
    try {
        checkInto(input, result, settings, out);
    } catch (const std::invalid_argument&) {
        // A size the library refuses (only values far outside any real design get here): no
        // check rather than a wrong one.
        out = WeldedCodeCheck{};
        return out;
    }
    if (out.check.performed) {
        concludeCodeCheck(out.check, result.outcome == O::Designed);
    } else {
        out = WeldedCodeCheck{};
    }
    return out;
}

} // namespace shearconn::welded
