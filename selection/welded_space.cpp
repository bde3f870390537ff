// The welded designer's candidates: the angle (List2) and the number of angles (List3).

#include "common/catalogue.h"
#include "selection/space.h"
#include "selection/spaces.h"
#include "welded/catalogue.h"
#include "welded/code_check.h"
#include "welded/designer.h"

#include <array>
#include <compare>
#include <cstddef>

namespace shearconn::selection {

namespace {

// Supplies the hooks that searchSpace needs for the welded designer, so the shared search code
// handles its two lists.
struct WeldedSpace {
    using Input = welded::WeldedConnectionInput;
    using Result = welded::WeldedConnectionResult;

    // Lighter first: the steel of the angles, then the two welds, then fewer angles.
    struct Weight {
        double steel = 0; // n x A x L, cm3
        double welds = 0; // Da + Db, mm
        int angles = 0;   // n
        friend auto operator<=>(const Weight&, const Weight&) = default;
    };

    static const Designer& designer() { return welded::designer(); }

    // Both lists write their index and their entry text into the input, so each candidate reads
    // like a window with those entries selected.
    static constexpr std::array<Dimension<Input>, 2> dimensions = {{
        {"List2", angleEntries, &Input::angleIndex, &Input::angleText},
        {"List3", welded::angleCountEntries, &Input::angleCountIndex, &Input::angleCountText},
    }};

    static bool read(const FormView& form, const NumberLocale& locale, Input& input,
                     Result& result) {
        return welded::readWeldedInput(form, locale, input, result);
    }
    static void design(const Input& input, Result& result, const NumberLocale& locale) {
        welded::designWeldedConnection(input, result, locale);
    }
    static CodeCheck check(const Input& input, const Result& result,
                           const CodeCheckSettings& settings) {
        return welded::checkWeldedConnection(input, result, settings).check;
    }
    static Refusal connection(const Result& result) {
        // Both welds must be above zero; if either is zero the candidate is refused as NoWeld
        // before it is weighed.
        return result.beamWebWeldSize > 0 && result.mainWebWeldSize > 0 ? Refusal::None
                                                                        : Refusal::NoWeld;
    }
    static Weight weight(const Input& input, const Result& result) {
        // angleIndex is used directly as the position in connectionAngles.
        const double area = connectionAngles[static_cast<std::size_t>(input.angleIndex)].area;
        const float n = welded::angleCount[static_cast<std::size_t>(input.angleCountIndex)];
        // For example, two angles of 12 cm2 area and 20 cm length give steel 480 cm3, and welds of
        // 6 and 8 mm give 14. Steel is compared first, so the welds only decide between equal
        // steel.
        return {n * area * result.angleLength, result.beamWebWeldSize + result.mainWebWeldSize,
                static_cast<int>(n)};
    }
};

} // namespace

// search.cpp calls this from chooseLightest for the welded designer.
SearchResult searchWelded(const FormView& form, std::span<const std::string_view> lists,
                          const CodeCheckSettings& settings, const NumberLocale& locale) {
    return searchSpace<WeldedSpace>(form, lists, settings, locale);
}

} // namespace shearconn::selection
