#pragma once
// Helpers shared by the design calculation tests: a text's length in characters, a window with
// its load handler's defaults, and checking which controls a run wrote.

#include "common/controls.h"

#include <gtest/gtest.h>

#include <map>
#include <span>
#include <string>
#include <vector>

namespace shearconn::testing {

// Characters (code points) of a UTF-8 text: the lengths the result texts are specified by.
inline std::size_t characters(const std::string& utf8) {
    std::size_t n = 0;
    for (const unsigned char c : utf8) {
        n += (c & 0xC0) != 0x80;
    }
    return n;
}

// A freshly loaded window: default texts, `texts` typed over them, and the list selections.
inline MapFormView loadedWindow(std::span<const InputBox> boxes, std::span<const ListEntries> lists,
                                const std::map<std::string, std::string>& texts,
                                const std::map<std::string, int>& selections) {
    MapFormView form(lists);
    for (const InputBox& box : boxes) {
        form.setText(box.name, std::string(box.defaultText));
    }
    for (const auto& [box, text] : texts) {
        form.setText(box, text);
    }
    for (const auto& [list, index] : selections) {
        form.select(list, index);
    }
    return form;
}

// The run wrote each of `expected` with its text, and none of `untouched`.
inline void expectWrites(const std::vector<ControlUpdate>& updates,
                         const std::map<std::string, std::string>& expected,
                         const std::vector<std::string>& untouched) {
    std::map<std::string, std::string> written;
    for (const ControlUpdate& update : updates) {
        written[update.control.displayName()] = update.text;
    }
    for (const auto& [control, text] : expected) {
        ASSERT_TRUE(written.contains(control)) << control;
        EXPECT_EQ(written[control], text) << control;
    }
    for (const std::string& control : untouched) {
        EXPECT_FALSE(written.contains(control)) << control;
    }
}

} // namespace shearconn::testing
