#pragma once
// What the schedule window says: its title, the filter's entries, the progress line, the
// counts in the status bar, its messages, and the two small questions it asks (which designer
// a schedule is for; whether to leave changed rows unsaved). Persian, with English beside it
// as the other dialogs write it (ui/dialogs.h).

#include "common/designer.h"
#include "ui/schedulemodel.h"

#include <QString>

#include <array>
#include <cstddef>

class QWidget;

namespace shearconn::ui {

// "جدول اتصالات - NAME" (the window's title).
QString scheduleTitle(const QString& name);

struct FilterEntry {
    QString text;
    ScheduleFilter::Show show;
};
// The filter's entries, in the order the combo box lists them.
const std::array<FilterEntry, 6>& filterEntries();

// "1,200 / 10,000 rows · 45,000 rows/s" while designing, "... rows written" while writing.
QString progressText(std::size_t done, std::size_t total, double seconds, bool designing);

// Rows of each kind, the changed ones and the total, for the status bar.
QString countsText(const std::array<std::size_t, rowKindCount>& counts, std::size_t changed,
                   std::size_t rows);

// The schedule at `path` was not opened because of `error`.
QString scheduleNotOpenedText(const QString& path, const QString& error);
// The schedule `name` was refused whole (its header, a workbook that cannot be read).
QString refusedText(const QString& name, const QString& error);
// Designing stopped on request after `done` of `total` rows.
QString cancelledText(std::size_t done, std::size_t total);
// An output was not written because of `error`; nothing half written is left.
QString notWrittenText(const QString& error);

// Asks which designer a schedule whose columns fit both is for; null when cancelled.
const Designer* askDesigner(QWidget* parent, const QString& name);
// Changed rows are not saved: true to close anyway.
bool askToDiscardChanges(QWidget* parent, const QString& name);

} // namespace shearconn::ui
