#include "app/ui/icons.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include <array>

namespace shearconn::ui {

namespace {

QIcon iconFromSvg(const QString& resource) {
    QSvgRenderer renderer(resource);
    QIcon icon;
    for (const int size : std::array{16, 24, 32, 48}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        renderer.render(&painter);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace

QIcon arrowIcon() {
    return iconFromSvg(QStringLiteral(":/icons/arrow.svg"));
}

QIcon booksIcon() {
    return iconFromSvg(QStringLiteral(":/icons/books.svg"));
}

} // namespace shearconn::ui
