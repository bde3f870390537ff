// The model laid out into primitives: each dimension one text on S-DIM with two arrowheads, weld
// sizes on S-WELD in the standard asked for, nothing but holes circular on S-BOLT, and the views
// at 1:10 inside their frame unless they would not fit it.

#include "tests/drawing/fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace shearconn::drawing {
namespace {

using testing::boltedPlate;
using testing::on;
using testing::textsOn;
using testing::title;
using testing::weldedPair;

std::vector<std::string> sorted(std::vector<std::string> texts) {
    std::sort(texts.begin(), texts.end());
    return texts;
}

TEST(DetailLayoutTest, EachDimensionIsOneTextAndTwoArrowheads) {
    for (const DetailGeometry& g : {weldedPair(), boltedPlate()}) {
        const DetailModel model = buildDetail(g, title());
        const Drawing drawing = layOut(model);
        std::vector<std::string> expected;
        for (const View* view : {&model.elevation, &model.plan}) {
            for (const Dimension& d : view->dimensions) {
                expected.push_back(d.text);
            }
        }
        EXPECT_EQ(sorted(textsOn(drawing, Layer::Dim)), sorted(expected)) << g.pieceName;
        EXPECT_EQ(on(drawing, Layer::Dim, Shape::Triangle).size(), 2 * expected.size());
        EXPECT_TRUE(on(drawing, Layer::Dim, Shape::Circle).empty());
    }
}

TEST(DetailLayoutTest, OnlyTheHolesAreCircularOnTheBoltLayer) {
    DetailGeometry g = boltedPlate();
    g.piece = PieceKind::BoltedAngle; // its weld all around draws a circle, on S-WELD
    g.pieceName = "L150x150x15";
    const Drawing drawing = drawDetail(g, title());
    const auto circles = on(drawing, Layer::Bolt, Shape::Circle);
    EXPECT_EQ(circles.size(), 8U);
    EXPECT_TRUE(on(drawing, Layer::Bolt, Shape::Arc).empty());
    EXPECT_EQ(on(drawing, Layer::Weld, Shape::Circle).size(), 1U);
}

TEST(DetailLayoutTest, WeldSizesInTheStandardAskedFor) {
    struct Case {
        const char* name;
        WeldSymbols symbols;
        std::vector<std::string> sizes;  // the texts on S-WELD other than lengths and tails
        std::size_t identificationLines; // dashed, on S-HIDDEN
    };
    // Weld A on both sides of the web, weld B on each of the two angles.
    const std::vector<Case> cases = {
        {"AWS", WeldSymbols::Aws, {"5", "5", "6", "6"}, 0},
        {"ISO", WeldSymbols::Iso, {"z5", "z5", "z6", "z6"}, 2},
    };
    for (const Case& c : cases) {
        const Drawing drawing = drawDetail(weldedPair(), title(c.symbols));
        std::vector<std::string> sizes;
        for (const std::string& words : textsOn(drawing, Layer::Weld)) {
            if (words != "150" && !words.starts_with("E60")) {
                sizes.push_back(words);
            }
        }
        EXPECT_EQ(sorted(sizes), c.sizes) << c.name;
        EXPECT_EQ(on(drawing, Layer::Hidden, Shape::Line).size(),
                  1 + c.identificationLines) // the beam's end behind the angle
            << c.name;
    }
}

TEST(DetailLayoutTest, ScaleIsOneToTenUnlessTheViewsWouldNotFit) {
    struct Case {
        const char* name;
        double depth, length;
        double scale;
    };
    const std::vector<Case> cases = {
        {"IPE400", 400, 300, 10},
        {"a plate girder 1.5 m deep", 1500, 1100, 20},
        {"a plate girder 6 m deep", 6000, 4470, 100},
    };
    for (const Case& c : cases) {
        DetailGeometry g = boltedPlate();
        g.beam = {"PLATE GIRDER", c.depth, 400, 25, 12};
        g.length = c.length;
        const Drawing drawing = drawDetail(g, title());
        EXPECT_EQ(drawing.scale, c.scale) << c.name;
        // Everything inside the frame, which is no larger than the sheet's half page.
        Box all;
        for (const Primitive& p : drawing.primitives) {
            all.add(boxOf(p));
        }
        EXPECT_GE(all.min.x, drawing.frameMin.x - 1e-6) << c.name;
        EXPECT_GE(all.min.y, drawing.frameMin.y - 1e-6) << c.name;
        EXPECT_LE(all.max.x, drawing.frameMax.x + 1e-6) << c.name;
        EXPECT_LE(all.max.y, drawing.frameMax.y + 1e-6) << c.name;
        EXPECT_LE((drawing.frameMax.y - drawing.frameMin.y) / drawing.scale, paperHeight);
        EXPECT_EQ((drawing.frameMax.x - drawing.frameMin.x) / drawing.scale, paperWidth);
        const auto scale = textsOn(drawing, Layer::Text);
        EXPECT_NE(std::find(scale.begin(), scale.end(), "1:" + lengthText(c.scale)), scale.end());
    }
}

TEST(DetailLayoutTest, TextsAreAscii) {
    DetailGeometry g = weldedPair();
    g.beam.name = "\u062A\u064A\u0631";
    DetailTitle t = title();
    t.mark = "\u0634\u0631\u0642\u064A-1";
    const Drawing drawing = drawDetail(g, t);
    for (const Primitive& p : drawing.primitives) {
        EXPECT_TRUE(std::all_of(p.text.begin(), p.text.end(), [](char c) {
            return c >= 0x20 && c < 0x7F;
        })) << p.text;
    }
}

} // namespace
} // namespace shearconn::drawing
