// The detail model from the neutral record: the numbers its dimensions, holes, weld symbols,
// callouts and title block carry are the record's own, and the texts a drawing may hold.

#include "tests/drawing/fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

namespace shearconn::drawing {
namespace {

using testing::boltedPlate;
using testing::dimensionOf;
using testing::title;
using testing::weldedPair;

TEST(DrawingTextTest, LengthsAreWholeWhereWholeElseOneDecimal) {
    // Each pair is a length in millimetres and its text: 12.04 rounds to 12.0 at one decimal and
    // so is written whole as 12, while 2.25 rounds up to 2.3. The float case widens 0.6f to a
    // double slightly off 0.6, so ten times it is not exactly 6, yet it must still print as 6.
    const std::vector<std::pair<double, std::string>> cases = {
        {75, "75"},
        {325.5, "325.5"},
        {10 * static_cast<double>(0.6f), "6"}, // a float cm's last digits
        {12.04, "12"},
        {2.25, "2.3"},
        {0, "0"},
    };
    for (const auto& [mm, written] : cases) {
        EXPECT_EQ(lengthText(mm), written) << mm;
    }
    // A chain of equal spaces reads count x space = total, so 3 spaces of 60 give 3x60=180; a
    // single space drops the count and the total and is written as the bare length.
    EXPECT_EQ(chainText(3, 60), "3x60=180");
    EXPECT_EQ(chainText(1, 60), "60");
    EXPECT_EQ(chainText(2, 72.5), "2x72.5=145");
}

TEST(DrawingTextTest, TextsAreMadeAscii) {
    // Persian and Arabic-Indic digits become ASCII digits. Every other non-ASCII character,
    // control byte or cut-off UTF-8 sequence becomes a single question mark, so three Persian
    // letters give three marks. A doubled percent sign is halved.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"B-101", "B-101"},
        {"B-\u06F1\u06F0\u06F2", "B-102"}, // Persian digits
        {"C\u0663", "C3"},                 // an Arabic-Indic digit
        {"\u062A\u064A\u0631 1", "??? 1"}, // Persian letters
        {"A%%c", "A%c"},                   // not a diameter sign in CAD
        {"A\x1B[2J", "A?[2J"},             // a control character
        {"E\xC3\xA9", "E?"},               // any other letter
        {"\xE2\x80\x8F"
         "12",
         "?12"},                             // an invisible direction mark
        {std::string("x\xF0\x9F", 3), "x?"}, // a sequence cut short
    };
    for (const auto& [given, written] : cases) {
        EXPECT_EQ(asciiText(given), written) << given;
    }
}

TEST(DetailModelTest, WeldedAnglesCarryTheDesignsNumbers) {
    // Each name is looked up in the elevation first, then in the plan; its text must be exactly
    // lengthText of the same value.
    const DetailModel model = buildDetail(weldedPair(), title());
    const std::map<std::string, double> expected = {
        {"L", 150}, {"b", 80}, {"t", 8}, {"piece from top of steel", 25}};
    for (const auto& [what, value] : expected) {
        const Dimension* d = dimensionOf(model.elevation, what);
        if (d == nullptr) {
            d = dimensionOf(model.plan, what);
        }
        ASSERT_NE(d, nullptr) << what;
        EXPECT_DOUBLE_EQ(d->value, value) << what;
        EXPECT_EQ(d->text, lengthText(value)) << what;
    }
    // Weld A on both sides of the beam web (one angle each side), weld B on each angle.
    ASSERT_EQ(model.plan.welds.size(), 3U);
    // Weld A is the first symbol in the plan: one symbol drawn for both sides, sized 5 over the
    // 150 length, with its electrode and return in the tail.
    const WeldSymbol& a = model.plan.welds[0];
    EXPECT_EQ(a.what, "weld A");
    EXPECT_TRUE(a.bothSides);
    EXPECT_EQ(a.size, 5.0);
    EXPECT_EQ(a.length, 150);
    EXPECT_EQ(a.tail, "E60 RET 65");
    for (const WeldSymbol* b : {&model.plan.welds[1], &model.plan.welds[2]}) {
        EXPECT_EQ(b->what, "weld B");
        EXPECT_FALSE(b->bothSides);
        EXPECT_EQ(b->size, 6.0);
        EXPECT_EQ(b->tail, "E60 RET 12");
        EXPECT_TRUE(b->field);
    }
    // Weld B's symbols point at the near and the far angle.
    EXPECT_LT(model.plan.welds[1].joint.y, 0);
    // The sign of the joint's y tells the two weld B symbols apart: negative for the near angle,
    // positive for the far one.
    EXPECT_GT(model.plan.welds[2].joint.y, 0);
}

// A weld without a size gets neither a symbol nor fillet triangles in the plan. With one angle,
// welds A and B give two symbols and two fillets. With two angles and only Da sized, the single
// both-sides symbol still yields two fillets.
TEST(DetailModelTest, WeldsAreDrawnOnlyOnceSized) {
    struct Case {
        const char* name;
        std::optional<double> da, db;
        int pieces;
        std::size_t symbols;
        std::size_t filletsInPlan;
    };
    const std::vector<Case> cases = {
        {"one angle", 5.0, 6.0, 1, 2, 2},
        {"Db not sized", 7.0, std::nullopt, 2, 1, 2},
        {"neither sized", std::nullopt, std::nullopt, 2, 0, 0},
    };
    for (const Case& c : cases) {
        DetailGeometry g = weldedPair();
        g.beamWebWeld = c.da;
        g.mainWebWeld = c.db;
        g.pieces = c.pieces;
        // Both cases without Db carry a refusal and the one-angle case does not, so the STATUS
        // check meets a refused and an accepted detail.
        if (!c.db) {
            g.refusal = "weld to the secondary beam larger than the angle allows";
        }
        const DetailModel model = buildDetail(g, title());
        EXPECT_EQ(model.plan.welds.size(), c.symbols) << c.name;
        const auto fillets =
            std::count_if(model.plan.shapes.begin(), model.plan.shapes.end(), [](const auto& p) {
                return p.layer == Layer::Weld && p.shape == Shape::Triangle;
            });
        EXPECT_EQ(static_cast<std::size_t>(fillets), c.filletsInPlan) << c.name;
        // A STATUS row starting with NOT ACCEPTED must appear exactly when the refusal text is
        // non-empty.
        const bool refused = !g.refusal.empty();
        const bool status = std::any_of(model.title.begin(), model.title.end(), [](const auto& r) {
            return r.label == "STATUS" && r.value.starts_with("NOT ACCEPTED: ");
        });
        EXPECT_EQ(status, refused) << c.name;
    }
}

TEST(DetailModelTest, BoltHolesStandWhereTheMethodPutThem) {
    const DetailGeometry g = boltedPlate();
    const DetailModel model = buildDetail(g, title());
    std::vector<Point> holes;
    for (const Primitive& p : model.elevation.shapes) {
        if (p.shape == Shape::Circle) {
            EXPECT_EQ(p.layer, Layer::Bolt);
            // Radius 11 is half of the 22 mm hole named in the bolt callout.
            EXPECT_DOUBLE_EQ(p.radius, 11);
            holes.push_back(p.points[0]);
        }
    }
    ASSERT_EQ(holes.size(), 8U);
    // The piece's bottom edge, from the dimension of L.
    const Dimension* length = dimensionOf(model.elevation, "L");
    ASSERT_NE(length, nullptr);
    const double bottom = std::min(length->from.y, length->to.y);
    for (const Point& hole : holes) {
        // Columns e from the free edge and s apart; rows e above the bottom and s apart.
        EXPECT_TRUE(hole.x == 110 || hole.x == 50) << hole.x;
        // Rows start e = 40 above the bottom edge and step by the 60 pitch, so four rows span 180;
        // adding the top edge of 80 gives 40 + 180 + 80 = 300, the plate's L.
        const double up = hole.y - bottom - 40;
        EXPECT_NEAR(std::fmod(up, 60), 0, 1e-9);
        EXPECT_GE(up, 0);
        EXPECT_LE(up, 180);
    }
    const std::map<std::string, std::string> expected = {
        {"e bottom", "40"}, {"pitch", "3x60=180"}, {"e top", "80"},
        {"gauge", "60"},    {"e free edge", "40"}, {"heel to bolts", "50"},
        {"L", "300"},       {"b", "150"},          {"piece from top of steel", "50"},
    };
    for (const auto& [what, text] : expected) {
        const Dimension* d = dimensionOf(model.elevation, what);
        ASSERT_NE(d, nullptr) << what;
        EXPECT_EQ(d->text, text) << what;
    }
    const Dimension* t = dimensionOf(model.plan, "t");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->text, "10");
    // The first callout names the piece and the second the bolts; only the first line of each is
    // checked.
    ASSERT_EQ(model.elevation.callouts.size(), 2U);
    EXPECT_EQ(model.elevation.callouts[0].lines.front(), "PL 300x150x10");
    EXPECT_EQ(model.elevation.callouts[1].lines.front(), "8 M20 8.8 (holes 22)");
    ASSERT_EQ(model.plan.welds.size(), 1U);
    EXPECT_TRUE(model.plan.welds[0].bothSides); // a fillet on each face of the plate
    EXPECT_EQ(model.plan.welds[0].size, 8.0);
}

