#pragma once
// The connection's detail drawing on a printed page: the flat list of primitives of a laid-out
// detail (drawing/primitives.h) painted with QPainter at the drawing's paper scale, the same
// list the DXF file is written from. It reads nothing but that list: lines, polylines, arcs and
// circles with the layers' pen widths and linetypes, filled triangles, and texts in the report's
// Latin face with their cap height, alignment and rotation. Everything is drawn in black, the
// hidden, centre and dimension layers in grey. Qt Gui only.

#include "drawing/primitives.h"

#include <QPointF>
#include <QSizeF>

class QPainter;

namespace shearconn::report {

// The size the drawing takes on paper, mm: its frame at its scale.
QSizeF detailPaperSize(const drawing::Drawing& drawing);

// Paints `drawing` with its frame's top-left corner at `topLeft` (mm on the painter's device,
// which has `dotsPerMm` device units per mm).
void paintDetail(QPainter& painter, const drawing::Drawing& drawing, QPointF topLeft,
                 double dotsPerMm);

} // namespace shearconn::report
