// The windows' style draws item texts with its own rectangle layout (see app/ui/textstyle.h).
// Its whole point is to draw exactly what QPainter::drawText(rect, flags, text) draws while
// asking for fewer font objects, so every case compares pixels: single texts in a table of
// faces, alignments and wrapping, then the three windows drawn with the style and with plain
// Fusion.

#include "app/mainmenu.h"
#include "app/ui/controlarray.h"
#include "app/ui/fonts.h"
#include "app/ui/textstyle.h"
#include "bolted/window.h"
#include "welded/window.h"

#include <QApplication>
#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyleFactory>
#include <QtTest>

#include <functional>

namespace shearconn {
namespace {

// Paints a white canvas with a black one-pixel frame and hands the painter, with the font and a
// black pen set, to `draw`. Both pictures of a case come from here, so only the draw call differs
// between them. For a box at (20, 20) of 380 x 30, the frame covers x 20 to 399 and y 20 to 49,
// which are exactly the rectangle's own pixels.
QImage drawn(const QFont& font, const QSize& size, const QRect& rect,
             const std::function<void(QPainter&)>& draw) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawRect(rect.adjusted(0, 0, -1, -1)); // the clip edge shows in the picture
    draw(painter);
    return image;
}

// Pixels that differ between two pictures of the same size.
int differingPixels(const QImage& a, const QImage& b) {
    // Returns -1 for pictures of different sizes, so a check for zero fails instead of comparing
    // rows that do not line up.
    if (a.size() != b.size()) {
        return -1;
    }
    // Both pictures are converted to ARGB32, so each scan line can be read as QRgb values and a
    // difference in format alone is not counted.
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    int count = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col) {
            // The whole 32-bit value is compared, alpha included, and each differing pixel adds
            // one.
            count += p[col] != q[col];
        }
    }
    return count;
}

// Chooses each named list's row with setCurrentRow. Unlike the helpers that clear a list, there is
// no special case for a negative row.
void select(QWidget& window, std::initializer_list<std::pair<const char*, int>> choices) {
    for (const auto& [list, row] : choices) {
        ui::control<QListWidget>(window, list)->setCurrentRow(row);
    }
}

} // namespace

class TextStyleTest : public QObject {
    Q_OBJECT

private slots:
    // Installed once before any case runs, so every picture in every row is drawn with the font
    // substitutions in place.
    void initTestCase() { ui::installFontSubstitutions(); }

    void drawsAsQPainterDoes_data();
    void drawsAsQPainterDoes();
    void windowsLookTheSame_data();
    void windowsLookTheSame();
};

// Each row gives a face, a pixel size, boldness, a text, a box size and the flags. The rows cover
// the alignments, blanks kept at the ends, overflow with and without clipping, two kinds of
// wrapping, a mnemonic, a tab and an empty text.
void TextStyleTest::drawsAsQPainterDoes_data() {
    QTest::addColumn<QString>("face");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QSize>("box");
    QTest::addColumn<int>("flags");

    const QString button = QString::fromUtf8("طراحي جوشي  اتصال برشي جان    ");
    const QString dedication = QString::fromUtf8(
        "                اين برنامه براي کمک به کودکان سرطاني کشورمان  رايگان تقديم "
        "جامعه مهندسي کشور شده                                        ");
    const QString mixed = QString::fromUtf8("  mm  5 جوش گوشه به بعد   ");
    const QString latin = QStringLiteral("Shear Connection Designer   -   SCD team, 2026");
    const int center = Qt::AlignCenter;
    // AlignAbsolute together with TextForceLeftToRight makes "left" mean the box's left edge even
    // for right-to-left text.
    const int captionLeft =
        Qt::AlignLeft | Qt::AlignTop | Qt::AlignAbsolute | Qt::TextForceLeftToRight;

    QTest::newRow("button, centred") << "B Mitra" << 19 << true << button << QSize(380, 30)
                                     << int(center | Qt::TextShowMnemonic);
    QTest::newRow("caption, left, blanks kept")
        << "B Nazanin" << 16 << true << dedication << QSize(570, 24) << captionLeft;
    QTest::newRow("caption, right")
        << "B Nazanin" << 16 << true << dedication << QSize(570, 24)
        << int(Qt::AlignRight | Qt::AlignVCenter | Qt::TextForceLeftToRight);
    QTest::newRow("caption, bottom centre")
        << "B Nazanin" << 16 << false << button << QSize(300, 40)
        << int(Qt::AlignBottom | Qt::AlignHCenter);
    QTest::newRow("latin caption")
        << "MS Sans Serif" << 13 << true << latin << QSize(340, 17) << captionLeft;
    QTest::newRow("digits and latin in persian")
        << "Arial" << 12 << false << mixed << QSize(200, 20)
        << int(Qt::AlignRight | Qt::AlignVCenter);
    // This row and the next share the text and the 120-wide box and differ only in TextDontClip,
    // so both ways of overflowing the box are compared.
    QTest::newRow("wider than its box, clipped")
        << "B Nazanin" << 16 << true << dedication << QSize(120, 24) << center;
    QTest::newRow("wider than its box, not clipped")
        << "B Nazanin" << 16 << true << dedication << QSize(120, 24)
        << int(center | Qt::TextDontClip);
    QTest::newRow("wrapped onto several lines")
        << "B Nazanin" << 16 << true << dedication << QSize(150, 200)
        << int(captionLeft | Qt::TextWordWrap);
    QTest::newRow("wrapped, centred, cut by the box")
        << "Arial" << 12 << false << dedication << QSize(160, 40) << int(center | Qt::TextWordWrap);
    QTest::newRow("wrapped anywhere") << "MS Sans Serif" << 11 << false << latin << QSize(90, 80)
                                      << int(Qt::AlignLeft | Qt::TextWrapAnywhere);
    QTest::newRow("mnemonic, handed to QPainter")
        << "MS Sans Serif" << 11 << false << QStringLiteral("&Print") << QSize(80, 20)
        << int(center | Qt::TextShowMnemonic);
    QTest::newRow("tab, handed to QPainter")
        << "Arial" << 12 << false << QStringLiteral("a\tb") << QSize(80, 20) << center;
    QTest::newRow("empty") << "Arial" << 12 << false << QString() << QSize(80, 20) << center;
}

