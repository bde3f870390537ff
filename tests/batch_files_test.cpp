// shearconn-batch as an unlucky user meets it: outputs that are the input, earlier results files
// and stops, units in schedule headers, a file size limit, controls named twice, input in
// another encoding or with other line ends. The real program runs in a scratch folder; each case
// says what must be left on disk and what must be said.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

fs::path batchExecutable() {
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "app" /
           "shearconn-batch";
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

const std::string weldedSchedule = "mark,V,beam,angle,angles,electrode,inspection\n"
                                   "A,2,IPE200,L80,2,E60,site\n"
                                   "B,10,IPE200,L80,2,E60,site\n";
const std::string earlierResults = "earlier results, kept\n";
const std::string typicalWeldedLine =
    "{\"Text1\": \"2\", \"List1\": 6, \"List2\": 1, \"List3\": 1, \"List4\": 0, \"List6\": 0}\n";

struct BatchRun {
    int status = -1;
    std::string out;
    std::string err;
};

struct FileCase {
    const char* name;
    // Makes the files in the scratch folder (the current directory of the run).
    std::function<void(const fs::path&)> prepare;
    std::string arguments; // after "shearconn-batch"; a leading "!" runs it under a shell prefix
    int status;
    std::string said; // a piece of standard error
    // What must hold afterwards.
    std::function<void(const fs::path&, const BatchRun&)> check;
    friend void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }
};

BatchRun runIn(const fs::path& dir, const std::string& arguments) {
    std::string prefix;
    std::string rest = arguments;
    if (rest.starts_with("!")) {
        const std::size_t bar = rest.find('|');
        prefix = rest.substr(1, bar - 1) + " ";
        rest = rest.substr(bar + 1);
    }
    const std::string command = "cd " + dir.string() + " && " + prefix +
                                batchExecutable().string() + " " + rest + " > out.txt 2> err.txt";
    BatchRun run;
    const int status = std::system(command.c_str());
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = readFile(dir / "out.txt");
    run.err = readFile(dir / "err.txt");
    return run;
}

// No temporary file of ours is left in the folder.
void noTemporaryFiles(const fs::path& dir) {
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        EXPECT_FALSE(name.starts_with(".") && name.ends_with(".tmp")) << name;
    }
}

