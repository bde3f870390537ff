#pragma once
// What the calculation sheet and book tests share: a design run with its record (and, when
// asked for, its limit-state check) kept together as the sheet reads it, the example windows,
// a dated header, and reading a PDF's text back page by page with pdftotext.

#include "common/code_check.h"
#include "common/controls.h"
#include "common/designer.h"
#include "common/worksheet.h"
#include "report/sheet.h"
#include "tests/report/pdf_check.h"

#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace shearconn::testing {

using Texts = std::map<std::string, std::string>;
using Selections = std::map<std::string, int>;

// One design run with its record and, when it was asked for, its limit-state check.
struct Designed {
    const Designer* designer = nullptr;
    MapFormView form;   // the controls the run read
    MapFormView window; // the same after the run's write-back, as the window shows it
    DesignAnswer answer;
    Worksheet record;
    CodeCheckSettings settings;
    CodeCheck check;
    bool checked = false;
    drawing::DetailGeometry detail; // the connection the run designed

    report::SheetDesign sheet() const {
        return {*designer, form, answer, record, checked ? &check : nullptr};
    }
    // The same sheet opening with the connection's detail drawing.
    report::SheetDesign sheetWithDrawing() const {
        return {*designer, form, answer, record, checked ? &check : nullptr, &detail};
    }
};

// Runs `designer` on its loaded window with the selections and texts; with `check` set the run
// also checks the connection to AISC 360-16 with those settings.
std::unique_ptr<Designed> design(const Designer& designer, const Selections& selections,
                                 const Texts& texts = {},
                                 const std::optional<CodeCheckSettings>& check = std::nullopt);

// The welded window's typical design (IPE200, two L80x80x8, E60) and the bolted one (IPE200,
// L80x80x8, one column of M20 8.8).
extern const Selections weldedExample;
extern const Selections boltedExample;

Selections with(Selections base, const Selections& over);

// A sheet header dated 21 March 2026 (1 Farvardin 1405).
report::SheetHeader header(const QString& mark = QStringLiteral("B-101"));

// The text of a PDF, page by page (pdftotext separates pages with a form feed).
QStringList pdfPages(const QString& path);

// Text with its blanks left out: pdftotext guesses the blanks from the gaps between glyphs.
QString withoutBlanks(const QString& text);

// Persian comes back from the PDF glyph by glyph in visual order: a word is found as it is
// written or reversed.
bool holdsPersian(const QString& text, const QString& word);

// True when `texts` stand on one line of `page`, left to right, each a word of its own
// (pdftotext -bbox words).
bool onOneLine(const PdfPage& page, const std::vector<QString>& texts);
bool onOneLine(const std::vector<PdfPage>& pages, const std::vector<QString>& texts);

} // namespace shearconn::testing
