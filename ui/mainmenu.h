#pragma once
// The main menu (Form_MAIN): the program's first window, one button per designer above the
// dedication lines.
//
// Each button builds its designer afresh, runs the designer's load handler, connects the
// window's Print button to the printed report (ui/printing.h), announces it with
// weldedWindowOpened or boltedWindowOpened and shows it modally. The click handler returns when
// the user closes the designer, which is then destroyed: the next opening starts again from the
// defaults. openDesignFile opens, the same way, the designer a design file names, filled from the
// file (`shearconn FILE.json`). openFile, "Open schedule or design…" (Ctrl+O, also on the
// menu's context menu) and a file dropped on the menu open a design file, a schedule or an
// analysis export, whichever the file holds (ui/openfiles.h). The controls come from
// mainmenu.ui.

#include <QString>
#include <QWidget>

#include <memory>

namespace Ui {
class MainMenu;
}

namespace shearconn::batch {
struct DesignFile;
}

namespace shearconn::ui {

class DesignerWindow;
class WeldedWindow;
class BoltedWindow;
class ScheduleWindow;

class MainMenu final : public QWidget {
    Q_OBJECT

public:
    explicit MainMenu(QWidget* parent = nullptr);
    ~MainMenu() override;

    // Opens the designer that the design file at `path` names, its inputs and selections filled
    // from the file and its results empty, and returns when the user closes it. A file that is
    // not a design (or cannot be read) is named in a message over the menu, which stays; false
    // then.
    bool openDesignFile(const QString& path);
    // Opens what the file at `path` holds (ui/openfiles.h): a design in its designer (as
    // openDesignFile), a schedule in a schedule window, an analysis export through the import
    // dialog. False when nothing was opened.
    bool openFile(const QString& path);

signals:
    // The designer has been loaded and is about to be shown; it lives until the user closes it.
    void weldedWindowOpened(shearconn::ui::WeldedWindow* window);
    void boltedWindowOpened(shearconn::ui::BoltedWindow* window);
    // A schedule window has been opened (it deletes itself when closed).
    void scheduleWindowOpened(shearconn::ui::ScheduleWindow* window);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void openWelded();
    // "Open schedule or design…" (Ctrl+O): a file dialog, then openFile.
    void askAndOpenFile();
    void openBolted();
    // Builds, loads, connects and announces a designer window, fills it from `design` if given,
    // and shows it modally.
    template <typename Window> void openDesigner(const batch::DesignFile* design);

    std::unique_ptr<Ui::MainMenu> m_ui;
};

// Connects a designer window's Print button and its context menu to the printed report (the
// default printer without a dialog, and a PDF file) and to the calculation sheet of the design it
// keeps (the same two, ui/sheetoutput.h), the sheet's header from the settings.
void connectReport(DesignerWindow& window);

} // namespace shearconn::ui
