#pragma once
// The detail model of one connection: what the drawing shows, before it is laid out on paper.
//
// buildDetail takes the neutral record a designer fills from its own result (common/
// detail_geometry.h) and draws two views of the connection in millimetres, full size:
//   - the elevation of the beam end: the secondary beam's outline with its top of steel, the
//     main member's web in section (filled), the angle(s) or plate, every bolt hole with its
//     centre lines, the welds seen from the side, and the cut A-A;
//   - the plan section A-A: the main member's web, the piece(s), the beam web, the bolts as
//     shank, head and nut, and the fillet welds as filled triangles.
// Each view holds its geometry as primitives on their layers (outlines, hidden and centre
// lines, holes, weld lines and fillets) and its annotations as records the layout draws at the
// paper's scale: dimensions {what they measure, value, two points}, weld symbols, callouts and
// notes. The title block is a list of rows. Every number comes from the record; the model only
// places the pieces (the beam's end 10 mm clear of the main member, the piece centred on the
// beam's depth) and never sizes anything.
// Standard library only.

#include "common/detail_geometry.h"
#include "common/jalali.h"
#include "drawing/primitives.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace shearconn::drawing {

// The weld symbols' standard: AWS A2.4 (the default) or ISO 2553 system A.
enum class WeldSymbols { Aws, Iso };

// "ISO" (any case, blanks around it ignored) or "AWS"; nothing for another word.
std::optional<WeldSymbols> weldSymbolsNamed(std::string_view word);

// What the title block says besides the connection itself.
struct DetailTitle {
    std::string mark;    // the connection mark (any text; made ASCII for the drawing)
    GregorianDate date;  // the day the drawing is dated
    std::string program; // empty: the program's name
    std::string version; // empty: the program's version
    WeldSymbols symbols = WeldSymbols::Aws;
};

// A dimension: the distance between two points along one axis, drawn `offset` paper mm from
// `base` (the view coordinate the dimension line is measured from, x for a vertical
// dimension, y for a horizontal one).
struct Dimension {
    enum class Along { Horizontal, Vertical };
    std::string what; // "L", "e bottom", "pitch", "gauge", ...
    double value = 0; // mm
    Point from;
    Point to;
    Along along = Along::Horizontal;
    double base = 0;
    double offset = 0; // paper mm; positive: right of or above `base`
    std::string text;  // as written: the value, or a chain "3x60=180"
    // Where the text stands when it does not fit between the extension lines (and the dimension
    // is not in a chain): beyond the upper end (right or top), or beyond the lower end.
    bool textBeyondLowerEnd = false;
};

// A weld symbol: an arrow to the joint, the reference line and what stands on it.
struct WeldSymbol {
    std::string what; // "weld A", "weld B", "support weld"
    Point joint;      // where the arrow points
    // The reference line starts `elbow` paper mm from the view point `elbowBase` (clear of the
    // view's geometry) and runs the way `elbow` points across.
    Point elbowBase;
    Point elbow;
    bool bothSides = false;     // the same weld on the other side of the joint
    bool allAround = false;     // all round the piece
    bool field = false;         // welded on site
    bool groove = false;        // a full-penetration (complete joint penetration) weld
    std::optional<double> size; // fillet leg, mm
    double length = 0;          // mm; 0: not written
    std::string tail;           // electrode, returns, "CJP"
};

// A leader from a point to lines of text: the text stands `textShift` paper mm from the view
// point `textBase`, to the right of a short landing.
struct Callout {
    std::string what;
    Point at;
    Point textBase;
    Point textShift;
    std::vector<std::string> lines;
};

// A text at a point of a view (labels such as T.O.S.), its height in paper mm.
struct Note {
    Point at;
    std::string words;
    double height = 2.5;
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Baseline;
    double rotation = 0;
    Point shift;            // paper mm from `at`
    bool underline = false; // a level line under the text, reaching to `at`
};

// The marks of a section cut across a view: a short heavy stroke and the letter at each end,
// with an arrow the way the section looks.
struct SectionCut {
    std::string letter;
    Point from;
    Point to;
    Point looking; // unit direction the section looks
};

struct View {
    std::string title; // "ELEVATION", "SECTION A-A"
    std::vector<Primitive> shapes;
    std::vector<Dimension> dimensions;
    std::vector<WeldSymbol> welds;
    std::vector<Callout> callouts;
    std::vector<Note> notes;
    std::vector<SectionCut> cuts;
};

struct TitleRow {
    std::string label;
    std::string value;
};

struct DetailModel {
    View elevation;
    View plan;
    std::vector<TitleRow> title;
    WeldSymbols symbols = WeldSymbols::Aws;
};

// Why `geometry` cannot be drawn (no geometry, a value that is not a positive finite number,
// a connection larger than any real one), or the empty string when it can.
std::string whyNotDrawn(const DetailGeometry& geometry);

// The model of a drawable geometry (whyNotDrawn empty).
DetailModel buildDetail(const DetailGeometry& geometry, const DetailTitle& title);

// The piece as the title block and the callout name it: "2L80x80x8 L=150", "PL 300x150x10".
std::string pieceDesignation(const DetailGeometry& geometry);

// A length as dimensions write it: whole mm where it is whole, otherwise one decimal.
std::string lengthText(double mm);

// A chain of equal spaces: "3x60=180", or "60" for one space.
std::string chainText(int spaces, double space);

// `words` made fit for a drawing's text: Persian and Arabic-Indic digits become ASCII digits,
// any other character outside printable ASCII a '?', "%%" (a CAD control code) a single '%'.
std::string asciiText(std::string_view words);

// The program's name and version as the title block writes them.
std::string_view programName();
std::string_view programVersion();

} // namespace shearconn::drawing
