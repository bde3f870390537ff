// The DXF file as bytes: release 12's sections in order, the layers with their linetypes and
// colours, one entity per primitive, CR LF after every line, ASCII only, and the file written
// whole through the safe output path.

#include "tests/drawing/fixtures.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace shearconn::drawing {
namespace {

namespace fs = std::filesystem;
using testing::boltedPlate;
using testing::title;
using testing::weldedPair;

// The file's lines, each without its CR LF; fails the test at a line that does not end so.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find("\r\n", at);
        EXPECT_NE(end, std::string::npos) << "no CR LF after byte " << at;
        if (end == std::string::npos) {
            break;
        }
        const std::string line = text.substr(at, end - at);
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << "a lone CR or LF: " << line;
        lines.push_back(line);
        at = end + 2;
    }
    return lines;
}

// The (group code, value) pairs of a file.
std::vector<std::pair<int, std::string>> pairsOf(const std::string& text) {
    const std::vector<std::string> lines = linesOf(text);
    std::vector<std::pair<int, std::string>> pairs;
    for (std::size_t i = 0; i + 1 < lines.size(); i += 2) {
        pairs.emplace_back(std::stoi(lines[i]), lines[i + 1]);
    }
    return pairs;
}

TEST(DxfFileTest, SectionsTablesAndLineEnds) {
    const std::string text = dxfText(drawDetail(weldedPair(), title()));
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        ASSERT_TRUE(c == '\r' || c == '\n' || (byte >= 0x20 && byte < 0x7F)) << int{byte};
    }
    const auto pairs = pairsOf(text);
    std::vector<std::string> sections;
    for (std::size_t i = 0; i + 1 < pairs.size(); ++i) {
        if (pairs[i] == std::pair<int, std::string>{0, "SECTION"}) {
            sections.push_back(pairs[i + 1].second);
        }
    }
    EXPECT_EQ(sections, (std::vector<std::string>{"HEADER", "TABLES", "ENTITIES"}));
    ASSERT_GE(pairs.size(), 4U);
    EXPECT_EQ(pairs[2], (std::pair<int, std::string>{9, "$ACADVER"}));
    EXPECT_EQ(pairs[3], (std::pair<int, std::string>{1, "AC1009"}));
    EXPECT_EQ(pairs.back(), (std::pair<int, std::string>{0, "EOF"}));

    // Each layer with its linetype and colour.
    std::map<std::string, std::pair<std::string, std::string>> layers;
    for (std::size_t i = 0; i + 4 < pairs.size(); ++i) {
        if (pairs[i] == std::pair<int, std::string>{0, "LAYER"}) {
            layers[pairs[i + 1].second] = {pairs[i + 4].second, pairs[i + 3].second};
        }
    }
    const std::map<std::string, std::pair<std::string, std::string>> expected = {
        {"0", {"CONTINUOUS", "7"}},      {"S-OUTLINE", {"CONTINUOUS", "7"}},
        {"S-HIDDEN", {"DASHED", "8"}},   {"S-CENTER", {"CENTER", "1"}},
        {"S-BOLT", {"CONTINUOUS", "5"}}, {"S-WELD", {"CONTINUOUS", "6"}},
        {"S-DIM", {"CONTINUOUS", "3"}},  {"S-TEXT", {"CONTINUOUS", "7"}},
    };
    EXPECT_EQ(layers, expected);
    // No entity sets its own colour or linetype: they come from the layer.
    bool inEntities = false;
    for (const auto& [code, value] : pairs) {
        if (code == 2 && value == "ENTITIES") {
            inEntities = true;
        }
        if (inEntities) {
            EXPECT_NE(code, 62) << value;
            EXPECT_NE(code, 6) << value;
        }
    }
}

