#include "app/ui/fonts.h"

#include <QFont>

#include <array>

namespace shearconn::ui {

namespace {

// Naskh faces for the two text faces, a heavy display face for the button and message face.
// The Arial family keeps its Latin metrics and takes its Persian letters from a naskh face as
// narrow as Arial's own, so that the longest result lines still fit their boxes.
const QStringList naskh = {"Nazli", "Noto Naskh Arabic", "DejaVu Sans"};
const QStringList display = {"Homa", "Titr", "Nazli", "Noto Naskh Arabic", "DejaVu Sans"};
const QStringList arial = {"Arial", "Liberation Sans",   "Arimo",
                           "Nazli", "Noto Naskh Arabic", "DejaVu Sans"};

} // namespace

std::span<const FontSubstitution> fontSubstitutions() {
    static const std::array<FontSubstitution, 6> table = {{
        {"B Mitra", naskh},
        {"B Nazanin", naskh},
        {"B Mehr", display},
        {"@Arial Unicode MS", QStringList{"Arial Unicode MS"} + arial},
        {"Arial", arial.mid(1)},
        {"MS Sans Serif", QStringList{"Microsoft Sans Serif"} + arial},
    }};
    return table;
}

void installFontSubstitutions() {
    for (const FontSubstitution& row : fontSubstitutions()) {
        QFont::insertSubstitutions(QString::fromLatin1(row.face), row.substitutes);
    }
}

} // namespace shearconn::ui