// The hole count is columns times rows. A pitch needs at least two rows, and a gauge needs two
// columns with at least one row. So one row of three shows a gauge only, and no rows shows
// neither, while L is always dimensioned.
TEST(DetailModelTest, BoltPatternsOfOneRowOrNone) {
    struct Case {
        const char* name;
        int columns;
        int rows;
        PieceKind piece;
        bool pitch, gauge;
    };
    const std::vector<Case> cases = {
        {"one bolt", 1, 1, PieceKind::BoltedAngle, false, false},
        {"one row of three", 3, 1, PieceKind::WebPlate, false, true},
        {"no bolts", 2, 0, PieceKind::WebPlate, false, false},
    };
    for (const Case& c : cases) {
        DetailGeometry g = boltedPlate();
        g.piece = c.piece;
        g.pieceName = "L150x150x15";
        g.width = 150;
        g.columns = c.columns;
        g.boltsPerColumn = c.rows;
        const DetailModel model = buildDetail(g, title());
        const auto holes =
            std::count_if(model.elevation.shapes.begin(), model.elevation.shapes.end(),
                          [](const auto& p) { return p.shape == Shape::Circle; });
        EXPECT_EQ(holes, c.columns * c.rows) << c.name;
        EXPECT_EQ(dimensionOf(model.elevation, "pitch") != nullptr, c.pitch) << c.name;
        EXPECT_EQ(dimensionOf(model.elevation, "gauge") != nullptr, c.gauge) << c.name;
        EXPECT_NE(dimensionOf(model.elevation, "L"), nullptr) << c.name;
        // An angle is welded all round its outstanding leg, a plate on both faces.
        ASSERT_EQ(model.plan.welds.size(), 1U);
        // Only the bolted angle's weld is marked all around; the plate keeps a both-sides fillet.
        EXPECT_EQ(model.plan.welds[0].allAround, c.piece == PieceKind::BoltedAngle) << c.name;
    }
}

