#pragma once
// The calculation sheet of one design: every number behind every verdict, for the engineer and
// the checker, as an A4 PDF of as many pages as it needs.
//
// It is drawn from one design run and nothing else: the designer's description (common/
// designer.h: the input boxes and lists with their Persian names, the outcomes, the controls a
// run writes), the controls the run read (a FormView: input texts and list selections), the run's
// answer (outcome and write-back) and the record the calculation kept of its working (common/
// worksheet.h: each step and check, asked for through DesignAnswer::worksheet). The sheet never
// calculates: every value on it is the value the design held.
//
// Each page: a title band and, on the first page, the project, engineer, connection mark and the
// date in the Persian and the Gregorian calendars, and the connection's detail drawing (its
// elevation, plan section and title block, report/detail_page.h); then the inputs and selections
// with their units, each working value as a row (what it is in Persian, symbol, formula, formula
// with the numbers, result, unit) with each check in its place (verdict and utilisation; a failed
// check framed in red), the outcome with its message and the result texts as the window shows them;
// the footer names the program, its version and a short digest of the inputs, and "page i of n".
// All text is drawn as text (searchable, copyable). Qt Gui only, no widgets.

#include "common/controls.h"
#include "common/designer.h"
#include "common/detail_geometry.h"
#include "common/worksheet.h"
#include "drawing/model.h"

#include <QDateTime>
#include <QString>

#include <memory>

class QIODevice;
class QPagedPaintDevice;
class QPaintDevice;
class QPainter;

namespace shearconn::report {

// Settings keys of the sheet's header, in the same settings file as the report's credit line.
inline constexpr const char* sheetProjectKey = "sheet/project";
inline constexpr const char* sheetEngineerKey = "sheet/engineer";
inline constexpr const char* weldSymbolsKey = "drawing/weldSymbols";

// The header and footer data of a sheet.
struct SheetHeader {
    QString project;
    QString engineer;
    QString mark;        // the connection mark (a schedule row's mark); may be empty
    QDateTime printedAt; // the date (and time) the sheet is dated; invalid: now
    QString program;     // empty: the program's name
    QString version;     // empty: the program's version
    QString credit;      // the report's credit line; empty: not shown
    // The weld symbols of the connection's detail drawing.
    drawing::WeldSymbols weldSymbols = drawing::WeldSymbols::Aws;
};

// The program's name and version (the build's project version) as the footer shows them.
QString programName();
QString programVersion();

// Project, engineer, credit line and the drawing's weld symbols ([drawing] weldSymbols, AWS or
// ISO) from the application's settings file (organisation and application name set by main),
// each exactly as typed (report/settings.h): "Tower A, level 3" stays one text. The date is left
// invalid (now); the mark is the caller's.
SheetHeader configuredSheetHeader();

// One design as the sheet shows it.
struct SheetDesign {
    const Designer& designer;
    const FormView& form;       // the controls the design ran on: input texts, selections
    const DesignAnswer& answer; // its outcome and write-back
    const Worksheet& record;    // its working, recorded by the same run
    // The limit-state check of the same connection (DesignAnswer::codeCheck), shown as its own
    // section; null: the sheet has no such section.
    const CodeCheck* codeCheck = nullptr;
    // The connection the same run designed (DesignAnswer::detail): the sheet opens with its
    // detail drawing (drawing/), dated and marked as the sheet is; a geometry that is not
    // present says why there is no drawing. Null: the sheet has no drawing.
    const drawing::DetailGeometry* detail = nullptr;
};

// A short digest of the inputs (designer, every input box's text, every list's selection): the
// first 12 hexadecimal digits of their SHA-256. Two sheets with different inputs differ in it.
QString inputDigest(const Designer& designer, const FormView& form);

// Outcome of writing a sheet; `error` is one English line when it failed.
struct SheetResult {
    bool ok = true;
    QString error;
    int pages = 0;
};

// Draws the sheet on a paged device: an A4 page layout with zero margins is set on it, so a
// printer should be in full-page mode (QPrinter::setFullPage) for the page to sit as on the PDF.
SheetResult drawCalculationSheet(const SheetDesign& design, const SheetHeader& header,
                                 QPagedPaintDevice& device);

// The number of pages the sheet takes, found by laying it out without drawing it: the count
// drawCalculationSheet and writeCalculationSheet give for the same design and header.
int sheetPageCount(const SheetDesign& design, const SheetHeader& header);

// A sheet laid out on its pages, for a caller that draws it into a document of its own (a book
// of sheets): each page is drawn with the caller's painter on the current page of `device`,
// which must be A4 with zero margins, at sheetResolution dots per inch. The design and header
// are read while the pages are made; the drawing needs only what was laid out.
inline constexpr int sheetResolution = 600; // dots per inch

class SheetPages {
public:
    SheetPages(const SheetDesign& design, const SheetHeader& header, QPaintDevice& device);
    ~SheetPages();
    SheetPages(const SheetPages&) = delete;
    SheetPages& operator=(const SheetPages&) = delete;

    int count() const;
    // Draws page `page` (0-based): the band, its rows and the footer with "page i of n".
    void drawPage(QPainter& painter, int page) const;

private:
    struct Pages;
    std::unique_ptr<Pages> m_pages;
};

// Writes the sheet as a PDF to `device` (opened for writing if it is not open yet), or to the
// file at `path` (removed again when the sheet could not be written).
SheetResult writeCalculationSheet(const SheetDesign& design, const SheetHeader& header,
                                  QIODevice& device);
SheetResult writeCalculationSheet(const SheetDesign& design, const SheetHeader& header,
                                  const QString& path);

} // namespace shearconn::report
