#pragma once
// The program's two pictures, drawn from the SVG files in resources/icons at the 16, 24, 32 and
// 48 pixel sizes: the arrow icon of all three windows (a curved blue arrow turning back to the
// left) and the books picture of the main menu's second button (a blue book on a green one).

#include <QIcon>

namespace shearconn::ui {

QIcon arrowIcon();
QIcon booksIcon();

} // namespace shearconn::ui
