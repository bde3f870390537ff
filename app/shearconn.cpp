// shearconn: the desktop designer. Opens the main menu; closing it ends the program.
//
//   shearconn [FILE]
//
// The menu loads each designer window afresh and connects its Print button to the printed
// report (ui/mainmenu.h). Given a file, the menu is shown and then the file is opened by what it
// holds: a design file opens the designer it names, filled from the file; a schedule (CSV or a
// workbook) a schedule window; an analysis model's export the import dialog, then a schedule
// window. A file that cannot be opened is named in a message over the menu. Its dialogs are in
// Persian, laid out right to left (ui/dialogs.h). Settings (the report's credit line, the
// calculation sheet's project and engineer) live in
// ~/.config/shear-connection-designer/shearconn.conf.

#include "ui/dialogs.h"
#include "ui/fonts.h"
#include "ui/icons.h"
#include "ui/mainmenu.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("shear-connection-designer"));
    QApplication::setApplicationName(QStringLiteral("shearconn"));
    QApplication::setStyle(QStringLiteral("Fusion"));
    shearconn::ui::installFontSubstitutions();
    shearconn::ui::installPersianDialogs();
    QApplication::setWindowIcon(shearconn::ui::arrowIcon());

    shearconn::ui::MainMenu menu;
    menu.show();
    // The file is opened once the event loop runs, over the menu already on the screen.
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() > 1) {
        const QString path = arguments.at(1);
        QTimer::singleShot(0, &menu, [&menu, path] { menu.openFile(path); });
    }
    return QApplication::exec();
}
