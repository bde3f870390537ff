#include "app/ui/textstyle.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStyleFactory>
#include <QTextLayout>

#include <cmath>
#include <optional>

namespace shearconn::ui {

namespace {

// Text and flags that QPainter's rectangle drawing would change before laying out, or lay out
// with more than line breaking and alignment.
bool needsFullTextDrawing(QPainter& painter, int flags, const QString& text) {
    constexpr int unsupportedFlags = Qt::TextDontPrint | Qt::TextJustificationForced |
                                     Qt::TextForceRightToLeft | Qt::TextIncludeTrailingSpaces;
    if ((flags & unsupportedFlags) != 0 || (flags & Qt::AlignJustify) != 0) {
        return true;
    }
    if ((flags & Qt::TextForceLeftToRight) == 0 && painter.layoutDirection() != Qt::LeftToRight) {
        return true;
    }
    const QFont& font = painter.font();
    if (font.underline() || font.overline() || font.strikeOut()) {
        return true;
    }
    const bool mnemonics = (flags & (Qt::TextShowMnemonic | Qt::TextHideMnemonic)) != 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\t' || u == u'\n' || u == u'\r' || u == 0x9c || (mnemonics && u == u'&')) {
            return true;
        }
    }
    return false;
}

} // namespace

void drawTextInRect(QPainter& painter, const QRect& rect, int flags, const QString& text) {
    if (needsFullTextDrawing(painter, flags, text)) {
        painter.drawText(rect, flags, text);
        return;
    }
    if (text.isEmpty()) {
        return;
    }
    const QRectF r(rect);
    const bool dontClip = (flags & Qt::TextDontClip) != 0;
    const bool wrap = (flags & (Qt::TextWordWrap | Qt::TextWrapAnywhere)) != 0;
    const Qt::Alignment alignment = QStyle::visualAlignment(
        Qt::LeftToRight,
        Qt::Alignment(QFlag(flags & int(Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask))));

    QTextLayout layout(text, painter.font());
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    option.setAlignment(Qt::AlignLeft); // the lines are aligned below, not by the layout
    if ((flags & Qt::TextWrapAnywhere) != 0) {
        option.setWrapMode(QTextOption::WrapAnywhere);
    }
    layout.setTextOption(option);
    layout.setCacheEnabled(true);

    // Lines stacked on whole pixels, the font's leading between them.
    const qreal lineWidth = wrap ? qMax<qreal>(0, r.width()) : 0x01000000;
    std::optional<qreal> leading;
    qreal height = 0;
    qreal width = 0;
    layout.beginLayout();
    for (int n = 0;; ++n) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) {
            break;
        }
        line.setLineWidth(lineWidth);
        if (n > 0) {
            if (!leading) {
                leading = QFontMetricsF(painter.font()).leading();
            }
            height += *leading;
        }
        height = std::ceil(height);
        line.setPosition(QPointF(0, height));
        height += line.ascent() + line.descent();
        width = qMax(width, line.naturalTextWidth());
        if (!dontClip && height >= r.height()) {
            break;
        }
    }
    layout.endLayout();

    qreal yOffset = 0;
    if ((alignment & Qt::AlignBottom) != 0) {
        yOffset = r.height() - height;
    } else if ((alignment & Qt::AlignVCenter) != 0) {
        yOffset = (r.height() - height) / 2;
    }
    qreal xOffset = 0;
    if ((alignment & Qt::AlignRight) != 0) {
        xOffset = r.width() - width;
    } else if ((alignment & Qt::AlignHCenter) != 0) {
        xOffset = (r.width() - width) / 2;
    }
    const QRectF bounds(r.x() + xOffset, r.y() + yOffset, width, height);
    const bool clip = !dontClip && !r.contains(bounds);
    if (clip) {
        painter.save();
        painter.setClipRect(r, Qt::IntersectClip);
    }
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        const qreal advance = line.horizontalAdvance();
        qreal x = 0;
        if ((alignment & Qt::AlignRight) != 0) {
            x = r.width() - advance;
        } else if ((alignment & Qt::AlignHCenter) != 0) {
            x = (r.width() - advance) / 2;
        }
        line.draw(&painter, QPointF(r.x() + x, r.y() + yOffset));
    }
    if (clip) {
        painter.restore();
    }
}

TextStyle::TextStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

void TextStyle::drawItemText(QPainter* painter, const QRect& rect, int flags,
                             const QPalette& palette, bool /*enabled*/, const QString& text,
                             QPalette::ColorRole textRole) const {
    // Fusion's item text: the role's brush as the pen, enabled or not.
    if (text.isEmpty()) {
        return;
    }
    const QPen savedPen = painter->pen();
    if (textRole != QPalette::NoRole) {
        painter->setPen(QPen(palette.brush(textRole), savedPen.widthF()));
    }
    drawTextInRect(*painter, rect, flags, text);
    painter->setPen(savedPen);
}

} // namespace shearconn::ui
