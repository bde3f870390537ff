/*
 * Turns a laid-out Drawing into DXF text. dxfText writes, in order, the HEADER from the drawing's
 * frame and scale, the TABLES of linetypes, layers and the one text style, an ENTITIES section
 * with one entity per primitive, and EOF. Every value reaches the string through Writer::code,
 * which pads the group code, ends each line with CR LF and replaces unprintable bytes. writeDxf
 * sends the text to a stream, and writeDxfFile sends it to an output file that is committed only
 * once it is complete.
 */
#include "drawing/dxf.h"

#include "common/output_file.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

namespace shearconn::drawing {

namespace {

// Linetype patterns on paper, mm: dashes positive, gaps negative. $LTSCALE (the paper's scale)
// makes them full size.
struct Pattern {
    std::string_view name;
    std::string_view description;
    // Only the first `count` elements are written; CONTINUOUS uses none.
    std::array<double, 4> elements;
    int count;
};
// Layers pick their linetype by casting LayerStyle::linetype to an index into this array, so
// reordering it changes every layer's linetype: 0 is CONTINUOUS, 1 DASHED, 2 CENTER.
constexpr std::array<Pattern, 3> patterns = {{
    {"CONTINUOUS", "Solid line", {0, 0, 0, 0}, 0},
    {"DASHED", "Dashed __ __ __", {2.0, -1.0, 0, 0}, 2},
    {"CENTER", "Center ____ _ ____", {5.0, -1.0, 1.0, -1.0}, 4},
}};

// Appends to a string it holds by reference, so that string must outlive the Writer.
class Writer {
public:
    explicit Writer(std::string& out) : m_out(out) {}

