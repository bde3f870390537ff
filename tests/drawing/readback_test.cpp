// The detail drawings of designs of both kinds, every outcome that has a geometry among them,
// written as DXF files and read back by a real client: Debian's python3-ezdxf
// (tests/drawing/read_dxf.py). The manifest it reads holds what the drawing put on each layer
// and, straight from the designer's record, the design's own numbers: L, b, t, e, the pitch
// and gauge chains, the weld sizes (Da, Db or w), the bolt count, the hole and the pitch.
// Skipped, saying why, where /usr/bin/python3 or its ezdxf module is missing.

#include "bolted/designer.h"
#include "common/designer.h"
#include "drawing/drawing.h"
#include "welded/designer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>

namespace shearconn {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using drawing::DetailGeometry;
using drawing::Layer;
using drawing::Shape;

constexpr const char* python = "/usr/bin/python3";

// A small generator, so that the designs are the same on every run.
class Draws {
public:
    int operator()(int below) {
        m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<int>((m_state >> 33) % static_cast<unsigned long long>(below));
    }

private:
    unsigned long long m_state = 21;
};

std::string sizeText(double mm, drawing::WeldSymbols symbols) {
    return (symbols == drawing::WeldSymbols::Iso ? "z" : "") + drawing::lengthText(mm);
}

// The design's own numbers, from the designer's record, as the drawing must write them.
Json designNumbers(const DetailGeometry& g, drawing::WeldSymbols symbols) {
    using drawing::chainText;
    using drawing::lengthText;
    std::vector<std::string> dimensions = {lengthText(g.length), lengthText(g.width),
                                           lengthText(g.thickness)};
    std::vector<std::string> welds;
    int bolts = 0;
    if (g.piece == drawing::PieceKind::WeldedAngles) {
        if (g.beamWebWeld) {
            // Weld A on both sides of the web when there are two angles.
            welds.insert(welds.end(), g.pieces, sizeText(*g.beamWebWeld, symbols));
        }
        if (g.mainWebWeld) {
            welds.insert(welds.end(), g.pieces, sizeText(*g.mainWebWeld, symbols));
        }
    } else {
        bolts = g.columns * g.boltsPerColumn;
        if (g.boltsPerColumn > 0) {
            // At the bottom edge and at the free edge.
            dimensions.insert(dimensions.end(), 2, lengthText(g.edgeDistance));
        }
        if (g.boltsPerColumn > 1) {
            dimensions.push_back(chainText(g.boltsPerColumn - 1, g.pitch));
        }
        if (g.columns > 1 && g.boltsPerColumn > 0) {
            dimensions.push_back(chainText(g.columns - 1, g.pitch));
        }
        if (g.supportWeld && !g.fullPenetration) {
            // A plate has a fillet on each face, an angle one all round.
            welds.push_back(sizeText(*g.supportWeld, symbols));
            if (g.piece == drawing::PieceKind::WebPlate) {
                welds.push_back(welds.back());
            }
        }
    }
    return {{"dimensions", dimensions},
            {"welds", welds},
            {"bolts", bolts},
            {"hole", g.holeDiameter},
            {"pitch", g.pitch},
            {"columns", g.boltsPerColumn > 0 ? g.columns : 0},
            {"rows", g.columns > 0 ? g.boltsPerColumn : 0}};
}

// What the drawing put on each layer.
Json drawn(const drawing::Drawing& d) {
    static const std::map<Shape, std::string> types = {
        {Shape::Line, "LINE"},     {Shape::Polyline, "POLYLINE"}, {Shape::Arc, "ARC"},
        {Shape::Circle, "CIRCLE"}, {Shape::Triangle, "SOLID"},    {Shape::Text, "TEXT"}};
    Json layers = Json::object();
    Json texts = Json::object();
    for (const drawing::Primitive& p : d.primitives) {
        const std::string layer(drawing::styleOf(p.layer).name);
        const std::string type = types.at(p.shape);
        Json& count = layers[layer][type];
        count = count.is_null() ? 1 : count.get<int>() + 1;
        if (p.shape == Shape::Text && (p.layer == Layer::Dim || p.layer == Layer::Weld)) {
            texts[layer].push_back(p.text);
        }
    }
    return {{"layers", layers}, {"texts", texts}};
}

struct Written {
    std::set<std::string> outcomes; // "welded Designed", ...
    Json manifest = Json::array();
};

void drawDesign(const Designer& designer, const MapFormView& form, drawing::WeldSymbols symbols,
                const fs::path& dir, Written& written) {
    DetailGeometry g;
    DesignAnswer answer;
    answer.detail = &g;
    designer.run(form, {}, answer);
    if (!g.present || !drawing::whyNotDrawn(g).empty()) {
        return;
    }
    const std::string outcome =
        std::string(designer.name) + " " + std::string(designer.outcomeOf(answer).name);
    written.outcomes.insert(outcome);
    drawing::DetailTitle title;
    title.mark = std::to_string(written.manifest.size());
    title.date = {2026, 3, 21};
    title.symbols = symbols;
    const drawing::Drawing drawing = drawing::drawDetail(g, title);
    const fs::path path = dir / (title.mark + ".dxf");
    ASSERT_EQ(drawing::writeDxfFile(drawing, path), "");
    Json entry = drawn(drawing);
    entry["file"] = path.string();
    entry["outcome"] = outcome;
    entry["design"] = designNumbers(g, symbols);
    written.manifest.push_back(std::move(entry));
}

int run(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(DxfReadBackTest, EzdxfReadsEveryDrawingAsTheDesignMadeIt) {
    if (!fs::exists(python) || run(std::string(python) + " -c 'import ezdxf' 2>/dev/null") != 0) {
        GTEST_SKIP() << "Debian's python3-ezdxf is not installed (" << python << ")";
    }
    const fs::path dir =
        fs::temp_directory_path() / ("shearconn-readback-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);

    Written written;
    Draws draw;
    const std::vector<std::string> reactions = {"0.5", "2", "6", "12", "25", "60"};
    for (int n = 0; n < 300; ++n) {
        for (const Designer* designer : {&welded::designer(), &bolted::designer()}) {
            MapFormView form = loadedWindow(*designer);
            for (const ListEntries& list : designer->lists) {
                form.select(list.name, draw(static_cast<int>(list.entries.size())));
            }
            form.setText("Text1", reactions[static_cast<std::size_t>(draw(6))]);
            if (designer == &bolted::designer()) {
                form.setText("Text17", std::to_string(10 + 5 * draw(4)));
                form.setText("Text18", std::to_string(8 + 4 * draw(6)));
            }
            // One in eight with ISO weld symbols.
            const auto symbols = n % 8 == 7 ? drawing::WeldSymbols::Iso : drawing::WeldSymbols::Aws;
            drawDesign(*designer, form, symbols, dir, written);
        }
    }
    EXPECT_EQ(
        written.outcomes,
        (std::set<std::string>{"welded Designed", "welded AngleWeakInShear",
                               "welded BeamWebWeldTooLarge", "welded MainWebWeldTooLarge",
                               "bolted Designed", "bolted WeakInShear", "bolted WeldTooLarge"}));
    const fs::path manifest = dir / "manifest.json";
    std::ofstream(manifest) << written.manifest.dump();
    const fs::path script = fs::path(SHEARCONN_SOURCE_DIR) / "tests" / "drawing" / "read_dxf.py";
    const fs::path report = dir / "report.txt";
    const int status = run(std::string(python) + " '" + script.string() + "' '" +
                           manifest.string() + "' > '" + report.string() + "' 2>&1");
    std::ifstream in(report);
    const std::string said((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(status, 0) << said;
    std::cout << said;
    EXPECT_NE(said.find(std::to_string(written.manifest.size()) + " drawings read, 0 problems"),
              std::string::npos)
        << said;
    if (!::testing::Test::HasFailure()) {
        fs::remove_all(dir);
    }
}

} // namespace
} // namespace shearconn
