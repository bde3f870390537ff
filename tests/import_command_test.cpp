// The schedule read from every form an engineer saves it in, and the import from an analysis
// model's export, through the real shearconn-batch: a Windows-1256 CSV and a workbook saved by
// LibreOffice design exactly as their UTF-8 CSV does; a date where a number belongs is refused
// naming the cell; the imported schedule designs the same written out and designed at once.

#include "analysis_fixture.h"
#include "workbook_fixture.h"

#include <gtest/gtest.h>

#include <iconv.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

fs::path buildFolder() {
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path();
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct BatchRun {
    int status = -1;
    std::string out;
    std::string err;
};

class CommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() /
                ("shearconn-command-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        if (!fs::exists(buildFolder() / "app" / "shearconn-batch")) {
            GTEST_SKIP() << "no shearconn-batch beside the tests";
        }
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // shearconn-batch with the arguments, in the scratch folder.
    BatchRun batch(const std::string& arguments) {
        const std::string command = "cd '" + m_dir.string() + "' && '" +
                                    (buildFolder() / "app" / "shearconn-batch").string() + "' " +
                                    arguments + " > out.txt 2> err.txt";
        const int status = std::system(command.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readFile(m_dir / "out.txt"),
                readFile(m_dir / "err.txt")};
    }

    fs::path m_dir;
};

// As a spreadsheet saves plain CSV on a Persian Windows: the Farsi yeh, which the code page
// lacks, becomes the Arabic yeh it has.
std::string toWindows1256(std::string utf8) {
    for (std::size_t at = utf8.find("\u06CC"); at != std::string::npos;
         at = utf8.find("\u06CC", at)) {
        utf8.replace(at, 2, "\u064A");
    }
    iconv_t convert = iconv_open("CP1256", "UTF-8");
    std::string out(utf8.size(), '\0');
    char* in = const_cast<char*>(utf8.data());
    char* to = out.data();
    std::size_t inLeft = utf8.size();
    std::size_t outLeft = out.size();
    const std::size_t done = iconv(convert, &in, &inLeft, &to, &outLeft);
    iconv_close(convert);
    EXPECT_NE(done, static_cast<std::size_t>(-1)) << "not all of it is in Windows-1256";
    out.resize(out.size() - outLeft);
    return out;
}

class ScheduleFormTest : public CommandTest, public ::testing::WithParamInterface<const char*> {
protected:
    fs::path example() const {
        return fs::path(SHEARCONN_EXAMPLES) / (std::string("schedule-") + GetParam() + ".csv");
    }
};

// The examples hold Persian inspection entries and one row with a typing error.
TEST_P(ScheduleFormTest, AWindows1256CsvDesignsAsItsUtf8Csv) {
    const BatchRun utf8 = batch(std::string(GetParam()) + " --csv '" + example().string() + "'");
    ASSERT_EQ(utf8.status, 1) << utf8.err;
    std::ofstream(m_dir / "cp1256.csv", std::ios::binary) << toWindows1256(readFile(example()));
    const BatchRun windows = batch(std::string(GetParam()) + " --schedule cp1256.csv");
    EXPECT_EQ(windows.status, 1);
    EXPECT_EQ(windows.out, utf8.out);
    const std::string note = "cp1256.csv: read as Windows-1256 (not UTF-8)\n";
    EXPECT_NE(windows.err.find(note), std::string::npos) << windows.err;
    EXPECT_EQ(windows.err.find(note), windows.err.rfind(note)) << "said once";
}