    void code(int group, std::string_view value) {
        char digits[16];
        const auto end = std::to_chars(digits, digits + sizeof digits, group).ptr;
        // Group codes are right-aligned in three columns, as CAD programs write them.
        for (std::ptrdiff_t n = end - digits; n < 3; ++n) {
            m_out += ' ';
        }
        m_out.append(digits, end);
        m_out += "\r\n";
        // A CR or LF inside a value would split it into a new group-code line and break the
        // code/value pairing, so every byte outside printable ASCII becomes '?'.
        for (const char c : value) {
            const auto byte = static_cast<unsigned char>(c);
            m_out += byte >= 0x20 && byte < 0x7F ? c : '?';
        }
        m_out += "\r\n";
    }
    // Integers go through the same text path, so they are padded and terminated in the same way.
    void code(int group, int value) {
        char digits[16];
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        code(group, std::string_view(digits, static_cast<std::size_t>(end - digits)));
    }
    void number(int group, double value) {
        // A NaN or infinity would make the file unreadable, so it is written as 0.
        if (!std::isfinite(value)) {
            value = 0;
        }
        char digits[64];
        auto end =
            std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 6).ptr;
        // Trailing zeros dropped, one kept after the point; no negative zero.
        while (end - digits > 2 && end[-1] == '0' && end[-2] != '.') {
            --end;
        }
        std::string_view text(digits, static_cast<std::size_t>(end - digits));
        if (text == "-0.0") {
            text = "0.0";
        }
        code(group, text);
    }
    // Writes the coordinates under group, group+10 and group+20 (for example 10/20/30). The
    // drawing is flat, so z is always 0.
    void point(int group, Point p) {
        number(group, p.x);
        number(group + 10, p.y);
        number(group + 20, 0.0);
    }

private:
    std::string& m_out;
};

void header(Writer& w, const Drawing& drawing) {
    w.code(0, "SECTION");
    w.code(2, "HEADER");
    w.code(9, "$ACADVER");
    w.code(1, "AC1009");
    w.code(9, "$INSBASE");
    w.point(10, {0, 0});
    w.code(9, "$EXTMIN");
    w.point(10, drawing.frameMin);
    w.code(9, "$EXTMAX");
    w.point(10, drawing.frameMax);
    w.code(9, "$LIMMIN");
    // The limits are written as 2D points, with no z, unlike the extents above.
    w.number(10, drawing.frameMin.x);
    w.number(20, drawing.frameMin.y);
    w.code(9, "$LIMMAX");
    w.number(10, drawing.frameMax.x);
    w.number(20, drawing.frameMax.y);
    w.code(9, "$LTSCALE");
    // Linetype elements are given in paper millimetres, and this scale stretches them to the
    // full-size model.
    w.number(40, drawing.scale);
    w.code(9, "$TEXTSTYLE");
    w.code(7, "STANDARD");
    w.code(9, "$CLAYER");
    w.code(8, "0");
    w.code(0, "ENDSEC");
}

void tables(Writer& w) {
    w.code(0, "SECTION");
    w.code(2, "TABLES");

    w.code(0, "TABLE");
    w.code(2, "LTYPE");
    w.code(70, static_cast<int>(patterns.size()));
    for (const Pattern& p : patterns) {
        w.code(0, "LTYPE");
        w.code(2, p.name);
        w.code(70, 0);
        w.code(3, p.description);
        w.code(72, 65);
        w.code(73, p.count);
        // The pattern length is the sum of the absolute dash and gap lengths: 3 for DASHED (2+1)
        // and 8 for CENTER (5+1+1+1).
        double total = 0;
        for (int i = 0; i < p.count; ++i) {
            total += std::abs(p.elements[static_cast<std::size_t>(i)]);
        }
        w.number(40, total);
        for (int i = 0; i < p.count; ++i) {
            w.number(49, p.elements[static_cast<std::size_t>(i)]);
        }
    }
    w.code(0, "ENDTAB");

    w.code(0, "TABLE");
    w.code(2, "LAYER");
    // The count includes the layer "0" that is written first, ahead of the styled layers.
    w.code(70, static_cast<int>(layerStyles.size() + 1));
    const auto layer = [&w](std::string_view name, int colour, std::string_view linetype) {
        w.code(0, "LAYER");
        w.code(2, name);
        w.code(70, 0);
        w.code(62, colour);
        w.code(6, linetype);
    };
    layer("0", 7, "CONTINUOUS");
    for (const LayerStyle& style : layerStyles) {
        layer(style.name, style.colour, patterns[static_cast<std::size_t>(style.linetype)].name);
    }
    w.code(0, "ENDTAB");

    w.code(0, "TABLE");
    w.code(2, "STYLE");
    w.code(70, 1);
    w.code(0, "STYLE");
    w.code(2, "STANDARD");
    w.code(70, 0);
    // A height of 0 leaves the style without a fixed height, so each TEXT sets its own height with
    // group 40.
    w.number(40, 0.0);
    w.number(41, 1.0);
    w.number(50, 0.0);
    w.code(71, 0);
    w.number(42, 2.5);
    w.code(3, "txt");
    w.code(4, "");
    w.code(0, "ENDTAB");

    w.code(0, "ENDSEC");
}

// Each case reads only the points its shape uses: two for a line, three for a triangle, and one
// for an arc, circle or text. `points` must hold at least that many.
void entity(Writer& w, const Primitive& p) {
    const std::string_view layer = styleOf(p.layer).name;
    switch (p.shape) {
    case Shape::Line:
        w.code(0, "LINE");
        w.code(8, layer);
        w.point(10, p.points[0]);
        w.point(11, p.points[1]);
        break;
    case Shape::Polyline:
        w.code(0, "POLYLINE");
        w.code(8, layer);
        // Flag 66 says VERTEX entities follow. The 10 point is a placeholder at the origin, and
        // flag 70 is 1 for a closed outline.
        w.code(66, 1);
        w.point(10, {0, 0});
        w.code(70, p.closed ? 1 : 0);
        for (const Point& vertex : p.points) {
            w.code(0, "VERTEX");
            w.code(8, layer);
            w.point(10, vertex);
        }
        w.code(0, "SEQEND");
        w.code(8, layer);
        break;
    case Shape::Arc:
        w.code(0, "ARC");
        w.code(8, layer);
        w.point(10, p.points[0]);
        w.number(40, p.radius);
        w.number(50, p.startAngle);
        w.number(51, p.endAngle);
        break;
    case Shape::Circle:
        w.code(0, "CIRCLE");
        w.code(8, layer);
        w.point(10, p.points[0]);
        w.number(40, p.radius);
        break;
    case Shape::Triangle:
        // A SOLID's corners are taken 1, 2, 4, 3: a triangle repeats its third corner.
        w.code(0, "SOLID");
        w.code(8, layer);
        w.point(10, p.points[0]);
        w.point(11, p.points[1]);
        w.point(12, p.points[2]);
        w.point(13, p.points[2]);
        break;
    case Shape::Text: {
        w.code(0, "TEXT");
        w.code(8, layer);
        w.point(10, p.points[0]);
        w.number(40, p.height);
        w.code(1, p.text);
        // A rotation of 0 is the default, so it is left out.
        if (p.rotation != 0) {
            w.number(50, p.rotation);
        }
        w.code(7, "STANDARD");
        // The alignment enums are written directly as the 72 and 73 values. When both are 0, the
        // text is placed by its 10 point alone. Any other alignment places it by the 11 point, so
        // the same point is written there too, in the order 72, 11, 73.
        const int h = static_cast<int>(p.hAlign);
        const int v = static_cast<int>(p.vAlign);
        if (h != 0) {
            w.code(72, h);
        }
        if (h != 0 || v != 0) {
            w.point(11, p.points[0]);
        }
        if (v != 0) {
            w.code(73, v);
        }
        break;
    }
    }
}

} // namespace

std::string dxfText(const Drawing& drawing) {
    std::string out;
    // The reservation is only an estimate of about 160 bytes per primitive; the string grows past
    // it if needed.
    out.reserve(256 + drawing.primitives.size() * 160);
    Writer w(out);
    header(w, drawing);
    tables(w);
    w.code(0, "SECTION");
    w.code(2, "ENTITIES");
    for (const Primitive& p : drawing.primitives) {
        entity(w, p);
    }
    w.code(0, "ENDSEC");
    w.code(0, "EOF");
    return out;
}

void writeDxf(const Drawing& drawing, std::ostream& out) {
    const std::string text = dxfText(drawing);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

std::string writeDxfFile(const Drawing& drawing, const std::filesystem::path& path,
                         const std::vector<std::filesystem::path>& inputs) {
    std::string refused;
    const std::unique_ptr<OutputFile> file = OutputFile::create(path, inputs, refused);
    // If the file cannot be created, the reason reported by OutputFile::create is returned and
    // nothing is written.
    if (!file) {
        return refused;
    }
    writeDxf(drawing, file->stream());
    return file->commit();
}

} // namespace shearconn::drawing
