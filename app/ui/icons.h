#pragma once
// The program's two pictures: the arrow icon of all three windows (a curved blue arrow turning
// back to the left) and the books picture of the main menu's second button (a blue book on a
// green one). Their sources are the SVG files in resources/icons; render_icons draws them at
// build time at every size in iconSizes into pixel tables (arrowPixels, booksPixels), from which
// the icons are built without decoding or drawing anything at run time.

#include <QIcon>

#include <array>
#include <cstdint>

namespace shearconn::ui {

inline constexpr std::array<int, 4> iconSizes = {16, 24, 32, 48};

// One drawn size of a picture: size x size premultiplied ARGB pixels, row by row.
struct PicturePixels {
    int size = 0;
    const std::uint32_t* argb = nullptr;
};

extern const std::array<PicturePixels, iconSizes.size()> arrowPixels;
extern const std::array<PicturePixels, iconSizes.size()> booksPixels;

QIcon arrowIcon();
QIcon booksIcon();

} // namespace shearconn::ui
