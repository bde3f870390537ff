#pragma once
// The book of a schedule: one PDF for the checker. In order: a cover (project, engineer, the
// date in the Persian and Gregorian calendars, the input file, rows per outcome, and a table of
// every row with the page it starts on), then for each row in the book its one-page report (the
// same page the designer window prints, report/pdf.h) and its calculation sheet
// (report/sheet.h). Every page after the cover carries the row's mark in its footer, and every
// page "book page i of n".
//
// How the pieces fit. The cover comes first but lists the page of every row, so the book is
// made in two passes, and nothing of a row's pages is kept from one row to the next:
//  1. The batch layer designs every row and keeps a small BookRow for it (plain texts for the
//     cover's table). For a row that goes into the book (inBook) it asks rowSheetPageCount how
//     many pages the row's sheet takes: the sheet laid out without being drawn.
//  2. A BookWriter on an open device (the batch layer's safe temporary file) is given the cover
//     with all the rows; coverPageCount and the rows' sheet pages number every page before the
//     first is drawn. The batch layer then designs the rows again (or keeps them one at a time)
//     and calls addRow for each row in the book, in the cover's order; addRow draws the report
//     page and the sheet straight onto the PDF. finish() ends the document.
// If a row's sheet does not take the pages it was counted at, or a row in the book is missing,
// finish() fails (the cover's page numbers would be wrong) and the file should be dropped.
// Qt Gui only, no widgets.

#include "common/code_check.h"
#include "common/controls.h"
#include "report/sheet.h"

#include <QString>

#include <memory>
#include <vector>

class QIODevice;

namespace shearconn::report {

// One schedule row as the cover lists it. Every field is shown as given; empty shows "-".
struct BookRow {
    int row = 0;   // the schedule's row number
    QString mark;  // the connection mark
    QString beam;  // "IPE200", "plate girder"
    QString piece; // "2L80x80x8", "web plate 100x10"
    // A row whose choices the program made: the connection chosen, in the words of the window's
    // lists ("web plate, 2 columns, M20 8.8"; empty when nothing passed), and the candidates
    // tried. Both empty for a row that chose nothing.
    QString chosen;
    QString tried;
    QString reaction;    // V in ton, as typed
    QString outcome;     // the outcome in words: "designed", "angle too weak in shear", "error"
    QString utilisation; // the shear utilisation, "0.087"; empty when there is none
    // The limit-state check (fillCheckColumns): the governing limit state, its two ratios and
    // the verdict; empty when no check was made.
    QString governing;
    QString ratioLrfd;
    QString ratioAsd;
    QString verdict;
    // When not every limit state could be checked, the ones that were not, in English ("Not
    // checked: main member base metal at the weld"), shown on a line of its own; the row's
    // sheet says why.
    QString notChecked;
    // True for a row whose report page and sheet are in the book; sheetPages is then its sheet's
    // page count (rowSheetPageCount). A row not in the book shows `reason` instead of a page:
    // the failed check's message, the error that kept it from being designed.
    bool inBook = false;
    int sheetPages = 0;
    QString reason;
};

// The cover: the header (project, engineer, credit line; the date it is dated, now when
// invalid; the mark is not used) and every row of the schedule in order.
struct BookCover {
    SheetHeader header;
    QString inputFile; // the schedule's file name as the command was given it
    QString designer;  // the designer's name in English: "welded", "bolted"
    std::vector<BookRow> rows;
};

// The governing limit state's name, its LRFD and ASD ratios (three decimals, "—" when it has
// none), the verdict in words ("OK", "NOT OK", "not all checked") and the limit states not
// checked; nothing for a check that was not made.
void fillCheckColumns(BookRow& row, const CodeCheck& check);

// The pages of a row's calculation sheet in the book: its sheet with the book's header and the
// row's mark, laid out without being drawn.
int rowSheetPageCount(const SheetDesign& design, const SheetHeader& bookHeader,
                      const QString& mark);

// The pages the cover takes (at least 1), and the pages of the whole book.
int coverPageCount(const BookCover& cover);
int bookPageCount(const BookCover& cover);

// Outcome of writing a book; `error` is one English line when it failed.
struct BookResult {
    bool ok = true;
    QString error;
    int pages = 0;
};

class BookWriter {
public:
    // Writes to `device` (opened for writing if it is not open yet; the caller keeps it and
    // commits or drops the file after finish). The cover is drawn with the first addRow or at
    // finish; every page number is known from here on.
    BookWriter(QIODevice& device, BookCover cover);
    ~BookWriter();
    BookWriter(const BookWriter&) = delete;
    BookWriter& operator=(const BookWriter&) = delete;

    // The book page the `index`-th cover row starts on (1-based; its report page), or 0 for a
    // row not in the book.
    int firstPageOf(std::size_t index) const;
    int pageCount() const;

    // The next row in the book, in the cover's order: `design` is what its sheet shows (the
    // controls the run read, its answer, record and check), `window` the window's controls after
    // the run's write-back, which its report page shows. False once the book has failed.
    bool addRow(const SheetDesign& design, const FormView& window, const QString& mark);

    // Ends the document. Fails when anything failed before, when a row in the book was not
    // added, or when the device could not be written.
    BookResult finish();

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace shearconn::report
