#pragma once
// List entry texts that both designer windows show, exactly as the lists hold them (blanks
// included): the secondary beam list, the connection angles, the electrode list and the weld
// inspection list.
// The properties behind each entry (angle lengths, electrode strengths, inspection factors) are
// each designer's own tables, in welded/catalogue.h and bolted/catalogue.h.

#include <array>
#include <string_view>

namespace shearconn {

// Secondary beam (List1): index 0 is the plate girder, 1-17 the IPE and 18-34 the CPE sections.
inline constexpr std::array<std::string_view, 35> secondaryBeamEntries = {
    "تير ورق  ", "1IPE100 ", "1IPE120",  "1IPE140",  "1IPE160",  "1IPE180 ", "1IPE200 ",
    "1IPE220 ",  "1IPE240 ", "1IPE270 ", "1IPE300 ", "1IPE330",  "1IPE360",  "1IPE400",
    "1IPE450 ",  "1IPE500",  "1IPE550",  "1IPE600",  "1CPE100",  "1CPE120",  "1CPE140",
    "1CPE160 ",  "1CPE180 ", "1CPE200 ", "1CPE220 ", "1CPE240",  "1CPE270",  "1CPE300",
    "1CPE330",   "1CPE360 ", "1CPE400 ", "1CPE450",  "1CPE500 ", "1CPE550",  "1CPE600",
};
inline constexpr int plateGirderIndex = 0;

// The connection angles both designers offer: equal-leg angles, leg width b and thickness t (cm),
// and the cross-section area A (cm2) the choice of the lightest connection weighs them by.
// A is the tabulated area of the hot-rolled angle of EN 10056-1:2017 (European equal-leg angles,
// root radius r1 and toe radius r2 included: 8/4, 10/5, 12/6, 13/6.5 and 16/8 mm), not
// t (2b - t), which leaves out the root fillet and the rounded toes.
struct ConnectionAngle {
    std::string_view entry;
    float legWidth;  // b, cm
    float thickness; // t, cm
    double area;     // A, cm2
};
inline constexpr std::array<ConnectionAngle, 5> connectionAngles = {{
    {"L60x60x6", 6, 0.6f, 6.91},
    {"L80x80x8", 8, 0.8f, 12.27},
    {"L100x100x10", 10, 1.0f, 19.15},
    {"L120x120x12", 12, 1.2f, 27.54},
    {"L150x150x15", 15, 1.5f, 43.02},
}};
inline constexpr std::array<std::string_view, 5> angleEntries = {
    connectionAngles[0].entry, connectionAngles[1].entry, connectionAngles[2].entry,
    connectionAngles[3].entry, connectionAngles[4].entry};

// Electrode (List4).
inline constexpr std::array<std::string_view, 3> electrodeEntries = {"E60", "E70", "E80"};
// Electrode tensile strength Fu (Fexx), kg/cm2.
inline constexpr std::array<int, 3> electrodeStrength = {4200, 4900, 5600};

// Weld inspection (List6 welded, List5 bolted): visual on site, visual in the shop, by testing.
inline constexpr std::array<std::string_view, 3> weldInspectionEntries = {
    "بازرسي چشمي در محل اجراء",
    "بازرسي چشمي در کارخانه",
    "بارزسي جوش با آزمايش",
};
// Weld inspection factor for each entry.
inline constexpr std::array<double, 3> weldInspectionFactor = {0.75, 0.85, 1.0};

// Thicknesses (cm) of the five catalogue angles and the minimum fillet weld (mm) each takes.
// A thickness is matched by comparing 32-bit values for equality.
struct MinimumWeld {
    float thickness;
    int size;
};
inline constexpr std::array<MinimumWeld, 5> minimumWeldTable = {{
    {0.6f, 3},
    {0.8f, 5},
    {1.0f, 5},
    {1.2f, 6},
    {1.5f, 6},
}};

// Minimum weld size for thickness t (cm); 0 with found == false when t is none of the five.
struct MinimumWeldLookup {
    bool found = false;
    int size = 0;
};
constexpr MinimumWeldLookup minimumWeldFor(float t) {
    for (const MinimumWeld& row : minimumWeldTable) {
        if (row.thickness == t) {
            return {true, row.size};
        }
    }
    return {};
}

// Maximum fillet weld (mm) along the edge of a part t cm thick: the thickness in mm less 2 mm,
// rounded to one decimal place half to even, the subtraction and product in extended precision.
double maximumWeldFor(float t);

} // namespace shearconn
