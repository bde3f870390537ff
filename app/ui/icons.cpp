#include "app/ui/icons.h"

#include <QImage>
#include <QPixmap>

namespace shearconn::ui {

namespace {

QIcon iconFromPixels(const std::array<PicturePixels, iconSizes.size()>& pictures) {
    QIcon icon;
    for (const PicturePixels& picture : pictures) {
        const QImage image(reinterpret_cast<const uchar*>(picture.argb), picture.size, picture.size,
                           picture.size * int(sizeof(std::uint32_t)),
                           QImage::Format_ARGB32_Premultiplied);
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

} // namespace

QIcon arrowIcon() {
    return iconFromPixels(arrowPixels);
}

QIcon booksIcon() {
    return iconFromPixels(booksPixels);
}

} // namespace shearconn::ui
