// "Choose the lightest connection" in both designer windows: from Ctrl+L, the window's own
// context menu and the Print button's menu, it selects the lightest candidate that designing
// every candidate by hand finds passing, designs it and says what it chose; when nothing
// passes, or the window cannot be designed, it says why and leaves the lists as they were.

#include "guitest.h"

#include "tests/selection_support.h"
#include "ui/dialogs.h"
#include "ui/fonts.h"

#include <QMenu>

using namespace shearconn;
using namespace shearconn::guitest;

namespace {

// The window's lists and boxes as a search window of the tests (the lists the window searches
// left to the search).
testing::SearchWindow searchWindowOf(const ui::DesignerWindow& window) {
    const Designer& designer = window.designer();
    testing::SearchWindow search;
    search.designer = &designer;
    for (const InputBox& input : designer.inputBoxes) {
        search.texts[std::string(input.name)] = box(window, input.name).text().toStdString();
    }
    const auto searched = selection::windowSearchLists(designer);
    search.searched.assign(searched.begin(), searched.end());
    for (const ListEntries& list : designer.lists) {
        if (std::ranges::find(searched, list.name) == searched.end()) {
            search.selections[std::string(list.name)] = window.formView().selectedIndex(list.name);
        }
    }
    return search;
}

QAction* chooseAction(const QWidget& widget) {
    for (QAction* action : widget.actions()) {
        if (action->text().contains(QStringLiteral("Choose the lightest connection"))) {
            return action;
        }
    }
    return nullptr;
}

} // namespace

class LightestTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        ui::installFontSubstitutions();
        ui::installPersianDialogs();
    }

    // On the window's own context menu and the Print button's, one action with Ctrl+L.
    void entries() {
        for (const char* designer : {"welded", "bolted"}) {
            const auto window = openWindow(QString::fromLatin1(designer));
            QCOMPARE(window->contextMenuPolicy(), Qt::ActionsContextMenu);
            QAction* action = chooseAction(*window);
            QVERIFY(action != nullptr);
            QCOMPARE(action, chooseAction(find<QPushButton>(*window, "Command2")));
            QCOMPARE(action->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_L));
        }
    }

    void chooses_data() {
        QTest::addColumn<QString>("designer");
        QTest::addColumn<QString>("reaction");
        QTest::addColumn<QList<int>>("rows"); // the designer's lists in order, -1: none
        QTest::addColumn<QString>("how");     // "keys", "window menu" or "print menu"
        QTest::addColumn<QString>("ends");    // "chosen", "nothing passes" or "" (as it comes)
        // Welded: List1 beam, List2 angle, List3 angles, List4 electrode, List6 inspection.
        QTest::newRow("welded IPE200, 2 ton") << "welded"
                                              << "2" << QList<int>{6, -1, -1, 0, 0} << "keys"
                                              << "chosen";
        QTest::newRow("welded over a chosen angle")
            << "welded"
            << "6" << QList<int>{10, 4, 1, 1, 2} << "window menu"
            << "chosen";
        QTest::newRow("welded IPE300, 200 ton") << "welded"
                                                << "200" << QList<int>{10, -1, -1, 0, 0} << "keys"
                                                << "nothing passes";
        // Bolted: List1, List2 piece, List3 columns, List4, List5, List7 bolt, List8 type.
        QTest::newRow("bolted IPE300, 20 ton")
            << "bolted"
            << "20" << QList<int>{10, -1, -1, 0, 0, -1, 0} << "keys"
            << "";
        QTest::newRow("bolted IPE300, 6 ton")
            << "bolted"
            << "6" << QList<int>{10, -1, -1, 0, 0, -1, 0} << "print menu"
            << "chosen";
        QTest::newRow("bolted A490 bolts") << "bolted"
                                           << "6" << QList<int>{12, 1, 2, 2, 1, 8, 3} << "keys"
                                           << "chosen";
    }
    void chooses() {
        QFETCH(QString, designer);
        QFETCH(QString, reaction);
        QFETCH(QList<int>, rows);
        QFETCH(QString, how);
        QFETCH(QString, ends);
        const auto window = openWindow(designer);
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        box(*window, "Text1").setText(reaction);
        chooseRows(*window, rows);
        const QMap<QString, QString> before = inputs(*window);
        const QMap<QString, QString> resultsBefore = results(*window);

        // What designing every candidate by hand says.
        const std::vector<testing::Designed> every = testing::designEvery(searchWindowOf(*window));
        const testing::Designed* expected = testing::lightestPassing(every);
        if (ends == QLatin1String("chosen")) {
            QVERIFY(expected != nullptr);
        } else if (ends == QLatin1String("nothing passes")) {
            QVERIFY(expected == nullptr);
        }

        DialogDriver driver;
        find<QWidget>(*window, "Text1").setFocus();
        if (how == QLatin1String("keys")) {
            QTest::keySequence(QApplication::focusWidget(), QKeySequence(Qt::CTRL | Qt::Key_L));
        } else {
            QWidget& owner = how == QLatin1String("window menu")
                                 ? static_cast<QWidget&>(*window)
                                 : find<QPushButton>(*window, "Command2");
            chooseAction(owner)->trigger();
        }

        const Designer& description = window->designer();
        QLineEdit& message = box(*window, description.messageBox);
        if (expected == nullptr) {
            // Said in a message; the lists and results as they were.
            QCOMPARE(driver.messages.size(), 1);
            QVERIFY2(driver.messages.front().contains(QStringLiteral("No connection passes")),
                     qPrintable(driver.messages.front()));
            QCOMPARE(inputs(*window), before);
            QCOMPARE(results(*window), resultsBefore);
            QVERIFY(window->keptDesign() == nullptr);
            return;
        }
        QCOMPARE(driver.messages, QStringList());
        QMap<QString, QString> after = before;
        for (const selection::Choice& choice : expected->choices) {
            after[qs(choice.list)] = QString::number(choice.index);
        }
        QCOMPARE(inputs(*window), after);
        // Designed as the design button designs the chosen entries.
        QVERIFY(window->keptDesign() != nullptr);
        QCOMPARE(description.outcomeOf(window->keptDesign()->answer).name,
                 std::string_view("Designed"));
        QVERIFY(!window->resultsOutOfDate());
        MapFormView byHand = mirror(*window);
        DesignAnswer answer;
        description.run(byHand, {}, answer);
        byHand.apply(answer.updates);
        QMap<QString, QString> shown = results(*window);
        QMap<QString, QString> designed = results(description, byHand);
        shown.remove(qs(description.messageBox));
        designed.remove(qs(description.messageBox));
        QCOMPARE(shown, designed);
        // The status says what was chosen among how many.
        const QString chosen =
            QString::fromStdString(selection::configurationText(description, window->formView()));
        QVERIFY2(message.text().contains(chosen), qPrintable(message.text()));
        QVERIFY2(message.text().contains(QString::number(every.size())),
                 qPrintable(message.text()));
    }

    // A box without a number: said in the message box as the design button says it, the focus
    // in that box, the lists as they were, no message box opened.
    void boxWithoutANumber() {
        const auto window = openWindow(QStringLiteral("bolted"));
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        chooseRows(*window, {10, -1, -1, 0, 0, -1, 0});
        box(*window, "Text1").setText(QStringLiteral("abc"));
        const QMap<QString, QString> before = inputs(*window);
        DialogDriver driver;
        window->chooseLightestConnection();
        QCOMPARE(driver.messages, QStringList());
        QCOMPARE(inputs(*window), before);
        const Designer& designer = window->designer();
        QCOMPARE(box(*window, designer.messageBox).text(),
                 qs(invalidNumberMessage(quantityOf(designer, QStringLiteral("Text1")))));
        QCOMPARE(QApplication::focusWidget(), &box(*window, "Text1"));
    }
};

QTEST_MAIN(LightestTest)
#include "lightest_test.moc"
