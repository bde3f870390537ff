// Sweep of both designers over every combination of list selections (nothing selected
// included) and a grid of typed texts from the ordinary to the absurd: no crash, no text that
// shows a NaN or an infinity, every outcome a named one, and the same answer twice: the second
// run designs into the result the run before it left behind (another row or another
// combination), and must still end equal to the fresh result in every field.

#include "bolted/design.h"
#include "bolted/designer.h"
#include "bolted/form.h"
#include "common/controls.h"
#include "tests/fuzz/checks.h"
#include "tests/result_fields.h"
#include "welded/design.h"
#include "welded/designer.h"
#include "welded/form.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace shearconn {
namespace {

// Texts an engineer might leave in a box: zero, tiny, huge, negative, fractional, not a number,
// Persian digits, blanks, values past the float range and spelled-out infinities.
const std::vector<std::string> gridTexts = {
    "0",
    "-0",
    "1e-30",
    "1e-44", // a subnormal float
    "0.001",
    "0.75",
    "  12.5  ",
    "2",
    "-5",
    "-1e30",
    "2400",
    "3e38",                     // just below the float maximum
    "1e300",                    // a double, too large for a float
    "\u06F2\u06F4\u06F0\u06F0", // 2400 in Persian digits
    "\u06F1\u066B\u06F5",       // 1.5 with the Arabic decimal separator
    "abc",
    "",
    "inf",
    "12,5",
};

// One setting of the numeric boxes: every box at its default except the ones listed.
using Row = std::vector<std::pair<std::string_view, std::string>>;

// Each grid text in every box at once.
std::vector<Row> sameTextRows(std::span<const InputBox> boxes) {
    std::vector<Row> rows;
    for (const std::string& text : gridTexts) {
        Row all;
        for (const InputBox& box : boxes) {
            all.emplace_back(box.name, text);
        }
        rows.push_back(std::move(all));
    }
    return rows;
}

// Each grid text in each box alone, the others at their defaults.
std::vector<Row> oneBoxRows(std::span<const InputBox> boxes) {
    std::vector<Row> rows;
    for (const InputBox& box : boxes) {
        for (const std::string& text : gridTexts) {
            rows.push_back({{box.name, text}});
        }
    }
    return rows;
}

void setRow(MapFormView& form, std::span<const InputBox> boxes, const Row& row) {
    for (const InputBox& box : boxes) {
        form.setText(box.name, std::string(box.defaultText));
    }
    for (const auto& [box, text] : row) {
        form.setText(box, text);
    }
}

// Calls visit(selection) for every combination of selections, -1 (none) to the last entry.
template <typename Visit> void forEachSelection(std::span<const ListEntries> lists, Visit visit) {
    std::vector<int> selection(lists.size(), -1);
    while (true) {
        visit(selection);
        std::size_t i = 0;
        for (; i < lists.size(); ++i) {
            if (++selection[i] < static_cast<int>(lists[i].entries.size())) {
                break;
            }
            selection[i] = -1;
        }
        if (i == lists.size()) {
            return;
        }
    }
}

bool showsNonFinite(std::string_view text) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    for (std::size_t i = 0; i + 3 <= text.size(); ++i) {
        const char a = lower(text[i]), b = lower(text[i + 1]), c = lower(text[i + 2]);
        if ((a == 'n' && b == 'a' && c == 'n') || (a == 'i' && b == 'n' && c == 'f')) {
            return true;
        }
    }
    return false;
}

std::string describe(std::span<const ListEntries> lists, const std::vector<int>& selection,
                     const Row& row) {
    std::string out;
    for (std::size_t i = 0; i < lists.size(); ++i) {
        out += std::string(lists[i].name) + "=" + std::to_string(selection[i]) + " ";
    }
    for (const auto& [box, text] : row) {
        out += std::string(box) + "=\"" + text + "\" ";
    }
    return out;
}

// What one press of the design button leaves behind.
struct Answer {
    std::string_view outcome;
    std::vector<ControlUpdate> updates;
    std::string_view invalidBox;
    NumberError numberError;
};

Answer answerOf(const welded::WeldedConnectionResult& r) {
    return {welded::outcomeName(r.outcome), welded::weldedWriteBack(r), r.invalidBox,
            r.numberError};
}

