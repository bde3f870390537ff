// The bolted designer's candidates: the piece (List2: the web plate at the width and thickness
// the window gives, or an angle), the bolt columns (List3), the bolt diameter (List7) and the
// bolt type (List8).

#include "bolted/catalogue.h"
#include "bolted/code_check.h"
#include "bolted/designer.h"
#include "common/catalogue.h"
#include "selection/space.h"
#include "selection/spaces.h"

#include <array>
#include <compare>
#include <cstddef>

namespace shearconn::selection {

namespace {

struct BoltedSpace {
    using Input = bolted::BoltedConnectionInput;
    using Result = bolted::BoltedConnectionResult;

    // Lighter first: fewer bolts, then the steel of the piece, then the smaller bolt, then the
    // bolt type in list order.
    struct Weight {
        double bolts = 0;    // per column x columns
        double steel = 0;    // A x L (angle) or b x t x L (web plate), cm3
        double diameter = 0; // d, cm
        int type = 0;        // List8 index
        friend auto operator<=>(const Weight&, const Weight&) = default;
    };

    static const Designer& designer() { return bolted::designer(); }

    static constexpr std::array<Dimension<Input>, 4> dimensions = {{
        {"List2", bolted::pieceEntries, &Input::angleOrPlateIndex, &Input::angleOrPlateText},
        {"List3", bolted::boltColumnEntries, &Input::boltColumnIndex},
        {"List7", bolted::boltEntries, &Input::boltDiameterIndex, &Input::boltDiameterText},
        {"List8", bolted::boltTypeEntries, &Input::boltTypeIndex, &Input::boltTypeText},
    }};

    static bool read(const FormView& form, const NumberLocale& locale, Input& input,
                     Result& result) {
        return bolted::readBoltedInput(form, locale, input, result);
    }
    static void design(const Input& input, Result& result, const NumberLocale& locale) {
        bolted::designBoltedConnection(input, result, locale);
    }
    static CodeCheck check(const Input& input, const Result& result,
                           const CodeCheckSettings& settings) {
        return bolted::checkBoltedConnection(input, result, settings).check;
    }
    static Refusal connection(const Result& result) {
        if (!(result.boltsPerColumn * result.columns > 0)) {
            return Refusal::NoBolts;
        }
        return result.weldSize > 0 ? Refusal::None : Refusal::NoWeld;
    }
    static Weight weight(const Input& input, const Result& result) {
        const double length = result.length;
        const double steel =
            input.angleOrPlateIndex == bolted::webPlateIndex
                ? static_cast<double>(result.width) * result.thickness * length
                : connectionAngles[static_cast<std::size_t>(input.angleOrPlateIndex - 1)].area *
                      length;
        return {result.boltsPerColumn * result.columns, steel, result.boltDiameter,
                input.boltTypeIndex};
    }
};

} // namespace

SearchResult searchBolted(const FormView& form, std::span<const std::string_view> lists,
                          const CodeCheckSettings& settings, const NumberLocale& locale) {
    return searchSpace<BoltedSpace>(form, lists, settings, locale);
}

} // namespace shearconn::selection
