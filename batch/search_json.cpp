#include "batch/search_json.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace shearconn::batch {

namespace {

using Json = nlohmann::ordered_json;

Json choicesObject(const selection::SearchResult& search) {
    Json object = Json::object();
    for (const selection::Choice& choice : search.selections) {
        object[std::string(choice.list)] = choice.index;
    }
    return object;
}

std::string member(const Json& object) {
    // {"a":1,"b":2} without its braces.
    const std::string text = object.dump(-1, ' ', false, Json::error_handler_t::replace);
    return text.substr(1, text.size() - 2);
}

} // namespace

bool isAutoWord(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return false;
    }
    text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
    constexpr std::string_view word = "auto";
    return text.size() == word.size() &&
           std::equal(text.begin(), text.end(), word.begin(), [](char a, char b) {
               return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
           });
}

std::string searchableListNames(const Designer& designer) {
    std::string out;
    for (const std::string_view list : selection::searchableLists(designer)) {
        out += out.empty() ? "" : ", ";
        out += list;
    }
    return out;
}

std::string chosenJson(const selection::SearchResult& search) {
    Json object;
    object["chosen"] = choicesObject(search);
    object["tried"] = search.tried;
    return member(object);
}

std::string nothingPassesJson(const Designer& designer, const FormView& window,
                              const selection::SearchResult& search) {
    Json object;
    object["outcome"] = "NothingPasses";
    object["tried"] = search.tried;
    object["last"] = choicesObject(search);
    switch (search.refusal) {
    case selection::Refusal::Method:
        object["reason"] = std::string(designer.outcomes[search.outcome].name);
        break;
    case selection::Refusal::NoBolts:
        object["reason"] = "NoBolts";
        break;
    case selection::Refusal::NoWeld:
        object["reason"] = "NoWeld";
        break;
    case selection::Refusal::LimitState:
    case selection::Refusal::None:
        object["reason"] = "LimitStateNotSatisfied";
        object["governing"] = std::string(search.limitState.id);
        break;
    }
    object["message"] = selection::nothingPassesText(designer, window, search);
    return object.dump(-1, ' ', false, Json::error_handler_t::replace);
}

} // namespace shearconn::batch
