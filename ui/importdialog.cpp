#include "ui/importdialog.h"

#include "batch/schedule_document.h"
#include "bolted/designer.h"
#include "selection/search.h"
#include "ui/dialogs.h"
#include "ui_importdialog.h"
#include "welded/designer.h"

#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace shearconn::ui {

namespace {

QString fromStd(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

const ScheduleColumn* columnOf(const Designer& designer, std::string_view list) {
    for (const ScheduleColumn& column : designer.scheduleColumns) {
        if (column.kind == ScheduleColumn::Kind::List && column.control == list) {
            return &column;
        }
    }
    return nullptr;
}

} // namespace

ImportDialog::ImportDialog(const QString& fileName, const analysis::LoadCases& cases,
                           QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::ImportDialog>()) {
    m_ui->setupUi(this);
    setWindowTitle(bilingual("ورود نيروهاي انتهاي تيرها", "Import beam end forces"));
    m_ui->file->setText(fileName);
    m_ui->serviceLabel->setText(bilingual("ترکيب بار بهره برداري (V)", "Service (V)"));
    m_ui->factoredLabel->setText(bilingual("ترکيب بار ضريب دار (Vu)", "Factored (Vu)"));
    m_ui->designerBox->setTitle(bilingual("طراحي", "Designer"));
    m_ui->welded->setText(bilingual("اتصال جوشي", "Welded"));
    m_ui->bolted->setText(bilingual("اتصال پيچي", "Bolted"));
    m_ui->connectionBox->setTitle(bilingual("اتصال", "Connection"));
    m_ui->lightest->setText(bilingual("انتخاب سبک ترين اتصال", "Choose the lightest connection"));
    m_ui->fixed->setText(bilingual("اتصال ثابت براي همه رديف ها", "Fixed for every row"));

    // Combinations first: they are what a reaction is designed for.
    std::vector<const analysis::LoadCase*> ordered;
    for (const analysis::LoadCase& c : cases.all()) {
        ordered.push_back(&c);
    }
    std::stable_partition(ordered.begin(), ordered.end(),
                          [](const analysis::LoadCase* c) { return c->combination(); });
    m_ui->factored->addItem(QString());
    for (const analysis::LoadCase* c : ordered) {
        m_ui->service->addItem(fromStd(c->name));
        m_ui->factored->addItem(fromStd(c->name));
    }

    connect(m_ui->welded, &QRadioButton::toggled, this, &ImportDialog::showEntries);
    connect(m_ui->lightest, &QRadioButton::toggled, this, &ImportDialog::showEntries);
    connect(m_ui->buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_ui->buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    showEntries();
}

ImportDialog::~ImportDialog() = default;

void ImportDialog::showEntries() {
    QFormLayout& layout = *m_ui->entriesLayout;
    while (layout.rowCount() > 0) {
        layout.removeRow(0);
    }
    m_entries.clear();
    const Designer& designer = m_ui->welded->isChecked() ? welded::designer() : bolted::designer();
    const auto searchable = selection::windowSearchLists(designer);
    for (const ListEntries& list : designer.lists) {
        const ScheduleColumn* column = columnOf(designer, list.name);
        if (column == nullptr || list.name == "List1") {
            continue; // the beam comes from the export
        }
        const bool chosen = std::ranges::find(searchable, list.name) != searchable.end();
        if (chosen && m_ui->lightest->isChecked()) {
            continue;
        }
        auto* box = new QComboBox(m_ui->entries);
        for (int i = 0; i < static_cast<int>(list.entries.size()); ++i) {
            box->addItem(fromStd(schedule::scheduleEntryText(*column, list, i)));
        }
        layout.addRow(fromStd(column->title), box);
        m_entries.push_back({column, &list, box, chosen});
    }
}

ImportChoice ImportDialog::choice() const {
    ImportChoice c;
    c.service = m_ui->service->currentText().trimmed().toStdString();
    const QString factored = m_ui->factored->currentText().trimmed();
    if (!factored.isEmpty()) {
        c.factored = factored.toStdString();
    }
    c.designer = m_ui->welded->isChecked() ? &welded::designer() : &bolted::designer();
    c.lightest = m_ui->lightest->isChecked();
    for (const Entry& entry : m_entries) {
        c.columns.emplace_back(std::string(entry.column->title),
                               entry.box->currentText().toStdString());
    }
    return c;
}

} // namespace shearconn::ui