// A full-penetration weld is drawn as a groove with an empty size optional, even though
// supportWeld holds 14, and its tail is the fixed CJP text.
TEST(DetailModelTest, FullPenetrationWeldHasNoFilletSize) {
    DetailGeometry g = boltedPlate();
    g.supportWeld = 14;
    g.fullPenetration = true;
    const DetailModel model = buildDetail(g, title());
    ASSERT_EQ(model.plan.welds.size(), 1U);
    EXPECT_TRUE(model.plan.welds[0].groove);
    EXPECT_FALSE(model.plan.welds[0].size);
    EXPECT_EQ(model.plan.welds[0].tail, "E70 CJP");
}

TEST(DetailModelTest, TitleBlock) {
    DetailTitle t = title();
    t.mark = "B-\u06F1\u06F0\u06F1 \u0634\u0631\u0642\u064A";
    const DetailModel model = buildDetail(boltedPlate(), t);
    std::map<std::string, std::string> rows;
    for (const TitleRow& row : model.title) {
        rows[row.label] = row.value;
    }
    // Persian digits 101 become ASCII, and the four Persian letters become four question marks.
    EXPECT_EQ(rows["MARK"], "B-101 ????");
    EXPECT_EQ(rows["BEAM"], "IPE400");
    EXPECT_EQ(rows["PIECE"], "PL 300x150x10");
    EXPECT_EQ(rows["BOLTS"], "8 M20 8.8, holes 22");
    EXPECT_EQ(rows["WELD"], "8 fillet, E70, shop");
    // The date row writes the fixture's date in ISO form, followed by a second form in
    // parentheses.
    EXPECT_EQ(rows["DATE"], "2026-03-21 (1405/01/01)");
    EXPECT_EQ(rows["PROGRAM"], std::string(programName()) + " " + std::string(programVersion()));
    EXPECT_TRUE(rows.contains("SCALE"));
    // No STATUS row appears here, just as for the accepted case in the weld test above.
    EXPECT_FALSE(rows.contains("STATUS"));

    // A mark of any length a schedule holds is cut short.
    t.mark = std::string(100000, 'M');
    const DetailModel longMark = buildDetail(boltedPlate(), t);
    // The mark is the first title row and is cut to 37 characters plus three dots, 40 in all.
    EXPECT_EQ(longMark.title.front().value, std::string(37, 'M') + "...");
}

