#pragma once
// The small dialog an analysis export opens with: which combinations give V and Vu (listed
// from the file), which designer designs the schedule, and the connection's columns: the
// program's choice of the lightest connection that passes, or fixed entries of the designer's
// lists. The electrode and the weld inspection are always fixed entries. What it returns is
// what `shearconn-batch import --service ... --factored ... --column ...` is told, plus --auto
// for the lightest (batch/imported_schedule.h).

#include "analysis/load_cases.h"
#include "batch/imported_schedule.h"
#include "common/designer.h"

#include <QComboBox>
#include <QDialog>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ui {
class ImportDialog;
}

namespace shearconn::ui {

struct ImportChoice {
    std::string service;
    std::optional<std::string> factored;
    const Designer* designer = nullptr;
    bool lightest = true;        // the program chooses the connection's lists (--auto)
    batch::ExtraColumns columns; // the fixed entries, as schedule columns
};

class ImportDialog final : public QDialog {
    Q_OBJECT

public:
    // `cases`: the export's cases and combinations, combinations first in the lists.
    ImportDialog(const QString& fileName, const analysis::LoadCases& cases, QWidget* parent);
    ~ImportDialog() override;

    ImportChoice choice() const;

private:
    // The fixed entries' lists for the designer chosen.
    void showEntries();

    std::unique_ptr<Ui::ImportDialog> m_ui;
    // The lists shown for the fixed entries, each with its schedule column's title.
    struct Entry {
        const ScheduleColumn* column;
        const ListEntries* list;
        QComboBox* box;
        bool searchable; // chosen by the program when the lightest is asked for
    };
    std::vector<Entry> m_entries;
};

} // namespace shearconn::ui
