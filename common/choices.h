#pragma once
// Catalogue choices as an engineer writes them in a schedule ("IPE200", "CPE 300", "plate
// girder", "L80x80x8" or "L80", "E60", "site" / "shop" / "tested" or the Persian entry), read
// into the list's entry index, and the schedule columns both designers share.
//
// Names and values are compared in a simplified form: ASCII letters in lower case, Persian and
// Arabic-Indic digits as ASCII, Farsi yeh and Arabic kaf as the letters the catalogues use,
// blanks, underscores, hyphens and zero-width non-joiners dropped; in column headers also dots
// and anything in brackets. Standard library only.

#include "common/designer.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace shearconn {

// The simplified form of a column header ("V (ton)" -> "v", "Bolt_Type" -> "bolttype").
std::string simplifiedHeader(std::string_view text);
// The simplified form of a cell ("CPE 300" -> "cpe300").
std::string simplifiedValue(std::string_view text);

// Index of the entry whose simplified text equals the simplified value.
std::optional<int> entryIndex(std::span<const std::string_view> entries, std::string_view value);

std::optional<int> parseBeam(std::string_view text);
// "L80x80x8", "80x80x8", "L80*80*8", or the leg alone ("L80"): an index into connectionAngles.
std::optional<int> parseAngle(std::string_view text);
std::optional<int> parseElectrode(std::string_view text);
std::optional<int> parseInspection(std::string_view text);
// A whole count from 1 to `largest`, as its list index.
std::optional<int> parseCount(std::string_view text, int largest);
template <int Largest> std::optional<int> parseCountUpTo(std::string_view text) {
    return parseCount(text, Largest);
}

// Columns both designers' schedules have.
namespace columns {
using Kind = ScheduleColumn::Kind;
using Quantity = ScheduleColumn::Quantity;

inline constexpr std::string_view beamValues = "IPE100..IPE600, CPE100..CPE600 or plate girder";
inline constexpr std::string_view inspectionValues = "site, shop or tested (or the Persian entry)";

inline constexpr ScheduleColumn mark = {
    "mark", "mark|id|name|connection|ref|reference", Kind::Mark, {}};
inline constexpr ScheduleColumn shearForce = {"V",
                                              "v|reaction|shear|shearforce|load|r",
                                              Kind::Text,
                                              "Text1",
                                              nullptr,
                                              {},
                                              {},
                                              -1,
                                              Quantity::Force};
inline constexpr ScheduleColumn yieldStress = {
    "Fy", "fy|yieldstress|yield", Kind::Text, "Text3", nullptr, {}, {}, -1, Quantity::Stress};
inline constexpr ScheduleColumn beam = {"beam",     "beam|section|secondarybeam|profile|member",
                                        Kind::List, "List1",
                                        &parseBeam, beamValues};
// Plate girder sizes: read only on plate girder rows.
inline constexpr ScheduleColumn flangeWidth = {
    "bf", "bf|flangewidth", Kind::Text, "Text10", nullptr, {}, "List1", 0, Quantity::LengthCm};
inline constexpr ScheduleColumn flangeThickness = {
    "tf", "tf|flangethickness", Kind::Text, "Text11", nullptr, {}, "List1", 0, Quantity::LengthMm};
inline constexpr ScheduleColumn webHeight = {
    "hw", "hw|webheight|webdepth", Kind::Text, "Text21", nullptr, {}, "List1",
    0,    Quantity::LengthCm};
inline constexpr ScheduleColumn webThickness = {
    "tw", "tw|webthickness", Kind::Text, "Text15", nullptr, {}, "List1", 0, Quantity::LengthMm};
inline constexpr ScheduleColumn electrode = {
    "electrode", "electrode|electrodes", Kind::List, "List4", &parseElectrode, "E60, E70 or E80"};
// Values only the limit-state check reads: the factored reaction (ton, as V), the steel's Fu
// and the support's thickness.
inline constexpr ScheduleColumn factoredReaction = {
    "Vu",           "vu|factoredreaction|factoredshear|ru", Kind::Check, "Vu", nullptr, {}, {}, -1,
    Quantity::Force};
inline constexpr ScheduleColumn tensileStrength = {"Fu",
                                                   "fu|tensilestrength|ultimatestrength",
                                                   Kind::Check,
                                                   "Fu",
                                                   nullptr,
                                                   {},
                                                   {},
                                                   -1,
                                                   Quantity::Stress};
// The thickness of the main member's web or the column the connection is welded to (mm, as
// tw): only the check of the support's base metal reads it.
inline constexpr ScheduleColumn supportThickness = {
    "support tw",
    "supporttw|supportthickness|supportweb|mainwebthickness|mainbeamtw",
    Kind::Check,
    "supportTw",
    nullptr,
    {},
    {},
    -1,
    Quantity::LengthMm};
constexpr ScheduleColumn inspection(std::string_view list) {
    return {"inspection",     "inspection|weldinspection|weldtest|test",
            Kind::List,       list,
            &parseInspection, inspectionValues};
}
} // namespace columns

// True when the simplified header `key` is one of the column's aliases.
bool answersTo(const ScheduleColumn& column, std::string_view key);

} // namespace shearconn
