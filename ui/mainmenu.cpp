#include "ui/mainmenu.h"

#include "batch/design_file.h"
#include "ui/bolted_window.h"
#include "ui/designfiles.h"
#include "ui/dialogs.h"
#include "ui/drawingoutput.h"
#include "ui/filedialogs.h"
#include "ui/fonts.h"
#include "ui/icons.h"
#include "ui/openfiles.h"
#include "ui/printing.h"
#include "ui/sheetoutput.h"
#include "ui/welded_window.h"
#include "ui_mainmenu.h"
#include "welded/designer.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMimeData>
#include <QScreen>
#include <QTimer>

#include <type_traits>

namespace shearconn::ui {

MainMenu::MainMenu(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      m_ui(std::make_unique<Ui::MainMenu>()) {
    m_ui->setupUi(this);
    useInstalledFaces(*this);
    // Laid out by its design, whatever the direction of the dialogs (ui/dialogs.h).
    setLayoutDirection(Qt::LeftToRight);
    setFixedSize(size());
    setWindowIcon(arrowIcon());
    // A blank title: an empty one would show the program's name in the title bar.
    setWindowTitle(QStringLiteral(" "));
    m_ui->Command2->setIcon(booksIcon());

    connect(m_ui->Command1, &QPushButton::clicked, this, &MainMenu::openWelded);
    connect(m_ui->Command2, &QPushButton::clicked, this, &MainMenu::openBolted);

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
    m_ui->Command1->setFocus(Qt::OtherFocusReason);

    auto* open = new QAction(
        bilingual("باز کردن جدول اتصالات يا فايل طراحي…", "Open schedule or design…"), this);
    open->setObjectName(QStringLiteral("openFile"));
    open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    open->setShortcutVisibleInContextMenu(true);
    connect(open, &QAction::triggered, this, &MainMenu::askAndOpenFile);
    addAction(open);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    setAcceptDrops(true);
}

MainMenu::~MainMenu() = default;

void MainMenu::keyPressEvent(QKeyEvent* event) {
    // Enter presses the focused button, like the space bar.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (auto* button = qobject_cast<QAbstractButton*>(focusWidget())) {
            event->accept();
            button->click();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

void connectReport(DesignerWindow& window) {
    QObject::connect(&window, &DesignerWindow::printRequested, &window,
                     [&window] { printReport(&window, window.designer(), window.formView()); });
    QObject::connect(&window, &DesignerWindow::savePdfRequested, &window,
                     [&window] { saveReportAsPdf(&window, window.designer(), window.formView()); });
    QObject::connect(&window, &DesignerWindow::sheetPdfRequested, &window, [&window] {
        if (const KeptDesign* kept = window.keptDesign()) {
            saveSheetAsPdf(&window, kept->sheet(window.designer()),
                           report::configuredSheetHeader());
        }
    });
    QObject::connect(&window, &DesignerWindow::sheetPrintRequested, &window, [&window] {
        if (const KeptDesign* kept = window.keptDesign()) {
            printSheet(&window, kept->sheet(window.designer()), report::configuredSheetHeader());
        }
    });
    QObject::connect(&window, &DesignerWindow::drawingDxfRequested, &window, [&window] {
        if (const KeptDesign* kept = window.keptDesign()) {
            saveDetailDrawingAsDxf(&window, window.designer(), kept->detail,
                                   report::configuredSheetHeader().weldSymbols);
        }
    });
}

template <typename Window> void MainMenu::openDesigner(const batch::DesignFile* design) {
    Window window;
    window.load();
    if (design != nullptr) {
        window.showDesign(*design);
    }
    connectReport(window);
    if constexpr (std::is_same_v<Window, WeldedWindow>) {
        emit weldedWindowOpened(&window);
    } else {
        emit boltedWindowOpened(&window);
    }
    window.exec();
}

void MainMenu::openWelded() {
    openDesigner<WeldedWindow>(nullptr);
}

void MainMenu::openBolted() {
    openDesigner<BoltedWindow>(nullptr);
}

void MainMenu::askAndOpenFile() {
    const QString path = askOpenPath(
        this, bilingual("باز کردن جدول اتصالات يا فايل طراحي", "Open schedule or design"),
        openFileFilter());
    if (!path.isEmpty()) {
        openFile(path);
    }
}

bool MainMenu::openFile(const QString& path) {
    switch (kindOfFile(path)) {
    case FileKind::Design:
        return openDesignFile(path);
    case FileKind::ModelExport:
        if (ScheduleWindow* window = importModelExport(path, nullptr)) {
            emit scheduleWindowOpened(window);
            return true;
        }
        return false;
    case FileKind::Schedule:
        if (ScheduleWindow* window = openScheduleWindow(path, nullptr)) {
            emit scheduleWindowOpened(window);
            return true;
        }
        return false;
    }
    return false;
}

void MainMenu::dragEnterEvent(QDragEnterEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (!urls.isEmpty() && urls.front().isLocalFile()) {
        event->acceptProposedAction();
    }
}

void MainMenu::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty() || !urls.front().isLocalFile()) {
        return;
    }
    event->acceptProposedAction();
    const QString path = urls.front().toLocalFile();
    // Opened once the drop has ended: a designer window is modal.
    QTimer::singleShot(0, this, [this, path] { openFile(path); });
}

bool MainMenu::openDesignFile(const QString& path) {
    const batch::DesignFileRead read = readDesignFileAt(path);
    if (!read.design) {
        QMessageBox::warning(this, designFileTitle(),
                             notOpenedText(path, QString::fromStdString(read.error)));
        return false;
    }
    if (read.design->designer == &welded::designer()) {
        openDesigner<WeldedWindow>(&*read.design);
    } else {
        openDesigner<BoltedWindow>(&*read.design);
    }
    return true;
}

} // namespace shearconn::ui