void TextStyleTest::drawsAsQPainterDoes() {
    QFETCH(QString, face);
    QFETCH(int, pixelSize);
    QFETCH(bool, bold);
    QFETCH(QString, text);
    QFETCH(QSize, box);
    QFETCH(int, flags);

    QFont font(face);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    // The box sits 20 pixels in from every side of a canvas 40 pixels larger, for example 420 x 70
    // for a 380 x 30 box. Text drawn beyond the box, as with TextDontClip, therefore still lands
    // on the canvas and is compared.
    const QSize canvas = box + QSize(40, 40);
    const QRect rect(QPoint(20, 20), box);
    // The expected picture comes from QPainter::drawText and the actual one from
    // ui::drawTextInRect, on identical framed canvases. A single differing pixel fails the row.
    const QImage expected =
        drawn(font, canvas, rect, [&](QPainter& painter) { painter.drawText(rect, flags, text); });
    const QImage actual = drawn(font, canvas, rect, [&](QPainter& painter) {
        ui::drawTextInRect(painter, rect, flags, text);
    });
    const int differing = differingPixels(expected, actual);
    QVERIFY2(differing == 0, qPrintable(QStringLiteral("%1 pixels differ").arg(differing)));
}

// The window codes are 0 to 3. Code 3 builds the same bolted design as code 2, except that List2
// is set to row 0 instead of row 2.
void TextStyleTest::windowsLookTheSame_data() {
    QTest::addColumn<int>("window");
    QTest::newRow("main menu") << 0;
    QTest::newRow("welded designer after a design") << 1;
    QTest::newRow("bolted designer after a design") << 2;
    QTest::newRow("bolted designer, web plate, failed check") << 3;
}

void TextStyleTest::windowsLookTheSame() {
    QFETCH(int, window);
    // Builds a fresh window under the given style, shows it, lets pending events run and grabs it.
    // QApplication::setStyle takes ownership of the style, so the second call replaces and deletes
    // the first one. The window is destroyed when the lambda returns, after the grab.
    const auto picture = [&](QStyle* style) {
        QApplication::setStyle(style);
        std::unique_ptr<QWidget> shown;
        if (window == 0) {
            shown = std::make_unique<MainMenu>();
        } else if (window == 1) {
            auto welded = std::make_unique<welded::WeldedWindow>();
            welded->load();
            select(*welded, {{"List1", 6}, {"List2", 1}, {"List3", 1}, {"List4", 0}, {"List6", 0}});
            ui::control<QPushButton>(*welded, "Command1")->click();
            shown = std::move(welded);
        } else {
            auto bolted = std::make_unique<bolted::BoltedWindow>();
            bolted->load();
            // List2 is the only choice that depends on the window code: row 2 for code 2 and row 0
            // for code 3.
            select(*bolted, {{"List1", 6},
                             {"List2", window == 2 ? 2 : 0},
                             {"List3", 0},
                             {"List4", 0},
                             {"List5", 0},
                             {"List7", 3},
                             {"List8", 0}});
            ui::control<QPushButton>(*bolted, "Command1")->click();
            shown = std::move(bolted);
        }
        shown->show();
        QApplication::processEvents();
        return shown->grab().toImage();
    };
    const QImage withStyle = picture(new ui::TextStyle);
    const QImage withFusion = picture(QStyleFactory::create(QStringLiteral("Fusion")));
    const int differing = differingPixels(withStyle, withFusion);
    // The pictures are kept only on a mismatch, named by the window code. For code 3 they are
    // text-style-3.png and fusion-3.png in the temporary directory that the failure message names.
    if (differing != 0) {
        withStyle.save(QDir::temp().filePath(QStringLiteral("text-style-%1.png").arg(window)));
        withFusion.save(QDir::temp().filePath(QStringLiteral("fusion-%1.png").arg(window)));
    }
    QVERIFY2(differing == 0, qPrintable(QStringLiteral("%1 pixels differ (pictures in %2)")
                                            .arg(differing)
                                            .arg(QDir::tempPath())));
}

} // namespace shearconn

QTEST_MAIN(shearconn::TextStyleTest)
#include "text_style_test.moc"