TEST(DxfFileTest, OneEntityPerPrimitive) {
    const Drawing drawing = drawDetail(boltedPlate(), title());
    std::map<std::string, std::size_t> expected;
    for (const Primitive& p : drawing.primitives) {
        switch (p.shape) {
        case Shape::Line:
            ++expected["LINE"];
            break;
        case Shape::Polyline:
            ++expected["POLYLINE"];
            ++expected["SEQEND"];
            expected["VERTEX"] += p.points.size();
            break;
        case Shape::Arc:
            ++expected["ARC"];
            break;
        case Shape::Circle:
            ++expected["CIRCLE"];
            break;
        case Shape::Triangle:
            ++expected["SOLID"];
            break;
        case Shape::Text:
            ++expected["TEXT"];
            break;
        }
    }
    std::map<std::string, std::size_t> written;
    bool inEntities = false;
    for (const auto& [code, value] : pairsOf(dxfText(drawing))) {
        if (code == 2 && value == "ENTITIES") {
            inEntities = true;
        } else if (inEntities && code == 0 && value != "ENDSEC" && value != "EOF") {
            ++written[value];
        }
    }
    EXPECT_EQ(written, expected);
}

TEST(DxfFileTest, TextsAndNumbersAsWritten) {
    Drawing drawing;
    drawing.primitives = {
        text(Layer::Text, {-1e-9, 2.5}, 25, "A\xC3\xA9\x1B", HAlign::Right, VAlign::Middle, 90),
        circle(Layer::Bolt, {1234.5678901, -0.25}, 11),
    };
    const auto pairs = pairsOf(dxfText(drawing));
    const auto entity = [&](const std::string& type) {
        std::map<int, std::string> groups;
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            if (pairs[i] == std::pair<int, std::string>{0, type}) {
                for (std::size_t j = i + 1; j < pairs.size() && pairs[j].first != 0; ++j) {
                    groups[pairs[j].first] = pairs[j].second;
                }
            }
        }
        return groups;
    };
    const auto t = entity("TEXT");
    EXPECT_EQ(t.at(1), "A???"); // two bytes of one letter, and a control character
    EXPECT_EQ(t.at(10), "0.0"); // never "-0.0"
    EXPECT_EQ(t.at(11), "0.0");
    EXPECT_EQ(t.at(21), "2.5");
    EXPECT_EQ(t.at(40), "25.0");
    EXPECT_EQ(t.at(50), "90.0");
    EXPECT_EQ(t.at(72), "2"); // right
    EXPECT_EQ(t.at(73), "2"); // middle
    EXPECT_EQ(t.at(8), "S-TEXT");
    const auto c = entity("CIRCLE");
    EXPECT_EQ(c.at(10), "1234.56789");
    EXPECT_EQ(c.at(20), "-0.25");
    EXPECT_EQ(c.at(40), "11.0");
    EXPECT_EQ(c.at(8), "S-BOLT");
}

TEST(DxfFileTest, WrittenWholeThroughTheSafePath) {
    const fs::path dir =
        fs::temp_directory_path() / ("shearconn-dxf-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "a folder.dxf");
    const Drawing drawing = drawDetail(weldedPair(), title());

    const fs::path path = dir / "B-101.dxf";
    std::ofstream(path) << "an earlier drawing";
    EXPECT_EQ(writeDxfFile(drawing, path), "");
    std::ifstream in(path, std::ios::binary);
    std::ostringstream back;
    back << in.rdbuf();
    EXPECT_EQ(back.str(), dxfText(drawing));

    // A folder, a link and the input itself are refused, and nothing is left beside them.
    fs::create_symlink(path, dir / "link.dxf");
    for (const auto& [target, inputs] : std::vector<std::pair<fs::path, std::vector<fs::path>>>{
             {dir / "a folder.dxf", {}}, {dir / "link.dxf", {}}, {path, {path}}}) {
        EXPECT_NE(writeDxfFile(drawing, target, inputs), "") << target;
    }
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir)) {
        ++files;
    }
    EXPECT_EQ(files, 3U);
    fs::remove_all(dir);
}

} // namespace
} // namespace shearconn::drawing
