#pragma once
// What the main menu's "Open schedule or design…", a file dropped on it and `shearconn FILE`
// open, told by the file's content: a design file opens its designer (ui/mainmenu.h), a
// schedule (CSV or a workbook) a schedule window, and an analysis model's export the import
// dialog (ui/importdialog.h) and then a schedule window over the schedule it makes.

#include <QString>

class QWidget;

namespace shearconn::ui {

class ScheduleWindow;

enum class FileKind { Design, Schedule, ModelExport };

// A JSON object is a design file; a table whose first record says "TABLE:" an export; anything
// else is read as a schedule (and refused there, in words, if it is none).
FileKind kindOfFile(const QString& path);

// A new schedule window (deleted when closed) designing the schedule at `path`; null after a
// message saying why when it cannot be read.
ScheduleWindow* openScheduleWindow(const QString& path, QWidget* parent);

// Asks the import dialog's questions, imports the export's beam end forces and opens a schedule
// window designing them; null when cancelled or refused (said in a message).
ScheduleWindow* importModelExport(const QString& path, QWidget* parent);

// The file dialog's filter for schedules, exports and design files.
QString openFileFilter();

} // namespace shearconn::ui
