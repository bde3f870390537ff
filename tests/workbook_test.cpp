// The results table as a spreadsheet workbook: written, unpacked with unzip and read back from
// its XML (the tests are skipped where unzip is missing).

#include "batch/schedule.h"
#include "batch/workbook.h"
#include "bolted/designer.h"
#include "tabular/csv_reader.h"
#include "welded/designer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace shearconn {
namespace {

namespace fs = std::filesystem;
using workbook::Cell;
using workbook::Column;
using workbook::ColumnKind;
using workbook::ColumnRole;

bool haveUnzip() {
    static const bool have = std::system("command -v unzip > /dev/null 2>&1") == 0;
    return have;
}

// One member of the workbook's zip archive.
std::string unzipped(const fs::path& book, const std::string& member) {
    const std::string command = "unzip -p '" + book.string() + "' '" + member + "'";
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
            out.append(buffer, n);
        }
        ::pclose(pipe);
    }
    return out;
}

std::string attribute(const std::string& tag, const std::string& name) {
    const std::string key = " " + name + "=\"";
    const std::size_t at = tag.find(key);
    if (at == std::string::npos) {
        return {};
    }
    const std::size_t begin = at + key.size();
    return tag.substr(begin, tag.find('"', begin) - begin);
}

std::string unescaped(std::string text) {
    for (const auto& [entity, character] : std::map<std::string, std::string>{
             {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}}) {
        for (std::size_t at = 0; (at = text.find(entity, at)) != std::string::npos; ++at) {
            text.replace(at, entity.size(), character);
        }
    }
    return text;
}

// A cell as the sheet's XML holds it: its type ("" for a number, "inlineStr" for a text), its
// style index and its value: the number's digits or the unescaped text.
struct XmlCell {
    std::string type;
    int style = 0;
    std::string value;
};

std::map<std::string, XmlCell> cellsOf(const std::string& xml) {
    std::map<std::string, XmlCell> cells;
    for (std::size_t at = 0; (at = xml.find("<c r=\"", at)) != std::string::npos;) {
        const std::size_t tagEnd = xml.find('>', at);
        const std::string tag = xml.substr(at, tagEnd - at);
        XmlCell& cell = cells[attribute(tag, "r")];
        cell.type = attribute(tag, "t");
        cell.style = attribute(tag, "s").empty() ? 0 : std::stoi(attribute(tag, "s"));
        at = tagEnd + 1;
        if (tag.back() == '/') {
            continue;
        }
        const std::size_t end = xml.find("</c>", at);
        const std::string inner = xml.substr(at, end - at);
        const std::size_t open = inner.find(cell.type == "inlineStr" ? "<t" : "<v>");
        const std::size_t valueBegin = inner.find('>', open) + 1;
        cell.value = unescaped(inner.substr(valueBegin, inner.find("</", valueBegin) - valueBegin));
        at = end;
    }
    return cells;
}

// The elements `<tag ...>` of the section `<list ...>...</list>` of a part, each as its text.
std::vector<std::string> elements(const std::string& xml, const std::string& list,
                                  const std::string& tag) {
    const std::size_t begin = xml.find("<" + list);
    const std::size_t end = xml.find("</" + list + ">", begin);
    std::vector<std::string> out;
    if (begin == std::string::npos) {
        return out;
    }
    const std::string open = "<" + tag;
    for (std::size_t at = xml.find(open, begin + 1); at < end;) {
        std::size_t next = at + open.size();
        while ((next = xml.find(open, next)) < end && std::isalpha(xml[next + open.size()])) {
            next += open.size(); // <fill> is not <fills>, <xf> is not <xfId>
        }
        out.push_back(xml.substr(at, std::min(next, end) - at));
        at = next;
    }
    return out;
}

// What a cell style shows: its number format, its fill colour (ARGB, empty for none), bold.
struct CellStyle {
    std::string format;
    std::string fill;
    bool bold = false;
};

CellStyle styleOf(const std::string& stylesXml, int index) {
    const std::vector<std::string> xfs = elements(stylesXml, "cellXfs", "xf");
    const std::vector<std::string> fills = elements(stylesXml, "fills", "fill");
    const std::vector<std::string> fonts = elements(stylesXml, "fonts", "font");
    std::map<std::string, std::string> formats = {{"0", "General"}, {"1", "0"}, {"2", "0.00"}};
    for (const std::string& format : elements(stylesXml, "numFmts", "numFmt")) {
        formats[attribute(format, "numFmtId")] = unescaped(attribute(format, "formatCode"));
    }
    const std::string& xf = xfs.at(static_cast<std::size_t>(index));
    CellStyle style;
    style.format = formats[attribute(xf, "numFmtId")];
    const std::string& fill = fills.at(std::stoul(attribute(xf, "fillId")));
    const std::size_t color = fill.find("<fgColor");
    style.fill = color == std::string::npos ? "" : attribute(fill.substr(color), "rgb");
    style.bold = fonts.at(std::stoul(attribute(xf, "fontId"))).find("<b/>") != std::string::npos;
    return style;
}

