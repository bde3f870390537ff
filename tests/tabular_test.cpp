// Tables read from text and workbooks: Windows-1256 against the C library's own table, how a
// text's encoding is decided, workbooks made by hand read cell by cell, and the bounds of a
// workbook.

#include "tabular/csv_reader.h"
#include "tabular/encoding.h"
#include "tabular/open_table.h"
#include "tabular/windows1256.h"
#include "tabular/workbook.h"
#include "workbook_fixture.h"

#include <gtest/gtest.h>

#include <iconv.h>
#include <unistd.h>

#include <fstream>
#include <random>
#include <sstream>

namespace shearconn::tabular {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// Each byte through glibc's CP1256 converter, which is built from the code page's published
// mapping independently of ours.
TEST(Windows1256Test, EveryByteAsTheCLibraryConvertsIt) {
    iconv_t convert = iconv_open("UTF-8", "CP1256");
    ASSERT_NE(convert, reinterpret_cast<iconv_t>(-1)) << "no CP1256 converter here";
    for (int byte = 0; byte < 256; ++byte) {
        char in = static_cast<char>(byte);
        char out[8] = {};
        char* inPointer = &in;
        char* outPointer = out;
        std::size_t inLeft = 1;
        std::size_t outLeft = sizeof out;
        ASSERT_NE(iconv(convert, &inPointer, &inLeft, &outPointer, &outLeft),
                  static_cast<std::size_t>(-1))
            << "byte " << byte;
        EXPECT_EQ(fromWindows1256(std::string(1, in)), std::string(out, outPointer))
            << "byte " << byte;
    }
    iconv_close(convert);
}

struct TextCase {
    const char* name;
    std::string bytes;
    Decoding decoding;
    std::string error; // a piece of it; empty when the text is read
};

class TextCheckTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextCheckTest, DecidesTheEncodingOrNamesTheLine) {
    const TextCase& c = GetParam();
    std::istringstream in(c.bytes);
    const TextCheck check = checkText(in);
    if (c.error.empty()) {
        EXPECT_EQ(check.error, "");
        EXPECT_EQ(check.decoding, c.decoding);
    } else {
        EXPECT_NE(check.error.find(c.error), std::string::npos) << check.error;
    }
}

