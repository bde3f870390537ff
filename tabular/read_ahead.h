#pragma once
// Reading a table on a second thread, ahead of its caller. Parsing a sheet's XML costs about
// as much as designing its rows, so a workbook's rows are parsed on their own thread while the
// caller designs the rows already read: on a machine with two cores or more the two overlap.
//
// The records cross in batches through a bounded queue (a few thousand records and 16 MiB at
// most, besides the one batch on each side), and the caller's spent records go back to be
// filled again, so their texts keep their buffers. The reader behind is used only by the
// thread until it ends; destroying the ReadAhead stops the thread first. A failure of the
// reader behind is the ReadAhead's failure once the records before it are taken.
// Standard library only.

#include "tabular/table.h"

#include <memory>

namespace shearconn::tabular {

std::unique_ptr<TableReader> readAhead(std::unique_ptr<TableReader> source);

} // namespace shearconn::tabular