std::string cellName(std::size_t column, std::size_t row) {
    std::string letters;
    for (std::size_t n = column + 1; n > 0; n = (n - 1) / 26) {
        letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
    }
    return letters + std::to_string(row + 1);
}

// Width of a column (1-based) as <cols> gives it; 0 when it has none.
double columnWidth(const std::string& sheetXml, int column) {
    for (const std::string& col : elements(sheetXml, "cols", "col")) {
        if (std::stoi(attribute(col, "min")) <= column &&
            column <= std::stoi(attribute(col, "max"))) {
            return std::stod(attribute(col, "width"));
        }
    }
    return 0;
}

// A workbook read back: its parts and the cells of both sheets.
struct Book {
    std::string results;
    std::string summary;
    std::string styles;
    std::string workbook;
    std::map<std::string, XmlCell> resultCells;
    std::map<std::string, XmlCell> summaryCells;

    explicit Book(const fs::path& path)
        : results(unzipped(path, "xl/worksheets/sheet1.xml")),
          summary(unzipped(path, "xl/worksheets/sheet2.xml")),
          styles(unzipped(path, "xl/styles.xml")), workbook(unzipped(path, "xl/workbook.xml")),
          resultCells(cellsOf(results)), summaryCells(cellsOf(summary)) {}

    CellStyle style(const XmlCell& cell) const { return styleOf(styles, cell.style); }
};

constexpr const char* noFill = "";
constexpr const char* amber = "FFFFE7A3";
constexpr const char* red = "FFFFC7CE";

// A workbook in a folder of its own; tests that read it back need unzip.
class WorkbookTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (readsBack() && !haveUnzip()) {
            GTEST_SKIP() << "unzip is not installed: the workbook cannot be read back";
        }
        std::string pattern = (fs::temp_directory_path() / "workbook-test-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
    }
    void TearDown() override {
        if (!m_dir.empty()) {
            fs::remove_all(m_dir);
        }
    }

    // Writes the rows into a workbook and returns its path; fails the test on any error.
    fs::path write(std::vector<Column> columns, const std::vector<std::vector<Cell>>& rows,
                   workbook::Options options = {}) {
        const fs::path path = m_dir / "results.xlsx";
        std::string why;
        auto writer = workbook::WorkbookWriter::open(path, std::move(columns), options, why);
        EXPECT_NE(writer, nullptr) << why;
        if (writer == nullptr) {
            return path;
        }
        for (const std::vector<Cell>& row : rows) {
            EXPECT_TRUE(writer->addRow(row));
        }
        EXPECT_EQ(writer->finish(), "");
        return path;
    }

    virtual bool readsBack() const { return true; }

    fs::path m_dir;
};

// Failures, which leave nothing to read back.
class WorkbookFailureTest : public WorkbookTest {
protected:
    bool readsBack() const override { return false; }
};

const std::string persianText = " ok       نيروي برشي موجود در نبشي انتخابي kg 2000   ";

