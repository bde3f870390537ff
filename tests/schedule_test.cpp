// CSV schedules: reading spreadsheet exports, matching columns and catalogue names, and the
// results table.

#include "batch/csv.h"
#include "batch/schedule.h"
#include "bolted/designer.h"
#include "tabular/csv_reader.h"
#include "welded/designer.h"

#include <gtest/gtest.h>

#include <sstream>

namespace shearconn {
namespace {

using Records = std::vector<std::vector<std::string>>;

struct CsvCase {
    const char* name;
    std::string input;
    char delimiter;
    Records records;
    friend void PrintTo(const CsvCase& c, std::ostream* os) { *os << c.name; }
};

class CsvReaderTest : public ::testing::TestWithParam<CsvCase> {};

TEST_P(CsvReaderTest, ReadsRecords) {
    std::istringstream in(GetParam().input);
    tabular::CsvReader reader(in);
    Records records;
    std::vector<std::string> fields;
    while (reader.next(fields)) {
        records.push_back(fields);
    }
    EXPECT_EQ(reader.delimiter(), GetParam().delimiter);
    EXPECT_EQ(records, GetParam().records);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CsvReaderTest,
    ::testing::Values(
        CsvCase{"commas", "a,b\n1,2\n", ',', {{"a", "b"}, {"1", "2"}}},
        CsvCase{"semicolonsWithDecimalCommas", "a;b\r\n6,5;2\r\n", ';', {{"a", "b"}, {"6,5", "2"}}},
        CsvCase{"tabs", "a\tb\n1\t2", '\t', {{"a", "b"}, {"1", "2"}}},
        CsvCase{"byteOrderMark", "\xEF\xBB\xBFmark,V\nB1,2\n", ',', {{"mark", "V"}, {"B1", "2"}}},
        CsvCase{"quotedDelimiterAndQuote",
                "a,b\n\"x,y\",\"say \"\"hi\"\"\"\n",
                ',',
                {{"a", "b"}, {"x,y", "say \"hi\""}}},
        CsvCase{"lineBreakInsideQuotes",
                "a,b\n\"two\nlines\",2\n3,4\n",
                ',',
                {{"a", "b"}, {"two\nlines", "2"}, {"3", "4"}}},
        CsvCase{"emptyFieldsAndBlankLines",
                "a,b,c\n\n,,\n1,,3\n",
                ',',
                {{"a", "b", "c"}, {"", "", ""}, {"1", "", "3"}}},
        CsvCase{"headerDelimiterInQuotes", "\"a,1\";b\n1;2\n", ';', {{"a,1", "b"}, {"1", "2"}}},
        CsvCase{"unclosedQuoteEndsTheRecord", "a\n\"open\n", ',', {{"a"}, {"open\n"}}},
        // Older spreadsheets end a record with a lone CR; a CR inside quotes stays in its field.
        CsvCase{"loneCarriageReturns",
                "a,b\r1,2\r\"x\ry\",3\r",
                ',',
                {{"a", "b"}, {"1", "2"}, {"x\ry", "3"}}}),
    [](const auto& info) { return info.param.name; });

// A record over the limits is said and skipped without being held; the next one is read.
TEST(CsvReaderTest, OverlongRecordsAreSkipped) {
    const std::string fields(tabular::CsvReader::fieldLimit + 5, ',');
    const std::string bytes(tabular::CsvReader::recordLimit + 10, '7');
    std::istringstream in("a,b\n" + fields + "\n1,2\n" + bytes + "\n3,4\n");
    tabular::CsvReader reader(in);
    std::vector<std::string> record;
    std::vector<std::pair<std::string, std::size_t>> seen; // error, fields
    while (reader.next(record)) {
        seen.emplace_back(reader.error(), record.size());
    }
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_NE(seen[1].first.find("more than 1000 fields"), std::string::npos) << seen[1].first;
    EXPECT_EQ(seen[1].second, 0u);
    EXPECT_EQ(seen[2], (std::pair<std::string, std::size_t>{"", 2}));
    EXPECT_NE(seen[3].first.find("longer than 1 MiB"), std::string::npos) << seen[3].first;
    EXPECT_EQ(seen[3].second, 0u);
    EXPECT_EQ(seen[4], (std::pair<std::string, std::size_t>{"", 2}));
}

TEST(CsvReaderTest, RefusesUtf16) {
    std::string text = "\xFF\xFE";
    for (const char c : std::string("a,b\n1,2\n")) {
        text += c;
        text += '\0';
    }
    std::istringstream in(text);
    tabular::CsvReader reader(in);
    std::vector<std::string> record;
    EXPECT_FALSE(reader.next(record));
    EXPECT_EQ(reader.encodingError(), "the input is UTF-16: save it as UTF-8");
}

TEST(CsvWriterTest, QuotesAndNeutralisesFormulas) {
    EXPECT_EQ(csv::field("plain", ','), "plain");
    EXPECT_EQ(csv::field("a,b", ','), "\"a,b\"");
    EXPECT_EQ(csv::field("a,b", ';'), "a,b");
    EXPECT_EQ(csv::field("say \"x\"", ','), "\"say \"\"x\"\"\"");
    EXPECT_EQ(csv::field("=1+1", ','), "'=1+1");
    EXPECT_EQ(csv::field("@SUM(A1)", ','), "'@SUM(A1)");
    EXPECT_EQ(csv::field("+cmd", ','), "'+cmd");
    EXPECT_EQ(csv::field("-2", ','), "-2"); // a plain negative number stays a number
    EXPECT_EQ(csv::field("-2 ton", ','), "'-2 ton");
    EXPECT_EQ(csv::field("line\nbreak", ','), "\"line\nbreak\"");
}

// Runs a schedule and returns the results table's records, the log and the summary.
struct ScheduleRun {
    Records table;
    std::string log;
    schedule::Summary summary;
    std::vector<std::pair<std::string, std::vector<int>>> selections; // mark, list indices
};

ScheduleRun runSchedule(const Designer& designer, const std::string& text) {
    std::istringstream in(text);
    std::ostringstream out;
    std::ostringstream log;
    ScheduleRun run;
    const std::vector<std::string_view> lists =
        &designer == &welded::designer()
            ? std::vector<std::string_view>{"List1", "List2", "List3", "List4", "List6"}
            : std::vector<std::string_view>{"List1", "List2", "List3", "List4",
                                            "List5", "List7", "List8"};
    run.summary = schedule::run(designer, in, out, log, {}, [&](const schedule::DesignedRow& row) {
        if (row.window == nullptr) {
            return; // a row that could not be designed
        }
        std::vector<int> indices;
        for (const std::string_view list : lists) {
            indices.push_back(row.window->selectedIndex(list));
        }
        run.selections.emplace_back(row.mark, indices);
    });
    std::istringstream back(out.str());
    tabular::CsvReader reader(back);
    std::vector<std::string> fields;
    while (reader.next(fields)) {
        run.table.push_back(fields);
    }
    run.log = log.str();
    return run;
}

std::string column(const ScheduleRun& run, std::size_t row, std::string_view name) {
    const auto& header = run.table.at(0);
    const auto it = std::find(header.begin(), header.end(), name);
    EXPECT_NE(it, header.end()) << name;
    return run.table.at(row).at(static_cast<std::size_t>(it - header.begin()));
}

TEST(ScheduleTest, RowMatchesTheWindowDesign) {
    const ScheduleRun run = runSchedule(
        welded::designer(),
        "Mark,V (ton),Beam,Angle,Angles,Electrode,Inspection\nB1,2,IPE200,L80x80x8,2,E60,site\n");
    ASSERT_EQ(run.table.size(), 2u);
    MapFormView window = loadedWindow(welded::designer());
    window.select("List1", 6);
    window.select("List2", 1);
    window.select("List3", 1);
    window.select("List4", 0);
    window.select("List6", 0);
    window.apply(welded::weldedWriteBack(welded::runWeldedDesign(window)));
    EXPECT_EQ(column(run, 1, "outcome"), "Designed");
    EXPECT_EQ(column(run, 1, "Text4 shear check"), window.text("Text4"));
    EXPECT_EQ(column(run, 1, "Text5 weld to secondary beam"), window.text("Text5"));
    EXPECT_EQ(column(run, 1, "Text7 angles"), window.text("Text7"));
    EXPECT_EQ(column(run, 1, "Text12 reaction"), " R =2 ton ");
    EXPECT_EQ(column(run, 1, "shear capacity (kg)"), "23040");
    EXPECT_EQ(column(run, 1, "shear utilisation"), "0.087");
    EXPECT_EQ(column(run, 1, "Da (mm)"), "5");
    EXPECT_EQ(column(run, 1, "weld return (mm)"), "10");
}

struct ValueCase {
    const char* name;
    const Designer* designer;
    std::string header;
    std::string row;
    std::vector<int> selections; // List1.. in window order
    friend void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.name; }
};

class ScheduleValueTest : public ::testing::TestWithParam<ValueCase> {};

TEST_P(ScheduleValueTest, SelectsTheCatalogueEntry) {
    const ValueCase& c = GetParam();
    const ScheduleRun run = runSchedule(*c.designer, c.header + "\n" + c.row + "\n");
    ASSERT_EQ(run.selections.size(), 1u) << run.log;
    EXPECT_EQ(run.selections[0].second, c.selections);
}

const std::string weldedHeader = "mark,beam,angle,angles,electrode,inspection";
const std::string boltedHeader = "mark;Beam;Piece;Bolt Columns;Electrode;Inspection;Bolt;Bolt_Type";

INSTANTIATE_TEST_SUITE_P(
    Cases, ScheduleValueTest,
    ::testing::Values(
        ValueCase{"catalogueSpelling",
                  &welded::designer(),
                  weldedHeader,
                  "a,IPE200,L80x80x8,2,E60,site",
                  {6, 1, 1, 0, 0}},
        ValueCase{"blanksAndCase",
                  &welded::designer(),
                  weldedHeader,
                  "a,ipe 200, l 80 x 80 x 8 , 1 ,e70,Shop",
                  {6, 1, 0, 1, 1}},
        ValueCase{"listPrefixAndShortAngle",
                  &welded::designer(),
                  weldedHeader,
                  "a,1CPE300,L150,2,80,tested",
                  {27, 4, 1, 2, 2}},
        ValueCase{"plateGirderAndTimesSign",
                  &welded::designer(),
                  weldedHeader,
                  "a,plate girder,L100\u00D7100\u00D710,2,E80,testing",
                  {0, 2, 1, 2, 2}},
        ValueCase{
            "persianInspectionWithFarsiYeh",
            &welded::designer(),
            weldedHeader,
            "a,IPE200,L80x80x8,2,E60,\u0628\u0627\u0632\u0631\u0633\u06CC \u0686\u0634\u0645\u06CC \u062F\u0631 \u0645\u062D\u0644 \u0627\u062C\u0631\u0627\u0621",
            {6, 1, 1, 0, 0}},
        ValueCase{"persianDigits",
                  &welded::designer(),
                  weldedHeader,
                  "a,IPE\u06F2\u06F0\u06F0,L80x80x8,\u06F2,E60,site",
                  {6, 1, 1, 0, 0}},
        ValueCase{"emptyListCellIsNoSelection",
                  &welded::designer(),
                  weldedHeader,
                  "a,IPE200,,2,E60,site",
                  {6, -1, 1, 0, 0}},
        ValueCase{"boltedWebPlate",
                  &bolted::designer(),
                  boltedHeader,
                  "a;IPE200;web plate;1;E60;site;M20;8.8",
                  {6, 0, 0, 0, 0, 3, 0}},
        ValueCase{"boltedAngleAndGrades",
                  &bolted::designer(),
                  boltedHeader,
                  "a;CPE400;L120x120x12;3;E70;shop;36;a490",
                  {30, 4, 2, 1, 1, 8, 3}}),
    [](const auto& info) { return info.param.name; });

TEST(ScheduleTest, BadRowsNameRowAndColumnAndTheRestIsDesigned) {
    const ScheduleRun run =
        runSchedule(welded::designer(), "Mark,V,Fy,Beam,Angle,Angles,Electrode,Inspection\n"
                                        "B1,2,2400,IPE2000,L80x80x8,2,E60,site\n"
                                        "B2,two,2400,IPE200,L80x80x8,2,E60,site\n"
                                        "B3,2,2400,IPE200\n"
                                        "B4,2,2400,IPE200,L80x80x8,2,E60,site\n");
    EXPECT_EQ(run.summary.rows, 4u);
    EXPECT_EQ(run.summary.failed, 3u);
    EXPECT_EQ(run.summary.designed, 1u);
    ASSERT_EQ(run.table.size(), 5u);
    EXPECT_EQ(column(run, 1, "outcome"), "error");
    EXPECT_NE(column(run, 1, "result").find("row 1, column \"Beam\""), std::string::npos);
    EXPECT_NE(column(run, 2, "result").find("row 2, column \"V\""), std::string::npos);
    EXPECT_NE(column(run, 3, "result").find("row 3, column \"Angle\": missing"), std::string::npos);
    EXPECT_EQ(column(run, 4, "outcome"), "Designed");
    EXPECT_NE(run.log.find("row 2, column \"V\""), std::string::npos);
}

TEST(ScheduleTest, PlateSizesAreReadOnlyWhereTheyEnterTheDesign) {
    const std::string header = "mark,V,beam,bf,tf,hw,tw,angle,angles,electrode,inspection\n";
    // Blank girder sizes on a rolled section are fine; on a plate girder they are an error.
    ScheduleRun run =
        runSchedule(welded::designer(), header + "a,2,IPE200,,,,,L80x80x8,2,E60,site\n");
    EXPECT_EQ(column(run, 1, "outcome"), "Designed");
    run =
        runSchedule(welded::designer(), header + "a,2,plate girder,15,10,,8,L80x80x8,2,E60,site\n");
    EXPECT_EQ(column(run, 1, "outcome"), "error");
    EXPECT_NE(column(run, 1, "result").find("column \"hw\""), std::string::npos);
    run = runSchedule(welded::designer(),
                      header + "a,2,plate girder,15,10,30,8,L80x80x8,2,E60,site\n");
    EXPECT_EQ(column(run, 1, "L (cm)"), "21");
}

TEST(ScheduleTest, AbsentColumnsHoldTheWindowDefaults) {
    // No V and no Fy column: the window's 2 ton and 2400 kg/cm2.
    const ScheduleRun run =
        runSchedule(bolted::designer(), boltedHeader + "\na;IPE200;L80x80x8;1;E60;site;M20;8.8\n");
    EXPECT_EQ(column(run, 1, "reaction (kg)"), "2000");
    EXPECT_EQ(column(run, 1, "net shear capacity (kg)"), "9830.4");
    EXPECT_EQ(run.table[0].size(), run.table[1].size());
}

TEST(ScheduleTest, DecimalCommasWithSemicolons) {
    const ScheduleRun run = runSchedule(
        welded::designer(),
        "mark;V;beam;angle;angles;electrode;inspection\na;2,5;IPE200;L80x80x8;2;E60;site\n");
    EXPECT_EQ(column(run, 1, "reaction (kg)"), "2500");
}

TEST(ScheduleTest, HeaderProblemsStopBeforeAnyRow) {
    ScheduleRun run = runSchedule(welded::designer(), "mark,V,Fyy\na,2,2400\n");
    EXPECT_TRUE(run.summary.headerError);
    EXPECT_NE(run.log.find("unknown column \"Fyy\""), std::string::npos);
    EXPECT_TRUE(run.table.empty());
    run = runSchedule(welded::designer(), "V,reaction\n2,3\n");
    EXPECT_TRUE(run.summary.headerError);
    run = runSchedule(welded::designer(), "");
    EXPECT_TRUE(run.summary.headerError);
    // A bolted-only column in a welded schedule is noted and ignored.
    run = runSchedule(welded::designer(), "mark,bolt,beam\na,M20,IPE200\n");
    EXPECT_FALSE(run.summary.headerError);
    EXPECT_NE(run.log.find("not used by the welded designer"), std::string::npos);
}

} // namespace
} // namespace shearconn
