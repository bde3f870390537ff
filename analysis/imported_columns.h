#pragma once
// The columns of a schedule made from an analysis model's beam end forces (analysis/import.h),
// as its header writes them. Designing such a schedule reads its mark, beam, V and Vu; the
// columns that say where each row came from (story, label, unique name, end, the governing
// cases, the station) are carried along for the engineer and not read, and a row whose error
// cell says something is not designed: that cell is its error. Standard library only.

#include <array>
#include <string_view>

namespace shearconn::analysis {

namespace titles {
inline constexpr std::string_view mark = "mark";
inline constexpr std::string_view story = "story";
inline constexpr std::string_view label = "label";
inline constexpr std::string_view uniqueName = "unique name";
inline constexpr std::string_view end = "end";
inline constexpr std::string_view beam = "beam";
inline constexpr std::string_view service = "V (ton)";
inline constexpr std::string_view factored = "Vu (ton)";
inline constexpr std::string_view serviceCase = "V case";
inline constexpr std::string_view factoredCase = "Vu case";
inline constexpr std::string_view station = "station (m)";
inline constexpr std::string_view error = "error";
} // namespace titles

// The carried columns in the simplified form of a schedule header (common/choices.h).
inline constexpr std::array<std::string_view, 7> carriedColumns = {
    "story", "label", "uniquename", "end", "vcase", "vucase", "station"};

// The simplified header of the error column.
inline constexpr std::string_view errorColumn = "error";

} // namespace shearconn::analysis