TEST_F(WorkbookTest, WritesNumbersAsNumbersAndTextsExactlyOnARightToLeftSheet) {
    const std::vector<Column> columns = {
        {"row", ColumnKind::Integer},
        {"mark", ColumnKind::Text, ColumnRole::Mark},
        {"outcome", ColumnKind::Text, ColumnRole::Outcome},
        {"result", ColumnKind::Text},
        {"L (cm)", ColumnKind::Number},
        {"shear utilisation", ColumnKind::Ratio},
        {"Text4 shear check", ColumnKind::Text},
    };
    const fs::path path = write(
        columns, {
                     {Cell::ofWhole(1), Cell::ofText("B-101"), Cell::ofText("Designed"),
                      Cell::ofText("designed"), Cell::ofNumber(15), Cell::ofRatio(0.087),
                      Cell::ofText(persianText)},
                     {Cell::ofWhole(2), Cell::ofText("=1+2"), Cell::ofText("AngleWeakInShear"),
                      Cell::ofText("angle too weak in shear"), Cell::of(ResultValue::single(15.3F)),
                      Cell::ofRatio(1.085)},
                     {Cell::ofWhole(3), Cell::ofText("007"), Cell::ofText("error"),
                      Cell::ofText("row 3, column \"Beam\": unknown beam \"IPE 2400\" <&>")},
                 });
    const Book book(path);

    struct Expected {
        const char* cell;
        const char* type; // "" a number, "inlineStr" a text, "-" no cell at all
        std::string value;
        const char* format = "General";
    };
    const std::vector<Expected> expected = {
        {"A1", "inlineStr", "row"},
        {"E1", "inlineStr", "L (cm)"},
        {"A2", "", "1", "0"},
        {"E2", "", "15"},
        {"F2", "", "0.087", "0.000"},
        {"G2", "inlineStr", persianText},
        {"B3", "inlineStr", "=1+2"}, // a formula's look stays a text
        {"E3", "", "15.3"},          // the 32-bit value as its text reads, not 15.300000190734863
        {"G3", "-", ""},
        {"B4", "inlineStr", "007"},
        {"D4", "inlineStr", "row 3, column \"Beam\": unknown beam \"IPE 2400\" <&>"},
        {"E4", "-", ""},
        {"F4", "-", ""},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.cell);
        const auto found = book.resultCells.find(e.cell);
        if (std::string(e.type) == "-") {
            EXPECT_EQ(found, book.resultCells.end());
            continue;
        }
        ASSERT_NE(found, book.resultCells.end());
        EXPECT_EQ(found->second.type, e.type);
        if (found->second.type.empty()) {
            EXPECT_EQ(std::stod(found->second.value), std::stod(e.value));
            EXPECT_EQ(book.style(found->second).format, e.format);
        } else {
            EXPECT_EQ(found->second.value, e.value);
        }
    }
    EXPECT_TRUE(book.style(book.resultCells.at("A1")).bold);

    EXPECT_NE(book.results.find("rightToLeft=\"1\""), std::string::npos);
    EXPECT_NE(book.results.find("<pane ySplit=\"1\" topLeftCell=\"A2\" activePane=\"bottomLeft\" "
                                "state=\"frozen\"/>"),
              std::string::npos);
    EXPECT_NE(book.results.find("<autoFilter ref=\"A1:G4\"/>"), std::string::npos);
    EXPECT_NE(book.workbook.find("<sheet name=\"results\""), std::string::npos);
    EXPECT_NE(book.workbook.find("<sheet name=\"summary\""), std::string::npos);
    // Widths follow the longest content: the message and the Persian text widen their columns,
    // the row number's column keeps the width of its title and filter button.
    EXPECT_GE(columnWidth(book.results, 4), 40);
    EXPECT_GE(columnWidth(book.results, 7), 30);
    EXPECT_LT(columnWidth(book.results, 1), 12);
}

TEST_F(WorkbookTest, ColoursRatiosAsTheyAreShown) {
    struct Case {
        const char* name;
        Cell cell;
        std::size_t column; // 1: a ratio column, 2: a number column
        double stored;
        const char* format;
        const char* fill;
    };
    const std::vector<Case> cases = {
        {"belowAmber", Cell::ofRatio(0.899), 1, 0.899, "0.000", noFill},
        {"resultRoundsUpToAmber", Cell::of(ResultValue::ratio(0.8996, 1)), 1, 0.9, "0.000", amber},
        {"amberFromPointNine", Cell::ofRatio(0.9), 1, 0.9, "0.000", amber},
        {"amberBelowOne", Cell::ofRatio(0.999), 1, 0.999, "0.000", amber},
        {"shownAsOneIsRed", Cell::ofRatio(0.9996), 1, 0.9996, "0.000", red},
        {"redFromOne", Cell::ofRatio(1), 1, 1, "0.000", red},
        {"redAbove", Cell::of(ResultValue::ratio(25000, 23040)), 1, 1.085, "0.000", red},
        {"numberInARatioColumn", Cell::ofNumber(0.95), 1, 0.95, "0.000", amber},
        {"ratioInANumberColumn", Cell::of(ResultValue::ratio(1.2, 1)), 2, 1.2, "0.000", red},
        {"numberInANumberColumn", Cell::ofNumber(1.2), 2, 1.2, "General", noFill},
    };
    std::vector<std::vector<Cell>> rows;
    for (const Case& c : cases) {
        std::vector<Cell> row = {Cell::ofText(c.name), Cell::empty(), Cell::empty()};
        row[c.column] = c.cell;
        rows.push_back(row);
    }
    const Book book(write({{"mark", ColumnKind::Text, ColumnRole::Mark},
                           {"utilisation", ColumnKind::Ratio},
                           {"as held", ColumnKind::Number}},
                          rows));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const XmlCell& cell = book.resultCells.at(cellName(cases[i].column, i + 1));
        EXPECT_EQ(cell.type, "");
        EXPECT_EQ(std::stod(cell.value), cases[i].stored);
        EXPECT_EQ(book.style(cell).format, cases[i].format);
        EXPECT_EQ(book.style(cell).fill, cases[i].fill);
    }
}

