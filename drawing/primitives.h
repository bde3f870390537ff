#pragma once
// The flat list a detail drawing is laid out into (drawing/layout.h), and that both of its
// writers read: the DXF file (drawing/dxf.h) and the QPainter page of the calculation sheet
// (report/detail_page.h). Each primitive is a line, polyline, arc, circle, filled triangle or
// text on one of the named layers, in model space: millimetres, full size, y up. The layers'
// names, colours, linetypes and pen widths are fixed here, so that the file and the page agree.
// Standard library only.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace shearconn::drawing {

enum class Layer : std::uint8_t { Outline, Hidden, Center, Bolt, Weld, Dim, Text };
inline constexpr std::size_t layerCount = 7;

enum class Linetype : std::uint8_t { Continuous, Dashed, Center };

struct LayerStyle {
    std::string_view name;
    int colour; // AutoCAD colour index
    Linetype linetype;
    double pen; // line width on paper, mm
};

// Indexed by Layer.
inline constexpr std::array<LayerStyle, layerCount> layerStyles = {{
    {"S-OUTLINE", 7, Linetype::Continuous, 0.35},
    {"S-HIDDEN", 8, Linetype::Dashed, 0.25},
    {"S-CENTER", 1, Linetype::Center, 0.18},
    {"S-BOLT", 5, Linetype::Continuous, 0.35},
    {"S-WELD", 6, Linetype::Continuous, 0.35},
    {"S-DIM", 3, Linetype::Continuous, 0.18},
    {"S-TEXT", 7, Linetype::Continuous, 0.25},
}};

inline constexpr const LayerStyle& styleOf(Layer layer) {
    return layerStyles[static_cast<std::size_t>(layer)];
}

struct Point {
    double x = 0;
    double y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

inline Point operator+(Point a, Point b) {
    return {a.x + b.x, a.y + b.y};
}
inline Point operator-(Point a, Point b) {
    return {a.x - b.x, a.y - b.y};
}
inline Point operator*(Point a, double k) {
    return {a.x * k, a.y * k};
}

enum class Shape : std::uint8_t { Line, Polyline, Arc, Circle, Triangle, Text };

// How a text stands at its insertion point.
enum class HAlign : std::uint8_t { Left, Centre, Right };
enum class VAlign : std::uint8_t { Baseline, Bottom, Middle, Top };

struct Primitive {
    Shape shape = Shape::Line;
    Layer layer = Layer::Outline;
    // Line: its two ends; Polyline: its vertices; Triangle: its three corners (filled);
    // Arc, Circle: the centre; Text: the insertion point.
    std::vector<Point> points;
    bool closed = false;   // Polyline
    double radius = 0;     // Arc, Circle
    double startAngle = 0; // Arc, degrees anticlockwise from +x
    double endAngle = 0;   // Arc
    std::string text;      // Text: ASCII only
    double height = 0;     // Text: cap height, mm
    double rotation = 0;   // Text: degrees anticlockwise
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Baseline;
};

Primitive line(Layer layer, Point a, Point b);
Primitive polyline(Layer layer, std::vector<Point> points, bool closed = false);
Primitive arc(Layer layer, Point centre, double radius, double startAngle, double endAngle);
Primitive circle(Layer layer, Point centre, double radius);
Primitive triangle(Layer layer, Point a, Point b, Point c);
Primitive text(Layer layer, Point at, double height, std::string words, HAlign h = HAlign::Left,
               VAlign v = VAlign::Baseline, double rotation = 0);

// A detail laid out: its primitives and the frame round them (model space, mm), and the scale
// the paper shows it at (1 : scale).
struct Drawing {
    std::vector<Primitive> primitives;
    Point frameMin;
    Point frameMax;
    double scale = 10;
};

// An axis-aligned box, grown point by point.
struct Box {
    Point min{1e300, 1e300};
    Point max{-1e300, -1e300};
    bool empty() const { return min.x > max.x; }
    void add(Point p);
    void add(const Box& other);
    double width() const { return empty() ? 0 : max.x - min.x; }
    double height() const { return empty() ? 0 : max.y - min.y; }
};

// The room a text takes on paper: its width estimated from its length (the CAD programs' plain
// stroke fonts are about 0.8 of the height wide per character, spaces included).
double textWidth(std::string_view words, double height);

// The box a primitive covers (a text's estimated box, turned with it).
Box boxOf(const Primitive& primitive);

// Moves every point of `primitives` by `by`.
void translate(std::vector<Primitive>& primitives, Point by);

} // namespace shearconn::drawing
