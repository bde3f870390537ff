// gui_screenshots: writes the README pictures of the three windows into a directory: the main
// menu, each designer after a typical design (welded: IPE 200, two L80x80x8, E60, visual
// inspection on site; bolted: IPE 200, L80x80x8, one bolt column, E60, site, M20, 8.8), and the
// welded designer's Print button with its context menu open (print-menu.png), and the bolted
// designer after "Choose the lightest connection" (IPE 300, V = 12 ton, E60, site, 8.8:
// lightest.png).
//
//   gui_screenshots <directory> [--all]
//
// --all adds a picture of every outcome of both designers with large values
// (<designer>-<outcome>.png), the question asked before printing out-of-date results
// (stale-question.png), the no-printer message (no-printer.png), the Save-as-PDF file dialog
// (save-pdf.png) and the message when no connection passes (IPE 300, V = 20 ton:
// nothing-passes.png). The pictures are taken at the screen's scale (QT_SCALE_FACTOR=1.25 for 125
// %); on the offscreen platform the screen is made a 1366 x 768 laptop's, as on Xvfb's usual one.

#include "ui/bolted_window.h"
#include "ui/controlarray.h"
#include "ui/dialogs.h"
#include "ui/fonts.h"
#include "ui/mainmenu.h"
#include "ui/printing.h"
#include "ui/welded_window.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryFile>
#include <QTextStream>
#include <QTimer>

#include <functional>
#include <initializer_list>
#include <utility>

namespace {

using shearconn::ui::control;
using Choices = std::initializer_list<std::pair<const char*, int>>;
using Texts = std::initializer_list<std::pair<const char*, const char*>>;

void select(QWidget& window, Choices choices) {
    for (const auto& [list, row] : choices) {
        if (row < 0) {
            control<QListWidget>(window, list)->clearSelection();
        } else {
            control<QListWidget>(window, list)->setCurrentRow(row);
        }
    }
}

void type(QWidget& window, Texts texts) {
    for (const auto& [box, text] : texts) {
        control<QLineEdit>(window, box)->setText(QString::fromUtf8(text));
    }
}

bool write(QWidget& widget, const QDir& dir, const QString& file) {
    const bool ok = widget.grab().save(dir.filePath(file));
    QTextStream(stderr) << dir.filePath(file) << (ok ? "" : ": not written") << '\n';
    return ok;
}

bool save(QWidget& window, const QDir& dir, const QString& file) {
    window.show();
    QApplication::processEvents();
    const bool ok = write(window, dir, file);
    window.hide();
    return ok;
}

// The Print button with its context menu open, as the button opens it (a menu of the button's
// actions at the point clicked), over the window after its design, and the screen as far as the
// menu reaches.
bool savePrintMenu(QWidget& window, const QDir& dir, const QString& file) {
    window.show();
    QApplication::processEvents();
    auto* print = control<QPushButton>(window, "Command2");
    QMenu menu(print);
    menu.addActions(print->actions());
    menu.popup(print->mapToGlobal(print->rect().center()));
    QApplication::processEvents();
    const QRect windowArea(window.mapToGlobal(QPoint(0, 0)), window.size());
    const QRect menuArea = menu.geometry();
    const QRect shown = windowArea.united(menuArea);
    QPixmap picture(shown.size());
    picture.fill(Qt::black);
    {
        QPainter painter(&picture);
        painter.drawPixmap(windowArea.topLeft() - shown.topLeft(), window.grab());
        painter.drawPixmap(menuArea.topLeft() - shown.topLeft(), menu.grab());
    }
    menu.close();
    window.hide();
    const bool ok = picture.save(dir.filePath(file));
    QTextStream(stderr) << dir.filePath(file) << (ok ? "" : ": not written") << '\n';
    return ok;
}

// Pictures the next modal dialog that `open` shows, then closes it.
bool saveNextDialog(const std::function<void()>& open, const QDir& dir, const QString& file) {
    bool ok = false;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (dialog != nullptr && dialog->isVisible()) {
            QApplication::processEvents();
            ok = write(*dialog, dir, file);
            dialog->close();
        }
    });
    timer.start(200);
    open();
    return ok;
}

