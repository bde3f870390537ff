/*
 * Builds the primitives the layout and both writers read, and measures them. Each factory fills
 * only the fields its shape uses and leaves the rest at their defaults. Box starts inverted, so it
 * is empty until a point is added. boxOf gives the box a primitive covers, a text's from its
 * estimated size turned with its rotation, and translate moves primitives in place.
 */
#include "drawing/primitives.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace shearconn::drawing {

Primitive line(Layer layer, Point a, Point b) {
    Primitive p;
    p.shape = Shape::Line;
    p.layer = layer;
    p.points = {a, b};
    return p;
}

Primitive polyline(Layer layer, std::vector<Point> points, bool closed) {
    Primitive p;
    p.shape = Shape::Polyline;
    p.layer = layer;
    p.points = std::move(points);
    p.closed = closed;
    return p;
}

Primitive arc(Layer layer, Point centre, double radius, double startAngle, double endAngle) {
    Primitive p;
    p.shape = Shape::Arc;
    p.layer = layer;
    p.points = {centre};
    p.radius = radius;
    p.startAngle = startAngle;
    p.endAngle = endAngle;
    return p;
}

Primitive circle(Layer layer, Point centre, double radius) {
    Primitive p;
    p.shape = Shape::Circle;
    p.layer = layer;
    p.points = {centre};
    p.radius = radius;
    return p;
}

Primitive triangle(Layer layer, Point a, Point b, Point c) {
    Primitive p;
    p.shape = Shape::Triangle;
    p.layer = layer;
    p.points = {a, b, c};
    return p;
}

Primitive text(Layer layer, Point at, double height, std::string words, HAlign h, VAlign v,
               double rotation) {
    Primitive p;
    p.shape = Shape::Text;
    p.layer = layer;
    p.points = {at};
    p.text = std::move(words);
    p.height = height;
    p.hAlign = h;
    p.vAlign = v;
    p.rotation = rotation;
    return p;
}

void Box::add(Point p) {
    // Because an empty box holds min 1e300 and max -1e300, the first point added sets both
    // corners.
    min.x = std::min(min.x, p.x);
    min.y = std::min(min.y, p.y);
    max.x = std::max(max.x, p.x);
    max.y = std::max(max.y, p.y);
}

void Box::add(const Box& other) {
    // Adding an empty box's inverted corners would stretch this box to ±1e300, so an empty box
    // adds nothing.
    if (!other.empty()) {
        add(other.min);
        add(other.max);
    }
}

double textWidth(std::string_view words, double height) {
    // For example, "M20" at 2.5 mm high estimates 3 × 0.8 × 2.5 = 6 mm.
    return static_cast<double>(words.size()) * 0.8 * height;
}

Box boxOf(const Primitive& primitive) {
    Box box;
    switch (primitive.shape) {
    case Shape::Line:
    case Shape::Polyline:
    case Shape::Triangle:
        for (const Point& p : primitive.points) {
            box.add(p);
        }
        break;
    case Shape::Arc:
    case Shape::Circle: {
        // An arc is boxed as its whole circle, whatever its start and end angles.
        const Point c = primitive.points.front();
        box.add(Point{c.x - primitive.radius, c.y - primitive.radius});
        box.add(Point{c.x + primitive.radius, c.y + primitive.radius});
        break;
    }
    case Shape::Text: {
        const double w = textWidth(primitive.text, primitive.height);
        const double h = primitive.height;
        double left = 0;
        switch (primitive.hAlign) {
        case HAlign::Left:
            break;
        case HAlign::Centre:
            left = -w / 2;
            break;
        case HAlign::Right:
            left = -w;
            break;
        }
        double bottom = 0;
        switch (primitive.vAlign) {
        case VAlign::Baseline:
            // At the baseline the box starts a quarter of the height lower, so that its total
            // height of 1.25 h covers descenders.
            bottom = -0.25 * h; // descenders
            break;
        case VAlign::Bottom:
            break;
        case VAlign::Middle:
            bottom = -h / 2;
            break;
        case VAlign::Top:
            bottom = -h;
            break;
        }
        const double turn = primitive.rotation * std::numbers::pi / 180;
        const double c = std::cos(turn);
        const double s = std::sin(turn);
        const Point at = primitive.points.front();
        // Each corner is turned about the insertion point. For example, at 90° a corner (w, 0)
        // lands at (0, w) from it.
        for (const Point corner :
             {Point{left, bottom}, Point{left + w, bottom}, Point{left, bottom + 1.25 * h},
              Point{left + w, bottom + 1.25 * h}}) {
            box.add(Point{at.x + corner.x * c - corner.y * s, at.y + corner.x * s + corner.y * c});
        }
        break;
    }
    }
    return box;
}

void translate(std::vector<Primitive>& primitives, Point by) {
    for (Primitive& p : primitives) {
        for (Point& point : p.points) {
            // Arcs and circles move by their centre, and their radius is unchanged.
            point = point + by;
        }
    }
}

} // namespace shearconn::drawing
