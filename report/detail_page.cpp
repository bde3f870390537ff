#include "report/detail_page.h"

#include "common/report_line.h"
#include "report/pdf.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QSizeF>

namespace shearconn::report {

namespace {

using drawing::Layer;
using drawing::Primitive;
using drawing::Shape;

// The cap height of the Latin face as a share of its em.
constexpr double capHeightShare = 0.716;

QColor colourOf(Layer layer) {
    switch (layer) {
    case Layer::Hidden:
    case Layer::Center:
    case Layer::Dim:
        return QColor(0x50, 0x50, 0x50);
    default:
        return Qt::black;
    }
}

QPen penOf(Layer layer, double dotsPerMm) {
    const drawing::LayerStyle& style = drawing::styleOf(layer);
    QPen pen(colourOf(layer), style.pen * dotsPerMm);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    // Dash patterns in pen widths, as the DXF's linetypes are on paper.
    const double w = style.pen;
    switch (style.linetype) {
    case drawing::Linetype::Dashed:
        pen.setDashPattern({2.0 / w, 1.0 / w});
        break;
    case drawing::Linetype::Center:
        pen.setDashPattern({5.0 / w, 1.0 / w, 1.0 / w, 1.0 / w});
        break;
    case drawing::Linetype::Continuous:
        break;
    }
    return pen;
}

} // namespace

QSizeF detailPaperSize(const drawing::Drawing& drawing) {
    return {(drawing.frameMax.x - drawing.frameMin.x) / drawing.scale,
            (drawing.frameMax.y - drawing.frameMin.y) / drawing.scale};
}

void paintDetail(QPainter& painter, const drawing::Drawing& drawing, QPointF topLeft,
                 double dotsPerMm) {
    const double k = dotsPerMm / drawing.scale;
    const auto map = [&](drawing::Point p) {
        return QPointF((topLeft.x() * dotsPerMm) + (p.x - drawing.frameMin.x) * k,
                       (topLeft.y() * dotsPerMm) + (drawing.frameMax.y - p.y) * k);
    };
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font(installedFamily(arial));
    font.setHintingPreference(QFont::PreferNoHinting);
    for (const Primitive& p : drawing.primitives) {
        painter.setPen(penOf(p.layer, dotsPerMm));
        painter.setBrush(Qt::NoBrush);
        switch (p.shape) {
        case Shape::Line:
            painter.drawLine(map(p.points[0]), map(p.points[1]));
            break;
        case Shape::Polyline: {
            QPolygonF polygon;
            for (const drawing::Point& point : p.points) {
                polygon << map(point);
            }
            if (p.closed) {
                painter.drawPolygon(polygon);
            } else {
                painter.drawPolyline(polygon);
            }
            break;
        }
        case Shape::Arc:
        case Shape::Circle: {
            const QPointF centre = map(p.points[0]);
            const double r = p.radius * k;
            const QRectF box(centre.x() - r, centre.y() - r, 2 * r, 2 * r);
            if (p.shape == Shape::Circle) {
                painter.drawEllipse(box);
            } else {
                double sweep = p.endAngle - p.startAngle;
                if (sweep <= 0) {
                    sweep += 360;
                }
                painter.drawArc(box, static_cast<int>(p.startAngle * 16),
                                static_cast<int>(sweep * 16));
            }
            break;
        }
        case Shape::Triangle: {
            painter.setPen(Qt::NoPen);
            painter.setBrush(colourOf(p.layer));
            painter.drawPolygon(QPolygonF{map(p.points[0]), map(p.points[1]), map(p.points[2])});
            break;
        }
        case Shape::Text: {
            font.setPixelSize(std::max(1, static_cast<int>(p.height * k / capHeightShare + 0.5)));
            painter.setFont(font);
            const QFontMetricsF metrics(font, painter.device());
            const QString words =
                QString::fromLatin1(p.text.data(), static_cast<qsizetype>(p.text.size()));
            const double width = metrics.horizontalAdvance(words);
            const double cap = p.height * k;
            double x = 0;
            switch (p.hAlign) {
            case drawing::HAlign::Left:
                break;
            case drawing::HAlign::Centre:
                x = -width / 2;
                break;
            case drawing::HAlign::Right:
                x = -width;
                break;
            }
            double y = 0; // the baseline, device y down
            switch (p.vAlign) {
            case drawing::VAlign::Baseline:
                break;
            case drawing::VAlign::Bottom:
                y = -metrics.descent();
                break;
            case drawing::VAlign::Middle:
                y = cap / 2;
                break;
            case drawing::VAlign::Top:
                y = cap;
                break;
            }
            painter.save();
            painter.translate(map(p.points[0]));
            painter.rotate(-p.rotation);
            painter.setPen(colourOf(p.layer));
            painter.drawText(QPointF(x, y), words);
            painter.restore();
            break;
        }
        }
    }
    painter.restore();
}

} // namespace shearconn::report
