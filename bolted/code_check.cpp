#include "bolted/code_check.h"

#include "bolted/catalogue.h"
#include "common/catalogue.h"
#include "common/number.h"
#include "common/recent_results.h"
#include "common/steel.h"
#include "limitstate/limitstate.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <stdexcept>

namespace shearconn::bolted {

namespace {

namespace ls = limitstate;
namespace units = limitstate::units;
using O = BoltedDesignOutcome;

// Bolt type (List8) entries in order.
constexpr std::array<ls::BoltGrade, 4> boltGrades = {
    ls::BoltGrade::Grade8_8, ls::BoltGrade::Grade10_9, ls::BoltGrade::A325, ls::BoltGrade::A490};
static_assert(boltGrades.size() == boltTypeEntries.size());

// More bolts per column than any connection could hold: the record is not a design.
constexpr double mostBoltsPerColumn = 1000;

template <typename Table> bool validIndex(int index, const Table& table) {
    return index >= 0 && static_cast<std::size_t>(index) < table.size();
}

bool positive(double value) {
    return value > 0.0 && std::isfinite(value);
}

double kg(double newtons) {
    return units::nToKgf(newtons);
}

CodeCheckRow strength(const RowText& text, const ls::Strength& s, const CheckDemand& demand,
                      RowNote note = RowNote::None) {
    return strengthRow(text, kg(s.rn), s.phi, s.omega, demand, note);
}

// The shop weld on the main member as a group in the plane of the support face, x across the
// face, y up; the reaction's line of action is `eccentricity` from the group's centroid.
struct SupportWeld {
    ls::WeldGroupCapacity capacity;
    double eccentricity = 0;
};

struct SupportWeldKey {
    PieceKind piece = PieceKind::Angle;
    double length = 0;
    double width = 0;
    double thickness = 0;
    friend auto operator<=>(const SupportWeldKey&, const SupportWeldKey&) = default;
};

SupportWeld computeSupportWeld(const SupportWeldKey& key) {
    const double top = key.length / 2.0;
    if (key.piece == PieceKind::WebPlate) {
        // The two fillets along the plate's faces; the reaction in the plate's mid-plane.
        const ls::WeldGroup lines = ls::parallelLinesWeld(key.length, key.thickness);
        return {ls::weldGroupCapacity(lines, 0.0), 0.0};
    }
    // All around the outstanding leg: heel line at x = 0, toe line at x = b, the top and bottom
    // edges between them; the bolted leg (and the reaction) stands on the heel line.
    const ls::WeldGroup box{{
        {ls::Point{0.0, -top}, ls::Point{0.0, top}},
        {ls::Point{key.width, -top}, ls::Point{key.width, top}},
        {ls::Point{0.0, top}, ls::Point{key.width, top}},
        {ls::Point{0.0, -top}, ls::Point{key.width, -top}},
    }};
    const double eccentricity = 0.0 - ls::centroid(box).x;
    return {ls::weldGroupCapacity(box, eccentricity), eccentricity};
}

SupportWeld supportWeld(PieceKind piece, double length, double width, double thickness) {
    // The same few shapes recur from row to row of a schedule; the search is kept per thread.
    thread_local RecentResults<SupportWeldKey, SupportWeld, 4096> recent;
    // A plate's group does not depend on its width, an angle's not on its thickness.
    const SupportWeldKey key = piece == PieceKind::WebPlate
                                   ? SupportWeldKey{piece, length, 0.0, thickness}
                                   : SupportWeldKey{piece, length, width, 0.0};
    return recent.get(key, computeSupportWeld);
}

struct Dimensions {
    PieceKind piece = PieceKind::Angle;
    double L = 0, b = 0, t = 0, d = 0, dh = 0, e = 0, s = 0;
    int cols = 0;
    int nb = 0;
};

// The bolt group row, filling the single-bolt strengths and C into the geometry.
CodeCheckRow boltGroupRow(const Dimensions& x, bool hasFu, double fu,
                          const std::optional<double>& tw, const ls::Strength& shear,
                          const CheckDemand& demand, BoltedCheckGeometry& g) {
    const RowText& text = checkrows::boltGroup;
    g.boltShear = kg(shear.rn);
    if (x.nb == 0) {
        return unsatisfiedRow(text, RowNote::NoBolts);
    }
    const ls::BoltGroupCapacity capacity =
        ls::boltGroupCoefficient(ls::BoltPattern{x.nb, x.cols, x.s, x.s}, g.boltGroupEccentricity);
    g.boltGroupCoefficient = capacity.coefficient;
    if (capacity.status == ls::BoltGroupStatus::CannotResistMoment) {
        return unsatisfiedRow(text, RowNote::SingleBolt);
    }
    if (!hasFu) {
        return notCheckedRow(text, RowNote::NoTensileStrength);
    }
    if (!tw) {
        return notCheckedRow(text, RowNote::NoWebThickness);
    }
    // Bearing and tear-out: the piece is pushed down (bottom bolt at e from its bottom edge),
    // the beam web up (its top bolt has the uncoped web above it).
    const double edgeClear = ls::clearDistanceToEdge(x.e, x.dh);
    const double innerClear = ls::clearDistanceBetweenHoles(x.s, x.dh);
    ls::Strength least = shear;
    auto consider = [&least](const ls::Strength& s) {
        least = ls::lesserOf(least, s);
        return kg(s.rn);
    };
    g.pieceEdgeBearing = consider(ls::bearingAtBoltHole(x.d, edgeClear, x.t, fu));
    g.webTopBearing = consider(ls::boltBearing(x.d, *tw, fu));
    if (x.nb >= 2) {
        g.pieceInnerBearing = consider(ls::bearingAtBoltHole(x.d, innerClear, x.t, fu));
        g.webInnerBearing = consider(ls::bearingAtBoltHole(x.d, innerClear, *tw, fu));
    }
    g.singleBolt = kg(least.rn);
    const std::optional<ls::Strength> group = ls::boltGroupStrength(capacity, least);
    if (!group) {
        return notCheckedRow(text, RowNote::NotConverged);
    }
    return strength(text, *group, demand);
}

void checkInto(const BoltedConnectionInput& input, const BoltedConnectionResult& result,
               const CodeCheckSettings& settings, BoltedCodeCheck& out) {
    CodeCheck& check = out.check;
    BoltedCheckGeometry& g = out.geometry;

    // The connection as the method designed it.
    Dimensions x;
    x.piece = input.angleOrPlateIndex == webPlateIndex ? PieceKind::WebPlate : PieceKind::Angle;
    x.L = centimetresToMm(result.length);
    x.b = centimetresToMm(result.width);
    x.t = centimetresToMm(result.thickness);
    x.d = centimetresToMm(result.boltDiameter);
    x.e = centimetresToMm(result.edgeDistance);
    x.s = centimetresToMm(result.pitch);
    x.cols = result.columns;
    // WeldTooLarge stops before the bolts per column are rounded; round them as the method does.
    const double nb = result.outcome == O::WeldTooLarge
                          ? roundHalfEven(result.boltsPerColumnExact, 0)
                          : result.boltsPerColumn;
    if (!positive(x.L) || !positive(x.b) || !positive(x.t) || !positive(x.d) || !positive(x.e) ||
        !positive(x.s) || x.cols < 1 || !(nb >= 0.0) || nb > mostBoltsPerColumn) {
        return;
    }
    x.nb = static_cast<int>(nb);
    x.dh = ls::standardHoleDiameter(x.d);

    g.piece = x.piece;
    g.length = x.L;
    g.width = x.b;
    g.thickness = x.t;
    g.columns = x.cols;
    g.boltsPerColumn = x.nb;
    g.boltDiameter = x.d;
    g.holeDiameter = x.dh;
    g.edgeDistance = x.e;
    g.pitch = x.s;
    g.topEdgeDistance = x.L - x.e - (x.nb - 1) * x.s;
    g.boltGroupEccentricity = x.b - x.e - (x.cols - 1) * x.s / 2.0;
    g.weldSize = result.weldSize;

    // Materials.
    check.demand = checkDemand(result.reaction, settings);
    check.materials =
        checkMaterials(input.yieldStress, input.beamIndex, input.webThickness, settings);
    CheckMaterials& m = check.materials;
    const auto electrode = static_cast<std::size_t>(input.electrodeIndex);
    m.electrode = electrodeEntries[electrode];
    m.electrodeStrength = units::ksiToMPa(steel::electrodeStrengthKsi[electrode]);
    const auto boltType = static_cast<std::size_t>(input.boltTypeIndex);
    const ls::BoltGrade grade = boltGrades[boltType];
    const ls::Threads threads =
        settings.threadsExcluded ? ls::Threads::Excluded : ls::Threads::Included;
    out.bolt.grade = boltTypeEntries[boltType];
    out.bolt.tensileStrength = ls::boltTensileStrength(grade);
    out.bolt.shearStress = ls::nominalShearStress(grade, threads);
    out.bolt.threadsExcluded = settings.threadsExcluded;
    m.boltGrade = out.bolt.grade;
    m.boltTensileStrength = out.bolt.tensileStrength;
    m.boltShearStress = out.bolt.shearStress;
    m.boltThreadsExcluded = out.bolt.threadsExcluded;
    const CheckDemand& demand = check.demand;
    const bool hasFy = positive(m.yieldStress);
    const double fy = units::kgfPerCm2ToMPa(m.yieldStress);
    // Fu in MPa, 0 when not known (hasFu false).
    const bool hasFu = m.tensileStrength.has_value();
    const double fu = units::kgfPerCm2ToMPa(m.tensileStrength.value_or(0.0));

    namespace r = checkrows;
    auto& rows = check.rows;
    rows.push_back(boltGroupRow(x, hasFu, fu, m.webThickness,
                                ls::boltShear(x.d, out.bolt.shearStress), demand, g));

    rows.push_back(hasFy ? strength(r::pieceShearYielding, ls::shearYielding(x.L * x.t, fy), demand)
                         : notCheckedRow(r::pieceShearYielding, RowNote::NoYieldStress));

    if (hasFu) {
        const double netLength = std::max(0.0, x.L - x.nb * ls::netHoleWidth(x.dh));
        rows.push_back(strength(r::pieceShearRupture, ls::shearRupture(netLength * x.t, fu), demand,
                                RowNote::NoNetSection));
    } else {
        rows.push_back(notCheckedRow(r::pieceShearRupture, RowNote::NoTensileStrength));
    }

    if (x.nb == 0) {
        rows.push_back(notCheckedRow(r::pieceBlockShear, RowNote::NoBolts));
    } else if (!hasFu) {
        rows.push_back(notCheckedRow(r::pieceBlockShear, RowNote::NoTensileStrength));
    } else if (!hasFy) {
        rows.push_back(notCheckedRow(r::pieceBlockShear, RowNote::NoYieldStress));
    } else {
        // The bolts push the piece down: the block tears out through its bottom edge, along
        // the column nearest the support and across every column to the free edge.
        const ls::BlockShearAreas areas = ls::blockShearAreas(
            ls::BoltedBlock{x.nb, x.cols, x.s, x.s, x.e, x.e, x.dh, x.t, ls::holeDamageAllowance});
        rows.push_back(strength(
            r::pieceBlockShear,
            ls::blockShear(areas, fy, fu, ls::blockShearUbs(ls::TensionStress::Uniform)), demand));
    }

    const SupportWeld weld = supportWeld(x.piece, x.L, x.b, x.t);
    g.weldEccentricity = weld.eccentricity;
    const ls::WeldGroupCapacity& weldCapacity = weld.capacity;
    g.weldLength = weldCapacity.equivalentLength;
    if (!weldCapacity.equivalentLength) {
        rows.push_back(notCheckedRow(r::supportWeld, RowNote::NotConverged));
    } else if (!positive(g.weldSize)) {
        rows.push_back(
            strengthRow(r::supportWeld, 0.0, ls::weldPhi, ls::weldOmega, demand, RowNote::NoWeld));
    } else {
        rows.push_back(strength(
            r::supportWeld, *ls::weldGroupStrength(weldCapacity, g.weldSize, m.electrodeStrength),
            demand));
    }

    // Base metal at the shop weld: a plate carries its two fillets on its two faces, an angle's
    // outstanding leg its weld all round on one face; the support carries every fillet on the
    // one face it is welded on.
    const auto baseMetal = [&](const RowText& text, const std::optional<double>& thickness,
                               RowNote missing, int welds) {
        if (!hasFu) {
            return notCheckedRow(text, RowNote::NoTensileStrength);
        }
        if (!thickness) {
            return notCheckedRow(text, missing);
        }
        if (!weldCapacity.equivalentLength) {
            return notCheckedRow(text, RowNote::NotConverged);
        }
        if (!positive(g.weldSize)) {
            return notCheckedRow(text, RowNote::NoWeld);
        }
        return strength(
            text, ls::baseMetalAtWeldGroup(*thickness, *weldCapacity.equivalentLength, welds, fu),
            demand);
    };
    rows.push_back(baseMetal(r::pieceAtSupportWeld, x.t, RowNote::None,
                             x.piece == PieceKind::WebPlate ? 2 : 1));
    rows.push_back(baseMetal(r::supportAtWeld, m.supportThickness, RowNote::NoSupportThickness, 1));

    const std::array spacing{DetailingLimit{x.s, ls::minimumSpacing(x.d), false}};
    rows.push_back(detailingRow(r::boltSpacing, spacing));

    if (x.nb == 0) {
        rows.push_back(notCheckedRow(r::boltEdgeDistance, RowNote::NoBolts));
    } else {
        const double minimum = ls::minimumEdgeDistance(x.d);
        const std::array edges{DetailingLimit{x.e, minimum, false},
                               DetailingLimit{g.topEdgeDistance, minimum, false}};
        rows.push_back(detailingRow(r::boltEdgeDistance, edges, RowNote::BoltOutsidePiece));
    }

    std::array<DetailingLimit, 2> sizes{
        DetailingLimit{g.weldSize, ls::minimumFilletSize(x.t), false},
        DetailingLimit{g.weldSize, ls::maximumFilletSizeAlongEdge(x.t), true}};
    const std::size_t sizeCount = x.piece == PieceKind::Angle ? 2 : 1;
    rows.push_back(
        detailingRow(r::weldSizeLimits, std::span(sizes.data(), sizeCount), RowNote::NoWeld));

    check.performed = true;
}

} // namespace

bool codeCheckApplies(BoltedDesignOutcome outcome) {
    return outcome == O::Designed || outcome == O::WeakInShear || outcome == O::WeldTooLarge;
}

BoltedCodeCheck checkBoltedConnection(const BoltedConnectionInput& input,
                                      const BoltedConnectionResult& result,
                                      const CodeCheckSettings& settings) {
    BoltedCodeCheck out;
    if (!codeCheckApplies(result.outcome) || !validIndex(input.beamIndex, secondaryBeamEntries) ||
        !validIndex(input.angleOrPlateIndex, pieceEntries) ||
        !validIndex(input.electrodeIndex, electrodeEntries) ||
        !validIndex(input.boltTypeIndex, boltTypeEntries)) {
        return out;
    }
    try {
        checkInto(input, result, settings, out);
    } catch (const std::invalid_argument&) {
        // A size the library refuses (only values far outside any real design get here): no
        // check rather than a wrong one.
        out = BoltedCodeCheck{};
        return out;
    }
    if (out.check.performed) {
        concludeCodeCheck(out.check, result.outcome == O::Designed);
    } else {
        out = BoltedCodeCheck{};
    }
    return out;
}

} // namespace shearconn::bolted
