// "Save detail drawing as DXF…" in a designer window: the drawing of the design the window
// keeps, saved where the user says; the message without a design or without a geometry; the
// question when the inputs have changed since; and a file that cannot be written.

#include "guitest.h"

#include "ui/dialogs.h"
#include "ui/drawingoutput.h"
#include "ui/fonts.h"
#include "ui/mainmenu.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace shearconn;
using namespace shearconn::guitest;

namespace {

QList<int> typicalRows(const QString& designer) {
    return designer == QLatin1String("welded") ? QList<int>{6, 1, 1, 0, 0}
                                               : QList<int>{6, 2, 0, 0, 0, 3, 0};
}

void pressDrawing(QWidget& window) {
    QTest::keyClick(&window, Qt::Key_X, Qt::ControlModifier | Qt::ShiftModifier);
}

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class DetailDrawingTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        ui::installFontSubstitutions();
        ui::installPersianDialogs();
        QVERIFY(m_dir.isValid());
    }

    void savesTheKeptDesign_data() {
        QTest::addColumn<QString>("designer");
        QTest::addColumn<QString>("expected"); // a text of the drawing
        QTest::newRow("welded") << "welded"
                                << "2L80x80x8 L=150";
        QTest::newRow("bolted") << "bolted"
                                << "1 M20 8.8 (holes 22)";
    }
    void savesTheKeptDesign() {
        QFETCH(QString, designer);
        QFETCH(QString, expected);
        const auto window = openWindow(designer);
        ui::connectReport(*window);
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        chooseRows(*window, typicalRows(designer));
        clickDesign(*window);
        const QString path = m_dir.filePath(designer + QStringLiteral(".dxf"));

        DialogDriver driver({.path = path});
        pressDrawing(*window);

        QCOMPARE(driver.fileDialogs.size(), 1);
        QVERIFY(driver.fileDialogs.front().endsWith(QStringLiteral("Save detail drawing as DXF")));
        QCOMPARE(driver.suggestedName, designer + QStringLiteral("-connection-detail.dxf"));
        QCOMPARE(driver.messages, QStringList());
        const QByteArray dxf = fileBytes(path);
        QVERIFY(dxf.startsWith("  0\r\nSECTION\r\n"));
        QVERIFY(dxf.contains("\r\n" + expected.toLatin1() + "\r\n"));
    }

    void withoutADesign() {
        const auto window = openWindow(QStringLiteral("bolted"));
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QSignalSpy asked(window.get(), &ui::DesignerWindow::drawingDxfRequested);
        DialogDriver driver;
        pressDrawing(*window);
        QCOMPARE(driver.messages.size(), 1);
        QVERIFY(driver.messages.front().contains(QStringLiteral("no design yet to draw")));
        QCOMPARE(driver.fileDialogs, QStringList());
        QCOMPARE(asked.count(), 0);
    }

    // A bolt line that does not fit the piece is a failed check the window keeps, but it has no
    // geometry to draw.
    void withoutAGeometry() {
        const auto window = openWindow(QStringLiteral("bolted"));
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        chooseRows(*window, typicalRows(QStringLiteral("bolted")));
        box(*window, "Text1").setText(QStringLiteral("30"));
        clickDesign(*window);
        QVERIFY(window->keptDesign() != nullptr);
        QSignalSpy asked(window.get(), &ui::DesignerWindow::drawingDxfRequested);
        DialogDriver driver;
        pressDrawing(*window);
        QCOMPARE(driver.messages.size(), 1);
        QVERIFY2(driver.messages.front().contains(
                     QStringLiteral("no detail drawing: bolt line longer than the piece")),
                 qPrintable(driver.messages.front()));
        QCOMPARE(asked.count(), 0);
    }

    void changedInputs_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("emitted");
        QTest::newRow("design again") << "designAgain" << true;
        QTest::newRow("as it is") << "asItIs" << true;
        QTest::newRow("cancel") << "cancel" << false;
    }
    void changedInputs() {
        QFETCH(QString, answer);
        QFETCH(bool, emitted);
        const auto window = openWindow(QStringLiteral("welded"));
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        chooseRows(*window, typicalRows(QStringLiteral("welded")));
        clickDesign(*window);
        box(*window, "Text1").setText(QStringLiteral("3"));
        QSignalSpy asked(window.get(), &ui::DesignerWindow::drawingDxfRequested);
        DialogDriver driver({.button = answer});
        pressDrawing(*window);
        QCOMPARE(driver.messages.size(), 1);
        QVERIFY(driver.messages.front().contains(QStringLiteral("before saving")));
        QCOMPARE(asked.count(), emitted ? 1 : 0);
    }

    // A file that cannot be written is said, and the file the link names is left as it was.
    void fileThatCannotBeWritten() {
        QTemporaryDir dir;
        const QString earlier = dir.filePath(QStringLiteral("earlier.dxf"));
        QFile file(earlier);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("an earlier drawing");
        file.close();
        const QString link = dir.filePath(QStringLiteral("link.dxf"));
        QVERIFY(QFile::link(earlier, link));
        const auto window = openWindow(QStringLiteral("welded"));
        ui::connectReport(*window);
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        chooseRows(*window, typicalRows(QStringLiteral("welded")));
        clickDesign(*window);

        // Qt's dialog asks first whether to replace the file that is there: yes.
        DialogDriver driver({.path = link});
        pressDrawing(*window);

        QVERIFY(!driver.gaveUp);
        QVERIFY(!driver.messages.isEmpty());
        QVERIFY2(driver.messages.back().contains(QStringLiteral("was not saved")),
                 qPrintable(driver.allMessages()));
        QVERIFY(driver.messages.back().contains(QStringLiteral("symbolic link")));
        QCOMPARE(fileBytes(earlier), QByteArray("an earlier drawing"));
    }

private:
    QTemporaryDir m_dir;
};

QTEST_MAIN(DetailDrawingTest)
#include "detail_drawing_test.moc"
