#pragma once
// The bolted designer's own catalogues: the connection length L for each secondary beam, the
// connection pieces (web plate or angle), the bolt sizes with their edge distance and pitch, and
// the bolt grades. The list texts shared with the welded designer (beams, connection angles,
// electrodes, weld inspection) are in common/catalogue.h.

#include "common/catalogue.h"

#include <array>
#include <string_view>

namespace shearconn::bolted {

// Connection length L (cm) for List1 indices 1-34 (IPE 100-600, then CPE 100-600). Index 0, the
// plate girder, takes L = round-half-even(0.75 H) from its plate sizes; its entry here is unused.
inline constexpr std::array<float, 35> connectionLengthByBeam = {
    0.0f,                                                                      // plate girder
    7.5f, 8.5f, 10.5f, 12, 13, 15, 16, 17, 18, 19, 22, 25, 28, 34, 39, 44, 50, // IPE
    8,    10,   14,    16, 20, 21, 24, 26, 30, 35, 40, 45, 50, 50, 50, 55, 55, // CPE
};

// Connection piece (List2): index 0 is the web plate, whose width and thickness the engineer
// types in; indices 1-5 are the five catalogue angles.
inline constexpr int webPlateIndex = 0;
inline constexpr std::string_view webPlateEntry = "ورق جان";
inline constexpr const std::array<ConnectionAngle, 5>& angles = connectionAngles;
inline constexpr std::array<std::string_view, 6> pieceEntries = {webPlateEntry,   angleEntries[0],
                                                                 angleEntries[1], angleEntries[2],
                                                                 angleEntries[3], angleEntries[4]};

// Number of bolt columns (List3).
inline constexpr std::array<std::string_view, 3> boltColumnEntries = {"1", "2", "3"};

struct Bolt {
    std::string_view entry;
    double diameter;    // d, cm
    float edgeDistance; // e, cm (minimum)
    float pitch;        // s, cm (minimum)
};

// A bolt hole's diameter over the bolt's, cm: the net section through the holes (and the
// holes on the detail drawing) take d + 0.2 cm.
inline constexpr double holeClearance = 0.2;

// Bolt diameter (List7).
inline constexpr std::array<Bolt, 9> bolts = {{
    {"M12", 1.2, 3.0f, 4.0f},
    {"M16", 1.6, 3.5f, 5.0f},
    {"M18", 1.8, 4.0f, 5.5f},
    {"M20", 2, 4.0f, 6.0f},
    {"M22", 2.2, 4.5f, 7.0f},
    {"M24", 2.4, 5.0f, 7.5f},
    {"M27", 2.7, 5.5f, 8.5f},
    {"M30", 3, 6.0f, 10.0f},
    {"M36", 3.6, 6.5f, 12.0f},
}};
inline constexpr std::array<std::string_view, 9> boltEntries = {
    bolts[0].entry, bolts[1].entry, bolts[2].entry, bolts[3].entry, bolts[4].entry,
    bolts[5].entry, bolts[6].entry, bolts[7].entry, bolts[8].entry};

// Bolt type (List8) and its tensile strength Fub, kg/cm2.
inline constexpr std::array<std::string_view, 4> boltTypeEntries = {"8.8", "10.9", "A325", "A490"};
inline constexpr std::array<float, 4> boltStrength = {8000, 10000, 8000, 10000};

} // namespace shearconn::bolted