TEST_P(ScheduleFormTest, AWorkbookSavedByLibreOfficeDesignsAsItsCsv) {
    if (std::system("command -v soffice > /dev/null 2>&1") != 0) {
        GTEST_SKIP() << "LibreOffice (soffice, Debian's libreoffice-calc) is not installed";
    }
    fs::copy_file(example(), m_dir / "schedule.csv");
    // Comma-separated, quoted with ", UTF-8 (76), from the first line.
    const std::string convert = "cd '" + m_dir.string() +
                                "' && soffice -env:UserInstallation=file://" + m_dir.string() +
                                "/profile --headless --infilter=CSV:44,34,76,1 --convert-to xlsx "
                                "schedule.csv > soffice.txt 2>&1";
    ASSERT_EQ(std::system(convert.c_str()), 0) << readFile(m_dir / "soffice.txt");
    ASSERT_TRUE(fs::exists(m_dir / "schedule.xlsx")) << readFile(m_dir / "soffice.txt");
    const BatchRun csv = batch(std::string(GetParam()) + " --csv schedule.csv");
    const BatchRun workbook = batch(std::string(GetParam()) + " --schedule schedule.xlsx");
    EXPECT_EQ(workbook.status, csv.status) << workbook.err;
    EXPECT_EQ(workbook.out, csv.out);
    EXPECT_EQ(workbook.err, csv.err);
    // From standard input too: the workbook is kept in a temporary file and read from there.
    const BatchRun piped = batch(std::string(GetParam()) + " --csv < schedule.xlsx");
    EXPECT_EQ(piped.out, csv.out);
}

INSTANTIATE_TEST_SUITE_P(Designers, ScheduleFormTest, ::testing::Values("welded", "bolted"));

TEST_F(CommandTest, ADateWhereANumberBelongsIsRefusedNamingTheCell) {
    const std::string styles = "<cellXfs count=\"2\"><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/>"
                               "</cellXfs>";
    const auto cell = [](const std::string& reference, const std::string& value) {
        return "<c r=\"" + reference + "\" t=\"inlineStr\"><is><t>" + value + "</t></is></c>";
    };
    std::string sheet = "<row r=\"1\">" + cell("A1", "mark") + cell("B1", "V") +
                        cell("C1", "beam") + cell("D1", "angle") + cell("E1", "angles") +
                        cell("F1", "electrode") + cell("G1", "inspection") + "</row>";
    for (const auto& [row, style] : {std::pair{"2", ""}, std::pair{"3", " s=\"1\""}}) {
        sheet += std::string("<row r=\"") + row + "\">" + cell(std::string("A") + row, "B1") +
                 "<c r=\"B" + row + "\"" + style + "><v>2</v></c>" +
                 cell(std::string("C") + row, "IPE200") + cell(std::string("D") + row, "L80") +
                 "<c r=\"E" + row + "\"><v>2</v></c>" + cell(std::string("F") + row, "E60") +
                 cell(std::string("G") + row, "site") + "</row>";
    }
    ASSERT_TRUE(shearconn::fixture::writeZip(
        m_dir / "dates.xlsx", shearconn::fixture::workbookParts({{"Sheet1", sheet}}, {}, styles)));
    const BatchRun run = batch("welded --csv dates.xlsx");
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.out.find("\n1,B1,Designed,"), std::string::npos) << run.out;
    EXPECT_NE(run.err.find("row 2, column \"V\": cell B3 holds a date or a time, not a number"),
              std::string::npos)
        << run.err;
}

TEST_F(CommandTest, AnOldWorkbookIsRefusedSayingHowToSaveIt) {
    std::ofstream(m_dir / "old.xls", std::ios::binary)
        << "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1" << std::string(504, '\0');
    const BatchRun run = batch("bolted --csv old.xls");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("cannot read old.xls: it is an old Excel workbook"), std::string::npos)
        << run.err;
}

class ImportCommandTest : public CommandTest {
protected:
    void SetUp() override {
        CommandTest::SetUp();
        ASSERT_TRUE(shearconn::fixture::workbookExport(m_dir / "frame.xlsx",
                                                       shearconn::fixture::steelFrame()));
    }
    const std::string import = "import frame.xlsx --service Dead+Live --factored ENV";
    const std::string connection = " --column angle=L80x80x8 --column angles=2 --column "
                                   "electrode=E60 --column inspection=shop";
};

TEST_F(ImportCommandTest, WithoutServiceCasesTheFileSCasesAreListed) {
    const BatchRun run = batch("import frame.xlsx");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "Combinations:\n  ENV  (Combination)\nLoad cases:\n  Dead  (LinStatic)\n"
                       "  Live  (LinStatic)\n");
    EXPECT_NE(run.err.find("--service"), std::string::npos);
}

