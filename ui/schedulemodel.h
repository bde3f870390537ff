#pragma once
// The schedule window's table: one row per schedule row, as the designs come in.
//
// ScheduleModel holds the rows' summaries (batch/schedule_summary.h) in schedule order and shows
// them in the columns the window lists: the row number (marked when the row was changed in a
// designer window), mark, beam, connection, V, the outcome in words, the method's utilisation,
// the limit-state ratio and verdict. Each row is coloured by how it ended: designed, a failed
// check (the method's or the limit-state check's), stopped, or not read. Numbers sort as
// numbers (Qt::UserRole). ScheduleFilter, a QSortFilterProxyModel over it, sorts by any column
// and keeps the rows of one kind. Both are read by the QTableView of ui/schedulewindow.h.

#include "batch/schedule_summary.h"

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>

#include <array>
#include <cstddef>
#include <vector>

namespace shearconn::ui {

// What a row shows as, for colours, counts and the filter.
enum class RowKind { Designed, CheckFailed, Stopped, Unread };
inline constexpr int rowKindCount = 4;

RowKind kindOf(const schedule::RowSummary& row);

class ScheduleModel final : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { Row, Mark, Beam, Connection, Reaction, Outcome, Utilisation, Ratio, Verdict };
    static constexpr int columnCount_ = Verdict + 1;

    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // Empties the table.
    void clear();
    // Appends rows designed in schedule order.
    void append(std::vector<schedule::RowSummary> rows);
    // Replaces the summary of the schedule row at `position` (0-based) and marks it changed.
    void replace(std::size_t position, schedule::RowSummary row);

    const schedule::RowSummary& summary(std::size_t position) const { return m_rows[position]; }
    bool changed(std::size_t position) const { return m_changed[position]; }
    std::size_t size() const { return m_rows.size(); }
    // Rows of each kind, indexed by RowKind.
    const std::array<std::size_t, rowKindCount>& counts() const { return m_counts; }
    std::size_t changedCount() const { return m_changedCount; }

private:
    std::vector<schedule::RowSummary> m_rows;
    std::vector<bool> m_changed;
    std::array<std::size_t, rowKindCount> m_counts{};
    std::size_t m_changedCount = 0;
};

class ScheduleFilter final : public QSortFilterProxyModel {
    Q_OBJECT

public:
    // All rows, one kind of row, or the rows changed in a designer window.
    enum class Show { All, Designed, CheckFailed, Stopped, Unread, Changed };

    explicit ScheduleFilter(ScheduleModel& model, QObject* parent = nullptr);
    void show(Show what);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    ScheduleModel& m_model;
    Show m_show = Show::All;
};

} // namespace shearconn::ui
