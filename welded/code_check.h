#pragma once
// Limit-state check of a welded web-angle connection to AISC 360-16 Chapter J, beside the
// allowable-stress verdict of designWeldedConnection.
//
// checkWeldedConnection takes the design's input and result records, rebuilds the connection
// the method designed (n angles of leg b and thickness t, length L, weld A of size Da on the
// secondary beam's web, weld B of size Db on the main member) and checks it limit state by
// limit state with the limit-state library, answering with the shared record of
// common/code_check.h and the geometry it assumed. The plain design does not run it; the
// calculation sheet, the batch command's steps and the schedules ask for it.
//
// The connection as checked (mm, one angle; with two angles each carries half the reaction,
// and every strength row is the whole connection's, against the whole reaction):
//   angleShearYielding  J4-3 on n L t.
//   angleShearRupture   J4-4 on n L t (no holes).
//   weldA               a C-shaped group on the beam web: the toe line L and a return of
//                       b - 15 at each end, running to the heel; the reaction at the heel, ex =
//                       b - x̄ from the group's centroid; instantaneous-centre method of the
//                       AISC Manual Part 8 with the directional increase of J2-5.
//   weldB               a C-shaped group on the main member: the toe line L of the outstanding
//                       leg and a return of 2 Db at each end towards the heel; the reaction at
//                       the heel, b from the toe line; same method.
//   beamWebAtWeldA      J4-4 on the beam web along weld A: 0.60 Fu tw Leq, Leq the length of
//                       weld at its basic strength that weld A's group is worth. This is the
//                       Manual's base-metal check (weld strength times tw / tmin, tmin the web
//                       that matches the welds on its faces), the same for one angle or two.
//   angleAtWeldA        the same on each angle's leg at weld A: 0.60 Fu t Leq per angle, one
//                       weld on the leg, n angles.
//   angleAtWeldB        the same on each outstanding leg at weld B, with weld B's Leq.
//   supportAtWeld       the same on the main member's web or the column at weld B, of the
//                       thickness given in the settings (a schedule's "support tw"; not
//                       checked without it): both angles' welds B lie on the same face, side by
//                       side, so n groups on one face: n 0.60 Fu ts Leq.
//   weldSizeLimits      Da and Db between Table J2.4's minimum (the thinner part joined: the
//                       angle and the beam web for Da, the angle for Db, the main member's web
//                       being unknown) and J2.2b's maximum along the angle's edge.
// Outcomes checked: Designed, and the failed checks that come after L, b, t and n are fixed
// (AngleWeakInShear, BeamWebWeldTooLarge, MainWebWeldTooLarge), so that the engineer sees
// whether the code agrees with the method's refusal; a weld the method had not sized by then is
// "not checked". Any other outcome gives a record with performed == false.
//
// Standard library only.

#include "common/code_check.h"
#include "welded/design.h"

#include <optional>

namespace shearconn::welded {

// What the check assumed, in mm.
struct WeldedCheckGeometry {
    double length = 0;    // L
    double legWidth = 0;  // b
    double thickness = 0; // t
    int angles = 0;       // n

    std::optional<double> beamWebWeld; // Da, once sized
    double weldAReturn = 0;            // b - 15
    double weldACentroid = 0;          // x̄ of weld A from its toe line
    double weldAEccentricity = 0;      // b - x̄, the reaction at the heel
    std::optional<double> weldALength; // Leq of one angle's weld A
    std::optional<double> mainWebWeld; // Db, once sized
    double weldBReturn = 0;            // 2 Db
    double weldBCentroid = 0;          // x̄ of weld B from its toe line
    double weldBEccentricity = 0;      // b - x̄
    std::optional<double> weldBLength; // Leq of one angle's weld B
};

struct WeldedCodeCheck {
    CodeCheck check;
    WeldedCheckGeometry geometry;
};

// Whether the check runs for a design that ended with `outcome`.
[[nodiscard]] bool codeCheckApplies(WeldedDesignOutcome outcome);

// The limit-state check of the connection `result` designed from `input`. Never throws for a
// record the design produced: a value the check cannot use makes its rows "not checked".
[[nodiscard]] WeldedCodeCheck checkWeldedConnection(const WeldedConnectionInput& input,
                                                    const WeldedConnectionResult& result,
                                                    const CodeCheckSettings& settings = {});

} // namespace shearconn::welded
