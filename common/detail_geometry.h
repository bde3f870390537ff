#pragma once
// The connection a design run designed, as its detail drawing needs it: the secondary beam's
// section, the piece (one or two angles, or a web plate) with its length, width and thickness,
// the welds with their sizes and returns, and the bolt pattern with its holes.
//
// How the pieces fit: each designer fills this record from its own input and result records
// (welded/detail.h, bolted/detail.h), with the very numbers its method designed and nothing
// worked out again; a caller asks for it through DesignAnswer::detail, as it asks for the
// limit-state check. The drawing library (drawing/) builds the detail model from the record
// alone, so that it needs no designer's types. Lengths in mm. Standard library only.

#include <optional>
#include <string>

namespace shearconn::drawing {

enum class PieceKind {
    WeldedAngles, // one or two angles, shop-welded to the beam web (weld A) and to the main
                  // member's web (weld B)
    BoltedAngle,  // one angle: its outstanding leg welded to the main member, its other leg
                  // bolted to the beam web
    WebPlate,     // one plate welded across its end to the main member, bolted to the beam web
};

// The secondary beam's section (mm); a dimension not known is 0.
struct BeamSection {
    std::string name; // "IPE200", "CPE300", "PLATE GIRDER" (ASCII)
    double depth = 0;
    double flangeWidth = 0;
    double flangeThickness = 0;
    double webThickness = 0;
};

struct DetailGeometry {
    // False when the run did not get as far as a connection with a geometry (a missing
    // selection, a box without a number, a bolt line that does not fit ...).
    bool present = false;
    // The outcome's plain words when the design refused the connection (a failed check after
    // the geometry was known); empty for a designed connection.
    std::string refusal;

    PieceKind piece = PieceKind::WeldedAngles;
    BeamSection beam;
    std::string pieceName; // "L80x80x8", "PL 300x150x10"
    int pieces = 1;        // angles side by side on the beam web (welded: 1 or 2)
    double length = 0;     // L
    double width = 0;      // b: leg or plate width
    double thickness = 0;  // t

    // Welded angles: weld A on the beam web (toe line L with a return at each end) and weld B
    // on the main member (toe line L with a return of 2 Db at each end), each once sized.
    std::optional<double> beamWebWeld; // Da
    std::optional<double> mainWebWeld; // Db
    double beamWebWeldReturn = 0;      // bw
    double mainWebWeldReturn = 0;      // 2 Db

    // Bolted: nb bolts per column at pitch s in each column, columns at gauge s, the bottom
    // bolt e above the piece's bottom edge and the column nearest the free edge e from it.
    int columns = 0;
    int boltsPerColumn = 0;
    double boltDiameter = 0;
    double holeDiameter = 0;
    double edgeDistance = 0; // e
    double pitch = 0;        // s
    std::string bolt;        // "M20"
    std::string boltGrade;   // "8.8"
    // The shop weld to the main member, and whether the method asks for a full-penetration
    // weld instead of that fillet (a web plate welded with more than 12 mm).
    std::optional<double> supportWeld; // w
    bool fullPenetration = false;

    std::string electrode;  // "E60"
    bool fieldWeld = false; // the weld inspection entry is the one on site
};

// The section of the secondary beam list's entry `beamIndex` (common/catalogue.h): an IPE from
// the steel table (common/steel.h), a CPE as the castellated beam cut from its IPE (one and a
// half times its depth, the same flanges and web), the plate girder from its plate sizes as
// typed (bf and hw in cm, tf and tw in mm; a size that is not a positive number is left 0).
BeamSection beamSectionOf(int beamIndex, double flangeWidthCm, double flangeThicknessMm,
                          double webHeightCm, double webThicknessMm);

} // namespace shearconn::drawing
