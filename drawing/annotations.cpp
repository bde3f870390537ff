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

// Where a dimension's text stands: centred above its line (left of a vertical one), centred on
// the other side of the line, or beyond one end of the dimension.
enum class TextPlace { Above, OtherSide, Beyond };

double lowerEnd(const Dimension& d) {
    const bool vertical = d.along == Dimension::Along::Vertical;
    return std::min(vertical ? d.from.y : d.from.x, vertical ? d.to.y : d.to.x);
}
double upperEnd(const Dimension& d) {
    const bool vertical = d.along == Dimension::Along::Vertical;
    return std::max(vertical ? d.from.y : d.from.x, vertical ? d.to.y : d.to.x);
}

// The texts of the view's dimensions placed: a text that fits between its extension lines stands
// above its line; one that does not stands beyond the end of a lone dimension, and in a chain
// (dimensions on one line) above its line where that is free, else on the other side.
std::vector<TextPlace> placeTexts(const View& view, double u) {
    const auto& dims = view.dimensions;
    std::vector<TextPlace> places(dims.size(), TextPlace::Above);
    const double h = textHeight * u;
    const auto fits = [&](const Dimension& d) {
        return textWidth(d.text, h) + u <= upperEnd(d) - lowerEnd(d);
    };
    const auto sameLine = [](const Dimension& a, const Dimension& b) {
        return a.along == b.along && a.base == b.base && a.offset == b.offset;
    };
    struct Span {
        double from, to;
    };
    for (std::size_t i = 0; i < dims.size(); ++i) {
        bool first = true;
        bool alone = true;
        for (std::size_t j = 0; j < dims.size(); ++j) {
            if (j != i && sameLine(dims[i], dims[j])) {
                alone = false;
                first = first && j > i;
            }
        }
        if (alone) {
            places[i] = fits(dims[i]) ? TextPlace::Above : TextPlace::Beyond;
            continue;
        }
        if (!first) {
            continue; // the chain is placed from its first dimension
        }
        std::vector<std::size_t> chain;
        for (std::size_t j = i; j < dims.size(); ++j) {
            if (sameLine(dims[i], dims[j])) {
                chain.push_back(j);
            }
        }
        std::sort(chain.begin(), chain.end(), [&](std::size_t a, std::size_t b) {
            return lowerEnd(dims[a]) < lowerEnd(dims[b]);
        });
        std::vector<Span> above;
        std::vector<Span> other;
        const auto spanOf = [&](std::size_t k) {
            const double middle = (lowerEnd(dims[k]) + upperEnd(dims[k])) / 2;
            const double half = textWidth(dims[k].text, h) / 2 + 0.5 * u;
            return Span{middle - half, middle + half};
        };
        const auto free = [](const std::vector<Span>& taken, Span s) {
            return std::none_of(taken.begin(), taken.end(),
                                [&](const Span& t) { return s.from < t.to && t.from < s.to; });
        };
        for (const std::size_t k : chain) {
            if (fits(dims[k])) {
                above.push_back(spanOf(k));
            }
        }
        for (const std::size_t k : chain) {
            if (fits(dims[k])) {
                continue;
            }
            const Span s = spanOf(k);
            if (free(above, s)) {
                above.push_back(s);
            } else {
                places[k] = TextPlace::OtherSide;
                other.push_back(s);
            }
        }
    }
    return places;
}

void dimension(Out& out, const Dimension& d, TextPlace place, double u) {
    const bool vertical = d.along == Dimension::Along::Vertical;
    // Work along the dimension (a) and across it (c); map back at the end.
    const auto at = [vertical](double a, double c) { return vertical ? Point{c, a} : Point{a, c}; };
    const double level = d.base + d.offset * u;
    const double a1 = lowerEnd(d);
    const double a2 = upperEnd(d);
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
    // "Above" a horizontal line is up, a vertical line's text reads upwards on its left.
    const double h = textHeight * u;
    const double rotation = vertical ? 90 : 0;
    const double aboveSide = vertical ? -1 : 1;
    switch (place) {
    case TextPlace::Above:
        out.push_back(text(Layer::Dim, at((a1 + a2) / 2, level + aboveSide * textGap * u), h,
                           d.text, HAlign::Centre, VAlign::Bottom, rotation));
        break;
    case TextPlace::OtherSide:
        out.push_back(text(Layer::Dim, at((a1 + a2) / 2, level - aboveSide * textGap * u), h,
                           d.text, HAlign::Centre, VAlign::Top, rotation));
        break;
    case TextPlace::Beyond: {
        const double clear = (inside ? 1.0 : arrowLength + 2.0) * u;
        const bool lower = d.textBeyondLowerEnd;
        out.push_back(text(Layer::Dim,
                           at(lower ? a1 - clear : a2 + clear, level + aboveSide * textGap * u), h,
                           d.text, lower ? HAlign::Right : HAlign::Left, VAlign::Bottom, rotation));
        break;
    }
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
    const Point elbow = w.elbowBase + w.elbow * u;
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
    const std::vector<TextPlace> places = placeTexts(view, scale);
    for (std::size_t i = 0; i < view.dimensions.size(); ++i) {
        dimension(out, view.dimensions[i], places[i], scale);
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
