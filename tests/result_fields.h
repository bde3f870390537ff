#pragma once
// Field-by-field comparison of two design results, for checking that a result designed into
// again ends equal to a fresh one. Each result's fields are listed once below; the list is also
// a structured binding, so adding a field to a result (or removing one) stops this header from
// compiling until the list is brought up to date.

#include "bolted/design.h"
#include "welded/design.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

namespace shearconn::testing {

#define SHEARCONN_FIELD_NAMES(...) #__VA_ARGS__
// fieldsOf(r): the names of the listed fields, comma-separated, and references to them in `r`.
#define SHEARCONN_FIELDS_OF(Type, ...)                                                             \
    inline auto fieldsOf(const Type& r) {                                                          \
        const auto& [__VA_ARGS__] = r;                                                             \
        return std::pair{std::string_view(SHEARCONN_FIELD_NAMES(__VA_ARGS__)),                     \
                         std::tie(__VA_ARGS__)};                                                   \
    }

SHEARCONN_FIELDS_OF(bolted::BoltedConnectionResult, outcome, length, width, thickness, columns,
                    electrodeStrength, inspectionFactor, boltDiameter, edgeDistance, pitch,
                    boltStrength, reaction, factoredReaction, arm, moment, boltCapacity,
                    boltsPerColumnExact, requiredLength, requiredWidth, weldForceHorizontal,
                    weldForceVertical, weldForce, allowableWeldStress, throat, weldSizeExact,
                    hasMinWeldSize, minWeldSize, maxWeldSize, weldSize, boltsPerColumn,
                    shearCapacity, messageText, boltSpacingText, boltCheckText, boltRowText,
                    weldText, connectorText, reactionText, boltColumnText, boltText,
                    plateDesignationText, shearCheckText, shearCapacityText, penetrationWeldText,
                    allAroundWeldText, shopNoteCaption, weldLabelCaption, lengthLabelCaption,
                    invalidBox, numberError)

SHEARCONN_FIELDS_OF(welded::WeldGroupValues, horizontalLength, centroid, eccentricity, loadPerAngle,
                    moment, weldLength, ix, iy, j, fv, fh, ft, resultant, allowableStress,
                    beamWebWeldExact, fh2, fv2, mainResultant, mainWebWeldExact)

SHEARCONN_FIELDS_OF(welded::WeldedConnectionResult, outcome, angleLength, reactionKg, shearCapacity,
                    beamWebWeldSize, mainWebWeldSize, minWeldSize, maxWeldSize, returnLength,
                    weldGroup, messageText, shearCheckText, shearCapacityText, beamWebWeldText,
                    mainWebWeldText, angleDesignationText, reactionText, beamWebWeldCaption,
                    returnLengthCaption, mainWebWeldCaption, angleLengthCaption, invalidBox,
                    numberError)

#undef SHEARCONN_FIELDS_OF
#undef SHEARCONN_FIELD_NAMES

// The `index`th name of a comma-separated list.
inline std::string_view nthName(std::string_view list, std::size_t index) {
    for (; index > 0; --index) {
        list.remove_prefix(list.find(',') + 1);
    }
    list = list.substr(0, list.find(','));
    list.remove_prefix(std::min(list.find_first_not_of(" \n"), list.size()));
    return list;
}

template <typename Result>
std::string differences(const Result& a, const Result& b, const std::string& prefix = {});

// Appends "name: a vs b; " to `out` when the two values of one field differ. Floating-point
// values compare by their bits, so that a NaN equals the same NaN and -0 differs from 0.
template <typename T>
void compareField(std::string& out, const std::string& prefix, std::string_view names,
                  std::size_t index, const T& a, const T& b) {
    if constexpr (requires { fieldsOf(a); }) {
        out += differences(a, b, prefix + std::string(nthName(names, index)) + ".");
    } else {
        bool same = false;
        if constexpr (std::is_floating_point_v<T>) {
            same = std::memcmp(&a, &b, sizeof(T)) == 0;
        } else {
            same = a == b;
        }
        if (!same) {
            const auto shown = [](const T& value) {
                if constexpr (std::is_enum_v<T>) {
                    return ::testing::PrintToString(static_cast<int>(value));
                } else {
                    return ::testing::PrintToString(value);
                }
            };
            out += prefix + std::string(nthName(names, index)) + ": " + shown(a) + " vs " +
                   shown(b) + "; ";
        }
    }
}

// The fields in which `a` and `b` differ, with both values; empty when every field is equal.
template <typename Result>
std::string differences(const Result& a, const Result& b, const std::string& prefix) {
    const auto namesAndA = fieldsOf(a);
    const auto fieldsB = fieldsOf(b).second;
    std::string out;
    const auto compareAll = [&]<std::size_t... I>(std::index_sequence<I...>) {
        (compareField(out, prefix, namesAndA.first, I, std::get<I>(namesAndA.second),
                      std::get<I>(fieldsB)),
         ...);
    };
    compareAll(std::make_index_sequence<std::tuple_size_v<decltype(fieldsB)>>{});
    return out;
}

} // namespace shearconn::testing