Answer answerOf(const bolted::BoltedConnectionResult& r) {
    return {bolted::outcomeName(r.outcome), bolted::boltedWriteBack(r), r.invalidBox,
            r.numberError};
}

// Designs the window twice, once into a fresh result and once into `reused`, which still holds
// what the previous run left in it, and checks the fresh answer and that the two results are
// equal. Returns false (after one failure message) so a sweep stops at its first fault instead
// of printing thousands. `where` describes the input, only when something failed.
template <typename Result, typename Where>
bool checkRun(const FormView& form, Result& reused, const Where& where) {
    Result fresh;
    if constexpr (std::is_same_v<Result, welded::WeldedConnectionResult>) {
        fresh = welded::runWeldedDesign(form);
        welded::runWeldedDesign(form, reused);
    } else {
        fresh = bolted::runBoltedDesign(form);
        bolted::runBoltedDesign(form, reused);
    }
    const Answer answer = answerOf(fresh);
    if (answer.outcome == "Unknown") {
        ADD_FAILURE() << "unnamed outcome for " << where();
        return false;
    }
    if (const std::string differences = testing::differences(fresh, reused); !differences.empty()) {
        ADD_FAILURE() << "the run into a used result differs from a fresh run (fresh vs used: "
                      << differences << ") for " << where();
        return false;
    }
    if (answer.outcome == "InvalidNumber") {
        if (answer.invalidBox.empty() || answer.numberError == NumberError::None ||
            !answer.updates.empty()) {
            ADD_FAILURE() << "InvalidNumber without its box, or with updates, for " << where();
            return false;
        }
        return true;
    }
    for (const ControlUpdate& update : answer.updates) {
        if (showsNonFinite(update.text)) {
            ADD_FAILURE() << update.control.displayName() << " shows \"" << update.text << "\" for "
                          << where();
            return false;
        }
    }
    return true;
}

