#pragma once
// Limit-state check of a bolted web-angle or web-plate connection to AISC 360-16 Chapter J,
// beside the allowable-stress verdict of designBoltedConnection.
//
// checkBoltedConnection takes the design's input and result records, rebuilds the connection
// the method designed and checks it limit state by limit state with the limit-state library,
// answering with the shared record of common/code_check.h, the geometry it assumed and the
// bolt's strengths. The plain design does not run it; the calculation sheet, the batch
// command's steps and the schedules ask for it.
//
// The connection as checked (mm): one angle (its bolted leg on the beam web, its outstanding
// leg shop-welded to the main member) or one web plate, length L, width b, thickness t; nb bolts
// per column at pitch s in each of `cols` columns at gauge s, the bottom bolt e above the
// bottom edge, the column nearest the free edge e from it; standard holes dh (Table J3.3M).
//   boltGroup           the group in single shear carries the reaction at the support face,
//                       ex = b - e - (cols - 1) s / 2 from its centroid, by the instantaneous-
//                       centre method of the AISC Manual Part 7: C times the least strength of
//                       one bolt: its shear (J3-1), and bearing (J3-6a) and tear-out (J3-6c) in
//                       the piece (bottom bolt: lc = e - dh / 2, others: s - dh) and in the beam
//                       web (top bolt: no edge above it, bearing only; others: s - dh).
//                       A single bolt cannot resist the moment: not satisfied, no ratio.
//   pieceShearYielding  J4-3 on L t.
//   pieceShearRupture   J4-4 on (L - nb (dh + 2)) t, one column of holes.
//   pieceBlockShear     J4-5, Ubs = 1: the bolts push the piece down, so the block tears out
//                       through its bottom edge. Shear plane along the column nearest the
//                       support, from the bottom edge up to the top bolt:
//                       Agv = (e + (nb - 1) s) t, Anv = Agv - (nb - 0.5)(dh + 2) t; tension
//                       plane from that column's top bolt across every column to the free
//                       edge: Ant = (e + (cols - 1) s - (cols - 0.5)(dh + 2)) t. A block
//                       through fewer columns carries only those columns' share of the
//                       reaction and does not govern.
//   supportWeld         shop fillets of size w on the main member: an angle all around its
//                       outstanding leg (toe and heel lines L, top and bottom edges b), the
//                       reaction along the heel line, b / 2 from the group's centroid; a plate
//                       on both faces along L, the reaction in the plate's plane through the
//                       group's centroid. Instantaneous-centre method of the Manual Part 8 with
//                       the directional increase of J2-5. The reaction acts at the support face
//                       (as for the bolt group), so the weld takes no moment out of its plane.
//   pieceAtSupportWeld  J4-4 on the piece at the shop weld: 0.60 Fu t Leq / 2 for a plate (a
//                       fillet on each face), 0.60 Fu t Leq for an angle (its weld all round
//                       lies on one face of the leg).
//   supportAtWeld       the same on the main member's web or the column, of the thickness
//                       given in the settings (a schedule's "support tw"; not checked without
//                       it): every fillet lands on its one face, 0.60 Fu ts Leq.
//   boltSpacing         s >= 2 2/3 d (J3.3).
//   boltEdgeDistance    the least of the bottom edge distance e, the free-edge distance e and
//                       the top edge distance L - e - (nb - 1) s, against Table J3.4M.
//   weldSizeLimits      w >= Table J2.4's minimum for the piece (the main member's web being
//                       unknown); for an angle w <= J2.2b's maximum along its edge (a plate's
//                       welds lie across its end, where J2.2b sets no maximum).
// Outcomes checked: Designed, WeakInShear (the method's net-shear refusal) and WeldTooLarge
// (nb taken as the method would have rounded it). Any other outcome gives a record with
// performed == false.
//
// Standard library only.

#include "bolted/design.h"
#include "common/code_check.h"

#include <optional>
#include <string_view>

namespace shearconn::bolted {

enum class PieceKind { Angle, WebPlate };

// What the check assumed, in mm; single-bolt strengths are nominal (Rn), in kg.
struct BoltedCheckGeometry {
    PieceKind piece = PieceKind::Angle;
    double length = 0;    // L
    double width = 0;     // b
    double thickness = 0; // t
    int columns = 0;
    int boltsPerColumn = 0; // nb
    double boltDiameter = 0;
    double holeDiameter = 0;
    double edgeDistance = 0;                    // e
    double pitch = 0;                           // s, also the gauge between columns
    double topEdgeDistance = 0;                 // L - e - (nb - 1) s
    double boltGroupEccentricity = 0;           // b - e - (cols - 1) s / 2
    std::optional<double> boltGroupCoefficient; // C
    std::optional<double> boltShear;            // one bolt, one shear plane
    std::optional<double> pieceEdgeBearing;     // bottom bolt in the piece
    std::optional<double> pieceInnerBearing;    // other bolts in the piece (nb >= 2)
    std::optional<double> webTopBearing;        // top bolt in the beam web
    std::optional<double> webInnerBearing;      // other bolts in the beam web (nb >= 2)
    std::optional<double> singleBolt;           // the least of the above
    double weldSize = 0;                        // w
    double weldEccentricity = 0;                // of the reaction from the weld's centroid
    std::optional<double> weldLength;           // Leq of the support weld
};

// The bolt as the check takes it.
struct BoltMaterials {
    std::string_view grade;     // "8.8", "10.9", "A325", "A490"
    double tensileStrength = 0; // Fu, MPa
    double shearStress = 0;     // Fnv, MPa
    bool threadsExcluded = false;
};

struct BoltedCodeCheck {
    CodeCheck check;
    BoltedCheckGeometry geometry;
    BoltMaterials bolt;
};

// Whether the check runs for a design that ended with `outcome`.
[[nodiscard]] bool codeCheckApplies(BoltedDesignOutcome outcome);

// The limit-state check of the connection `result` designed from `input`. Never throws for a
// record the design produced: a value the check cannot use makes its rows "not checked".
[[nodiscard]] BoltedCodeCheck checkBoltedConnection(const BoltedConnectionInput& input,
                                                    const BoltedConnectionResult& result,
                                                    const CodeCheckSettings& settings = {});

} // namespace shearconn::bolted
