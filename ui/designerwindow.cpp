#include "ui/designerwindow.h"

#include "batch/settings.h"
#include "drawing/model.h"
#include "selection/search.h"
#include "ui/controlarray.h"
#include "ui/designfiles.h"
#include "ui/dialogs.h"
#include "ui/drawingoutput.h"
#include "ui/filedialogs.h"
#include "ui/icons.h"
#include "ui/lightest.h"
#include "ui/scrolledpage.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

namespace shearconn::ui {

namespace {

const QString noDesignTitle =
    QString::fromUtf8("برگه محاسبات") + QStringLiteral(" - Calculation sheet");
const QString noDesignText =
    QString::fromUtf8("هنوز طراحي انجام نشده است که برگه محاسبات آن نشان داده شود. ابتدا دکمه "
                      "طراحي را بزنيد.") +
    QStringLiteral("\nThere is no design yet to show on a calculation sheet. Press the design "
                   "button first.");

const QString noDrawingYetText =
    QString::fromUtf8("هنوز طراحي انجام نشده است که نقشه جزئيات آن کشيده شود. ابتدا دکمه طراحي را "
                      "بزنيد.") +
    QStringLiteral("\nThere is no design yet to draw. Press the design button first.");

QString toQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

DesignerWindow::DesignerWindow(const Designer& designer, std::span<const SketchItem> sketch,
                               QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      m_designer(designer), m_sketch(sketch), m_checkSettings(batch::readCheckSettings().settings) {
    // The design places every control itself; the dialogs around it are right to left.
    setLayoutDirection(Qt::LeftToRight);
}

void DesignerWindow::setUpDesigner(QPushButton& designButton, QPushButton& printButton) {
    setFixedSize(size());
    setSizeGripEnabled(false);
    setWindowIcon(arrowIcon());
    // A blank title: an empty one would show the program's name in the title bar.
    setWindowTitle(QStringLiteral(" "));

    // Text boxes, lists and buttons over the labels and frames, keeping their own order: a
    // sketch caption that reaches over a result box lies beneath it.
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (qobject_cast<QLineEdit*>(child) != nullptr ||
            qobject_cast<QAbstractItemView*>(child) != nullptr ||
            qobject_cast<QAbstractButton*>(child) != nullptr) {
            child->raise();
        }
    }

    // Neither button is a default button: Enter in a text box or a list must not design.
    for (QPushButton* button : {&designButton, &printButton}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    connect(&designButton, &QPushButton::clicked, this, &DesignerWindow::design);
    connect(&printButton, &QPushButton::clicked, this,
            [this] { requestReport(ReportAction::Print); });

    addPrintMenu(printButton);

    for (const ListEntries& list : m_designer.lists) {
        auto* widget = control<QListWidget>(*this, list.name);
        Q_ASSERT(widget != nullptr);
        for (const std::string_view entry : list.entries) {
            widget->addItem(toQString(entry));
        }
    }
    // Captions of the window design kept in the description (a caption of blanks only does not
    // survive the Designer form).
    for (const LabelCaption& caption : m_designer.labels) {
        QLabel* label = labelElement(*this, caption.labelArray, caption.element);
        Q_ASSERT(label != nullptr);
        if (label != nullptr) {
            label->setText(toQString(caption.caption));
        }
    }

    if (const QScreen* shownOn = screen()) {
        fitInto(shownOn->availableGeometry().size());
    }
}

void DesignerWindow::addPrintMenu(QPushButton& printButton) {
    // Each entry's shortcut works anywhere in the window and is shown beside the entry.
    const auto add = [this, &printButton](const QString& text, const QKeySequence& shortcut,
                                          auto handler) {
        auto* action = new QAction(text, &printButton);
        action->setShortcut(shortcut);
        action->setShortcutContext(Qt::WindowShortcut);
        action->setShortcutVisibleInContextMenu(true);
        connect(action, &QAction::triggered, this, handler);
        printButton.addAction(action);
        return action;
    };
    const auto separator = [&printButton] {
        auto* line = new QAction(&printButton);
        line->setSeparator(true);
        printButton.addAction(line);
    };
    add(bilingual("ذخيره گزارش به صورت PDF", "Save report as PDF"),
        QKeySequence(Qt::CTRL | Qt::Key_S), [this] { requestReport(ReportAction::SavePdf); });
    separator();
    add(bilingual("ذخيره برگه محاسبات به صورت PDF", "Save calculation sheet as PDF"),
        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
        [this] { requestSheet(ReportAction::SavePdf); });
    add(bilingual("چاپ برگه محاسبات", "Print calculation sheet"),
        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P),
        [this] { requestSheet(ReportAction::Print); });
    add(bilingual("ذخيره نقشه جزئيات به صورت DXF…", "Save detail drawing as DXF…"),
        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_X), [this] { requestDrawing(); });
    separator();
    add(bilingual("ذخيره طراحي در فايل…", "Save design…"),
        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D), [this] { askAndSaveDesign(); });
    add(bilingual("باز کردن فايل طراحي…", "Open design…"), QKeySequence(Qt::CTRL | Qt::Key_O),
        [this] { askAndOpenDesign(); });
    separator();
    // Also the window's own context menu (a right click on its surface).
    addAction(add(bilingual("انتخاب سبک ترين اتصال", "Choose the lightest connection"),
                  QKeySequence(Qt::CTRL | Qt::Key_L), [this] { chooseLightestConnection(); }));
    setContextMenuPolicy(Qt::ActionsContextMenu);
    printButton.setContextMenuPolicy(Qt::ActionsContextMenu);
}

