#pragma once
// The windows' style: Fusion, with the item texts of captions and buttons laid out by
// drawTextInRect instead of QPainter's rectangle text drawing.
//
// QPainter::drawText(rect, flags, text) reads the font's leading before it lays out a single
// line. That asks for the face that draws common characters, which for a Persian face without
// Latin coverage is a second face object of the same file and size, with a full font match of
// its own. The leading only places a second line, so drawTextInRect reads it only when a text
// wraps; everything else follows QPainter's rectangle layout step for step, and the pixels drawn
// are the same (the window tests compare them).

#include <QProxyStyle>

class QPainter;
class QRect;
class QString;

namespace shearconn::ui {

class TextStyle : public QProxyStyle {
    Q_OBJECT
public:
    TextStyle();

    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette,
                      bool enabled, const QString& text,
                      QPalette::ColorRole textRole = QPalette::NoRole) const override;
};

// Draws `text` into `rect` as painter.drawText(rect, flags, text) would, with the painter's font
// and pen. Texts that need more than a plain layout (tabs, line breaks, mnemonics, length
// variants, decorated fonts, right-to-left layout, forced justification) are handed to
// QPainter::drawText itself.
void drawTextInRect(QPainter& painter, const QRect& rect, int flags, const QString& text);

} // namespace shearconn::ui
