// The annotations of a view drawn at the paper's scale: dimensions, weld symbols, callouts,
// notes and section cuts (drawing/layout.h).

#include "drawing/layout.h"

#include <algorithm>
#include <cmath>

namespace shearconn::drawing {

namespace {

using Out = std::vector<Primitive>;

// Paper sizes, mm (multiplied by the scale to model mm).
constexpr double extensionGap = 1.0;  // between the object and an extension line
constexpr double extensionOver = 1.5; // of an extension line beyond the dimension line
constexpr double textGap = 0.8;       // between a dimension line and its text
constexpr double symbolSize = 2.5;    // a weld symbol's height
constexpr double flagHeight = 4.0;
constexpr double tailSize = 2.0;

// True when another dimension of the view stands on the same line: a chain.
bool inChain(const View& view, const Dimension& d) {
    return std::any_of(view.dimensions.begin(), view.dimensions.end(), [&](const Dimension& o) {
        return &o != &d && o.along == d.along && o.base == d.base && o.offset == d.offset;
    });
}

void dimension(Out& out, const View& view, const Dimension& d, double u) {
    const bool vertical = d.along == Dimension::Along::Vertical;
    // Work along the dimension (a) and across it (c); map back at the end.
    const auto at = [vertical](double a, double c) { return vertical ? Point{c, a} : Point{a, c}; };
    const double level = d.base + d.offset * u;
    const double a1 = std::min(vertical ? d.from.y : d.from.x, vertical ? d.to.y : d.to.x);
    const double a2 = std::max(vertical ? d.from.y : d.from.x, vertical ? d.to.y : d.to.x);
    for (const Point& p : {d.from, d.to}) {
        const double c = vertical ? p.x : p.y;
        const double a = vertical ? p.y : p.x;
        const double side = level > c ? 1 : -1;
        if (std::abs(level - c) > extensionGap * u) {
            out.push_back(line(Layer::Dim, at(a, c + side * extensionGap * u),
                               at(a, level + side * extensionOver * u)));
        }
    }
    const double span = a2 - a1;
    const bool inside = span >= 2 * arrowLength * u + 0.5 * u;
    const Point forward = at(1, 0) - at(0, 0);
    const Point backward = forward * -1;
    if (inside) {
        out.push_back(line(Layer::Dim, at(a1, level), at(a2, level)));
        out.push_back(arrowhead(Layer::Dim, at(a1, level), backward, u));
        out.push_back(arrowhead(Layer::Dim, at(a2, level), forward, u));
    } else {
        const double reach = (arrowLength + 1.5) * u;
        out.push_back(line(Layer::Dim, at(a1 - reach, level), at(a2 + reach, level)));
        out.push_back(arrowhead(Layer::Dim, at(a1, level), forward, u));
        out.push_back(arrowhead(Layer::Dim, at(a2, level), backward, u));
    }
    // The text above the line (left of a vertical one, reading up), centred when it fits
    // between the extension lines; otherwise beyond the far end, or on the other side of the
    // line in a chain.
    const double h = textHeight * u;
    const double rotation = vertical ? 90 : 0;
    const double width = textWidth(d.text, h);
    const double outward = level >= (vertical ? d.from.x : d.from.y) ? 1 : -1;
    if (width + u <= span) {
        // Above for a horizontal dimension, on the left for a vertical one (the text's top).
        out.push_back(text(Layer::Dim, at((a1 + a2) / 2, level + (vertical ? -1 : 1) * textGap * u),
                           h, d.text, HAlign::Centre, VAlign::Bottom, rotation));
    } else if (inChain(view, d)) {
        // On the side of the line away from the object.
        const double across = outward;
        const VAlign v = (vertical ? across < 0 : across > 0) ? VAlign::Bottom : VAlign::Top;
        out.push_back(text(Layer::Dim, at((a1 + a2) / 2, level + across * textGap * u), h, d.text,
                           HAlign::Centre, v, rotation));
    } else {
        const double clear = (inside ? 1.0 : arrowLength + 2.0) * u;
        const bool lower = d.textBeyondLowerEnd;
        out.push_back(
            text(Layer::Dim,
                 at(lower ? a1 - clear : a2 + clear, level + (vertical ? -1 : 1) * textGap * u), h,
                 d.text, lower ? HAlign::Right : HAlign::Left, VAlign::Bottom, rotation));
    }
}

// A fillet (triangle) or a bevel groove (open V) weld mark standing on the reference line at
// `x`, on the side `side` (+1 above, -1 below).
void weldMark(Out& out, double x, double y, double side, bool groove, double u) {
    const double h = symbolSize * u;
    if (groove) {
        out.push_back(line(Layer::Weld, {x, y}, {x, y + side * h}));
        out.push_back(line(Layer::Weld, {x, y}, {x + h, y + side * h}));
    } else {
        out.push_back(polyline(Layer::Weld, {{x, y}, {x, y + side * h}, {x + h, y}}));
    }
}

void weldSymbol(Out& out, const WeldSymbol& w, double u, WeldSymbols standard) {
    const bool iso = standard == WeldSymbols::Iso;
    const Point elbow = w.joint + w.elbow * u;
    const double dir = w.elbow.x >= 0 ? 1 : -1; // the way the reference line runs
    const double h = textHeight * u;
    const std::string size = w.size ? (iso ? "z" : "") + lengthText(*w.size) : std::string();
    const std::string length = w.length > 0 ? lengthText(w.length) : std::string();
    const double sizeWidth = textWidth(size, h);
    const double lengthWidth = textWidth(length, h);
    const double markWidth = symbolSize * u;
    const double cluster = sizeWidth + markWidth + lengthWidth + 2 * textGap * u;
    const double lineLength = cluster + 6 * u;
    const double near = elbow.x;
    const double far = elbow.x + dir * lineLength;
    const double left = std::min(near, far);
    const double y = elbow.y;

    // The arrow, the reference line and, in ISO, the dashed identification line (omitted for a
    // weld on both sides).
    out.push_back(line(Layer::Weld, w.joint, elbow));
    const Point toJoint = w.joint - elbow;
    const double distance = std::hypot(toJoint.x, toJoint.y);
    if (distance > 0) {
        out.push_back(arrowhead(Layer::Weld, w.joint, toJoint * (1 / distance), u));
    }
    out.push_back(line(Layer::Weld, {near, y}, {far, y}));
    if (iso && !w.bothSides) {
        out.push_back(line(Layer::Hidden, {left, y - u}, {left + lineLength, y - u}));
    }

    // The weld mark with the size on its left and the length on its right: AWS puts the arrow
    // side below the line; ISO system A puts it on the continuous line, here above it.
    const double markX = left + 3 * u + sizeWidth + textGap * u;
    std::vector<double> sides = {iso ? 1.0 : -1.0};
    if (w.bothSides) {
        sides.push_back(-sides.front());
    }
    for (const double side : sides) {
        const double base = iso && side < 0 && !w.bothSides ? y - u : y;
        weldMark(out, markX, base, side, w.groove, u);
        const double middle = base + side * symbolSize * u / 2;
        if (!size.empty()) {
            out.push_back(text(Layer::Weld, {markX - textGap * u, middle}, h, size, HAlign::Right,
                               VAlign::Middle));
        }
        if (!length.empty()) {
            out.push_back(text(Layer::Weld, {markX + markWidth + textGap * u, middle}, h, length,
                               HAlign::Left, VAlign::Middle));
        }
    }

    // Field flag and all-around circle at the elbow; the tail with its note at the far end.
    if (w.field) {
        const Point top{near, y + flagHeight * u};
        out.push_back(line(Layer::Weld, {near, y}, top));
        out.push_back(triangle(Layer::Weld, top, {near, y + (flagHeight - 1.6) * u},
                               {near + dir * 2.4 * u, y + (flagHeight - 0.8) * u}));
    }
    if (w.allAround) {
        out.push_back(circle(Layer::Weld, {near, y}, 1.2 * u));
    }
    if (!w.tail.empty()) {
        out.push_back(line(Layer::Weld, {far, y}, {far + dir * tailSize * u, y + tailSize * u}));
        out.push_back(line(Layer::Weld, {far, y}, {far + dir * tailSize * u, y - tailSize * u}));
        out.push_back(text(Layer::Weld, {far + dir * (tailSize + 0.8) * u, y}, h, w.tail,
                           dir > 0 ? HAlign::Left : HAlign::Right, VAlign::Middle));
    }
}

void callout(Out& out, const Callout& c, double u) {
    const Point landing = c.textBase + c.textShift * u;
    const Point toPoint = c.at - landing;
    const double distance = std::hypot(toPoint.x, toPoint.y);
    out.push_back(line(Layer::Text, landing, c.at));
    if (distance > 0) {
        out.push_back(arrowhead(Layer::Text, c.at, toPoint * (1 / distance), u));
    }
    const Point end = landing + Point{2 * u, 0};
    out.push_back(line(Layer::Text, landing, end));
    const double h = textHeight * u;
    double y = end.y;
    for (const std::string& words : c.lines) {
        out.push_back(text(Layer::Text, end + Point{0.8 * u, y - end.y}, h, words, HAlign::Left,
                           VAlign::Middle));
        y -= 1.6 * h;
    }
}

void cut(Out& out, const SectionCut& s, double u) {
    const Point along = s.to - s.from;
    const double length = std::hypot(along.x, along.y);
    if (length <= 0) {
        return;
    }
    const Point unit = along * (1 / length);
    for (const auto& [end, outward] : {std::pair{s.from, unit * -1}, std::pair{s.to, unit}}) {
        const Point outer = end + outward * (6 * u);
        out.push_back(line(Layer::Text, end + outward * u, outer));
        const Point tip = outer + s.looking * (4 * u);
        out.push_back(line(Layer::Text, outer, tip));
        out.push_back(arrowhead(Layer::Text, tip, s.looking, u));
        out.push_back(text(Layer::Text, tip + s.looking * u, 2.5 * u, s.letter, HAlign::Centre,
                           s.looking.y < 0 ? VAlign::Top : VAlign::Bottom));
    }
}

} // namespace

Primitive arrowhead(Layer layer, Point tip, Point direction, double scale) {
    const Point back = tip - direction * (arrowLength * scale);
    const Point across{-direction.y, direction.x};
    const double half = arrowWidth * scale / 2;
    return triangle(layer, tip, back + across * half, back - across * half);
}

std::vector<Primitive> annotationsOf(const View& view, double scale, WeldSymbols symbols) {
    Out out;
    for (const Dimension& d : view.dimensions) {
        dimension(out, view, d, scale);
    }
    for (const WeldSymbol& w : view.welds) {
        weldSymbol(out, w, scale, symbols);
    }
    for (const Callout& c : view.callouts) {
        callout(out, c, scale);
    }
    for (const Note& n : view.notes) {
        out.push_back(text(Layer::Text, n.at + n.shift * scale, n.height * scale, n.words, n.hAlign,
                           n.vAlign, n.rotation));
        if (n.underline) {
            const Box box = boxOf(out.back());
            out.push_back(line(Layer::Text, {std::min(box.min.x, n.at.x), n.at.y},
                               {std::max(box.max.x, n.at.x), n.at.y}));
        }
    }
    for (const SectionCut& s : view.cuts) {
        cut(out, s, scale);
    }
    return out;
}

} // namespace shearconn::drawing
