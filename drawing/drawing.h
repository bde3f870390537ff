#pragma once
// The connection's detail drawing: one geometry, two outputs.
//
// How the pieces fit. A designer fills the neutral record of the connection it designed
// (common/detail_geometry.h) from its own result; drawing/model.h builds the detail model from
// that record (the elevation and the plan section A-A with their outlines, hidden and centre
// lines, holes, welds, dimensions, weld symbols and callouts, and the title block);
// drawing/layout.h lays it out once, at the paper's scale, into a flat list of primitives on
// named layers (drawing/primitives.h). Two thin writers read that list: the DXF file
// (drawing/dxf.h) and the calculation sheet's page (report/detail_page.h). Nothing here
// calculates the connection. Standard library only.

#include "drawing/dxf.h"
#include "drawing/layout.h"
#include "drawing/model.h"
#include "drawing/primitives.h"

namespace shearconn::drawing {

// The model of `geometry` laid out; `geometry` must be drawable (whyNotDrawn empty).
inline Drawing drawDetail(const DetailGeometry& geometry, const DetailTitle& title) {
    return layOut(buildDetail(geometry, title));
}

} // namespace shearconn::drawing
