#include "analysis/sections.h"

#include "common/catalogue.h"
#include "common/choices.h"

namespace shearconn::analysis {

std::string normalisedSection(std::string_view name) {
    std::string out;
    for (const char c : name) {
        if (c == ' ' || c == '\t' || c == '-' || c == '_') {
            continue;
        }
        out += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    }
    return out;
}

std::string sectionProblem(const std::string& normalised) {
    // A plate girder is a beam of the designers, but its plates are not in the model's section
    // name: such a row must not be designed with the window's default plates.
    const std::optional<int> beam = parseBeam(normalised);
    if (beam && *beam != plateGirderIndex) {
        return {};
    }
    return "section \"" + normalised + "\" is not one the designers have (" +
           "IPE100..IPE600, CPE100..CPE600)";
}

} // namespace shearconn::analysis
