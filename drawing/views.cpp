#include "drawing/views.h"

#include <algorithm>
#include <cmath>

namespace shearconn::drawing {

namespace {

// Detailing clearances and proportions of what the drawing shows but the method does not size.
constexpr double beamEndClearance = 10; // the beam's end from the main member's web face
constexpr double supportWebShown = 10;  // the main member's web, drawn only
constexpr double centreLineOverrun = 10;
constexpr double headHeight = 0.65;  // of d
constexpr double nutHeight = 0.8;    // of d
constexpr double headWidth = 1.6;    // of d, seen from the side
constexpr double shankOverrun = 0.4; // of d, beyond the nut

// Weld legs as the drawing needs them: the size where the method sized the weld.
double legOf(const std::optional<double>& size) {
    return size.value_or(0.0);
}

void rectangle(std::vector<Primitive>& out, Layer layer, Point a, Point b) {
    out.push_back(polyline(layer, {a, {b.x, a.y}, b, {a.x, b.y}}, true));
}

// A cut surface: its outline and its fill.
void section(std::vector<Primitive>& out, Point a, Point b) {
    rectangle(out, Layer::Outline, a, b);
    out.push_back(triangle(Layer::Outline, a, {b.x, a.y}, b));
    out.push_back(triangle(Layer::Outline, a, b, {a.x, b.y}));
}

// A dimension along one axis at `base` (its x when vertical, its y when horizontal), from
// `from` to `to` along the other.
Dimension along(Dimension::Along direction, std::string what, double base, double from, double to,
                double offset, std::string text) {
    const bool isVertical = direction == Dimension::Along::Vertical;
    Dimension d;
    d.what = std::move(what);
    d.value = std::abs(to - from);
    d.from = isVertical ? Point{base, from} : Point{from, base};
    d.to = isVertical ? Point{base, to} : Point{to, base};
    d.along = direction;
    d.base = base;
    d.offset = offset;
    d.text = text.empty() ? lengthText(d.value) : std::move(text);
    return d;
}

Dimension vertical(std::string what, double x, double from, double to, double offset,
                   std::string text = {}) {
    return along(Dimension::Along::Vertical, std::move(what), x, from, to, offset, std::move(text));
}

Dimension horizontal(std::string what, double y, double from, double to, double offset,
                     std::string text = {}) {
    return along(Dimension::Along::Horizontal, std::move(what), y, from, to, offset,
                 std::move(text));
}

bool bolted(const DetailGeometry& g) {
    return g.piece != PieceKind::WeldedAngles;
}

} // namespace

Placement placementOf(const DetailGeometry& g) {
    Placement p;
    p.supportWeb = supportWebShown;
    p.depth = g.beam.depth > 0 ? g.beam.depth : g.length * 4.0 / 3.0;
    p.flangeThickness = g.beam.flangeThickness > 0 ? g.beam.flangeThickness : p.depth / 25;
    p.flangeWidth = g.beam.flangeWidth > 0 ? g.beam.flangeWidth : p.depth / 2;
    p.webThickness = g.beam.webThickness > 0 ? g.beam.webThickness : std::max(6.0, p.depth / 40);
    // The beam's end stays clear of the welds on the main member's web.
    p.setback = std::max(beamEndClearance, legOf(g.supportWeld) + 3);
    // The piece centred on the beam's depth (never above its top).
    p.top = -std::max(0.0, (p.depth - g.length) / 2);
    p.bottom = p.top - g.length;
    p.stubEnd = g.width + std::max(250.0, 0.6 * g.width);
    if (bolted(g) && g.boltsPerColumn > 0) {
        for (int j = g.columns - 1; j >= 0; --j) {
            p.columns.push_back(g.width - g.edgeDistance - j * g.pitch);
        }
        for (int i = 0; i < g.boltsPerColumn; ++i) {
            p.rows.push_back(p.bottom + g.edgeDistance + i * g.pitch);
        }
    }
    // The section passes through the middle bolt row, or the middle of the piece.
    p.cut = p.rows.empty() ? (p.top + p.bottom) / 2 : p.rows[(p.rows.size() - 1) / 2];
    return p;
}

View elevationView(const DetailGeometry& g, const Placement& p) {
    View v;
    v.title = "ELEVATION";
    auto& s = v.shapes;
    const double L = g.length;
    const double b = g.width;
    const double D = p.depth;
    const double tf = p.flangeThickness;
    const double over = std::max(40.0, 0.1 * D);

    // The main member's web, in section.
    section(s, {-p.supportWeb, -D - over}, {0, over});

    // The secondary beam: flanges, its end (behind the piece: hidden), the break.
    for (const double y : {0.0, -tf, -D + tf, -D}) {
        s.push_back(line(Layer::Outline, {p.setback, y}, {p.stubEnd, y}));
    }
    s.push_back(line(Layer::Outline, {p.setback, 0}, {p.setback, p.top}));
    s.push_back(line(Layer::Hidden, {p.setback, p.top}, {p.setback, p.bottom}));
    s.push_back(line(Layer::Outline, {p.setback, p.bottom}, {p.setback, -D}));
    const double k = std::min(0.06 * D, 15.0);
    const double x = p.stubEnd;
    s.push_back(polyline(
        Layer::Outline,
        {{x, 0}, {x, -0.42 * D}, {x + k, -0.47 * D}, {x - k, -0.53 * D}, {x, -0.58 * D}, {x, -D}}));

    // The piece: the leg or plate on the beam web, and an angle's outstanding leg seen edge on.
    rectangle(s, Layer::Outline, {0, p.bottom}, {b, p.top});
    if (g.piece != PieceKind::WebPlate) {
        s.push_back(line(Layer::Outline, {g.thickness, p.bottom}, {g.thickness, p.top}));
    }

    if (!bolted(g)) {
        // Weld A along the toe with its returns along the top and bottom edges; weld B along
        // the outstanding leg's toe on the main member.
        if (g.beamWebWeld) {
            const double a = *g.beamWebWeld;
            const double from = b - g.beamWebWeldReturn;
            s.push_back(polyline(Layer::Weld, {{from, p.top},
                                               {from, p.top + a},
                                               {b + a, p.top + a},
                                               {b + a, p.bottom - a},
                                               {from, p.bottom - a},
                                               {from, p.bottom}}));
        }
        if (g.mainWebWeld) {
            s.push_back(line(Layer::Weld, {*g.mainWebWeld, p.bottom}, {*g.mainWebWeld, p.top}));
        }
    } else {
        if (g.supportWeld && !g.fullPenetration) {
            s.push_back(line(Layer::Weld, {*g.supportWeld, p.bottom}, {*g.supportWeld, p.top}));
        }
        // Every hole, with the centre lines of its column and row.
        const double r = g.holeDiameter / 2;
        for (const double cx : p.columns) {
            for (const double cy : p.rows) {
                s.push_back(circle(Layer::Bolt, {cx, cy}, r));
            }
        }
        if (!p.rows.empty()) {
            const double reach = r + centreLineOverrun;
            for (const double cx : p.columns) {
                s.push_back(
                    line(Layer::Center, {cx, p.rows.front() - reach}, {cx, p.rows.back() + reach}));
            }
            for (const double cy : p.rows) {
                s.push_back(line(Layer::Center, {p.columns.front() - reach, cy},
                                 {p.columns.back() + reach, cy}));
            }
        }
    }

    // Dimensions: up the right-hand side, the piece from the top of steel; along the bottom,
    // across the piece.
    const double right = bolted(g) ? b : b + legOf(g.beamWebWeld);
    const double under = bolted(g) ? p.bottom : p.bottom - legOf(g.beamWebWeld);
    auto& d = v.dimensions;
    if (!bolted(g)) {
        d.push_back(vertical("piece from top of steel", b, p.top, 0, 10));
        d.back().base = right;
        d.push_back(vertical("L", b, p.bottom, p.top, 10));
        d.back().base = right;
        d.push_back(horizontal("b", p.bottom, 0, b, -8));
        d.back().base = under;
    } else {
        if (p.rows.empty()) {
            d.push_back(vertical("L", b, p.bottom, p.top, 10));
        } else {
            d.push_back(vertical("e bottom", b, p.bottom, p.rows.front(), 10));
            if (p.rows.size() > 1) {
                const int spaces = static_cast<int>(p.rows.size()) - 1;
                d.push_back(vertical("pitch", b, p.rows.front(), p.rows.back(), 10,
                                     chainText(spaces, g.pitch)));
            }
            d.push_back(vertical("e top", b, p.rows.back(), p.top, 10));
            d.push_back(vertical("L", b, p.bottom, p.top, 18));
        }
        d.push_back(vertical("piece from top of steel", b, p.top, 0, 10));
        if (!p.columns.empty()) {
            d.push_back(horizontal("heel to bolts", p.bottom, 0, p.columns.front(), -8));
            if (p.columns.size() > 1) {
                const int spaces = static_cast<int>(p.columns.size()) - 1;
                d.push_back(horizontal("gauge", p.bottom, p.columns.front(), p.columns.back(), -8,
                                       chainText(spaces, g.pitch)));
            }
            d.push_back(horizontal("e free edge", p.bottom, p.columns.back(), b, -8));
            d.push_back(horizontal("b", p.bottom, 0, b, -15));
        } else {
            d.push_back(horizontal("b", p.bottom, 0, b, -8));
        }
    }

    // The piece and the bolts named; the beam and its top of steel labelled.
    Callout piece;
    piece.what = "piece";
    piece.at = {0.2 * b, p.top - 0.08 * L};
    piece.textBase = {0.2 * b, 0};
    piece.textShift = {3, 15};
    piece.lines = {pieceDesignation(g)};
    v.callouts.push_back(piece);
    if (bolted(g) && !p.rows.empty()) {
        Callout bolts;
        bolts.what = "bolts";
        const double r = g.holeDiameter / 2 * 0.7071;
        bolts.at = {p.columns.back() + r, p.rows.back() + r};
        bolts.textBase = {p.columns.back(), 0};
        bolts.textShift = {3, 8.5};
        bolts.lines = {std::to_string(g.columns * g.boltsPerColumn) + " " + asciiText(g.bolt) +
                       " " + asciiText(g.boltGrade) + " (holes " + lengthText(g.holeDiameter) +
                       ")"};
        v.callouts.push_back(bolts);
    }
    // The top of steel, marked left of the main member's web.
    v.notes.push_back(
        {{-p.supportWeb, 0}, "T.O.S.", 2.5, HAlign::Right, VAlign::Bottom, 0, {-1.5, 0.6}, true});
    v.notes.push_back(
        {{p.stubEnd, 0}, asciiText(g.beam.name), 2.5, HAlign::Right, VAlign::Bottom, 0, {0, 0.8}});

    v.cuts.push_back({"A", {-p.supportWeb, p.cut}, {p.stubEnd, p.cut}, {0, -1}});
    return v;
}

View planView(const DetailGeometry& g, const Placement& p) {
    View v;
    v.title = "SECTION A-A";
    auto& s = v.shapes;
    const double b = g.width;
    const double t = g.thickness;
    const double yw = p.webThickness / 2;
    const double d = g.boltDiameter;

    // How far the connection reaches to the near (piece) side and the far side.
    double nearReach = yw + (g.piece == PieceKind::WebPlate ? t : b);
    double farReach = g.pieces > 1 ? yw + b : yw;
    if (bolted(g) && !p.columns.empty()) {
        nearReach = std::max(nearReach, yw + t + headHeight * d);
        farReach = std::max(farReach, yw + (nutHeight + shankOverrun) * d);
    }
    farReach = std::max(farReach, p.flangeWidth / 2);
    nearReach = std::max(nearReach, p.flangeWidth / 2);
    const double over = 10;

    // The main member's web and the beam web, cut; the beam's bottom flange beyond the cut.
    section(s, {-p.supportWeb, -nearReach - over}, {0, farReach + over});
    section(s, {p.setback, -yw}, {p.stubEnd, yw});
    const double flangeFrom = std::max(p.setback, t);
    for (const double y : {-p.flangeWidth / 2, p.flangeWidth / 2}) {
        s.push_back(line(Layer::Outline, {flangeFrom, y}, {p.stubEnd, y}));
    }

    const auto fillet = [&s](Point corner, double leg, Point alongFace, Point alongPiece) {
        if (leg > 0) {
            s.push_back(
                triangle(Layer::Weld, corner, corner + alongFace * leg, corner + alongPiece * leg));
        }
    };

    if (g.piece == PieceKind::WebPlate) {
        rectangle(s, Layer::Outline, {0, -yw - t}, {b, -yw});
    } else {
        const int sides = g.pieces > 1 ? 2 : 1;
        for (int i = 0; i < sides; ++i) {
            const double k = i == 0 ? -1 : 1; // near side down
            s.push_back(polyline(Layer::Outline,
                                 {{0, k * yw},
                                  {b, k * yw},
                                  {b, k * (yw + t)},
                                  {t, k * (yw + t)},
                                  {t, k * (yw + b)},
                                  {0, k * (yw + b)}},
                                 true));
            if (!bolted(g)) {
                // Weld A at the toe on the beam web, weld B at the outstanding leg's toe.
                fillet({b, k * yw}, legOf(g.beamWebWeld), {1, 0}, {0, k});
                fillet({0, k * (yw + b)}, legOf(g.mainWebWeld), {0, k}, {1, 0});
            }
        }
    }
    if (bolted(g) && !g.fullPenetration) {
        const double w = legOf(g.supportWeld);
        if (g.piece == PieceKind::WebPlate) {
            fillet({0, -yw - t}, w, {0, -1}, {1, 0});
            fillet({0, -yw}, w, {0, 1}, {1, 0});
        } else {
            fillet({0, -yw - b}, w, {0, -1}, {1, 0});
            fillet({0, -yw}, w, {0, 1}, {1, 0});
        }
    }

    // The bolts of the row the section passes through: shank, head on the piece, nut on the
    // beam web, and the bolt's axis.
    if (bolted(g) && !p.rows.empty()) {
        const double face = -yw - t;
        const double shankEnd = yw + (nutHeight + shankOverrun) * d;
        for (const double x : p.columns) {
            rectangle(s, Layer::Bolt, {x - d / 2, face}, {x + d / 2, shankEnd});
            rectangle(s, Layer::Bolt, {x - headWidth * d / 2, face - headHeight * d},
                      {x + headWidth * d / 2, face});
            rectangle(s, Layer::Bolt, {x - headWidth * d / 2, yw},
                      {x + headWidth * d / 2, yw + nutHeight * d});
            s.push_back(line(Layer::Center, {x, face - headHeight * d - 4}, {x, shankEnd + 4}));
        }
    }

    // The piece's thickness, and the weld symbols.
    if (g.piece == PieceKind::WebPlate) {
        v.dimensions.push_back(vertical("t", b, -yw - t, -yw, 8));
    } else {
        v.dimensions.push_back(horizontal("t", -yw - b, 0, t, -6));
        v.dimensions.back().textBeyondLowerEnd = true;
    }
    // The symbols' reference lines stand below (or above) the view's geometry: `elbow` paper mm
    // from where the joint's x meets the view's edge.
    const double bottom = -nearReach - over;
    const double top = farReach + over;
    const auto symbol = [&](std::string what, Point joint, double edge, Point elbow) {
        WeldSymbol w;
        w.what = std::move(what);
        w.joint = joint;
        w.elbowBase = {joint.x, edge};
        w.elbow = elbow;
        w.field = g.fieldWeld;
        return w;
    };
    const std::string electrode = asciiText(g.electrode);
    if (!bolted(g)) {
        if (g.beamWebWeld) {
            const double a = *g.beamWebWeld;
            WeldSymbol w = symbol("weld A", {b + a / 3, -yw - a / 3}, bottom, {10, -5});
            w.bothSides = g.pieces > 1;
            w.size = a;
            w.length = g.length;
            w.tail = electrode + " RET " + lengthText(g.beamWebWeldReturn);
            v.welds.push_back(w);
        }
        if (g.mainWebWeld) {
            const double a = *g.mainWebWeld;
            const int sides = g.pieces > 1 ? 2 : 1;
            for (int i = 0; i < sides; ++i) {
                const double k = i == 0 ? -1 : 1;
                WeldSymbol w = symbol("weld B", {a / 3, k * (yw + b + a / 3)}, k < 0 ? bottom : top,
                                      {4, k * (k < 0 ? 14 : 7)});
                w.size = a;
                w.length = g.length;
                w.tail = electrode + " RET " + lengthText(g.mainWebWeldReturn);
                v.welds.push_back(w);
            }
        }
    } else if (g.supportWeld) {
        const double w = *g.supportWeld;
        const double reach = g.piece == PieceKind::WebPlate ? yw + t : yw + b;
        WeldSymbol weld = symbol("support weld", {w / 3, -reach - w / 3}, bottom, {6, -8});
        weld.allAround = g.piece == PieceKind::BoltedAngle;
        weld.bothSides = g.piece == PieceKind::WebPlate;
        weld.groove = g.fullPenetration;
        if (!weld.groove) {
            weld.size = w;
        } else {
            weld.joint = {0, -reach};
        }
        weld.length = weld.allAround ? 0 : g.length;
        weld.tail = weld.groove ? electrode + " CJP" : electrode;
        v.welds.push_back(weld);
    }
    return v;
}

} // namespace shearconn::drawing