std::vector<FileCase> fileCases() {
    const auto schedule = [](const fs::path& dir) { writeFile(dir / "s.csv", weldedSchedule); };
    const auto scheduleUnchanged = [](const fs::path& dir, const BatchRun&) {
        EXPECT_EQ(readFile(dir / "s.csv"), weldedSchedule);
    };
    const auto withEarlierResults = [](std::function<void(const fs::path&)> then) {
        return [then](const fs::path& dir) {
            writeFile(dir / "r.csv", earlierResults);
            then(dir);
        };
    };
    const auto resultsKept = [](const fs::path& dir, const BatchRun&) {
        EXPECT_EQ(readFile(dir / "r.csv"), earlierResults);
        noTemporaryFiles(dir);
    };
    return {
        {"outIsTheInput", schedule, "welded --csv s.csv --out s.csv", 2, "it is the input file",
         scheduleUnchanged},
        {"outIsTheInputByAnotherPath", schedule,
         "welded --csv s.csv --out ../$(basename $PWD)/s.csv", 2, "it is the input file",
         scheduleUnchanged},
        {"outIsTheInputThroughALink",
         [](const fs::path& dir) {
             writeFile(dir / "s.csv", weldedSchedule);
             fs::create_symlink("s.csv", dir / "alias.csv");
         },
         "welded --csv alias.csv --out s.csv", 2, "it is the input file", scheduleUnchanged},
        {"outIsTheStandardInput", schedule, "welded --csv --out s.csv < s.csv", 2,
         "it is the input file", scheduleUnchanged},
        {"badHeaderKeepsEarlierResults",
         withEarlierResults([](const fs::path& dir) { writeFile(dir / "s.csv", "mark,Bogus\n"); }),
         "welded --csv s.csv --out r.csv", 2, "unknown column", resultsKept},
        {"unreadableInputKeepsEarlierResults",
         withEarlierResults([](const fs::path& dir) { fs::create_directory(dir / "s.csv"); }),
         "welded --csv s.csv --out r.csv", 2, "cannot read", resultsKept},
        {"unusableReportsFolderKeepsEarlierResults", withEarlierResults([](const fs::path& dir) {
             writeFile(dir / "s.csv", weldedSchedule);
             writeFile(dir / "pages", "a file, not a folder");
         }),
         // A build without Qt has no report pages at all and says so instead.
         "welded --csv s.csv --out r.csv --reports pages", 2, "", resultsKept},
        {"fileSizeLimitKeepsEarlierResults", withEarlierResults([](const fs::path& dir) {
             std::string big = "mark,V,beam,angle,angles,electrode,inspection\n";
             for (int i = 0; i < 400; ++i) {
                 big += "M" + std::to_string(i) + ",2,IPE200,L80,2,E60,site\n";
             }
             writeFile(dir / "s.csv", big);
         }),
         "!ulimit -f 64;|welded --csv s.csv --out r.csv", 2, "results were not written",
         resultsKept},
        {"resultsReplaceTheEarlierFileWhole",
         withEarlierResults([](const fs::path& dir) { writeFile(dir / "s.csv", weldedSchedule); }),
         "welded --csv s.csv --out r.csv", 0, "",
         [](const fs::path& dir, const BatchRun&) {
             const std::string results = readFile(dir / "r.csv");
             EXPECT_TRUE(results.starts_with("row,mark,outcome")) << results;
             EXPECT_NE(results.find("\r\n2,B,MainWebWeldTooLarge"), std::string::npos);
             noTemporaryFiles(dir);
         }},
        {"outIsALinkToAFileOutside",
         [](const fs::path& dir) {
             writeFile(dir / "s.csv", weldedSchedule);
             writeFile(dir / "elsewhere.txt", earlierResults);
             fs::create_symlink("elsewhere.txt", dir / "r.csv");
         },
         "welded --csv s.csv --out r.csv", 2, "symbolic link",
         [](const fs::path& dir, const BatchRun&) {
             EXPECT_EQ(readFile(dir / "elsewhere.txt"), earlierResults);
         }},
        {"outIsANamedPipe",
         [](const fs::path& dir) {
             writeFile(dir / "s.csv", weldedSchedule);
             ::mkfifo((dir / "r.csv").c_str(), 0644);
         },
         "welded --csv s.csv --out r.csv", 2, "named pipe", nullptr},
        // A spreadsheet in SI units: 100 kN is 10.197 t, 240 MPa is 2447.3 kg/cm2.
        {"unitsInTheHeader",
         [](const fs::path& dir) {
             writeFile(dir / "s.csv", "mark,V (kN),Fy (MPa),beam,angle,angles,electrode,"
                                      "inspection\nA,100,240,IPE200,L80,2,E60,site\n");
         },
         "welded --csv s.csv", 0, "",
         [](const fs::path&, const BatchRun& run) {
             EXPECT_NE(run.out.find(",15,10197.16,23494.26,0.434,"), std::string::npos) << run.out;
         }},
        {"unknownUnitStopsBeforeAnyRow",
         [](const fs::path& dir) { writeFile(dir / "s.csv", "mark,V (lbf),beam\nA,1,IPE200\n"); },
         "welded --csv s.csv", 2,
         "unknown unit \"lbf\"; a force takes ton, t, tonf, kg, kgf, kN or N",
         [](const fs::path&, const BatchRun& run) { EXPECT_EQ(run.out, ""); }},
        {"lengthUnitOfAPlateGirder",
         [](const fs::path& dir) {
             writeFile(dir / "s.csv", "mark,V,beam,hw (m),tf (cm),angle,angles,electrode,"
                                      "inspection\nA,2,plate girder,0.3,1,L80,2,E60,site\n");
         },
         "welded --csv s.csv", 0, "",
         [](const fs::path&, const BatchRun& run) {
             // hw 30 cm and tf 10 mm: the default girder, L = 21 cm.
             EXPECT_NE(run.out.find("\n1,A,Designed,designed,21,"), std::string::npos) << run.out;
         }},
        {"controlNamedTwice",
         [](const fs::path& dir) { writeFile(dir / "in.jsonl", "{\"List1\": 6, \"List1\": 7}\n"); },
         "welded in.jsonl", 1, "",
         [](const fs::path&, const BatchRun& run) {
             EXPECT_NE(run.out.find("\"List1\\\" is named twice"), std::string::npos) << run.out;
         }},
        {"utf16Schedule",
         [](const fs::path& dir) {
             std::string text = "\xFF\xFE";
             for (const char c : weldedSchedule) {
                 text += c;
                 text += '\0';
             }
             writeFile(dir / "s.csv", text);
         },
         "welded --csv s.csv", 2, "the input is UTF-16: save it as UTF-8", nullptr},
        {"utf16Lines",
         [](const fs::path& dir) {
             std::string text;
             for (const char c : std::string("{\"List1\": 6}\n")) {
                 text += c;
                 text += '\0';
             }
             writeFile(dir / "in.jsonl", text);
         },
         "welded in.jsonl", 2, "UTF-16", nullptr},
        {"lineEndsOfCarriageReturnsOnly",
         [](const fs::path& dir) {
             writeFile(dir / "s.csv", "mark,V,beam,angle,angles,electrode,inspection\r"
                                      "A,2,IPE200,L80,2,E60,site\rB,2,IPE240,L80,2,E60,site\r");
         },
         "welded --csv s.csv", 0, "",
         [](const fs::path&, const BatchRun& run) {
             EXPECT_NE(run.out.find("\n2,B,Designed"), std::string::npos) << run.out;
         }},
        // Detail drawings: the one connection of a JSON line, a schedule's rows with a geometry.
        {"dxfOfOneLine",
         [](const fs::path& dir) { writeFile(dir / "in.jsonl", typicalWeldedLine); },
         "welded in.jsonl --dxf d.dxf", 0, "",
         [](const fs::path& dir, const BatchRun& run) {
             EXPECT_TRUE(run.out.starts_with("{\"outcome\":\"Designed\"")) << run.out;
             EXPECT_TRUE(readFile(dir / "d.dxf").starts_with("  0\r\nSECTION\r\n"));
             noTemporaryFiles(dir);
         }},
        {"dxfIsTheInput",
         [](const fs::path& dir) { writeFile(dir / "in.jsonl", typicalWeldedLine); },
         "welded in.jsonl --dxf in.jsonl", 2, "it is the input file",
         [](const fs::path& dir, const BatchRun& run) {
             EXPECT_EQ(readFile(dir / "in.jsonl"), typicalWeldedLine);
             EXPECT_EQ(run.out, ""); // refused before anything was read
         }},
        {"dxfOfTwoLines",
         [](const fs::path& dir) {
             writeFile(dir / "in.jsonl", typicalWeldedLine + typicalWeldedLine);
         },
         "welded in.jsonl --dxf d.dxf", 2, "--dxf draws the connection of one line",
         [](const fs::path& dir, const BatchRun&) { EXPECT_FALSE(fs::exists(dir / "d.dxf")); }},
        {"dxfWithoutAGeometry",
         [](const fs::path& dir) {
             writeFile(dir / "d.dxf", "an earlier drawing");
             writeFile(dir / "in.jsonl", "{\"Text1\": \"2\", \"List1\": 6, \"List3\": 1, "
                                         "\"List4\": 0, \"List6\": 0}\n");
         },
         "welded in.jsonl --dxf d.dxf", 1, "no drawing: no angle given",
         [](const fs::path& dir, const BatchRun&) {
             EXPECT_EQ(readFile(dir / "d.dxf"), "an earlier drawing");
         }},
        {"dxfGoesWithJsonLines", schedule, "welded --csv s.csv --dxf d.dxf", 2,
         "a schedule's drawings are written with --drawings DIR", nullptr},
        {"drawingsOfASchedule",
         [](const fs::path& dir) {
             writeFile(dir / "s.csv", weldedSchedule + "C,2,IPE200,,2,E60,site\n"
                                                       "A,2,IPE240,L80,2,E60,site\n");
         },
         "welded --csv s.csv --drawings dx", 0, "row 3 (C): no drawing: no angle given",
         [](const fs::path& dir, const BatchRun&) {
             // The designed row, the row refused at a check after its geometry was known, and
             // the repeated mark with its row number.
             for (const char* file : {"A.dxf", "B.dxf", "A-row-4.dxf"}) {
                 EXPECT_TRUE(readFile(dir / "dx" / file).ends_with("  0\r\nEOF\r\n")) << file;
             }
             EXPECT_FALSE(fs::exists(dir / "dx" / "C.dxf"));
             EXPECT_NE(readFile(dir / "dx" / "B.dxf").find("NOT ACCEPTED"), std::string::npos);
         }},
        {"isoWeldSymbolsFromTheSettings",
         [](const fs::path& dir) {
             writeFile(dir / "in.jsonl", typicalWeldedLine);
             fs::create_directories(dir / "config" / "shear-connection-designer");
             writeFile(dir / "config" / "shear-connection-designer" / "shearconn.conf",
                       "[drawing]\nweldSymbols = ISO\n");
         },
         "!XDG_CONFIG_HOME=$PWD/config|welded in.jsonl --dxf d.dxf", 0, "",
         [](const fs::path& dir, const BatchRun&) {
             EXPECT_NE(readFile(dir / "d.dxf").find("\r\n  1\r\nz5\r\n"), std::string::npos);
         }},
        {"unknownWeldSymbolsAreSaid",
         [](const fs::path& dir) {
             writeFile(dir / "in.jsonl", typicalWeldedLine);
             fs::create_directories(dir / "config" / "shear-connection-designer");
             writeFile(dir / "config" / "shear-connection-designer" / "shearconn.conf",
                       "[drawing]\nweldSymbols=DIN\n");
         },
         "!XDG_CONFIG_HOME=$PWD/config|welded in.jsonl --dxf d.dxf", 0,
         "weldSymbols = \"DIN\" is not AWS or ISO; AWS weld symbols are drawn",
         [](const fs::path& dir, const BatchRun&) {
             EXPECT_EQ(readFile(dir / "d.dxf").find("\r\nz5\r\n"), std::string::npos);
         }},
        // Control characters of a mark: escaped on the terminal, left out of the table.
        {"controlCharactersInAMark",
         [](const fs::path& dir) {
             writeFile(dir / "s.csv", "mark,V,beam,angle,angles,electrode,inspection\n"
                                      "\"A\x1B[2J\x07\",2,\"IPE\x1B]0;x\x07\",L80,2,E60,site\n");
         },
         "welded --csv s.csv", 1, "unknown beam \"IPE\\x1B]0;x\\x07\"",
         [](const fs::path&, const BatchRun& run) {
             EXPECT_EQ(run.err.find('\x1B'), std::string::npos);
             EXPECT_EQ(run.out.find('\x1B'), std::string::npos);
             EXPECT_NE(run.out.find("\n1,A[2J,error,"), std::string::npos) << run.out;
         }},
    };
}

