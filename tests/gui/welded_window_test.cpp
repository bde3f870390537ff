// The welded connection window: its opening state, design runs read back from the real
// controls, the run that stops at a box without a number, and the keyboard rules.

#include "guitest.h"

#include "app/ui/fonts.h"
#include "welded/design.h"
#include "welded/form.h"
#include "welded/window.h"

#include <QSignalSpy>

using namespace shearconn;
using namespace shearconn::guitest;
using shearconn::welded::WeldedWindow;

namespace {

// Collects the result boxes and the sketch labels' captions into one map. The tests below take it
// as a snapshot before and after a run.
QMap<QString, QString> windowResults(const WeldedWindow& window) {
    return results(window, welded::resultBoxes, welded::sketchLabels);
}

// The typical design: IPE 200, two L80x80x8, E60, visual inspection on site.
void chooseTypical(const WeldedWindow& window) {
    choose(window, {{"List1", 6}, {"List2", 1}, {"List3", 1}, {"List4", 0}, {"List6", 0}});
}

} // namespace

class WeldedWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { ui::installFontSubstitutions(); }

    // After load, each input box holds its default text. Every list has no selection and holds
    // exactly its entries from welded::lists, in order. The result boxes are empty, the sketch
    // labels show their captions, and Text1 has the focus.
    void openingState() {
        WeldedWindow window;
        window.load();

        QCOMPARE(window.objectName(), QStringLiteral("Form_NABSHIJANJOSH"));
        for (const InputBox& input : welded::inputBoxes) {
            QCOMPARE(box(window, input.name).text(), qs(input.defaultText));
        }
        for (const ListEntries& list : welded::lists) {
            const auto& widget = find<QListWidget>(window, list.name);
            QVERIFY2(widget.selectedItems().isEmpty(), list.name.data());
            QCOMPARE(widget.count(), qsizetype(list.entries.size()));
            for (int row = 0; row < widget.count(); ++row) {
                QCOMPARE(widget.item(row)->text(), qs(list.entries[row]));
            }
        }
        for (const std::string_view name : welded::resultBoxes) {
            QVERIFY2(box(window, name).text().isEmpty(), name.data());
        }
        for (const LabelCaption& caption : welded::sketchLabels) {
            QCOMPARE(captionOf(window, caption.labelArray, caption.element).text(),
                     qs(caption.caption));
        }
        QCOMPARE(window.focusWidget(), &box(window, "Text1"));
    }

    // Checked without load. Since the minimum size equals the maximum size, the window keeps 1011
    // x 603. Neither button is default or autoDefault, which the Enter tests below rely on.
    void windowLook() {
        WeldedWindow window;
        QCOMPARE(window.size(), QSize(1011, 603));
        QCOMPARE(window.minimumSize(), window.maximumSize());
        QVERIFY(window.windowTitle().trimmed().isEmpty());
        QVERIFY(!window.windowIcon().isNull());
        for (const char* name : {"Command1", "Command2"}) {
            QVERIFY(!find<QPushButton>(window, name).isDefault());
            QVERIFY(!find<QPushButton>(window, name).autoDefault());
        }
    }

    void typicalDesign() {
        WeldedWindow window;
        window.load();
        chooseTypical(window);
        clickDesign(window);

        QCOMPARE(box(window, "Text13").text(), QString());
        QCOMPARE(box(window, "Text7").text(), QStringLiteral(" 2L80x80x8            L=15 cm"));
        QVERIFY2(box(window, "Text14").text().contains(QStringLiteral("23040")),
                 qPrintable(box(window, "Text14").text()));
        // Only the start of each check box is fixed: "ok" followed by six blanks. The rest of the
        // text may vary.
        QVERIFY(box(window, "Text4").text().startsWith(QStringLiteral("ok      ")));
        QVERIFY(box(window, "Text5").text().startsWith(QStringLiteral("ok      ")));
        QVERIFY(box(window, "Text6").text().startsWith(QStringLiteral("ok      ")));
        QCOMPARE(box(window, "Text12").text(), QStringLiteral(" R =2 ton "));
        QCOMPARE(captionOf(window, "Label4", 1).text(), QStringLiteral("5"));
        QCOMPARE(captionOf(window, "Label4", 5).text(), QStringLiteral("5"));
        QCOMPARE(captionOf(window, "Label4", 3).text(), QStringLiteral("10mm"));
        QCOMPARE(captionOf(window, "Label4", 8).text(), QStringLiteral("15cm"));
        QCOMPARE(captionOf(window, "Label4", 10).text(), QStringLiteral("15cm"));
        // A long result is shown from its start.
        QCOMPARE(box(window, "Text5").cursorPosition(), 0);
    }

    // Whatever the outcome, the window ends up showing what the calculation's write-back says,
    // starting from what the window showed before the run.
    void windowShowsTheWriteBack_data() {
        // The rows vary the shear force and the chosen rows of List1, List2, List3, List4 and
        // List6, with -1 clearing a list. The row names give the intended outcome, but the test
        // checks only that the window matches the write-back.
        QTest::addColumn<QString>("shearForce");
        QTest::addColumn<QList<int>>("rows"); // List1, List2, List3, List4, List6

        QTest::newRow("designed") << "2" << QList<int>{6, 1, 1, 0, 0};
        QTest::newRow("plate girder") << "2" << QList<int>{0, 1, 1, 0, 0};
        QTest::newRow("main web weld too large") << "10" << QList<int>{6, 1, 1, 0, 0};
        QTest::newRow("beam web weld too large") << "23.04" << QList<int>{6, 1, 1, 0, 0};
        QTest::newRow("angle weak in shear") << "40" << QList<int>{6, 1, 1, 0, 0};
        QTest::newRow("no weld test") << "2" << QList<int>{6, 1, 1, 0, -1};
    }
    void windowShowsTheWriteBack() {
        QFETCH(QString, shearForce);
        QFETCH(QList<int>, rows);

        WeldedWindow window;
        window.load();
        chooseTypical(window);
        clickDesign(window); // results of an earlier run on the window
        box(window, "Text1").setText(shearForce);
        choose(window, {{"List1", rows[0]},
                        {"List2", rows[1]},
                        {"List3", rows[2]},
                        {"List4", rows[3]},
                        {"List6", rows[4]}});

        // The mirror copies the window as it stands, including the earlier run's results, into a
        // MapFormView. The calculation runs on that copy and its write-back is applied there. A
        // box that the write-back leaves alone is therefore expected to keep its old text on the
        // real window too.
        MapFormView expected = mirror(window, welded::inputBoxes, welded::lists,
                                      welded::resultBoxes, welded::sketchLabels);
        const auto result = welded::runWeldedDesign(expected);
        // Each row has to reach a calculation. A run stopped by a box without a number is covered
        // by boxWithoutANumber instead.
        QVERIFY(result.outcome != welded::WeldedDesignOutcome::InvalidNumber);
        expected.apply(welded::weldedWriteBack(result));

        clickDesign(window);
        QCOMPARE(windowResults(window),
                 results(expected, welded::resultBoxes, welded::sketchLabels));
    }

    // A missing choice puts its request into the message box and changes nothing else, also
    // when the window shows the results of an earlier run.
    void missingChoiceTouchesOnlyTheMessageBox_data() {
        // One row for a fresh window missing List1, then one row per list in welded::lists after a
        // typical design. This gives one more row than there are lists.
        QTest::addColumn<bool>("designFirst");
        QTest::addColumn<QString>("missingList");

        QTest::newRow("fresh window") << false << "List1";
        for (const ListEntries& list : welded::lists) {
            QTest::addRow("after a design, no %s", list.name.data()) << true << qs(list.name);
        }
    }
    void missingChoiceTouchesOnlyTheMessageBox() {
        QFETCH(bool, designFirst);
        QFETCH(QString, missingList);

        WeldedWindow window;
        window.load();
        if (designFirst) {
            chooseTypical(window);
            clickDesign(window);
        }
        // The snapshot is taken after the list is cleared, so only the run itself can make a
        // difference.
        find<QListWidget>(window, missingList.toStdString()).clearSelection();
        const auto before = windowResults(window);

        clickDesign(window);

        auto after = windowResults(window);
        // The message box has to hold something other than blanks. It then takes its old text
        // back, so the comparison covers every other result box and caption.
        QVERIFY(!after.value(QStringLiteral("Text13")).trimmed().isEmpty());
        after.insert(QStringLiteral("Text13"), before.value(QStringLiteral("Text13")));
        QCOMPARE(after, before);
        // Nothing was typed into the boxes, so any change from their defaults could only come from
        // the run.
        for (const InputBox& input : welded::inputBoxes) {
            QCOMPARE(box(window, input.name).text(), qs(input.defaultText));
        }
    }

    // A box that does not hold a number stops the run: the message box names its quantity,
    // the box has the focus with its text selected, and nothing else changes.
    void boxWithoutANumber_data() {
        QTest::addColumn<QString>("boxName");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("beam");

        // Unreadable texts: letters, an empty box, two decimal points, a trailing unit and blanks
        // only. The last row uses beam row 0 instead of row 6.
        QTest::newRow("V letters") << "Text1"
                                   << "abc" << 6;
        QTest::newRow("Fy empty") << "Text3"
                                  << "" << 6;
        QTest::newRow("bf two points") << "Text10"
                                       << "1..5" << 6;
        QTest::newRow("tf trailing text") << "Text11"
                                          << "10mm" << 6;
        QTest::newRow("tw blanks only") << "Text15"
                                        << "   " << 6;
        QTest::newRow("hw, plate girder") << "Text21"
                                          << "x30" << 0;
    }
    void boxWithoutANumber() {
        QFETCH(QString, boxName);
        QFETCH(QString, text);
        QFETCH(int, beam);

        WeldedWindow window;
        window.load();
        // Shown and exposed first, because the test checks focus and text selection after the run.
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        chooseTypical(window);
        clickDesign(window);
        choose(window, {{"List1", beam}});
        QLineEdit& edit = box(window, boxName.toStdString());
        edit.setText(text);
        const auto before = windowResults(window);

        clickDesign(window);

        // The expected message is built from the quantity that belongs to the box's name in
        // welded::inputBoxes.
        QCOMPARE(box(window, "Text13").text(),
                 qs(invalidNumberMessage(quantityOf(welded::inputBoxes, boxName))));
        auto after = windowResults(window);
        after.insert(QStringLiteral("Text13"), before.value(QStringLiteral("Text13")));
        QCOMPARE(after, before);
        // The box keeps its text unchanged, has the focus and has all of its text selected.
        QCOMPARE(window.focusWidget(), &edit);
        QCOMPARE(edit.text(), text);
        QCOMPARE(edit.selectedText(), text);
    }

    // Enter in a text box or a list does not design.
    void enterDoesNotDesign_data() {
        QTest::addColumn<QString>("widget");
        QTest::addColumn<int>("key");

        QTest::newRow("Return in Text1") << "Text1" << int(Qt::Key_Return);
        QTest::newRow("keypad Enter in Text3") << "Text3" << int(Qt::Key_Enter);
        QTest::newRow("Return in List1") << "List1" << int(Qt::Key_Return);
        QTest::newRow("Return in List6") << "List6" << int(Qt::Key_Return);
    }
    void enterDoesNotDesign() {
        QFETCH(QString, widget);
        QFETCH(int, key);

        WeldedWindow window;
        window.load();
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // A widget with a focus proxy gets the key at that proxy, and otherwise at itself. This
        // way the key goes where the focus actually lands.
        auto* target = find<QWidget>(window, widget.toStdString()).focusProxy();
        QWidget& focused =
            target != nullptr ? *target : find<QWidget>(window, widget.toStdString());
        focused.setFocus();
        QTest::keyClick(&focused, Qt::Key(key));

        QVERIFY(window.isVisible());
        // A fresh window has no choices made, so a run would write a message into Text13, as
        // enterPressesTheFocusedButton shows. An empty Text13 means no run took place.
        QCOMPARE(box(window, "Text13").text(), QString());
    }

    void enterPressesTheFocusedButton() {
        WeldedWindow window;
        window.load();
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Tab from Text1 reaches Command1, the second entry of the tab chain checked in tabOrder.
        QTest::keyClick(&box(window, "Text1"), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), &find<QPushButton>(window, "Command1"));

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // Nothing is chosen, so the run ends with a message. A non-empty Text13 shows that Return
        // pressed the button.
        QVERIFY(!box(window, "Text13").text().isEmpty()); // no beam chosen
    }

    void escapeDoesNotClose() {
        WeldedWindow window;
        window.load();
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTest::keyClick(&box(window, "Text1"), Qt::Key_Escape);
        // Escape is sent both to a focused box and to the window itself.
        QTest::keyClick(&window, Qt::Key_Escape);
        QVERIFY(window.isVisible());
    }

    void tabOrder() {
        WeldedWindow window;
        window.load();
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // The list starts and ends with Text1. Thirteen Tab presses over thirteen widgets must
        // come back to where they began, and tabChain is asked for size minus one steps.
        const QStringList expected = {"Text1",  "Command1", "Text10", "Text11", "Text15",
                                      "Text21", "List1",    "Text3",  "List2",  "List3",
                                      "List4",  "Command2", "List6",  "Text1"};
        QCOMPARE(tabChain(window, int(expected.size()) - 1), expected);
    }

    void printButtonSignals() {
        WeldedWindow window;
        window.load();
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // A click on Command2 emits printRequested once. Ctrl+S from a box and the button's single
        // action each emit savePdfRequested, while the print count stays at one.
        QSignalSpy print(&window, &ui::DesignerWindow::printRequested);
        QSignalSpy pdf(&window, &ui::DesignerWindow::savePdfRequested);

        QTest::mouseClick(&find<QPushButton>(window, "Command2"), Qt::LeftButton);
        QCOMPARE(print.count(), 1);
        QCOMPARE(pdf.count(), 0);

        QTest::keyClick(&box(window, "Text1"), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(pdf.count(), 1);
        const auto actions = find<QPushButton>(window, "Command2").actions();
        QCOMPARE(actions.size(), 1);
        actions.front()->trigger();
        QCOMPARE(pdf.count(), 2);
        QCOMPARE(print.count(), 1);
    }
};

QTEST_MAIN(WeldedWindowTest)
#include "welded_window_test.moc"