struct Outcome {
    const char* name;
    Texts texts;
    Choices choices;
};

// Every outcome of each designer with large values; lists in the designer's order.
const std::initializer_list<Outcome> weldedOutcomes = {
    {"Designed", {{"Text1", "100"}}, {{"List1", 17}, {"List2", 4}, {"List3", 1}, {"List6", 2}}},
    {"AngleWeakInShear", {{"Text1", "123.456"}}, {{"List1", 6}, {"List2", 1}, {"List3", 1}}},
    {"BeamWebWeldTooLarge", {{"Text1", "123.456"}}, {{"List1", 17}, {"List2", 4}, {"List3", 1}}},
    {"MainWebWeldTooLarge", {{"Text1", "25"}}, {{"List1", 6}, {"List2", 4}, {"List3", 1}}},
    {"PlateGirderTooShallow", {{"Text1", "-2"}, {"Text21", "1"}}, {{"List1", 0}}},
    {"OutOfRange", {{"Text3", "3e38"}}, {{"List1", 6}, {"List2", 1}, {"List3", 1}}},
    {"NoBeamSelected", {{"Text1", "123.456"}}, {{"List1", -1}}},
    {"NoAngleSelected", {{"Text1", "123.456"}}, {{"List2", -1}}},
    {"NoAngleCountSelected", {{"Text1", "123.456"}}, {{"List3", -1}}},
    {"NoElectrodeSelected", {{"Text1", "123.456"}}, {{"List4", -1}}},
    {"NoWeldTestSelected", {{"Text1", "123.456"}}, {{"List6", -1}}},
    {"InvalidNumber", {{"Text3", "2400 kg"}}, {}},
};
const std::initializer_list<Outcome> boltedOutcomes = {
    {"Designed", {{"Text1", "25"}}, {{"List1", 17}, {"List2", 0}, {"List7", 1}}},
    {"BoltLineTooLong", {{"Text1", "123.456"}}, {{"List2", 0}, {"List7", 1}}},
    {"BoltRowTooWide", {{"Text1", "123.456"}}, {{"List3", 2}, {"List7", 8}, {"List8", 3}}},
    {"WeldTooLarge", {{"Text1", "15"}}, {{"List1", 0}, {"List7", 1}, {"List8", 3}}},
    {"WeakInShear", {{"Text1", "15"}}, {{"List1", 12}, {"List7", 1}}},
    {"NegativeReaction", {{"Text1", "-123.456"}}, {{"List2", 0}, {"List7", 1}}},
    {"OutOfRange", {{"Text3", "3e38"}}, {}},
    {"NoBeamSelected", {{"Text1", "123.456"}}, {{"List1", -1}}},
    {"NoAngleOrPlateSelected", {{"Text1", "123.456"}}, {{"List2", -1}}},
    {"NoBoltColumnsSelected", {{"Text1", "123.456"}}, {{"List3", -1}}},
    {"NoElectrodeSelected", {{"Text1", "123.456"}}, {{"List4", -1}}},
    {"NoWeldTestSelected", {{"Text1", "123.456"}}, {{"List5", -1}}},
    {"NoBoltDiameterSelected", {{"Text1", "123.456"}}, {{"List7", -1}}},
    {"NoBoltTypeSelected", {{"Text1", "123.456"}}, {{"List8", -1}}},
    {"InvalidNumber", {{"Text17", "10 cm"}}, {}},
};

template <typename Window>
bool saveOutcomes(const char* designer, Choices typical, std::initializer_list<Outcome> outcomes,
                  const QDir& dir) {
    bool ok = true;
    for (const Outcome& outcome : outcomes) {
        Window window;
        window.load();
        select(window, typical);
        select(window, outcome.choices);
        type(window, outcome.texts);
        control<QPushButton>(window, "Command1")->click();
        ok = save(window, dir, QStringLiteral("%1-%2.png").arg(designer, outcome.name)) && ok;
    }
    return ok;
}