void DesignerWindow::fitInto(QSize available) {
    if (m_page != nullptr) {
        return;
    }
    const std::optional<QSize> client =
        scrolledClientSize(size(), available, style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    if (client) {
        m_page = moveOntoScrolledPage(
            *this, *client, [this](QPainter& painter) { paintSketch(painter, m_sketch); });
    }
}

void DesignerWindow::redrawSketch() {
    if (m_page != nullptr) {
        m_page->update();
    } else {
        update();
    }
}

void DesignerWindow::paintEvent(QPaintEvent* /*event*/) {
    if (m_page == nullptr) {
        QPainter painter(this);
        paintSketch(painter, m_sketch);
    }
}

void DesignerWindow::load() {
    for (const InputBox& box : m_designer.inputBoxes) {
        setBoxText(*this, box.name, box.defaultText);
    }
    if (auto* first = control<QLineEdit>(*this, m_designer.inputBoxes.front().name)) {
        first->setFocus(Qt::OtherFocusReason);
    }
}

void DesignerWindow::design() {
    // Every run records its working and checks the connection: a run costs microseconds, and
    // whichever run writes the results is then the one the calculation sheet shows.
    auto run = std::make_unique<KeptDesign>(m_designer);
    for (const InputBox& box : m_designer.inputBoxes) {
        run->inputs.setText(box.name, m_view.text(box.name));
    }
    for (const ListEntries& list : m_designer.lists) {
        run->inputs.select(list.name, m_view.selectedIndex(list.name));
    }
    DesignAnswer& answer = run->answer;
    answer.worksheet = &run->record;
    answer.codeCheck = &run->check;
    answer.codeCheckSettings = &m_checkSettings;
    answer.detail = &run->detail;
    m_designer.run(formView(), systemNumberLocale(), answer);
    answer.worksheet = nullptr;
    answer.codeCheck = nullptr;
    answer.codeCheckSettings = nullptr;
    answer.detail = nullptr;

    const OutcomeKind kind = m_designer.outcomeOf(answer).kind;
    if (kind == OutcomeKind::InvalidNumber) {
        reportInvalidNumber(answer.invalidBox);
        return;
    }
    applyControlUpdates(*this, answer.updates);
    // A run that stops at a missing choice or at values it cannot design with changes only its
    // message: the results on the window are still those of the design before.
    if (kind == OutcomeKind::Designed || kind == OutcomeKind::FailedCheck) {
        m_kept = std::move(run);
    }
    designed();
}

bool DesignerWindow::resultsOutOfDate() const {
    return m_kept != nullptr && inputState(m_kept->inputs) != inputState(m_view);
}

std::vector<std::string> DesignerWindow::inputState(const FormView& form) const {
    std::vector<std::string> state;
    state.reserve(m_designer.inputBoxes.size() + m_designer.lists.size());
    for (const InputBox& box : m_designer.inputBoxes) {
        state.push_back(form.text(box.name));
    }
    for (const ListEntries& list : m_designer.lists) {
        state.push_back(std::to_string(form.selectedIndex(list.name)));
    }
    return state;
}

bool DesignerWindow::goOnWithStaleResults(ReportAction action) {
    if (!resultsOutOfDate()) {
        return true;
    }
    switch (askAboutStaleResults(this, action)) {
    case StaleAnswer::Cancel:
        return false;
    case StaleAnswer::DesignAgain:
        design();
        // A run that wrote no results has said why in the window; nothing is printed.
        return !resultsOutOfDate();
    case StaleAnswer::AsItIs:
        return true;
    }
    return false;
}

void DesignerWindow::requestReport(ReportAction action) {
    if (!goOnWithStaleResults(action)) {
        return;
    }
    if (action == ReportAction::Print) {
        emit printRequested();
    } else {
        emit savePdfRequested();
    }
}

void DesignerWindow::requestSheet(ReportAction action) {
    if (m_kept == nullptr) {
        QMessageBox::information(this, noDesignTitle, noDesignText);
        return;
    }
    if (!goOnWithStaleResults(action)) {
        return;
    }
    if (action == ReportAction::Print) {
        emit sheetPrintRequested();
    } else {
        emit sheetPdfRequested();
    }
}

void DesignerWindow::selectEntry(std::string_view name, int index) {
    auto* list = control<QListWidget>(*this, name);
    Q_ASSERT(list != nullptr);
    if (list == nullptr) {
        return;
    }
    if (index < 0) {
        list->clearSelection();
    } else {
        list->setCurrentRow(index);
        list->scrollToItem(list->item(index));
    }
}

void DesignerWindow::chooseLightestConnection() {
    const NumberLocale locale = systemNumberLocale();
    const selection::SearchResult search = selection::chooseLightest(
        m_designer, m_view, selection::windowSearchLists(m_designer), m_checkSettings, locale);
    if (search.stoppedEarly) {
        // Whatever the choice, the window cannot be designed: said as the design button says
        // it, with the lists as they are.
        DesignAnswer answer;
        m_designer.run(selection::ChosenView(m_designer, m_view, search.selections), locale,
                       answer);
        if (m_designer.outcomeOf(answer).kind == OutcomeKind::InvalidNumber) {
            reportInvalidNumber(answer.invalidBox);
        } else {
            applyControlUpdates(*this, answer.updates);
        }
        return;
    }
    if (!search.found) {
        QMessageBox::warning(this, lightestTitle(),
                             nothingPassesMessage(m_designer, m_view, search));
        return;
    }
    for (const selection::Choice& choice : search.selections) {
        selectEntry(choice.list, choice.index);
    }
    design();
    const ControlUpdate status{{m_designer.messageBox},
                               chosenStatusText(m_designer, m_view, search).toStdString()};
    applyControlUpdates(*this, {&status, 1});
}

void DesignerWindow::requestDrawing() {
    if (m_kept == nullptr) {
        QMessageBox::information(this, drawingTitle(), noDrawingYetText);
        return;
    }
    if (!goOnWithStaleResults(ReportAction::SavePdf)) {
        return;
    }
    const KeptDesign& kept = *m_kept; // designing again may have replaced it
    const std::string why = kept.detail.present
                                ? drawing::whyNotDrawn(kept.detail)
                                : std::string(m_designer.outcomeOf(kept.answer).words);
    if (!why.empty()) {
        QMessageBox::information(this, drawingTitle(), noDrawingText(QString::fromStdString(why)));
        return;
    }
    emit drawingDxfRequested();
}

void DesignerWindow::offerUseInSchedule() {
    auto* action = new QAction(bilingual("استفاده در جدول اتصالات", "Use in schedule"), this);
    action->setObjectName(QStringLiteral("useInSchedule"));
    action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_U));
    action->setShortcutVisibleInContextMenu(true);
    connect(action, &QAction::triggered, this, &DesignerWindow::useInScheduleRequested);
    addAction(action);
    setContextMenuPolicy(Qt::ActionsContextMenu);
}

