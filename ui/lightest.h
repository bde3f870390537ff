#pragma once
// "Choose the lightest connection" in a designer window: the words it says. The search itself is
// selection/search.h; the window (ui/designerwindow.h) asks it for the lists of
// selection::windowSearchLists, selects the chosen entries and designs them, then writes
// chosenStatusText() in its message box; when nothing passes it shows nothingPassesMessage() in a
// message and leaves its lists as they were. The message is in Persian with the English after it.

#include "common/designer.h"
#include "selection/search.h"

#include <QString>

namespace shearconn::ui {

// The title of the message and the entry of the menus.
QString lightestTitle();

// The status after the chosen connection was designed: what was chosen among how many, in
// Persian, the connection in the words of the window's lists ("L80x80x8, 2 columns, M20 8.8").
QString chosenStatusText(const Designer& designer, const FormView& window,
                         const selection::SearchResult& search);

// No candidate passes: how many were tried, and why the last one failed.
QString nothingPassesMessage(const Designer& designer, const FormView& window,
                             const selection::SearchResult& search);

} // namespace shearconn::ui