// "تير" is CA ED D1 in Windows-1256.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextCheckTest,
    ::testing::Values(
        TextCase{"ascii", "mark,V\nB1,2\n", Decoding::Utf8, ""},
        TextCase{"persianInUtf8", "mark\n\u062A\u064A\u0631-1\n", Decoding::Utf8, ""},
        TextCase{"persianInWindows1256", "mark\n\xCA\xED\xD1-1\n", Decoding::Windows1256, ""},
        // Windows-1256 text often holds pairs that are valid UTF-8 by chance (ب گ = C8 90).
        TextCase{"windows1256WithChancePairs", "\xC8\x90\xD2\xD1\x90\n\xCA\xED\xD1\n",
                 Decoding::Windows1256, ""},
        TextCase{"byteOrderMarkThenABadByte", "\xEF\xBB\xBFmark\nB\xFF\n", Decoding::Utf8,
                 "line 2 is not valid UTF-8, though the file starts with a UTF-8 byte-order mark"},
        TextCase{"utf8DamagedInOneLine", "\u062A\u064A\u0631\n\u062A\u064A\u0631\r\nB\xE1\n",
                 Decoding::Utf8, "line 3 is not valid UTF-8, though most of the file is"},
        TextCase{"sequenceCutAtTheEnd", "\u062A\u064A\u0631\xD8", Decoding::Utf8,
                 "line 1 is not valid UTF-8"},
        TextCase{"controlByteInWindows1256", "a\r\nb\rc\n\xCA\x02\n", Decoding::Utf8,
                 "line 4 holds the byte 0x02, which has no meaning in a text"},
        TextCase{"overlongFormIsNotUtf8", "a\xC0\xAF\n", Decoding::Windows1256, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CsvReaderTest, Windows1256FieldsComeOutInUtf8) {
    std::istringstream in("mark;V\n\xCA\xED\xD1-1;2,5\n");
    CsvReader reader(in, Decoding::Windows1256);
    std::vector<std::string> fields;
    ASSERT_TRUE(reader.next(fields));
    ASSERT_TRUE(reader.next(fields));
    EXPECT_EQ(fields, (std::vector<std::string>{"\u062A\u064A\u0631-1", "2,5"}));
    EXPECT_EQ(reader.delimiter(), ';');
}

TEST(CsvReaderTest, DelimiterFromTheFirstLineThatHasOne) {
    std::istringstream in("TABLE:  Element Forces - Beams\nStory\tBeam\n\tm\nS1\tB1\n");
    CsvReader reader(in);
    std::vector<std::string> fields;
    ASSERT_TRUE(reader.next(fields));
    EXPECT_EQ(fields, (std::vector<std::string>{"TABLE:  Element Forces - Beams"}));
    EXPECT_EQ(reader.delimiter(), '\t');
    ASSERT_TRUE(reader.next(fields));
    EXPECT_EQ(fields, (std::vector<std::string>{"Story", "Beam"}));
}

TEST(ColumnLettersTest, AsASpreadsheetNamesThem) {
    const std::pair<std::size_t, const char*> cases[] = {{0, "A"},    {25, "Z"},    {26, "AA"},
                                                         {701, "ZZ"}, {702, "AAA"}, {999, "ALL"}};
    for (const auto& [column, letters] : cases) {
        EXPECT_EQ(columnLetters(column), letters);
    }
}

TEST(DateFormatTest, CodesThatShowADateOrATime) {
    const std::pair<const char*, bool> cases[] = {
        {"yyyy/mm/dd", true},
        {"[$-fa-IR]dd mmmm", true},
        {"h:mm AM/PM", true},
        {"[h]:mm", true},
        {"0.00", false},
        {"General", false},
        {"[Red]0.0", false},
        {"0.0 \"ton\"", false},
        {"#,##0_);(#,##0)", false},
        {"0.0\\m", false},
        {"0.00E+00", false},
        {"@", false},
    };
    for (const auto& [code, date] : cases) {
        EXPECT_EQ(isDateFormatCode(code), date) << code;
    }
    EXPECT_TRUE(isDateFormat(14));
    EXPECT_TRUE(isDateFormat(22));
    EXPECT_TRUE(isDateFormat(46));
    EXPECT_FALSE(isDateFormat(2));
    EXPECT_FALSE(isDateFormat(49));
}

class WorkbookFileTest : public ::testing::Test {
protected:
    fs::path file(const std::string& name) {
        const fs::path dir =
            fs::temp_directory_path() / ("shearconn-tabular-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        m_dir = dir;
        return dir / name;
    }
    void TearDown() override {
        if (!m_dir.empty()) {
            fs::remove_all(m_dir);
        }
    }
    std::vector<Record> readAll(TableReader& reader) {
        std::vector<Record> records;
        for (Record record; reader.next(record);) {
            records.push_back(record);
        }
        return records;
    }
    fs::path m_dir;
};

// Every kind of cell, placed by its reference with cells and rows left out.
TEST_F(WorkbookFileTest, ReadsEachKindOfCellWhereItsReferencePutsIt) {
    const std::string sheet =
        "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"inlineStr\"><is><t>V</t>"
        "</is></c><c r=\"D1\" t=\"inlineStr\"><is><r><t>be</t></r><r><t>am</t></r><rPh><t>x</t>"
        "</rPh></is></c></row>"
        "<row r=\"3\"><c r=\"A3\" t=\"s\"><v>1</v></c><c r=\"B3\"><v>2.5</v></c><c r=\"D3\" "
        "t=\"str\"><f>\"IPE\"&amp;\"200\"</f><v>IPE200</v></c></row>"
        "<row r=\"4\"><c r=\"A4\" t=\"inlineStr\"><is><t>two_x000D_lines</t></is></c><c "
        "r=\"B4\" s=\"1\"><v>45000</v></c><c r=\"C4\" t=\"b\"><v>1</v></c><c r=\"D4\" "
        "t=\"e\"><v>#N/A</v></c></row>"
        "<row r=\"5\"><c r=\"B5\" s=\"2\"/></row>"
        "<row r=\"6\"><c r=\"B6\" s=\"2\"><v>0.1</v></c><c r=\"C6\" s=\"3\"><v>1E-3</v></c></row>";
    const std::string strings = "<si><t>mark</t></si><si><t>\u062A\u064A\u0631-1</t></si>";
    const std::string styles =
        "<numFmts count=\"1\"><numFmt numFmtId=\"164\" formatCode=\"yyyy/mm/dd\"/></numFmts>"
        "<cellStyleXfs count=\"1\"><xf numFmtId=\"14\"/></cellStyleXfs>"
        "<cellXfs count=\"4\"><xf numFmtId=\"0\"/><xf numFmtId=\"164\"/><xf numFmtId=\"2\"/>"
        "<xf numFmtId=\"14\"/></cellXfs>";
    const fs::path path = file("cells.xlsx");
    ASSERT_TRUE(
        fixture::writeZip(path, fixture::workbookParts({{"schedule", sheet}}, strings, styles)));
    OpenedTable table = openTable(path);
    ASSERT_TRUE(table.reader) << table.error;
    const std::vector<Record> records = readAll(*table.reader);
    EXPECT_EQ(table.reader->failure(), "");
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0].fields, (std::vector<std::string>{"mark", "V", "", "beam"}));
    EXPECT_EQ(records[1].fields,
              (std::vector<std::string>{"\u062A\u064A\u0631-1", "2.5", "", "IPE200"}));
    EXPECT_EQ(records[1].line, 3u);
    EXPECT_EQ(records[2].fields, (std::vector<std::string>{"two\rlines", "45000", "TRUE", "#N/A"}));
    EXPECT_EQ(records[2].dateFields, (std::vector<std::size_t>{1}));
    EXPECT_EQ(records[2].place(1), "cell B4");
    EXPECT_EQ(records[3].fields, (std::vector<std::string>{"", "0.1", "1E-3"}));
    EXPECT_EQ(records[3].dateFields, (std::vector<std::size_t>{2}));
}

