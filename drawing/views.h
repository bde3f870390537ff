#pragma once
// The two views of the detail model (drawing/model.h), drawn from the record: where the beam,
// the main member's web and the piece stand (Placement), and the elevation and the plan section
// A-A with their annotations. Used by drawing/model.cpp only. Standard library only.

#include "common/detail_geometry.h"
#include "drawing/model.h"

#include <vector>

namespace shearconn::drawing {

// Where everything stands, mm. Elevation: x along the beam from the main member's web face, y up
// from the top of steel. Plan: x the same, y across the beam web's mid-plane, the near side (the
// piece's side) down.
struct Placement {
    double setback = 0;    // the beam's end from the main member's web face
    double supportWeb = 0; // the main member's web as drawn (its thickness is not an input)
    double depth = 0, flangeThickness = 0, flangeWidth = 0, webThickness = 0;
    double top = 0;     // the piece's top edge (elevation y)
    double bottom = 0;  // its bottom edge
    double stubEnd = 0; // where the beam is broken off
    double cut = 0;     // the elevation y of section A-A
    // Bolted: the columns' x, inner (heel side) first, and the rows' elevation y, bottom first.
    std::vector<double> columns;
    std::vector<double> rows;
};

Placement placementOf(const DetailGeometry& g);

View elevationView(const DetailGeometry& g, const Placement& p);
View planView(const DetailGeometry& g, const Placement& p);

} // namespace shearconn::drawing