// whyNotDrawn returns an empty string for a drawable geometry, otherwise a reason that must
// contain the case's words. NaN, zero width, a 30 m length and an infinite weld all fall outside
// the accepted range. Zero columns or zero pitch are named as a bolt pattern fault.
TEST(DetailModelTest, WhatCannotBeDrawn) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        void (*change)(DetailGeometry&);
        const char* why; // empty: drawable
    };
    const std::vector<Case> cases = {
        {"a designed plate", [](DetailGeometry&) {}, ""},
        {"no geometry", [](DetailGeometry& g) { g.present = false; }, "did not get as far"},
        {"length not a number", [](DetailGeometry& g) { g.length = nan; }, "outside"},
        {"no width", [](DetailGeometry& g) { g.width = 0; }, "outside"},
        {"a girder 30 m deep", [](DetailGeometry& g) { g.length = 30000; }, "outside"},
        {"an infinite weld", [](DetailGeometry& g) { g.supportWeld = INFINITY; }, "outside"},
        {"no bolt columns", [](DetailGeometry& g) { g.columns = 0; }, "bolt pattern"},
        {"a pitch of nothing", [](DetailGeometry& g) { g.pitch = 0; }, "bolt pattern"},
        {"1001 bolts", [](DetailGeometry& g) { g.columns = 1, g.boltsPerColumn = 1001; },
         "more than 1000 bolts"},
    };
    for (const Case& c : cases) {
        DetailGeometry g = boltedPlate();
        c.change(g);
        const std::string why = whyNotDrawn(g);
        // An empty expected reason demands no reason at all; otherwise only a substring of the
        // reason is checked, so its wording may grow.
        if (std::string_view(c.why).empty()) {
            EXPECT_EQ(why, "") << c.name;
        } else {
            EXPECT_NE(why.find(c.why), std::string::npos) << c.name << ": " << why;
        }
    }
}

// Surrounding spaces and letter case are ignored. Extra words or an empty string give no setting
// instead of a default.
TEST(DetailModelTest, WeldSymbolSettingWords) {
    EXPECT_EQ(weldSymbolsNamed("ISO"), WeldSymbols::Iso);
    EXPECT_EQ(weldSymbolsNamed(" iso "), WeldSymbols::Iso);
    EXPECT_EQ(weldSymbolsNamed("AWS"), WeldSymbols::Aws);
    EXPECT_EQ(weldSymbolsNamed("ISO 2553"), std::nullopt);
    EXPECT_EQ(weldSymbolsNamed(""), std::nullopt);
}

} // namespace
} // namespace shearconn::drawing