TEST_F(WorkbookFileTest, TheFirstSheetOrTheOneNamed) {
    const fs::path path = file("sheets.xlsx");
    ASSERT_TRUE(fixture::writeZip(
        path,
        fixture::workbookParts({{"notes", "<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>"},
                                {"schedule", "<row r=\"1\"><c r=\"A1\"><v>2</v></c></row>"}})));
    for (const auto& [sheet, value] : {std::pair{std::optional<std::string>{}, "1"},
                                       std::pair{std::optional<std::string>{"schedule"}, "2"}}) {
        OpenedTable table = openTable(path, sheet);
        ASSERT_TRUE(table.reader) << table.error;
        const std::vector<Record> records = readAll(*table.reader);
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].fields[0], value);
    }
    const OpenedTable unknown = openTable(path, std::string("Schedule 2"));
    EXPECT_EQ(unknown.error, "the workbook has no sheet \"Schedule 2\"; its sheets are \"notes\", "
                             "\"schedule\"");
}

// Letters in no order that compresses well: a part of them inflates about as much as text.
std::string incompressible(std::size_t size) {
    std::mt19937 random(5);
    std::string text(size, 'a');
    for (char& c : text) {
        c = static_cast<char>('a' + random() % 26);
    }
    return text;
}

struct BoundCase {
    const char* name;
    std::function<fixture::Parts()> parts;
    // Where the refusal shows: when the file is opened, when reading stops, or on a record.
    enum class Where { Open, Reading, Record } where;
    std::string said;
    friend void PrintTo(const BoundCase& c, std::ostream* os) { *os << c.name; }
};

class WorkbookBoundsTest : public WorkbookFileTest,
                           public ::testing::WithParamInterface<BoundCase> {};

TEST_P(WorkbookBoundsTest, RefusedNamingThePartOrTheCell) {
    const BoundCase& c = GetParam();
    const fs::path path = file("bound.xlsx");
    ASSERT_TRUE(fixture::writeZip(path, c.parts()));
    OpenedTable table = openTable(path);
    if (c.where == BoundCase::Where::Open) {
        EXPECT_FALSE(table.reader);
        EXPECT_NE(table.error.find(c.said), std::string::npos) << table.error;
        return;
    }
    ASSERT_TRUE(table.reader) << table.error;
    const std::vector<Record> records = readAll(*table.reader);
    if (c.where == BoundCase::Where::Reading) {
        EXPECT_NE(table.reader->failure().find(c.said), std::string::npos)
            << table.reader->failure();
        return;
    }
    EXPECT_EQ(table.reader->failure(), "");
    // The row over the bound is an error of its own; the rows around it are read.
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].fields, std::vector<std::string>{"a"});
    EXPECT_TRUE(records[1].fields.empty());
    EXPECT_NE(records[1].error.find(c.said), std::string::npos) << records[1].error;
    EXPECT_EQ(records[2].fields, std::vector<std::string>{"c"});
}