// The imported schedule: the shear-connection ends, the moment end said, the unknown section
// written with its error; designed written out (as CSV or as a workbook) or at once, alike.
TEST_F(ImportCommandTest, TheScheduleDesignsAlikeWrittenOutOrAtOnce) {
    const BatchRun written = batch(import + connection + " --out s.csv --xlsx s.xlsx");
    EXPECT_EQ(written.status, 1) << written.err; // the W12X26 rows must be mended
    const std::string schedule = readFile(m_dir / "s.csv");
    EXPECT_TRUE(schedule.starts_with(
        "mark,story,label,unique name,end,beam,V (ton),Vu (ton),V case,Vu case,station (m),angle,"
        "angles,electrode,inspection,error\r\n"
        "Story1 B1 I,Story1,B1,11,I,IPE300,2.24338,5.60844,Dead+Live,ENV,0.15,L80x80x8,2,E60,shop,"
        "\r\n"))
        << schedule;
    EXPECT_NE(written.err.find("1 moment ends (M3 not released) are not written:\n  Story1 B2 J"),
              std::string::npos)
        << written.err;

    const BatchRun fromCsv = batch("welded --schedule s.csv");
    const BatchRun fromWorkbook = batch("welded --schedule s.xlsx");
    const BatchRun atOnce = batch(import + connection + " --design welded");
    EXPECT_EQ(atOnce.status, 1) << atOnce.err;
    EXPECT_NE(atOnce.out.find("\n1,Story1 B1 I,Designed,"), std::string::npos) << atOnce.out;
    EXPECT_NE(atOnce.out.find("\n4,Story1 B3 I,error,\"row 4: section \"\"W12X26\"\" is not one"),
              std::string::npos)
        << atOnce.out;
    EXPECT_EQ(fromCsv.out, atOnce.out);
    EXPECT_EQ(fromWorkbook.out, atOnce.out);
}

// The schedule workbook as LibreOffice reads it: every cell as the CSV schedule has it.
TEST_F(ImportCommandTest, LibreOfficeReadsTheScheduleWorkbookAsItsCsv) {
    if (std::system("command -v soffice > /dev/null 2>&1") != 0) {
        GTEST_SKIP() << "LibreOffice (soffice, Debian's libreoffice-calc) is not installed";
    }
    const BatchRun written = batch(import + " --out s.csv --xlsx s.xlsx");
    ASSERT_EQ(written.status, 1) << written.err;
    fs::create_directories(m_dir / "back");
    const std::string convert = "cd '" + m_dir.string() +
                                "' && soffice -env:UserInstallation=file://" + m_dir.string() +
                                "/profile --headless --convert-to csv --outdir back s.xlsx > "
                                "soffice.txt 2>&1";
    ASSERT_EQ(std::system(convert.c_str()), 0) << readFile(m_dir / "soffice.txt");
    std::string csv = readFile(m_dir / "s.csv");
    for (std::size_t at = csv.find("\r\n"); at != std::string::npos; at = csv.find("\r\n", at)) {
        csv.erase(at, 1);
    }
    EXPECT_EQ(readFile(m_dir / "back" / "s.csv"), csv);
}

TEST_F(ImportCommandTest, UsageAndOutputsAreCheckedFirst) {
    const struct {
        std::string arguments;
        std::string said;
    } cases[] = {
        {import + " --out frame.xlsx", "it is the input file"},
        {import + " --column beam=IPE200", "--column beam: the import gives that column itself"},
        {import + " --design riveted", "--design takes welded or bolted"},
        {import + " --book b.pdf", "--book go with --design"},
        {"import --service Dead", "name the export file"},
    };
    for (const auto& c : cases) {
        const BatchRun run = batch(c.arguments);
        EXPECT_EQ(run.status, 2) << c.arguments;
        EXPECT_NE(run.err.find(c.said), std::string::npos) << c.arguments << "\n" << run.err;
    }
    EXPECT_TRUE(fs::exists(m_dir / "frame.xlsx"));
}

} // namespace
