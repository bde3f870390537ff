#pragma once
// Small connections for the drawing tests, written out by hand as a designer would fill them,
// and finding things in a model or a laid-out drawing.

#include "common/detail_geometry.h"
#include "drawing/drawing.h"

#include <string>
#include <string_view>
#include <vector>

namespace shearconn::drawing::testing {

// Two L80x80x8, L = 150, on an IPE200: Da 5 with returns of 65, Db 6 with returns of 12, E60
// welded on site.
inline DetailGeometry weldedPair() {
    DetailGeometry g;
    g.present = true;
    g.piece = PieceKind::WeldedAngles;
    g.beam = {"IPE200", 200, 100, 8.5, 5.6};
    g.pieceName = "L80x80x8";
    g.pieces = 2;
    g.length = 150;
    g.width = 80;
    g.thickness = 8;
    g.beamWebWeld = 5;
    g.mainWebWeld = 6;
    g.beamWebWeldReturn = 65;
    g.mainWebWeldReturn = 12;
    g.electrode = "E60";
    g.fieldWeld = true;
    return g;
}

// A web plate 300 x 150 x 10 on an IPE400: 2 columns of 4 M20 8.8 (holes 22) at e 40 and s 60,
// a shop fillet of 8, E70.
inline DetailGeometry boltedPlate() {
    DetailGeometry g;
    g.present = true;
    g.piece = PieceKind::WebPlate;
    g.beam = {"IPE400", 400, 180, 13.5, 8.6};
    g.pieceName = "PL";
    g.length = 300;
    g.width = 150;
    g.thickness = 10;
    g.columns = 2;
    g.boltsPerColumn = 4;
    g.boltDiameter = 20;
    g.holeDiameter = 22;
    g.edgeDistance = 40;
    g.pitch = 60;
    g.bolt = "M20";
    g.boltGrade = "8.8";
    g.supportWeld = 8;
    g.electrode = "E70";
    return g;
}

inline DetailTitle title(WeldSymbols symbols = WeldSymbols::Aws) {
    DetailTitle t;
    t.mark = "B-101";
    t.date = {2026, 3, 21};
    t.symbols = symbols;
    return t;
}

// The primitives of `drawing` on `layer` with `shape`.
inline std::vector<const Primitive*> on(const Drawing& drawing, Layer layer, Shape shape) {
    std::vector<const Primitive*> found;
    for (const Primitive& p : drawing.primitives) {
        if (p.layer == layer && p.shape == shape) {
            found.push_back(&p);
        }
    }
    return found;
}

// The texts on `layer`, in order.
inline std::vector<std::string> textsOn(const Drawing& drawing, Layer layer) {
    std::vector<std::string> texts;
    for (const Primitive* p : on(drawing, layer, Shape::Text)) {
        texts.push_back(p->text);
    }
    return texts;
}

// The dimension of a view that measures `what`; null when there is none.
inline const Dimension* dimensionOf(const View& view, std::string_view what) {
    for (const Dimension& d : view.dimensions) {
        if (d.what == what) {
            return &d;
        }
    }
    return nullptr;
}

} // namespace shearconn::drawing::testing
