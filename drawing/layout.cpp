#include "drawing/layout.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace shearconn::drawing {

namespace {

// Paper sizes, mm.
constexpr double margin = 5;
constexpr double gap = 8;
constexpr double viewTitleRoom = 9; // the view's title and scale under it
constexpr double titleWidth = 64;
constexpr double titleLabelWidth = 15;
constexpr double titleRowHeight = 4.6;

// A view laid out at one scale: its primitives in view coordinates and their box.
struct Laid {
    std::vector<Primitive> primitives;
    Box box;
};

Laid layView(const View& view, double scale, WeldSymbols symbols) {
    Laid laid;
    laid.primitives = view.shapes;
    std::vector<Primitive> notes = annotationsOf(view, scale, symbols);
    laid.primitives.insert(laid.primitives.end(), std::make_move_iterator(notes.begin()),
                           std::make_move_iterator(notes.end()));
    for (const Primitive& p : laid.primitives) {
        laid.box.add(boxOf(p));
    }
    return laid;
}

// The characters a title block value's cell holds on one line.
constexpr std::size_t titleCharacters = 29;

// A title block value broken at blanks into lines its cell holds (a word longer than a line
// stays whole, and is drawn smaller).
std::vector<std::string> titleLines(const std::string& value) {
    std::vector<std::string> lines(1);
    std::size_t at = 0;
    while (at < value.size()) {
        const std::size_t blank = value.find(' ', at);
        const std::string word = value.substr(at, blank == std::string::npos ? blank : blank - at);
        if (!lines.back().empty() && lines.back().size() + 1 + word.size() > titleCharacters) {
            lines.emplace_back();
        }
        lines.back() += (lines.back().empty() ? "" : " ") + word;
        at = blank == std::string::npos ? value.size() : blank + 1;
    }
    return lines;
}

double titleHeight(const DetailModel& model) {
    std::size_t lines = 0;
    for (const TitleRow& row : model.title) {
        lines += titleLines(row.value).size();
    }
    return titleRowHeight * static_cast<double>(lines);
}

// The scales tried, 1:10 first: the drafting office's series, then 1-2-5 steps without end.
double nthScale(int n) {
    static constexpr double series[] = {10, 15, 20, 25, 30, 40, 50, 75, 100};
    constexpr int count = static_cast<int>(std::size(series));
    if (n < count) {
        return series[n];
    }
    const int past = n - count; // 200, 500, 1000, 2000, ...
    static constexpr double steps[] = {2, 5, 10};
    return 100 * std::pow(10.0, past / 3) * steps[past % 3];
}

// How the views and the title block share the frame: all three in a row, or the plan section
// over the title block beside the elevation.
enum class Arrangement { Row, Column };

// The paper height the arrangement needs at `scale`, or nothing when it does not fit.
std::optional<double> heightNeeded(const Laid& elevation, const Laid& plan,
                                   const DetailModel& model, double scale,
                                   Arrangement arrangement) {
    const double elevationWidth = elevation.box.width() / scale;
    const double planWidth = plan.box.width() / scale;
    const double elevationHeight = elevation.box.height() / scale + viewTitleRoom;
    const double planHeight = plan.box.height() / scale + viewTitleRoom;
    double width = 0;
    double height = 0;
    if (arrangement == Arrangement::Row) {
        width = elevationWidth + gap + planWidth + gap + titleWidth;
        height = std::max({elevationHeight, planHeight, titleHeight(model)});
    } else {
        width = elevationWidth + gap + std::max(planWidth, titleWidth);
        height = std::max(elevationHeight, planHeight + gap + titleHeight(model));
    }
    if (width + 2 * margin > paperWidth || height + 2 * margin > paperHeight) {
        return std::nullopt;
    }
    return height + 2 * margin;
}

void append(std::vector<Primitive>& out, std::vector<Primitive> more) {
    out.insert(out.end(), std::make_move_iterator(more.begin()),
               std::make_move_iterator(more.end()));
}

// Places a laid-out view with its box's top-left corner at `topLeft`, its title centred under
// it.
void place(std::vector<Primitive>& out, Laid laid, const View& view, Point topLeft, double scale) {
    const Point by = topLeft - Point{laid.box.min.x, laid.box.max.y};
    translate(laid.primitives, by);
    append(out, std::move(laid.primitives));
    const double centre = topLeft.x + laid.box.width() / 2;
    const double under = topLeft.y - laid.box.height() - 2 * scale;
    out.push_back(
        text(Layer::Text, {centre, under}, 3 * scale, view.title, HAlign::Centre, VAlign::Top));
    out.push_back(line(Layer::Text,
                       {centre - textWidth(view.title, 3 * scale) / 2, under - 3.8 * scale},
                       {centre + textWidth(view.title, 3 * scale) / 2, under - 3.8 * scale}));
    out.push_back(text(Layer::Text, {centre, under - 4.6 * scale}, textHeight * scale,
                       "1:" + lengthText(scale), HAlign::Centre, VAlign::Top));
}

// The title block with its bottom-right corner at `corner`.
void titleBlock(std::vector<Primitive>& out, const DetailModel& model, Point corner, double scale) {
    const double w = titleWidth * scale;
    const double rowHeight = titleRowHeight * scale;
    const double h = titleHeight(model) * scale;
    const Point topLeft{corner.x - w, corner.y + h};
    out.push_back(polyline(Layer::Text,
                           {topLeft, {corner.x, topLeft.y}, corner, {topLeft.x, corner.y}}, true));
    out.push_back(line(Layer::Text, {topLeft.x + titleLabelWidth * scale, topLeft.y},
                       {topLeft.x + titleLabelWidth * scale, corner.y}));
    double y = topLeft.y;
    for (std::size_t i = 0; i < model.title.size(); ++i) {
        const TitleRow& row = model.title[i];
        if (i > 0) {
            out.push_back(line(Layer::Text, {topLeft.x, y}, {corner.x, y}));
        }
        out.push_back(text(Layer::Text, {topLeft.x + 1.2 * scale, y - rowHeight / 2}, 1.8 * scale,
                           row.label, HAlign::Left, VAlign::Middle));
        const std::string value = row.label == "SCALE" ? "1:" + lengthText(scale) : row.value;
        for (const std::string& words : titleLines(value)) {
            // A word too long for its cell is drawn smaller, never over the frame.
            const double room = (titleWidth - titleLabelWidth - 2.4) * scale;
            double height = textHeight * scale;
            if (textWidth(words, height) > room) {
                height = std::max(room / (0.8 * static_cast<double>(words.size())), 0.9 * scale);
            }
            out.push_back(text(Layer::Text,
                               {topLeft.x + (titleLabelWidth + 1.2) * scale, y - rowHeight / 2},
                               height, words, HAlign::Left, VAlign::Middle));
            y -= rowHeight;
        }
    }
}

} // namespace

