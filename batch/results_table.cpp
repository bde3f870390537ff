#include "batch/results_table.h"

#include <algorithm>

namespace shearconn::schedule {

namespace {

// The result boxes that have a column of their own, in column order.
std::vector<const ResultControl*> textColumns(const Designer& designer) {
    std::vector<const ResultControl*> columns;
    for (const ResultControl& result : designer.results) {
        if (result.column >= 0) {
            columns.push_back(&result);
        }
    }
    std::ranges::sort(columns, {}, &ResultControl::column);
    return columns;
}

// The limit-state check's columns, after the window's texts.
constexpr std::string_view governingTitle = "governing limit state";
constexpr std::string_view lrfdTitle = "limit-state ratio LRFD";
constexpr std::string_view asdTitle = "limit-state ratio ASD";
constexpr std::string_view verdictTitle = "limit-state verdict";
// The search's columns, last.
constexpr std::string_view chosenTitle = "chosen";
constexpr std::string_view triedTitle = "candidates tried";

ResultValue triedValue(const selection::SearchResult& search) {
    return ResultValue::whole(static_cast<int>(search.tried));
}

ColumnKind kindOf(std::string_view title) {
    return title.find("utilisation") != std::string_view::npos ? ColumnKind::Ratio
                                                               : ColumnKind::Number;
}

} // namespace

std::vector<ResultColumn> resultColumns(const Designer& designer) {
    std::vector<ResultColumn> columns = {{"row", ColumnKind::Whole},
                                         {"mark", ColumnKind::Text},
                                         {"outcome", ColumnKind::Text},
                                         {"result", ColumnKind::Text}};
    for (const std::string_view title : designer.numberTitles) {
        columns.push_back({std::string(title), kindOf(title)});
    }
    for (const ResultControl* result : textColumns(designer)) {
        columns.push_back(
            {result->control.displayName() + " " + std::string(result->title), ColumnKind::Text});
    }
    columns.push_back({std::string(governingTitle), ColumnKind::Text});
    columns.push_back({std::string(lrfdTitle), ColumnKind::Ratio});
    columns.push_back({std::string(asdTitle), ColumnKind::Ratio});
    columns.push_back({std::string(verdictTitle), ColumnKind::Text});
    columns.push_back({std::string(chosenTitle), ColumnKind::Text});
    columns.push_back({std::string(triedTitle), ColumnKind::Whole});
    return columns;
}

std::vector<std::string> resultHeader(const Designer& designer) {
    std::vector<std::string> header;
    for (ResultColumn& column : resultColumns(designer)) {
        header.push_back(std::move(column.title));
    }
    return header;
}

void appendResultCells(std::size_t row, const std::string& mark, const Designer& designer,
                       const DesignAnswer& answer, const FormView& window, const CodeCheck& check,
                       const selection::SearchResult* search, std::vector<ResultCell>& cells) {
    cells.push_back(ResultCell::of(ResultValue::whole(static_cast<int>(row))));
    cells.push_back(ResultCell::of(mark));
    const Outcome& outcome = designer.outcomeOf(answer);
    cells.push_back(ResultCell::of(std::string(outcome.name)));
    cells.push_back(ResultCell::of(std::string(outcome.words)));
    for (const ResultValue& value : answer.numbers) {
        cells.push_back(ResultCell::of(value));
    }
    for (const ResultControl* result : textColumns(designer)) {
        cells.push_back(ResultCell::of(window.text(result->control.name)));
    }
    const CodeCheckRow* governing = check.performed ? check.governingRow() : nullptr;
    cells.push_back(ResultCell::of(governing != nullptr ? std::string(governing->id) : ""));
    const auto ratio = [](const std::optional<double>& value) {
        return value ? ResultValue::ratio(*value, 1.0) : ResultValue{};
    };
    cells.push_back(
        ResultCell::of(governing != nullptr ? ratio(governing->ratioLrfd) : ResultValue{}));
    cells.push_back(
        ResultCell::of(governing != nullptr ? ratio(governing->ratioAsd) : ResultValue{}));
    cells.push_back(
        ResultCell::of(check.performed ? verdictSentence(check, Language::English) : ""));
    cells.push_back(ResultCell::of(search != nullptr && search->found
                                       ? selection::configurationText(designer, window)
                                       : std::string()));
    cells.push_back(ResultCell::of(search != nullptr ? triedValue(*search) : ResultValue{}));
}

void appendErrorCells(std::size_t row, const std::string& mark, const std::string& problem,
                      const Designer& designer, std::vector<ResultCell>& cells) {
    cells.push_back(ResultCell::of(ResultValue::whole(static_cast<int>(row))));
    cells.push_back(ResultCell::of(mark));
    cells.push_back(ResultCell::of("error"));
    cells.push_back(ResultCell::of(problem));
    cells.resize(resultColumns(designer).size());
}

void appendNothingPassesCells(std::size_t row, const std::string& mark, const std::string& words,
                              const Designer& designer, const selection::SearchResult& search,
                              std::vector<ResultCell>& cells) {
    cells.push_back(ResultCell::of(ResultValue::whole(static_cast<int>(row))));
    cells.push_back(ResultCell::of(mark));
    cells.push_back(ResultCell::of("NothingPasses"));
    cells.push_back(ResultCell::of(words));
    cells.resize(resultColumns(designer).size());
    cells.back() = ResultCell::of(triedValue(search));
}

} // namespace shearconn::schedule
