// The Print button's context menu of both designer windows: its entries in Persian with the
// English after a slash, each keyboard shortcut shown in the menu, and each shortcut doing what
// its entry does from wherever the focus is in the window.

#include "guitest.h"

#include "ui/dialogs.h"
#include "ui/fonts.h"

#include <QMenu>
#include <QSignalSpy>
#include <QStyleOptionMenuItem>

using namespace shearconn;
using namespace shearconn::guitest;

namespace {

// The entries other than separators, in menu order.
QList<QAction*> entries(const QWidget& window) {
    QList<QAction*> shown;
    for (QAction* action : find<QPushButton>(window, "Command2").actions()) {
        if (!action->isSeparator()) {
            shown << action;
        }
    }
    return shown;
}

} // namespace

class PrintMenuTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        ui::installFontSubstitutions();
        ui::installPersianDialogs();
    }

    void entries_data() {
        QTest::addColumn<QString>("designer");
        QTest::newRow("welded") << "welded";
        QTest::newRow("bolted") << "bolted";
    }
    void entries() {
        QFETCH(QString, designer);
        const auto window = openWindow(designer);
        const QPushButton& print = find<QPushButton>(*window, "Command2");
        QCOMPARE(print.contextMenuPolicy(), Qt::ActionsContextMenu);

        QStringList english;
        QStringList shortcuts;
        for (const QAction* action : ::entries(*window)) {
            // The direction marks that keep each language's words together are not read.
            QString text = action->text();
            text.remove(QChar(0x200E)).remove(QChar(0x200F));
            const QStringList parts = text.split(QStringLiteral(" / "));
            QCOMPARE(parts.size(), 2);
            QVERIFY(parts[0].contains(QChar(0x0631))); // a Persian letter
            english << parts[1];
            shortcuts << action->shortcut().toString(QKeySequence::PortableText);
            QVERIFY(action->isShortcutVisibleInContextMenu());
            QCOMPARE(action->shortcutContext(), Qt::WindowShortcut);
        }
        QCOMPARE(english,
                 (QStringList{"Save report as PDF", "Save calculation sheet as PDF",
                              "Print calculation sheet", "Save detail drawing as DXF…",
                              "Save design…", "Open design…", "Choose the lightest connection"}));
        QCOMPARE(shortcuts, (QStringList{"Ctrl+S", "Ctrl+Shift+S", "Ctrl+Shift+P", "Ctrl+Shift+X",
                                         "Ctrl+Shift+D", "Ctrl+O", "Ctrl+L"}));
    }

    // The shortcut shown beside each entry is in the text the menu draws for it.
    void shortcutsAreShownInTheMenu() {
        const auto window = openWindow(QStringLiteral("welded"));
        QPushButton& print = find<QPushButton>(*window, "Command2");
        // The menu Qt builds for the button's context menu, asked what it draws for an entry.
        struct ProbeMenu : QMenu {
            using QMenu::initStyleOption;
            using QMenu::QMenu;
        };
        ProbeMenu menu(&print);
        menu.addActions(print.actions());
        for (QAction* action : ::entries(*window)) {
            QStyleOptionMenuItem option;
            menu.initStyleOption(&option, action);
            // The entry's text, a tab, and its shortcut.
            QVERIFY2(option.text.endsWith(QLatin1Char('\t') +
                                          action->shortcut().toString(QKeySequence::NativeText)),
                     qPrintable(option.text));
        }
    }

    // Each shortcut does what its entry does, with the focus in a text box, a list or a button.
    void shortcuts_data() {
        QTest::addColumn<QString>("designer");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QKeySequence>("keys");
        QTest::addColumn<QString>("expected"); // a signal, or the title of the dialog it opens
        const QKeySequence reportPdf(Qt::CTRL | Qt::Key_S);
        const QKeySequence sheetPdf(Qt::CTRL | Qt::SHIFT | Qt::Key_S);
        const QKeySequence sheetPrint(Qt::CTRL | Qt::SHIFT | Qt::Key_P);
        const QKeySequence drawingDxf(Qt::CTRL | Qt::SHIFT | Qt::Key_X);
        const QKeySequence saveDesign(Qt::CTRL | Qt::SHIFT | Qt::Key_D);
        const QKeySequence openDesign(Qt::CTRL | Qt::Key_O);
        for (const char* d : {"welded", "bolted"}) {
            const QString w = QString::fromLatin1(d);
            for (const char* focus : {"Text1", "List2", "Command1"}) {
                const QString f = QString::fromLatin1(focus);
                QTest::addRow("%s %s: report pdf", d, focus) << w << f << reportPdf << "savePdf";
                QTest::addRow("%s %s: sheet pdf", d, focus) << w << f << sheetPdf << "sheetPdf";
                QTest::addRow("%s %s: sheet print", d, focus)
                    << w << f << sheetPrint << "sheetPrint";
                QTest::addRow("%s %s: drawing dxf", d, focus)
                    << w << f << drawingDxf << "drawingDxf";
                QTest::addRow("%s %s: save design", d, focus)
                    << w << f << saveDesign << "Save design";
                QTest::addRow("%s %s: open design", d, focus)
                    << w << f << openDesign << "Open design";
            }
        }
    }
    void shortcuts() {
        QFETCH(QString, designer);
        QFETCH(QString, focus);
        QFETCH(QKeySequence, keys);
        QFETCH(QString, expected);
        const auto window = openWindow(designer);
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        chooseRows(*window, designer == QLatin1String("welded") ? QList<int>{6, 1, 1, 0, 0}
                                                                : QList<int>{6, 2, 0, 0, 0, 3, 0});
        clickDesign(*window);
        QWidget& focused = find<QWidget>(*window, focus.toStdString());
        focused.setFocus();
        QSignalSpy savePdf(window.get(), &ui::DesignerWindow::savePdfRequested);
        QSignalSpy sheetPdf(window.get(), &ui::DesignerWindow::sheetPdfRequested);
        QSignalSpy sheetPrint(window.get(), &ui::DesignerWindow::sheetPrintRequested);
        QSignalSpy print(window.get(), &ui::DesignerWindow::printRequested);
        QSignalSpy drawing(window.get(), &ui::DesignerWindow::drawingDxfRequested);

        DialogDriver driver; // cancels any file dialog
        QTest::keySequence(QApplication::focusWidget(), keys);

        QCOMPARE(savePdf.count(), expected == QLatin1String("savePdf") ? 1 : 0);
        QCOMPARE(sheetPdf.count(), expected == QLatin1String("sheetPdf") ? 1 : 0);
        QCOMPARE(sheetPrint.count(), expected == QLatin1String("sheetPrint") ? 1 : 0);
        QCOMPARE(drawing.count(), expected == QLatin1String("drawingDxf") ? 1 : 0);
        QCOMPARE(print.count(), 0);
        if (expected.contains(QLatin1Char(' '))) {
            QCOMPARE(driver.fileDialogs.size(), 1);
            QVERIFY2(driver.fileDialogs.front().endsWith(expected),
                     qPrintable(driver.fileDialogs.front()));
        } else {
            QCOMPARE(driver.fileDialogs, QStringList());
        }
        QCOMPARE(driver.messages, QStringList());
    }
};

QTEST_MAIN(PrintMenuTest)
#include "print_menu_test.moc"