TEST_F(WorkbookTest, SummarySheetCountsOutcomesAndNamesTheLargestRatios) {
    const auto row = [](const char* mark, const char* outcome, Cell shear, Cell lrfd) {
        return std::vector<Cell>{mark[0] != '\0' ? Cell::ofText(mark) : Cell::empty(),
                                 Cell::ofText(outcome), std::move(shear), std::move(lrfd)};
    };
    workbook::Options options;
    options.inputName = "schedule-welded.csv";
    options.program = "shearconn-batch 0.1";
    options.date = GregorianDate{2026, 4, 10};
    const Book book(
        write({{"mark", ColumnKind::Text, ColumnRole::Mark},
               {"outcome", ColumnKind::Text, ColumnRole::Outcome},
               {"shear utilisation", ColumnKind::Ratio},
               {"LRFD ratio", ColumnKind::Number}},
              {
                  row("B1", "Designed", Cell::ofRatio(0.5), Cell::ofRatio(0.7)),
                  row("B2", "AngleWeakInShear", Cell::ofRatio(1.085), Cell::ofRatio(0.9)),
                  row("B3", "Designed", Cell::ofRatio(1.085), Cell::ofRatio(1.1)),
                  row("", "error", Cell::empty(), Cell::ofRatio(1.3)),
              },
              options));

    const std::vector<std::pair<const char*, std::string>> expected = {
        {"A1", "program"},
        {"B1", "shearconn-batch 0.1"},
        {"A2", "input file"},
        {"B2", "schedule-welded.csv"},
        {"B3", "۲۱ فروردين ۱۴۰۵"},
        {"C3", "1405/01/21"},
        {"A4", "date (Gregorian)"},
        {"B4", "46122"}, // 2026-04-10 as a spreadsheet date
        {"A5", "rows"},
        {"B5", "4"},
        {"A7", "outcome"},
        {"A8", "Designed"},
        {"B8", "2"},
        {"A9", "AngleWeakInShear"},
        {"B9", "1"},
        {"A10", "error"},
        {"B10", "1"},
        {"A13", "shear utilisation"},
        {"B13", "1.085"},
        {"C13", "B2"},         // the first row to reach the largest value
        {"A14", "LRFD ratio"}, // a number column that holds ratios
        {"B14", "1.3"},
        {"C14", "row 4"}, // a row without a mark
    };
    for (const auto& [name, value] : expected) {
        SCOPED_TRACE(name);
        ASSERT_EQ(book.summaryCells.count(name), 1u);
        EXPECT_EQ(book.summaryCells.at(name).value, value);
    }
    EXPECT_EQ(book.style(book.summaryCells.at("B4")).format, "yyyy-mm-dd");
    EXPECT_EQ(book.style(book.summaryCells.at("B13")).fill, red);
    EXPECT_EQ(book.summaryCells.count("A11"), 0u);
}

TEST_F(WorkbookTest, CutsATextLongerThanACellHoldsAtACharacter) {
    std::string longText;
    for (int i = 0; i < 40000; ++i) {
        longText += "ب";
    }
    const Book book(write({{"result", ColumnKind::Text}}, {{Cell::ofText(longText)}}));
    std::string expected;
    for (int i = 0; i < 32766; ++i) {
        expected += "ب";
    }
    EXPECT_EQ(book.resultCells.at("A2").value, expected + "…");
}

