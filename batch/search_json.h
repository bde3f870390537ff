#pragma once
// The search for the lightest connection (selection/search.h) as the batch lines and the
// schedules ask for it and the batch command answers it: the word "auto" that leaves a list to
// the search, and the members of an answer: "chosen" and "tried" beside a design of the chosen
// entries, or the whole answer of a line for which nothing passes.

#include "common/designer.h"
#include "selection/search.h"

#include <string>
#include <string_view>

namespace shearconn::batch {

// "auto", in any case, with blanks around it.
bool isAutoWord(std::string_view text);

// The lists the search can choose, for messages: "List2, List3".
std::string searchableListNames(const Designer& designer);

// `"chosen":{"List2":1,"List3":1},"tried":10`, to be joined into an answer object.
std::string chosenJson(const selection::SearchResult& search);

// The answer of a line for which nothing passes:
// {"outcome":"NothingPasses","tried":10,"last":{"List2":4,"List3":1},
//  "reason":"AngleWeakInShear","message":"no candidate passes (10 tried); ..."}
// `reason` is the outcome of the last candidate tried, "NoBolts", "NoWeld", or
// "LimitStateNotSatisfied" followed by "governing": the limit state's id.
std::string nothingPassesJson(const Designer& designer, const FormView& window,
                              const selection::SearchResult& search);

} // namespace shearconn::batch
