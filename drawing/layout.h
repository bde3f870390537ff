#pragma once
// The detail model (drawing/model.h) laid out once into the flat list of primitives that the
// DXF writer and the calculation sheet's page both read (drawing/primitives.h).
//
// The views keep their geometry full size; their annotations are drawn at the scale the paper
// shows them at, so that a text is 2 mm high on paper whatever the scale: dimensions exploded
// into extension lines, a dimension line, two filled arrowheads and one text; weld symbols to
// AWS A2.4 or ISO 2553 (system A) as lines, triangles and texts; callouts as a leader, a landing
// and their lines of text; the cut A-A as strokes, arrows and letters. The layout picks the
// largest paper scale of 1:10, 1:15, 1:20, 1:25 ... at which the elevation, the plan section and
// the title block fit a frame paperWidth mm wide and at most paperHeight mm high (the three side
// by side, or the plan over the title block beside the elevation), makes the frame as high as
// they need, places them in it and writes the scale into the title block. Standard library only.

#include "drawing/model.h"
#include "drawing/primitives.h"

#include <vector>

namespace shearconn::drawing {

// The paper frame a detail is fitted into, mm: at most the upper half of a calculation sheet's
// page.
inline constexpr double paperWidth = 180;
inline constexpr double paperHeight = 118;

// Paper sizes of the annotations, mm.
inline constexpr double textHeight = 2.0;
inline constexpr double arrowLength = 2.2;
inline constexpr double arrowWidth = 0.8;

Drawing layOut(const DetailModel& model);

// The annotations of one view at 1 : `scale`, in the view's coordinates (drawing/annotations.cpp).
std::vector<Primitive> annotationsOf(const View& view, double scale, WeldSymbols symbols);

// A filled arrowhead with its tip at `tip`, pointing along the unit direction `direction`.
Primitive arrowhead(Layer layer, Point tip, Point direction, double scale);

} // namespace shearconn::drawing
