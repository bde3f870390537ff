/*
 * Serves the schedule rows' summaries to the table view and keeps running tallies beside them.
 * ScheduleModel stores summaries in m_rows with a parallel m_changed vector, and keeps per-kind
 * counts and the changed tally up to date inside clear, append and replace, so totals are read
 * without scanning. data turns each summary into text, colours from kindOf, a bold font for
 * changed rows and a Qt::UserRole sort key. ScheduleFilter sorts on those keys and asks the model
 * for a row's kind or changed flag to decide what to keep.
 */
#include "ui/schedulemodel.h"

#include <QBrush>
#include <QColor>
#include <QFont>

#include <cmath>

namespace shearconn::ui {

namespace {

QString fromStd(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Three decimals, so 0.8567 shows as "0.857"; an absent ratio shows as an empty cell.
QString ratioText(const std::optional<double>& ratio) {
    return ratio ? QString::number(*ratio, 'f', 3) : QString();
}

// Light backgrounds a dark text reads well on, and the darker text colours of each kind.
QColor background(RowKind kind) {
    switch (kind) {
    case RowKind::Designed:
        return {0xE6, 0xF4, 0xE6};
    case RowKind::CheckFailed:
        return {0xFB, 0xE3, 0xE3};
    case RowKind::Stopped:
        return {0xFF, 0xF1, 0xD6};
    case RowKind::Unread:
        return {0xE8, 0xE8, 0xF2};
    }
    // A value outside the four kinds gives a default-constructed, invalid QColor.
    return {};
}

QColor foreground(RowKind kind) {
    switch (kind) {
    case RowKind::Designed:
        return {0x1B, 0x5E, 0x20};
    case RowKind::CheckFailed:
        return {0xB0, 0x1C, 0x1C};
    case RowKind::Stopped:
        return {0x8A, 0x4B, 0x00};
    case RowKind::Unread:
        return {0x3A, 0x3A, 0x70};
    }
    return {};
}

// The column titles: Persian, with the English in the tooltip.
struct Title {
    const char* persian;
    const char* english;
};
// Entries follow the Column enum's order, since headerData indexes this array by section number.
constexpr std::array<Title, ScheduleModel::columnCount_> titles = {{
    {"رديف", "row"},
    {"علامت", "mark"},
    {"تير فرعي", "beam"},
    {"اتصال", "connection"},
    {"V (ton)", "reaction V (ton)"},
    {"نتيجه", "outcome"},
    {"نسبت تنش", "shear utilisation (method)"},
    {"نسبت حالت حدي", "governing limit-state ratio (AISC 360-16)"},
    {"کنترل آيين نامه", "limit-state verdict"},
}};

} // namespace

// A Designed status with checkFails set still maps to CheckFailed; a status outside the four falls
// to Unread.
RowKind kindOf(const schedule::RowSummary& row) {
    using schedule::RowStatus;
    switch (row.status) {
    case RowStatus::Designed:
        return row.checkFails ? RowKind::CheckFailed : RowKind::Designed;
    case RowStatus::CheckFailed:
        return RowKind::CheckFailed;
    case RowStatus::Stopped:
        return RowKind::Stopped;
    case RowStatus::Unread:
        return RowKind::Unread;
    }
    return RowKind::Unread;
}

int ScheduleModel::rowCount(const QModelIndex& parent) const {
    // A flat table: only the invisible root has children.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int ScheduleModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : columnCount_;
}

QVariant ScheduleModel::data(const QModelIndex& index, int role) const {
    // Guards against stale indexes, such as a view asking for row 10 after clear has emptied the
    // rows.
    if (!index.isValid() || index.row() < 0 || static_cast<std::size_t>(index.row()) >= size()) {
        return {};
    }
    const auto position = static_cast<std::size_t>(index.row());
    const schedule::RowSummary& r = m_rows[position];
    const RowKind kind = kindOf(r);
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case Row:
            // A changed row carries a pencil after its number.
            return m_changed[position] ? QString::number(r.row) + QStringLiteral(" ✎")
                                       : QString::number(r.row);
        case Mark:
            return fromStd(r.mark);
        case Beam:
            return fromStd(r.beam);
        case Connection:
            return fromStd(r.connection);
        case Reaction:
            return fromStd(r.reaction);
        case Outcome:
            return fromStd(r.words);
        case Utilisation:
            return ratioText(r.utilisation);
        case Ratio:
            return ratioText(r.checkRatio);
        case Verdict:
            return fromStd(r.verdict);
        }
        return {};
    case Qt::UserRole: // what the column sorts by
        switch (index.column()) {
        case Row:
            // The row number sorts as an integer, so 10 follows 9 rather than 1.
            return static_cast<qulonglong>(r.row);
        case Utilisation:
            // A missing ratio sorts as -1.0, below every non-negative ratio, so unchecked rows
            // come first in ascending order.
            return r.utilisation ? *r.utilisation : -1.0;
        case Ratio:
            return r.checkRatio ? *r.checkRatio : -1.0;
        case Reaction: {
            bool ok = false;
            // The reaction is held as text: "12.5" sorts as 12.5, while text that does not parse,
            // such as an empty cell, sorts as -1.0.
            const double v = fromStd(r.reaction).toDouble(&ok);
            return ok ? v : -1.0;
        }
        default:
            // Text columns sort by the string they show.
            return data(index, Qt::DisplayRole);
        }
    case Qt::BackgroundRole:
        return QBrush(background(kind));
    case Qt::ForegroundRole:
        return QBrush(foreground(kind));
    case Qt::ToolTipRole:
        // The outcome is repeated in the tooltip so a cut-off cell can still be read whole; the
        // verdict column's tooltip is its full sentence.
        if (index.column() == Outcome) {
            return fromStd(r.words);
        }
        return index.column() == Verdict ? fromStd(r.verdictSentence) : QVariant();
    case Qt::FontRole:
        if (m_changed[position]) {
            QFont font;
            font.setBold(true);
            return font;
        }
        return {};
    case Qt::TextAlignmentRole:
        switch (index.column()) {
        case Row:
        case Reaction:
        case Utilisation:
        case Ratio:
            return int(Qt::AlignRight | Qt::AlignVCenter);
        default:
            return {};
        }
    default:
        return {};
    }
}