Drawing layOut(const DetailModel& model) {
    double scale = nthScale(0);
    Laid elevation;
    Laid plan;
    double height = paperHeight;
    for (int n = 0; n < 60; ++n) {
        scale = nthScale(n);
        elevation = layView(model.elevation, scale, model.symbols);
        plan = layView(model.plan, scale, model.symbols);
        if (const auto row = heightNeeded(elevation, plan, model, scale, Arrangement::Row)) {
            height = *row;
            break;
        }
        if (const auto column = heightNeeded(elevation, plan, model, scale, Arrangement::Column)) {
            height = *column;
            break;
        }
    }

    Drawing drawing;
    drawing.scale = scale;
    drawing.frameMin = {0, 0};
    drawing.frameMax = {paperWidth * scale, height * scale};
    auto& out = drawing.primitives;
    // The elevation on the left, its top at the frame's; the plan section to its right; the
    // title block in the bottom right-hand corner (beside the plan or under it).
    const double top = (height - margin) * scale;
    const double planX = (margin + gap) * scale + elevation.box.width();
    place(out, std::move(elevation), model.elevation, {margin * scale, top}, scale);
    place(out, std::move(plan), model.plan, {planX, top}, scale);
    titleBlock(out, model, {(paperWidth - margin) * scale, margin * scale}, scale);
    out.push_back(polyline(Layer::Text,
                           {drawing.frameMin,
                            {drawing.frameMax.x, drawing.frameMin.y},
                            drawing.frameMax,
                            {drawing.frameMin.x, drawing.frameMax.y}},
                           true));
    return drawing;
}

} // namespace shearconn::drawing
