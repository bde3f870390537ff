// A schedule held in memory for the schedule window: list entries written as a schedule cell
// reads them back, a designer window's inputs written into one row (cells it did not change
// kept as written, a changed value in the header's unit, columns added where the schedule had
// none without changing what the other rows design), and the schedule saved as CSV and as a
// workbook that design as the file it came from.

#include "batch/designers.h"
#include "batch/schedule.h"
#include "batch/schedule_document.h"
#include "bolted/designer.h"
#include "common/choices.h"
#include "tabular/open_table.h"
#include "welded/designer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace shearconn::schedule {
namespace {

std::unique_ptr<ScheduleDocument> documentOf(const std::string& csv) {
    std::istringstream in(csv);
    tabular::OpenedTable table = tabular::openText(in);
    EXPECT_TRUE(table.reader) << table.error;
    std::string error;
    std::unique_ptr<ScheduleDocument> document = ScheduleDocument::read(*table.reader, error);
    EXPECT_TRUE(document) << error;
    return document;
}

// The results table the schedule designs to, row by row.
std::vector<std::string> resultsOf(const Designer& designer, const ScheduleDocument& document) {
    std::ostringstream out;
    std::ostringstream log;
    const auto table = document.reader();
    run(designer, *table, out, log);
    std::vector<std::string> lines;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The row as a designer window opened on it shows it (inputs only).
MapFormView windowOf(const Designer& designer, const ScheduleDocument& document,
                     std::size_t position) {
    MapFormView window = loadedWindow(designer);
    Options options;
    options.firstRow = position + 1;
    std::ostringstream out;
    const auto table = document.rowReader(position);
    run(designer, *table, out, out, options, [&](const DesignedRow& row) {
        ASSERT_NE(row.inputs, nullptr) << row.problem;
        for (const InputBox& box : designer.inputBoxes) {
            window.setText(box.name, row.inputs->text(box.name));
        }
        for (const ListEntries& list : designer.lists) {
            window.select(list.name, row.inputs->selectedIndex(list.name));
        }
    });
    return window;
}

TEST(ScheduleEntries, EveryEntryReadsBackAsItself) {
    for (const Designer* designer : batch::designers()) {
        for (const ScheduleColumn& column : designer->scheduleColumns) {
            if (column.kind != ScheduleColumn::Kind::List) {
                continue;
            }
            const ListEntries* list = designer->list(column.control);
            ASSERT_NE(list, nullptr);
            for (int i = 0; i < static_cast<int>(list->entries.size()); ++i) {
                const std::string text = scheduleEntryText(column, *list, i);
                EXPECT_EQ(column.parse(text), i)
                    << designer->name << " " << column.title << " \"" << text << "\"";
            }
        }
        // A column added under its own title is found again by that title.
        for (const ScheduleColumn& column : designer->scheduleColumns) {
            EXPECT_TRUE(answersTo(column, simplifiedHeader(column.title))) << column.title;
        }
    }
}

TEST(ScheduleEntries, TheDesignerIsToldByTheColumns) {
    EXPECT_EQ(designerOfColumns({"mark", "V", "beam", "angle", "angles"}), &welded::designer());
    EXPECT_EQ(designerOfColumns({"mark", "V (kN)", "beam", "piece", "bolt"}), &bolted::designer());
    EXPECT_EQ(designerOfColumns({"mark", "V", "beam", "electrode"}), nullptr);
}

struct SetRowCase {
    const char* name;
    const char* csv;       // a welded schedule of two rows
    const char* list;      // the list changed in the first row's window ("" none)
    int index;             // its new entry
    const char* box;       // the box changed ("" none)
    const char* text;      // its new text
    bool searchOmitted;    // the run chooses the lists a schedule leaves out
    const char* firstRow;  // the first data row as the CSV writes it afterwards
    const char* header;    // the header afterwards
    const char* secondRow; // the second row afterwards
};

class SetRow : public ::testing::TestWithParam<SetRowCase> {};

TEST_P(SetRow, WritesTheWindowIntoTheRow) {
    const SetRowCase& c = GetParam();
    const Designer& designer = welded::designer();
    std::unique_ptr<ScheduleDocument> document = documentOf(c.csv);
    const std::vector<std::string> before = resultsOf(designer, *document);
    MapFormView window = windowOf(designer, *document, 0);
    if (*c.list != '\0') {
        window.select(c.list, c.index);
    }
    if (*c.box != '\0') {
        window.setText(c.box, c.text);
    }
    ASSERT_EQ(document->setRow(designer, 0, window, c.searchOmitted), "");
    std::ostringstream written;
    document->writeCsv(written);
    std::istringstream lines(written.str());
    std::string header, first, second;
    for (std::string* line : {&header, &first, &second}) {
        std::getline(lines, *line);
        if (!line->empty() && line->back() == '\r') {
            line->pop_back();
        }
    }
    EXPECT_EQ(header, c.header);
    EXPECT_EQ(first, c.firstRow);
    EXPECT_EQ(second, c.secondRow);
    // The row now designs as the window does; the other row as before.
    const MapFormView again = windowOf(designer, *document, 0);
    for (const InputBox& box : designer.inputBoxes) {
        EXPECT_EQ(again.text(box.name), window.text(box.name)) << box.name;
    }
    for (const ListEntries& list : designer.lists) {
        EXPECT_EQ(again.selectedIndex(list.name), window.selectedIndex(list.name)) << list.name;
    }
    if (!c.searchOmitted) {
        EXPECT_EQ(resultsOf(designer, *document)[2], before[2]);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SetRow,
    ::testing::Values(
        // The angle changed: its cell is written, every other cell kept as it was typed.
        SetRowCase{"changedCell",
                   "mark,V,beam,angle,angles,electrode,inspection\n"
                   "A, 2.50,IPE200,L80,2,E60,site\n"
                   "B,3,IPE220,L80,2,E60,site\n",
                   "List2", 3, "", "", false, "A, 2.50,IPE200,L120x120x12,2,E60,site",
                   "mark,V,beam,angle,angles,electrode,inspection", "B,3,IPE220,L80,2,E60,site"},
        // Nothing changed: nothing is written over.
        SetRowCase{"unchanged",
                   "mark,V,beam,angle,angles,electrode,inspection\n"
                   "A, 2.50,IPE200,L80,2,E60,site\n"
                   "B,3,IPE220,L80,2,E60,site\n",
                   "", 0, "", "", false, "A, 2.50,IPE200,L80,2,E60,site",
                   "mark,V,beam,angle,angles,electrode,inspection", "B,3,IPE220,L80,2,E60,site"},
        // V in kN: a new V (ton) is written in kN; 20 ton = 196.133 kN.
        SetRowCase{"unitOfTheHeader",
                   "mark,V (kN),beam,angle,angles,electrode,inspection\n"
                   "A,100,IPE200,L80,2,E60,site\n"
                   "B,50,IPE220,L80,2,E60,site\n",
                   "", 0, "Text1", "20", false, "A,196.133,IPE200,L80,2,E60,site",
                   "mark,V (kN),beam,angle,angles,electrode,inspection",
                   "B,50,IPE220,L80,2,E60,site"},
        // No Fy column: a changed Fy gets one; the other row gets the default it stood for.
        SetRowCase{"newTextColumn",
                   "mark,V,beam,angle,angles,electrode,inspection\n"
                   "A,2,IPE200,L80,2,E60,site\n"
                   "B,3,IPE220,L80,2,E60,site\n",
                   "", 0, "Text3", "3600", false, "A,2,IPE200,L80,2,E60,site,3600",
                   "mark,V,beam,angle,angles,electrode,inspection,Fy",
                   "B,3,IPE220,L80,2,E60,site,2400"},
        // No angle column and the run chooses it: the row gets the window's angle, the other
        // row "auto", which it stood for.
        SetRowCase{"newListColumnChosenElsewhere",
                   "mark,V,beam,angles,electrode,inspection\n"
                   "A,2,IPE200,2,E60,site\n"
                   "B,3,IPE220,2,E60,site\n",
                   "List2", 1, "", "", true, "A,2,IPE200,2,E60,site,L80x80x8",
                   "mark,V,beam,angles,electrode,inspection,angle", "B,3,IPE220,2,E60,site,auto"},
        // An "auto" cell is replaced by the entry the window shows.
        SetRowCase{"autoCell",
                   "mark,V,beam,angle,angles,electrode,inspection\n"
                   "A,2,IPE200,auto,2,E60,site\n"
                   "B,3,IPE220,auto,2,E60,site\n",
                   "List2", 2, "", "", false, "A,2,IPE200,L100x100x10,2,E60,site",
                   "mark,V,beam,angle,angles,electrode,inspection", "B,3,IPE220,auto,2,E60,site"}),
    [](const auto& info) { return std::string(info.param.name); });

// Saved as CSV and as a workbook, the schedule designs as the file it came from, with its
// changes.
TEST(ScheduleDocument, SavedFormsDesignAsTheFile) {
    std::ifstream example(SHEARCONN_EXAMPLES "/schedule-bolted.csv", std::ios::binary);
    std::stringstream text;
    text << example.rdbuf();
    std::unique_ptr<ScheduleDocument> document = documentOf(text.str());
    const Designer& designer = bolted::designer();
    MapFormView window = windowOf(designer, *document, 1);
    window.select("List2", 5); // a larger angle for the second row
    ASSERT_EQ(document->setRow(designer, 1, window, false), "");
    const std::vector<std::string> expected = resultsOf(designer, *document);

    std::ostringstream csv;
    document->writeCsv(csv);
    EXPECT_EQ(resultsOf(designer, *documentOf(csv.str())), expected);

    const std::filesystem::path path =
        std::filesystem::temp_directory_path() /
        ("shearconn-document-" + std::to_string(::getpid()) + ".xlsx");
    ASSERT_EQ(document->writeWorkbook(path), "");
    tabular::OpenedTable table = tabular::openTable(path);
    ASSERT_TRUE(table.reader) << table.error;
    std::string error;
    const std::unique_ptr<ScheduleDocument> fromWorkbook =
        ScheduleDocument::read(*table.reader, error);
    std::filesystem::remove(path);
    ASSERT_TRUE(fromWorkbook) << error;
    EXPECT_EQ(resultsOf(designer, *fromWorkbook), expected);
}

TEST(ScheduleDocument, EmptyTableIsRefusedInWords) {
    std::istringstream in("");
    tabular::OpenedTable table = tabular::openText(in);
    std::string error = table.error;
    if (table.reader) {
        EXPECT_EQ(ScheduleDocument::read(*table.reader, error), nullptr);
    }
    EXPECT_NE(error.find("empty"), std::string::npos) << error;
}

} // namespace
} // namespace shearconn::schedule
