// The bolted connection window: its opening state, design runs read back from the real
// controls, the run that stops at a box without a number, and its keyboard order.

#include "guitest.h"

#include "app/ui/fonts.h"
#include "bolted/design.h"
#include "bolted/form.h"
#include "bolted/window.h"

#include <array>

using namespace shearconn;
using namespace shearconn::guitest;
using shearconn::bolted::BoltedWindow;

namespace {

// Every caption a run may write: the shop note and the sketch labels.
const std::array<LabelCaption, 11> captions = [] {
    std::array<LabelCaption, 11> all{};
    all[0] = bolted::shopNoteLabel;
    std::ranges::copy(bolted::sketchLabels, all.begin() + 1);
    return all;
}();

QMap<QString, QString> windowResults(const BoltedWindow& window) {
    return results(window, bolted::resultBoxes, captions);
}

// The default design: IPE 200, L80x80x8, one bolt column, E60, visual inspection on site,
// M20, 8.8.
void chooseDefault(const BoltedWindow& window) {
    choose(window, {{"List1", 6},
                    {"List2", 2},
                    {"List3", 0},
                    {"List4", 0},
                    {"List5", 0},
                    {"List7", 3},
                    {"List8", 0}});
}

} // namespace

class BoltedWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { ui::installFontSubstitutions(); }

    void openingState() {
        BoltedWindow window;
        window.load();

        QCOMPARE(window.objectName(), QStringLiteral("Form_NABSHIPICH"));
        QCOMPARE(window.size(), QSize(1011, 651));
        for (const InputBox& input : bolted::inputBoxes) {
            QCOMPARE(box(window, input.name).text(), qs(input.defaultText));
        }
        for (const ListEntries& list : bolted::lists) {
            const auto& widget = find<QListWidget>(window, list.name);
            QVERIFY2(widget.selectedItems().isEmpty(), list.name.data());
            QCOMPARE(widget.count(), qsizetype(list.entries.size()));
            for (int row = 0; row < widget.count(); ++row) {
                QCOMPARE(widget.item(row)->text(), qs(list.entries[row]));
            }
        }
        for (const std::string_view name : bolted::resultBoxes) {
            QVERIFY2(box(window, name).text().isEmpty(), name.data());
        }
        for (const LabelCaption& caption : captions) {
            QCOMPARE(captionOf(window, caption.labelArray, caption.element).text(),
                     qs(caption.caption));
        }
        QCOMPARE(window.focusWidget(), &box(window, "Text1"));
    }

    void defaultDesign() {
        BoltedWindow window;
        window.load();
        chooseDefault(window);
        clickDesign(window);

        QCOMPARE(box(window, "Text25").text(), QString());
        QCOMPARE(box(window, "Text7").text(), QStringLiteral("L80x80x8  L=15 cm"));
        QCOMPARE(box(window, "Text12").text(), QStringLiteral(" R =2 ton "));
        QCOMPARE(box(window, "Text19").text(), QStringLiteral("1M20   /// 8.8"));
        QVERIFY2(box(window, "Text26").text().contains(QStringLiteral("9830.4")),
                 qPrintable(box(window, "Text26").text()));
        QVERIFY2(box(window, "Text4").text().contains(QStringLiteral("2000")),
                 qPrintable(box(window, "Text4").text()));
        QVERIFY(box(window, "Text22").text().isEmpty());
        QVERIFY(box(window, "Text23").text().isEmpty());
        QVERIFY(!box(window, "Text24").text().isEmpty());
        QCOMPARE(captionOf(window, "Label4", 10).text(), QStringLiteral("15cm"));
        QVERIFY(!captionOf(window, "Label4", 5).text().trimmed().isEmpty());
        QVERIFY(!captionOf(window, "Label17", 1).text().trimmed().isEmpty());
    }

    // Whatever the outcome, the window ends up showing what the calculation's write-back says,
    // starting from what the window showed before the run.
    void windowShowsTheWriteBack_data() {
        QTest::addColumn<QString>("shearForce");
        QTest::addColumn<QList<int>>("rows"); // List1, 2, 3, 4, 5, 7, 8

        QTest::newRow("designed") << "2" << QList<int>{6, 2, 0, 0, 0, 3, 0};
        QTest::newRow("web plate") << "2" << QList<int>{6, 0, 0, 0, 0, 3, 0};
        QTest::newRow("plate girder") << "2" << QList<int>{0, 2, 0, 0, 0, 3, 0};
        QTest::newRow("bolt line too long") << "10" << QList<int>{6, 2, 0, 0, 0, 3, 0};
        QTest::newRow("bolt row too wide") << "2" << QList<int>{6, 2, 1, 0, 0, 3, 0};
        QTest::newRow("no bolt type") << "2" << QList<int>{6, 2, 0, 0, 0, 3, -1};
        QTest::newRow("negative reaction") << "-2" << QList<int>{6, 2, 0, 0, 0, 3, 0};
    }
    void windowShowsTheWriteBack() {
        QFETCH(QString, shearForce);
        QFETCH(QList<int>, rows);

        BoltedWindow window;
        window.load();
        chooseDefault(window);
        clickDesign(window); // results of an earlier run on the window
        box(window, "Text1").setText(shearForce);
        choose(window, {{"List1", rows[0]},
                        {"List2", rows[1]},
                        {"List3", rows[2]},
                        {"List4", rows[3]},
                        {"List5", rows[4]},
                        {"List7", rows[5]},
                        {"List8", rows[6]}});

        MapFormView expected =
            mirror(window, bolted::inputBoxes, bolted::lists, bolted::resultBoxes, captions);
        const auto result = bolted::runBoltedDesign(expected);
        QVERIFY(result.outcome != bolted::BoltedDesignOutcome::InvalidNumber);
        expected.apply(bolted::boltedWriteBack(result));

        clickDesign(window);
        QCOMPARE(windowResults(window), results(expected, bolted::resultBoxes, captions));
    }

    void missingChoiceOnOpening() {
        BoltedWindow window;
        window.load();
        clickDesign(window);

        QVERIFY(!box(window, "Text25").text().trimmed().isEmpty());
        for (const std::string_view name : bolted::resultBoxes) {
            if (name != bolted::messageBox) {
                QVERIFY2(box(window, name).text().isEmpty(), name.data());
            }
        }
        QCOMPARE(captionOf(window, "Label4", 10).text(), QStringLiteral("L"));
    }

    // A box that does not hold a number stops the run: the message box names its quantity,
    // the box has the focus with its text selected, and nothing else changes.
    void boxWithoutANumber_data() {
        QTest::addColumn<QString>("boxName");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("beam");

        QTest::newRow("V, checked after the choices") << "Text1"
                                                      << "2 t" << 6;
        QTest::newRow("Fy empty") << "Text3"
                                  << "" << 6;
        QTest::newRow("plate thickness") << "Text18"
                                         << "ten" << 6;
        QTest::newRow("plate width") << "Text17"
                                     << "10cm" << 6;
        QTest::newRow("hw, plate girder") << "Text21"
                                          << "-" << 0;
    }
    void boxWithoutANumber() {
        QFETCH(QString, boxName);
        QFETCH(QString, text);
        QFETCH(int, beam);

        BoltedWindow window;
        window.load();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        chooseDefault(window);
        clickDesign(window);
        choose(window, {{"List1", beam}});
        QLineEdit& edit = box(window, boxName.toStdString());
        edit.setText(text);
        const auto before = windowResults(window);

        clickDesign(window);

        QCOMPARE(box(window, "Text25").text(),
                 qs(invalidNumberMessage(quantityOf(bolted::inputBoxes, boxName))));
        auto after = windowResults(window);
        after.insert(QStringLiteral("Text25"), before.value(QStringLiteral("Text25")));
        QCOMPARE(after, before);
        QCOMPARE(window.focusWidget(), &edit);
        QCOMPARE(edit.selectedText(), text);
    }

    void keyboard() {
        BoltedWindow window;
        window.load();
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        const QStringList expected = {"Text1", "Command1", "Text10", "Text11", "Text15",   "Text21",
                                      "List1", "Text3",    "List2",  "List4",  "List5",    "List8",
                                      "List7", "Text17",   "Text18", "List3",  "Command2", "Text1"};
        QCOMPARE(tabChain(window, int(expected.size()) - 1), expected);

        // Neither button is a default or cancel button.
        QTest::keyClick(&box(window, "Text1"), Qt::Key_Return);
        QTest::keyClick(&box(window, "Text1"), Qt::Key_Escape);
        QVERIFY(window.isVisible());
        QCOMPARE(box(window, "Text25").text(), QString());
    }
};

QTEST_MAIN(BoltedWindowTest)
#include "bolted_window_test.moc"