TEST_F(WorkbookFailureTest, ReportsAFileThatCannotBeWritten) {
    struct Case {
        fs::path path;
        const char* why;
    };
    const std::vector<Case> cases = {
        {m_dir / "no such folder" / "results.xlsx", "No such file or directory"},
        {"/dev/full", "No space left on device"}, // a full disk
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        if (c.path == "/dev/full" && !fs::exists(c.path)) {
            continue; // not a Linux system
        }
        workbook::Options options;
        options.shownPath = "results.xlsx";
        std::string why;
        auto writer = workbook::WorkbookWriter::open(c.path, {{"mark"}}, options, why);
        ASSERT_NE(writer, nullptr) << why;
        for (int row = 0; row < 2000; ++row) {
            EXPECT_TRUE(writer->addRow(std::vector<Cell>{Cell::ofText("B" + std::to_string(row))}));
        }
        const std::string message = writer->finish();
        EXPECT_NE(message.find("results.xlsx: the workbook could not be written"),
                  std::string::npos)
            << message;
        EXPECT_NE(message.find(c.why), std::string::npos) << message;
        EXPECT_NE(writer->finish(), "");
    }
    EXPECT_FALSE(fs::exists(cases[0].path));
}

TEST_F(WorkbookFailureTest, RefusesARowWiderThanTheTableAndWritesNothing) {
    const fs::path path = m_dir / "results.xlsx";
    std::string why;
    auto writer =
        workbook::WorkbookWriter::open(path, {{"mark"}, {"L (cm)", ColumnKind::Number}}, {}, why);
    ASSERT_NE(writer, nullptr) << why;
    EXPECT_TRUE(writer->addRow(std::vector<Cell>{Cell::ofText("B1"), Cell::ofNumber(15)}));
    EXPECT_FALSE(writer->addRow(std::vector<Cell>(3, Cell::ofNumber(1))));
    EXPECT_FALSE(writer->addRow(std::vector<Cell>{Cell::ofText("B3")}));
    const std::string message = writer->finish();
    EXPECT_NE(message.find("row 2 has 3 cells for 2 columns"), std::string::npos) << message;
    EXPECT_FALSE(fs::exists(path));
}

// The example schedules through the results table and the workbook, as the schedule run drives
// it: every cell of the workbook against the same field of the CSV results.
class WorkbookScheduleTest : public WorkbookTest,
                             public ::testing::WithParamInterface<const char*> {};

TEST_P(WorkbookScheduleTest, HoldsEveryNumberAndTextOfTheCsvResults) {
    const Designer& designer =
        std::string(GetParam()) == "welded" ? welded::designer() : bolted::designer();
    std::ifstream in(std::string(SHEARCONN_EXAMPLES) + "/schedule-" + GetParam() + ".csv");
    ASSERT_TRUE(in);
    const std::vector<schedule::ResultColumn> resultColumns = schedule::resultColumns(designer);
    std::vector<std::vector<Cell>> rows;
    std::ostringstream csvOut;
    std::ostringstream log;
    schedule::run(designer, in, csvOut, log, {}, [&](const schedule::DesignedRow& row) {
        rows.push_back(workbook::cellsOf(*row.cells));
    });
    std::istringstream back(csvOut.str());
    tabular::CsvReader reader(back);
    std::vector<std::vector<std::string>> table;
    for (std::vector<std::string> fields; reader.next(fields);) {
        table.push_back(fields);
    }
    ASSERT_EQ(table.size(), rows.size() + 1);
    ASSERT_GT(rows.size(), 2u);

    const Book book(write(workbook::columnsOf(resultColumns), rows));
    for (std::size_t r = 0; r < table.size(); ++r) {
        ASSERT_EQ(table[r].size(), resultColumns.size());
        for (std::size_t c = 0; c < table[r].size(); ++c) {
            const std::string name = cellName(c, r);
            SCOPED_TRACE(name + " " + table[0][c]);
            const std::string& field = table[r][c];
            const auto found = book.resultCells.find(name);
            if (field.empty()) {
                EXPECT_EQ(found, book.resultCells.end());
                continue;
            }
            ASSERT_NE(found, book.resultCells.end());
            const XmlCell& cell = found->second;
            const schedule::ColumnKind kind = resultColumns[c].kind;
            if (r == 0 || kind == schedule::ColumnKind::Text) {
                EXPECT_EQ(cell.type, "inlineStr");
                EXPECT_EQ(cell.value, field);
                continue;
            }
            EXPECT_EQ(cell.type, "");
            EXPECT_EQ(std::stod(cell.value), std::stod(field));
            // A whole number in a column of numbers keeps its own format.
            const std::string format = book.style(cell).format;
            if (kind == schedule::ColumnKind::Number) {
                EXPECT_TRUE(format == "General" || format == "0") << format;
            } else {
                EXPECT_EQ(format, kind == schedule::ColumnKind::Ratio ? "0.000" : "0");
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Designers, WorkbookScheduleTest, ::testing::Values("welded", "bolted"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
} // namespace shearconn