// The offscreen platform's own screen is 800 x 800, on which the designers would scroll.
void useLaptopScreenOffscreen(QTemporaryFile& config) {
    if (qgetenv("QT_QPA_PLATFORM") != "offscreen" || !config.open()) {
        return;
    }
    config.write(R"({"screens": [{"name": "laptop", "x": 0, "y": 0, "width": 1366,
                  "height": 768, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    config.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName().toLocal8Bit());
}

} // namespace

int main(int argc, char* argv[]) {
    QTemporaryFile screen;
    useLaptopScreenOffscreen(screen);
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    shearconn::ui::installFontSubstitutions();
    shearconn::ui::installPersianDialogs();
    const bool all = argc == 3 && QByteArray(argv[2]) == "--all";
    if (argc != 2 && !all) {
        QTextStream(stderr) << "usage: gui_screenshots <directory> [--all]\n";
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    bool ok = true;

    shearconn::ui::MainMenu menu;
    ok = save(menu, dir, QStringLiteral("menu.png")) && ok;

    const Choices weldedTypical = {
        {"List1", 6}, {"List2", 1}, {"List3", 1}, {"List4", 0}, {"List6", 0}};
    shearconn::ui::WeldedWindow welded;
    welded.load();
    select(welded, weldedTypical);
    control<QPushButton>(welded, "Command1")->click();
    ok = save(welded, dir, QStringLiteral("welded.png")) && ok;
    ok = savePrintMenu(welded, dir, QStringLiteral("print-menu.png")) && ok;

    const Choices boltedTypical = {{"List1", 6}, {"List2", 2}, {"List3", 0}, {"List4", 0},
                                   {"List5", 0}, {"List7", 3}, {"List8", 0}};
    shearconn::ui::BoltedWindow bolted;
    bolted.load();
    select(bolted, boltedTypical);
    control<QPushButton>(bolted, "Command1")->click();
    ok = save(bolted, dir, QStringLiteral("bolted.png")) && ok;

    shearconn::ui::BoltedWindow lightest;
    lightest.load();
    select(lightest, {{"List1", 10}, {"List4", 0}, {"List5", 0}, {"List8", 0}});
    type(lightest, {{"Text1", "12"}});
    lightest.chooseLightestConnection();
    ok = save(lightest, dir, QStringLiteral("lightest.png")) && ok;

    if (all) {
        using shearconn::ui::BoltedWindow;
        using shearconn::ui::WeldedWindow;
        ok = saveOutcomes<WeldedWindow>("welded", weldedTypical, weldedOutcomes, dir) && ok;
        ok = saveOutcomes<BoltedWindow>("bolted", boltedTypical, boltedOutcomes, dir) && ok;

        // The welded window after its typical design, with V changed since.
        welded.show();
        type(welded, {{"Text1", "3"}});
        auto* print = control<QPushButton>(welded, "Command2");
        ok = saveNextDialog([print] { print->click(); }, dir,
                            QStringLiteral("stale-question.png")) &&
             ok;
        ok = saveNextDialog(
                 [&welded] {
                     shearconn::ui::printReportOn(&welded, welded.designer(), welded.formView(),
                                                  QPrinterInfo(), QStringLiteral("credit"));
                 },
                 dir, QStringLiteral("no-printer.png")) &&
             ok;
        ok = saveNextDialog(
                 [&welded] {
                     shearconn::ui::saveReportAsPdf(&welded, welded.designer(), welded.formView());
                 },
                 dir, QStringLiteral("save-pdf.png")) &&
             ok;
        welded.hide();

        lightest.show();
        type(lightest, {{"Text1", "20"}});
        ok = saveNextDialog([&lightest] { lightest.chooseLightestConnection(); }, dir,
                            QStringLiteral("nothing-passes.png")) &&
             ok;
        lightest.hide();
    }
    return ok ? 0 : 1;
}
