#pragma once
// The two designers' candidate spaces (welded_space.cpp, bolted_space.cpp) as search.cpp calls
// them: each searches its designer's window over the lists given (selection/space.h).

#include "selection/search.h"

#include <span>
#include <string_view>

namespace shearconn::selection {

SearchResult searchWelded(const FormView& form, std::span<const std::string_view> lists,
                          const CodeCheckSettings& settings, const NumberLocale& locale);
SearchResult searchBolted(const FormView& form, std::span<const std::string_view> lists,
                          const CodeCheckSettings& settings, const NumberLocale& locale);

} // namespace shearconn::selection
