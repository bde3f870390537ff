#pragma once
// The results table of a connection schedule: one row per connection with its row number and
// mark, the outcome and its plain words, the numbers a checker looks at (with their units in the
// column titles), the result texts exactly as the designer window shows them after the design,
// the limit-state check's governing limit state, ratios and verdict, and the connection the
// search chose with the candidates it tried. Its columns come from
// the designer's description. Each cell is kept typed (a text, or a number as the design holds
// it), so that the CSV table and the workbook write the same row each in its own way.

#include "common/code_check.h"
#include "common/designer.h"
#include "selection/search.h"

#include <string>
#include <vector>

namespace shearconn::schedule {

// One cell: a number (value present) or a text.
struct ResultCell {
    std::string text;
    ResultValue value;

    static ResultCell of(std::string text) { return {std::move(text), {}}; }
    static ResultCell of(ResultValue value) { return {{}, value}; }
    // The cell as the CSV table writes it.
    std::string field() const { return value.present() ? resultValueText(value) : text; }
};

// What kind of cells a column holds, for a spreadsheet's formats.
enum class ColumnKind { Text, Number, Whole, Ratio };

struct ResultColumn {
    std::string title;
    ColumnKind kind;
};

// The columns, in order.
std::vector<ResultColumn> resultColumns(const Designer& designer);
// Their titles (the CSV header).
std::vector<std::string> resultHeader(const Designer& designer);

// The cells of a designed row: the row number and mark, the outcome, its words, the numbers, the
// result boxes' texts as `window` shows them after the run's write-back, the check's governing
// limit state, its two ratios and verdict (empty when the check was not performed), and for a
// row whose lists the search chose (`search` set) the chosen connection in the words of the
// window's lists and the candidates tried.
void appendResultCells(std::size_t row, const std::string& mark, const Designer& designer,
                       const DesignAnswer& answer, const FormView& window, const CodeCheck& check,
                       const selection::SearchResult* search, std::vector<ResultCell>& cells);

// The cells of a row that could not be designed: row, mark, "error" and why.
void appendErrorCells(std::size_t row, const std::string& mark, const std::string& problem,
                      const Designer& designer, std::vector<ResultCell>& cells);

// The cells of a row for which no candidate passes: row, mark, "NothingPasses", why (`words`)
// and the candidates tried.
void appendNothingPassesCells(std::size_t row, const std::string& mark, const std::string& words,
                              const Designer& designer, const selection::SearchResult& search,
                              std::vector<ResultCell>& cells);

} // namespace shearconn::schedule
