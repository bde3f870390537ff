#pragma once
// The faces the windows ask for by name, and the installed faces that stand in for them.
//
// The windows' style sheets name the faces of their design ("B Mitra", "B Nazanin", "B Mehr",
// "@Arial Unicode MS", "Arial", "MS Sans Serif"). Where a face is not installed, Qt takes the
// substitutes registered here, in order: Persian-capable faces of the same size and weight
// (Nazli, Homa and the Noto Arabic faces on Debian, Liberation Sans for the Arial family). A
// name with a leading "@" asks for the vertical variant of a face; the windows draw it with
// the horizontal face of the same name.

#include <QStringList>

#include <span>

namespace shearconn::ui {

struct FontSubstitution {
    const char* face;
    QStringList substitutes;
};

// The substitution table, face by face.
std::span<const FontSubstitution> fontSubstitutions();

// Registers the table with QFont; call once after the application object exists.
void installFontSubstitutions();

} // namespace shearconn::ui
