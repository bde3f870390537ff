#pragma once
// Section names of an analysis model made the beam names of a schedule: "IPE 300", "IPE-300"
// and "ipe300" are all "IPE300". A section the designers have is an IPE or CPE section of the
// catalogue; any other ("W12X26", "410UB53.7", a built-up section) is named in the row's error,
// and the row is still written. Standard library and common/.

#include <string>
#include <string_view>

namespace shearconn::analysis {

// Upper-case ASCII letters, without blanks, hyphens and underscores.
std::string normalisedSection(std::string_view name);

// Why the designers cannot take the section (its normalised name), or the empty string.
std::string sectionProblem(const std::string& normalised);

} // namespace shearconn::analysis