QVariant ScheduleModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Only column headers have titles; row headers get nothing.
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount_) {
        return {};
    }
    if (role == Qt::DisplayRole) {
        return QString::fromUtf8(titles[static_cast<std::size_t>(section)].persian);
    }
    if (role == Qt::ToolTipRole) {
        return QString::fromUtf8(titles[static_cast<std::size_t>(section)].english);
    }
    return {};
}

void ScheduleModel::clear() {
    // A model reset makes the view drop everything at once, and the counts and changed tally are
    // zeroed with the rows.
    beginResetModel();
    m_rows.clear();
    m_changed.clear();
    m_counts = {};
    m_changedCount = 0;
    endResetModel();
}

void ScheduleModel::append(std::vector<schedule::RowSummary> rows) {
    // An empty batch returns early, since beginInsertRows would otherwise get a last row before
    // its first.
    if (rows.empty()) {
        return;
    }
    const int first = static_cast<int>(m_rows.size());
    // With 3 rows held and 2 appended, rows 3 to 4 are announced.
    beginInsertRows({}, first, first + static_cast<int>(rows.size()) - 1);
    for (schedule::RowSummary& row : rows) {
        // Each appended row adds to its kind's count and starts unchanged, which keeps m_changed
        // the same length as m_rows.
        ++m_counts[static_cast<std::size_t>(kindOf(row))];
        m_rows.push_back(std::move(row));
        m_changed.push_back(false);
    }
    endInsertRows();
}

void ScheduleModel::replace(std::size_t position, schedule::RowSummary row) {
    if (position >= m_rows.size()) {
        return;
    }
    // The old kind's count falls and the new one's rises: a Designed row redesigned into a failed
    // check moves one from Designed to CheckFailed.
    --m_counts[static_cast<std::size_t>(kindOf(m_rows[position]))];
    ++m_counts[static_cast<std::size_t>(kindOf(row))];
    m_rows[position] = std::move(row);
    // A row changed twice counts only once in m_changedCount.
    if (!m_changed[position]) {
        m_changed[position] = true;
        ++m_changedCount;
    }
    const int at = static_cast<int>(position);
    // Every column of the row is repainted, since any field of the summary may differ.
    emit dataChanged(index(at, 0), index(at, columnCount_ - 1));
}

ScheduleFilter::ScheduleFilter(ScheduleModel& model, QObject* parent)
    : QSortFilterProxyModel(parent), m_model(model) {
    setSourceModel(&model);
    // Sorting reads the Qt::UserRole keys from data, so the number columns sort numerically.
    setSortRole(Qt::UserRole);
}

void ScheduleFilter::show(Show what) {
    m_show = what;
    // Runs filterAcceptsRow again over every row for the new choice.
    invalidateFilter();
}

bool ScheduleFilter::filterAcceptsRow(int sourceRow, const QModelIndex&) const {
    if (m_show == Show::All) {
        return true;
    }
    const auto position = static_cast<std::size_t>(sourceRow);
    // The changed filter ignores the row's kind.
    if (m_show == Show::Changed) {
        return m_model.changed(position);
    }
    const RowKind kind = kindOf(m_model.summary(position));
    switch (m_show) {
    case Show::Designed:
        return kind == RowKind::Designed;
    case Show::CheckFailed:
        return kind == RowKind::CheckFailed;
    case Show::Stopped:
        return kind == RowKind::Stopped;
    case Show::Unread:
        return kind == RowKind::Unread;
    // All and Changed return above, so this is reached only for values outside the enum.
    default:
        return true;
    }
}

} // namespace shearconn::ui