std::string inlineRow(int row, const std::string& cells) {
    return "<row r=\"" + std::to_string(row) + "\">" + cells + "</row>";
}
std::string text(const std::string& reference, const std::string& value) {
    return "<c r=\"" + reference + "\" t=\"inlineStr\"><is><t>" + value + "</t></is></c>";
}
// Rows 1 and 3 plain, row 2 with the given cells.
fixture::Parts aroundRow(const std::string& cells, const std::string& strings = {}) {
    return fixture::workbookParts({{"s", inlineRow(1, text("A1", "a")) + inlineRow(2, cells) +
                                             inlineRow(3, text("A3", "c"))}},
                                  strings);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WorkbookBoundsTest,
    ::testing::Values(
        BoundCase{
            "aPartThatInflatesAThousandTimes",
            [] { return aroundRow(text("A2", "b") + "<!--" + std::string(3 << 20, ' ') + "-->"); },
            BoundCase::Where::Open,
            "part \"xl/worksheets/sheet1.xml\" of the workbook inflates from"},
        BoundCase{"aCellOfMoreThanOneMebibyte",
                  [] { return aroundRow(text("B2", incompressible((1 << 20) + 1))); },
                  BoundCase::Where::Record, "cell B2 holds more than 1 MiB"},
        BoundCase{"aSharedStringOfMoreThanOneMebibyte",
                  [] {
                      return aroundRow("<c r=\"A2\" t=\"s\"><v>0</v></c>",
                                       "<si><t>" + incompressible((1 << 20) + 1) + "</t></si>");
                  },
                  BoundCase::Where::Record, "cell A2 holds more than 1 MiB"},
        BoundCase{"aCellPastTheThousandthColumn",
                  [] { return aroundRow(text("A2", "b") + "<c r=\"ALM2\"><v>1</v></c>"); },
                  BoundCase::Where::Record, "cell ALM2 is past column ALL"},
        BoundCase{"aSharedStringTheWorkbookLacks",
                  [] { return aroundRow("<c r=\"A2\" t=\"s\"><v>7</v></c>", "<si><t>x</t></si>"); },
                  BoundCase::Where::Record, "cell A2 refers to shared string \"7\""},
        BoundCase{"rowsOutOfOrder",
                  [] {
                      return fixture::workbookParts(
                          {{"s", inlineRow(3, text("A3", "a")) + inlineRow(2, text("A2", "b"))}});
                  },
                  BoundCase::Where::Reading, "has row 2 after row 3"},
        BoundCase{"aRowPastTheLastASheetHas",
                  [] {
                      return fixture::workbookParts({{"s", inlineRow(1048577, "")}});
                  },
                  BoundCase::Where::Reading, "past the 1048576 rows a sheet has"},
        BoundCase{"aDocumentType",
                  [] {
                      fixture::Parts parts = fixture::workbookParts({{"s", ""}});
                      parts[0].second.insert(parts[0].second.find("<worksheet"),
                                             "<!DOCTYPE w [<!ENTITY a \"aaaa\">]>");
                      return parts;
                  },
                  BoundCase::Where::Reading, "declares a document type"},
        BoundCase{"notWellFormed",
                  [] {
                      return fixture::workbookParts({{"s", "<row r=\"1\"><c></row>"}});
                  },
                  BoundCase::Where::Reading, "is not well-formed XML"},
        BoundCase{"aZipThatIsNotAWorkbook",
                  [] {
                      return fixture::Parts{{"hello.txt", "hello"}};
                  },
                  BoundCase::Where::Open, "a zip archive but not an Excel workbook"},
        BoundCase{"aWorkbookWithoutItsSheet",
                  [] {
                      fixture::Parts parts = fixture::workbookParts({{"s", ""}});
                      parts.erase(parts.begin());
                      return parts;
                  },
                  BoundCase::Where::Open,
                  "part \"xl/worksheets/sheet1.xml\" of the workbook is "
                  "missing"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WorkbookFileTest, AnOldOrProtectedWorkbookIsRefusedSayingHowToSaveIt) {
    const fs::path path = file("old.xls");
    std::ofstream(path, std::ios::binary)
        << "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1" << std::string(504, '\0');
    const OpenedTable table = openTable(path);
    EXPECT_FALSE(table.reader);
    EXPECT_NE(table.error.find("old Excel workbook (.xls) or a password-protected one"),
              std::string::npos);
    EXPECT_NE(table.error.find("\"Excel Workbook (*.xlsx)\""), std::string::npos);
}

} // namespace
} // namespace shearconn::tabular
