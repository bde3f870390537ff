// shearconn: the desktop designer. Opens the main menu; closing it ends the program.
//
// The menu loads each designer window afresh; here each one's Print button is connected to the
// printed report (default printer, no dialog) and its Save-as-PDF action to the PDF export, both
// in the printing module that the first use loads.

#include "app/mainmenu.h"
#include "app/ui/fonts.h"
#include "app/ui/icons.h"
#include "app/ui/textstyle.h"
#include "bolted/window.h"
#include "report/printing_module.h"
#include "welded/window.h"

#include <QApplication>

namespace {

template <typename Window> void connectReport(Window* window, shearconn::report::ReportKind kind) {
    QObject::connect(window, &Window::printRequested, window, [window, kind] {
        if (const auto* printing = shearconn::report::printingModule(window)) {
            printing->printReport(window, kind, window->formView());
        }
    });
    QObject::connect(window, &Window::savePdfRequested, window, [window, kind] {
        if (const auto* printing = shearconn::report::printingModule(window)) {
            printing->saveReportAsPdf(window, kind, window->formView());
        }
    });
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // Settings (the report's credit line) live in
    // ~/.config/shear-connection-designer/shearconn.conf.
    QApplication::setOrganizationName(QStringLiteral("shear-connection-designer"));
    QApplication::setApplicationName(QStringLiteral("shearconn"));
    QApplication::setStyle(new shearconn::ui::TextStyle);
    shearconn::ui::installFontSubstitutions();
    QApplication::setWindowIcon(shearconn::ui::arrowIcon());

    shearconn::MainMenu menu;
    QObject::connect(&menu, &shearconn::MainMenu::weldedWindowOpened, &menu,
                     [](shearconn::welded::WeldedWindow* w) {
                         connectReport(w, shearconn::report::ReportKind::Welded);
                     });
    QObject::connect(&menu, &shearconn::MainMenu::boltedWindowOpened, &menu,
                     [](shearconn::bolted::BoltedWindow* w) {
                         connectReport(w, shearconn::report::ReportKind::Bolted);
                     });
    menu.show();
    return QApplication::exec();
}
