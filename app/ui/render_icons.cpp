// Build-time tool: draws the program's SVG pictures at every icon size and writes their pixels
// as C++ tables, so that the windows build their icons from memory: no SVG renderer linked, no
// image decoder or format plug-in loaded, nothing drawn before the first window is shown.
//
// Usage: render_icons OUTPUT.cpp NAME=SOURCE.svg...
// For each NAME the output defines `NAMEPixels`, one PicturePixels per size of iconSizes.

#include "app/ui/icons.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: render_icons OUTPUT.cpp NAME=SOURCE.svg...\n");
        return 2;
    }
    QByteArray out;
    out += "// Generated at build time by render_icons from the SVG pictures in resources/icons.\n";
    out += "#include \"app/ui/icons.h\"\n\nnamespace shearconn::ui {\n";
    for (int i = 2; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        const qsizetype equals = arg.indexOf('=');
        if (equals <= 0) {
            std::fprintf(stderr, "render_icons: expected NAME=SOURCE.svg, got %s\n", argv[i]);
            return 2;
        }
        const QByteArray name = arg.left(equals);
        QSvgRenderer renderer(QString::fromLocal8Bit(arg.mid(equals + 1)));
        if (!renderer.isValid()) {
            std::fprintf(stderr, "render_icons: %s is not a readable SVG picture\n",
                         arg.mid(equals + 1).constData());
            return 1;
        }
        QByteArray sizes;
        for (const int size : shearconn::ui::iconSizes) {
            QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            renderer.render(&painter);
            painter.end();
            const QByteArray table = name + "_" + QByteArray::number(size);
            out += "\nstatic const std::uint32_t " + table + "[] = {";
            for (int y = 0; y < size; ++y) {
                const auto* line = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
                out += "\n   ";
                for (int x = 0; x < size; ++x) {
                    out += " 0x" + QByteArray::number(line[x], 16).rightJustified(8, '0') + "u,";
                }
            }
            out += "\n};\n";
            sizes += "{" + QByteArray::number(size) + ", " + table + "}, ";
        }
        sizes.chop(2);
        out += "\nconst std::array<PicturePixels, iconSizes.size()> " + name + "Pixels = {{" +
               sizes + "}};\n";
    }
    out += "\n} // namespace shearconn::ui\n";

    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(out) != out.size()) {
        std::fprintf(stderr, "render_icons: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
