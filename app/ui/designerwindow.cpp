#include "app/ui/designerwindow.h"

#include "app/ui/controlarray.h"
#include "app/ui/icons.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>

#include <algorithm>

namespace shearconn::ui {

namespace {

// The print button's context menu entry.
const char* const savePdfText = "ذخيره گزارش به صورت PDF";

QString toQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

DesignerWindow::DesignerWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint) {}

void DesignerWindow::setUpDesigner(QPushButton& designButton, QPushButton& printButton,
                                   std::span<const ListEntries> lists) {
    setFixedSize(size());
    setSizeGripEnabled(false);
    setWindowIcon(arrowIcon());

    // Neither button is a default button: Enter in a text box or a list must not design.
    for (QPushButton* button : {&designButton, &printButton}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    connect(&designButton, &QPushButton::clicked, this, &DesignerWindow::design);
    connect(&printButton, &QPushButton::clicked, this, &DesignerWindow::printRequested);

    auto* savePdf = new QAction(QString::fromUtf8(savePdfText), &printButton);
    savePdf->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    savePdf->setShortcutContext(Qt::WindowShortcut);
    connect(savePdf, &QAction::triggered, this, &DesignerWindow::savePdfRequested);
    printButton.addAction(savePdf);
    printButton.setContextMenuPolicy(Qt::ActionsContextMenu);

    for (const ListEntries& list : lists) {
        auto* widget = control<QListWidget>(*this, list.name);
        Q_ASSERT(widget != nullptr);
        for (const std::string_view entry : list.entries) {
            widget->addItem(toQString(entry));
        }
    }
}

void DesignerWindow::writeCaptions(std::span<const LabelCaption> captions) {
    for (const LabelCaption& caption : captions) {
        QLabel* label = labelElement(*this, caption.labelArray, caption.element);
        Q_ASSERT(label != nullptr);
        if (label != nullptr) {
            label->setText(toQString(caption.caption));
        }
    }
}

void DesignerWindow::writeDefaults(std::span<const InputBox> boxes) {
    for (const InputBox& box : boxes) {
        setBoxText(*this, box.name, box.defaultText);
    }
}

void DesignerWindow::applyUpdates(std::span<const ControlUpdate> updates) {
    applyControlUpdates(*this, updates);
}

void DesignerWindow::reportInvalidNumber(std::string_view box, std::span<const InputBox> boxes,
                                         std::string_view messageBox) {
    const auto input = std::ranges::find(boxes, box, &InputBox::name);
    Q_ASSERT(input != boxes.end());
    const std::string_view quantity = input != boxes.end() ? input->quantity : box;
    setBoxText(*this, messageBox, invalidNumberMessage(quantity));
    if (auto* edit = control<QLineEdit>(*this, box)) {
        edit->setFocus(Qt::OtherFocusReason);
        edit->selectAll();
    }
}

void DesignerWindow::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Escape:
        // The window closes only by its close box.
        event->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter presses the focused button and nothing else.
        if (auto* button = qobject_cast<QPushButton*>(focusWidget())) {
            button->click();
        }
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

NumberLocale systemNumberLocale() {
    return NumberLocale{QLocale::system().decimalPoint().toStdString()};
}

} // namespace shearconn::ui