class BatchFilesTest : public ::testing::TestWithParam<FileCase> {};

TEST_P(BatchFilesTest, NothingLostNothingMisread) {
    if (!fs::exists(batchExecutable())) {
        GTEST_SKIP() << "no " << batchExecutable();
    }
    const FileCase& c = GetParam();
    const fs::path dir = fs::temp_directory_path() /
                         ("shearconn-files-" + std::to_string(::getpid()) + "-" + c.name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    c.prepare(dir);

    const BatchRun run = runIn(dir, c.arguments);

    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
    if (c.status != 0) {
        EXPECT_FALSE(run.err.empty()) << "a failure must be said";
    }
    if (c.check) {
        c.check(dir, run);
    }
    fs::remove_all(dir);
}

// A run stopped part-way (the schedule still coming through a pipe when the user stops it)
// leaves the earlier results file as it was and no temporary file beside it.
TEST(BatchFilesStopped, EarlierResultsKeptWhenTheRunIsStopped) {
    if (!fs::exists(batchExecutable())) {
        GTEST_SKIP() << "no " << batchExecutable();
    }
    const fs::path dir =
        fs::temp_directory_path() / ("shearconn-stopped-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    writeFile(dir / "s.csv", weldedSchedule);
    writeFile(dir / "r.csv", earlierResults);
    const std::string command =
        "cd " + dir.string() + " && { (cat s.csv; sleep 3) | " + batchExecutable().string() +
        " welded --csv --out r.csv 2> err.txt & pid=$!; sleep 1; kill -TERM $pid; wait $pid; "
        "echo $? > status.txt; }";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(readFile(dir / "status.txt"), "143\n"); // ended by the signal, as asked
    EXPECT_EQ(readFile(dir / "r.csv"), earlierResults);
    noTemporaryFiles(dir);
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Uses, BatchFilesTest, ::testing::ValuesIn(fileCases()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
