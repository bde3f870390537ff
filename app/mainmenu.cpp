#include "app/mainmenu.h"

#include "app/ui/fonts.h"
#include "app/ui/icons.h"
#include "bolted/window.h"
#include "ui_mainmenu.h"
#include "welded/window.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

namespace shearconn {

MainMenu::MainMenu(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      m_ui(std::make_unique<Ui::MainMenu>()) {
    m_ui->setupUi(this);
    ui::useInstalledFaces(*this);
    setFixedSize(size());
    setWindowIcon(ui::arrowIcon());
    m_ui->Command2->setIcon(ui::booksIcon());

    connect(m_ui->Command1, &QPushButton::clicked, this, &MainMenu::openWelded);
    connect(m_ui->Command2, &QPushButton::clicked, this, &MainMenu::openBolted);

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
    m_ui->Command1->setFocus(Qt::OtherFocusReason);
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

void MainMenu::openWelded() {
    welded::WeldedWindow window;
    window.load();
    emit weldedWindowOpened(&window);
    window.exec();
}

void MainMenu::openBolted() {
    bolted::BoltedWindow window;
    window.load();
    emit boltedWindowOpened(&window);
    window.exec();
}

} // namespace shearconn