// 10,368 list combinations, each with every grid text in every box, and with one of the rows
// that change a single box (the row moves on with each combination; with a prime number of them,
// every such row meets every beam and angle).
TEST(SweepTest, WeldedEverySelection) {
    const std::vector<Row> sameRows = sameTextRows(welded::inputBoxes);
    std::vector<Row> singleRows = oneBoxRows(welded::inputBoxes); // 6 x 19 = 114
    singleRows.pop_back();                                        // 113, a prime
    MapFormView form(welded::lists);
    welded::WeldedConnectionResult reused;
    std::size_t combination = 0;
    std::size_t runs = 0;
    bool ok = true;
    forEachSelection(welded::lists, [&](const std::vector<int>& selection) {
        for (std::size_t i = 0; i < selection.size(); ++i) {
            form.select(welded::lists[i].name, selection[i]);
        }
        const auto runWith = [&](const Row& row) {
            if (!ok) {
                return;
            }
            setRow(form, welded::inputBoxes, row);
            ok = checkRun(form, reused, [&] { return describe(welded::lists, selection, row); });
            ++runs;
        };
        for (const Row& row : sameRows) {
            runWith(row);
        }
        runWith(singleRows[combination % singleRows.size()]);
        ++combination;
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(combination, 36u * 6 * 3 * 4 * 4);
    EXPECT_EQ(runs, combination * (sameRows.size() + 1));
}

// The bolted window has 806,400 list combinations, too many to run each with every row. The
// row moves on with each combination instead; with a prime number of rows no list steps in time
// with it, so every row meets every combination of the first four lists (beam, piece, bolt
// columns, electrode) and every entry of the others.
TEST(SweepTest, BoltedEverySelectionAcrossTheRows) {
    std::vector<Row> rows = sameTextRows(bolted::inputBoxes);
    const std::vector<Row> singleRows = oneBoxRows(bolted::inputBoxes);
    rows.insert(rows.end(), singleRows.begin(), singleRows.end());
    // 19 + 8 x 19 = 171 rows; the defaults and a typical web plate make it 173, a prime.
    rows.push_back({});
    rows.push_back({{"Text1", "10"}, {"Text17", "20"}, {"Text18", "12"}});
    ASSERT_EQ(rows.size(), 173u);
    MapFormView form(bolted::lists);
    bolted::BoltedConnectionResult reused;
    std::size_t combination = 0;
    bool ok = true;
    forEachSelection(bolted::lists, [&](const std::vector<int>& selection) {
        if (!ok) {
            return;
        }
        const Row& row = rows[combination % rows.size()];
        setRow(form, bolted::inputBoxes, row);
        for (std::size_t i = 0; i < selection.size(); ++i) {
            form.select(bolted::lists[i].name, selection[i]);
        }
        ok = checkRun(form, reused, [&] { return describe(bolted::lists, selection, row); });
        ++combination;
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(combination, 36u * 7 * 4 * 4 * 4 * 10 * 5);
}

// The fuzzers' saved inputs, crash reproducers included, through the same checks the fuzzers
// make, in every build (the fuzzers themselves need clang).
struct CorpusCase {
    const char* directory;
    std::string (*check)(std::string_view);
    friend void PrintTo(const CorpusCase& c, std::ostream* os) { *os << c.directory; }
};

class FuzzCorpusTest : public ::testing::TestWithParam<CorpusCase> {};

TEST_P(FuzzCorpusTest, EverySavedInputPasses) {
    const std::filesystem::path directory =
        std::filesystem::path(SHEARCONN_FUZZ_CORPUS) / GetParam().directory;
    ASSERT_TRUE(std::filesystem::is_directory(directory)) << directory;
    std::size_t inputs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        std::ifstream file(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(file)),
                                std::istreambuf_iterator<char>());
        EXPECT_EQ(GetParam().check(bytes), "") << entry.path();
        ++inputs;
    }
    EXPECT_GT(inputs, 0u);
}

INSTANTIATE_TEST_SUITE_P(Corpus, FuzzCorpusTest,
                         ::testing::Values(CorpusCase{"number", &fuzz::checkNumberInput},
                                           CorpusCase{"batch_line", &fuzz::checkBatchLine},
                                           CorpusCase{"schedule", &fuzz::checkSchedule},
                                           CorpusCase{"workbook", &fuzz::checkWorkbook}),
                         [](const auto& info) { return std::string(info.param.directory); });

// Input a user might feed the batch command by mistake, through the real executable: each bad
// line gets a BadInput answer with its line number, every good line around it gets the same
// answer it gets alone, the exit status says whether anything was bad, and nothing crashes.
// (A 100 MB line is tried by tests/ci-extra.sh.)
struct Piece {
    std::string bytes; // one input line, without its line end
    enum { Good, Bad, Blank } kind;
};

struct HostileCase {
    const char* name;
    std::vector<Piece> pieces;
    std::string lineEnd = "\n";
    bool finalLineEnd = true;
    friend void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }
};

const std::string goodLine =
    R"({"Text1": "2", "List1": 6, "List2": 1, "List3": 1, "List4": 0, "List6": 0})";
const std::string otherGoodLine = R"({"Text1": "10", "List1": 0, "Text21": "45", "List2": 2})";

std::vector<HostileCase> hostileCases() {
    using P = Piece;
    const std::string nested(100'000, '[');
    return {
        {"EmptyFile", {}},
        {"CrLfLineEnds", {{goodLine, P::Good}, {"", P::Blank}, {otherGoodLine, P::Good}}, "\r\n"},
        {"NoFinalLineEnd", {{goodLine, P::Good}, {otherGoodLine, P::Good}}, "\n", false},
        {"BlankLines", {{"", P::Blank}, {" \t ", P::Blank}, {"\r", P::Blank}, {goodLine, P::Good}}},
        {"ByteOrderMarkFirst", {{"\xEF\xBB\xBF" + goodLine, P::Good}, {otherGoodLine, P::Good}}},
        {"InvalidUtf8InAText",
         {{goodLine, P::Good},
          {R"({"Text1": "2)"
           "\xFF\xFE"
           R"(", "List1": 6})",
           P::Bad},
          {otherGoodLine, P::Good}}},
        {"InvalidUtf8OutsideAText",
         {{goodLine, P::Good}, {"\xC3\x28" + goodLine, P::Bad}, {otherGoodLine, P::Good}}},
        {"NulInAText",
         {{goodLine, P::Good},
          {std::string(R"({"Text1": "2)") + '\0' + R"("})", P::Bad},
          {otherGoodLine, P::Good}}},
        {"NulAlone",
         {{goodLine, P::Good}, {std::string(1, '\0'), P::Bad}, {otherGoodLine, P::Good}}},
        {"DeeplyNestedArrays",
         {{goodLine, P::Good},
          {R"({"Text1": )" + nested + std::string(100'000, ']') + "}", P::Bad},
          {otherGoodLine, P::Good}}},
        {"UnclosedNesting",
         {{goodLine, P::Good}, {"{\"List1\": " + nested, P::Bad}, {otherGoodLine, P::Good}}},
        {"OneMegabyteOfDigits",
         {{goodLine, P::Good},
          {R"({"Text1": ")" + std::string(1'000'000, '7') + R"("})", P::Good},
          {otherGoodLine, P::Good}}},
        {"OneMegabyteUnclosedText",
         {{goodLine, P::Good},
          {R"({"Text1": ")" + std::string(1'000'000, '7'), P::Bad},
          {otherGoodLine, P::Good}}},
    };
}

std::filesystem::path batchExecutable() {
    // core_tests lives in <build>/tests, the command in <build>/app.
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "app" /
           "shearconn-batch";
}

std::vector<std::string> readLines(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) {
        lines.push_back(line);
    }
    return lines;
}

class BatchHostileInputTest : public ::testing::TestWithParam<HostileCase> {};

TEST_P(BatchHostileInputTest, BadLinesAnsweredGoodLinesKept) {
    const std::filesystem::path executable = batchExecutable();
    if (!std::filesystem::exists(executable)) {
        GTEST_SKIP() << "no " << executable;
    }
    const HostileCase& c = GetParam();
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("shearconn-hostile-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    {
        std::ofstream in(dir / "in.jsonl", std::ios::binary);
        for (std::size_t i = 0; i < c.pieces.size(); ++i) {
            in << c.pieces[i].bytes;
            if (i + 1 < c.pieces.size() || c.finalLineEnd) {
                in << c.lineEnd;
            }
        }
    }
    const std::string command = executable.string() + " welded " + (dir / "in.jsonl").string() +
                                " > " + (dir / "out").string() + " 2> " + (dir / "err").string();
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << "ended by a signal";

    const std::vector<std::string> answers = readLines(dir / "out");
    bool anyBad = false;
    std::size_t next = 0;
    for (std::size_t i = 0; i < c.pieces.size(); ++i) {
        const Piece& piece = c.pieces[i];
        if (piece.kind == Piece::Blank) {
            continue;
        }
        ASSERT_LT(next, answers.size()) << "no answer for line " << i + 1;
        const std::string& answer = answers[next++];
        if (piece.kind == Piece::Good) {
            std::string alone = piece.bytes;
            if (alone.starts_with("\xEF\xBB\xBF")) {
                alone.erase(0, 3);
            }
            EXPECT_EQ(answer, batch::designLine(welded::designer(), alone, i + 1).json)
                << "line " << i + 1;
            continue;
        }
        anyBad = true;
        const nlohmann::json json = nlohmann::json::parse(answer);
        EXPECT_EQ(json["outcome"], "BadInput") << "line " << i + 1;
        EXPECT_EQ(json["line"], i + 1);
    }
    EXPECT_EQ(next, answers.size()) << "more answers than lines";
    EXPECT_EQ(WEXITSTATUS(status), anyBad ? 1 : 0);
    const std::vector<std::string> errors = readLines(dir / "err");
    EXPECT_EQ(errors.size(), anyBad ? 1u : 0u);
    std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Batch, BatchHostileInputTest, ::testing::ValuesIn(hostileCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// A line too long to read as JSON is answered with a short message, not with the line quoted
// back at full length.
TEST(BatchHostileInputTest, MessageForAHugeBadLineIsShort) {
    const std::string line = R"({"Text1": ")" + std::string(1'000'000, '7');
    const batch::LineResult result = batch::designLine(welded::designer(), line, 3);
    EXPECT_TRUE(result.badInput);
    EXPECT_LT(result.json.size(), 1000u);
}

} // namespace
} // namespace shearconn