void DesignerWindow::showDesign(const batch::DesignFile& design) {
    Q_ASSERT(design.designer == &m_designer);
    for (const auto& [box, text] : design.texts) {
        setBoxText(*this, box, text);
    }
    for (const auto& [name, index] : design.selections) {
        selectEntry(name, index);
    }
    // The results as a freshly loaded window shows them: empty boxes, the design's captions.
    std::vector<ControlUpdate> empty;
    empty.reserve(m_designer.results.size());
    for (const ResultControl& result : m_designer.results) {
        std::string text;
        for (const LabelCaption& caption : m_designer.labels) {
            if (caption.labelArray == result.control.name &&
                caption.element == result.control.index) {
                text = caption.caption;
            }
        }
        empty.push_back({result.control, std::move(text)});
    }
    applyControlUpdates(*this, empty);
    m_kept.reset();
    redrawSketch();
    if (auto* first = control<QLineEdit>(*this, m_designer.inputBoxes.front().name)) {
        first->setFocus(Qt::OtherFocusReason);
    }
}

bool DesignerWindow::openDesignFile(const QString& path) {
    const batch::DesignFileRead read = readDesignFileAt(path);
    QString refusal;
    if (!read.design) {
        refusal = notOpenedText(path, QString::fromStdString(read.error));
    } else if (read.design->designer != &m_designer) {
        refusal = otherDesignerText(path, *read.design->designer);
    }
    if (!refusal.isEmpty()) {
        QMessageBox box(QMessageBox::Warning, designFileTitle(), refusal, QMessageBox::Ok, this);
        box.setInformativeText(windowUnchangedText());
        box.exec();
        return false;
    }
    showDesign(*read.design);
    return true;
}

bool DesignerWindow::saveDesignFile(const QString& path) {
    const QString failed = writeDesignFileAt(path, m_designer, m_view);
    if (!failed.isEmpty()) {
        QMessageBox::warning(this, designFileTitle(), notSavedText(failed));
        return false;
    }
    return true;
}

void DesignerWindow::askAndOpenDesign() {
    const QString path = askOpenPath(this, openDesignTitle(), designFileFilter());
    if (!path.isEmpty()) {
        openDesignFile(path);
    }
}

void DesignerWindow::askAndSaveDesign() {
    const QString path =
        askSavePath(this, saveDesignTitle(), documentsFile(designFileName(m_designer)),
                    designFileFilter(), QStringLiteral("json"));
    if (!path.isEmpty()) {
        saveDesignFile(path);
    }
}

void DesignerWindow::reportInvalidNumber(std::string_view box) {
    const InputBox* input = m_designer.inputBox(box);
    Q_ASSERT(input != nullptr);
    const std::string_view quantity = input != nullptr ? input->quantity : box;
    const ControlUpdate message{{m_designer.messageBox}, invalidNumberMessage(quantity)};
    applyControlUpdates(*this, {&message, 1});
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
