#pragma once
// Reading a printed page back: pdftotext -bbox gives every word with its box in points from the
// top-left corner; checkPage matches the words to the report's lines by position.

#include "report/report.h"

#include <QString>
#include <QStringList>

#include <span>
#include <vector>

namespace shearconn::testing {

struct PdfWord {
    double xMin, yMin, xMax, yMax; // points from the page's top-left corner
    QString text;
};

struct PdfPage {
    double width = 0; // points
    double height = 0;
    std::vector<PdfWord> words;
};

// True when pdftotext is installed.
bool havePdfToText();

// The pages of a PDF file; an empty list with `error` set when it cannot be read.
std::vector<PdfPage> readPdfWords(const QString& path, QString* error);

// Text as compared with what a PDF gives back: NFKC, no format characters, one Arabic yeh and
// keheh (fonts may map their glyphs back to the Persian yeh or to kaf).
QString comparableText(const QString& text);

// Every non-empty PrintAt of `page` must be found on `pdf`: its words in the row at y and
// starting at x (within `tolerance` cm; further right only by blanks at its visual left), and
// every word on the page must belong to a line. Returns the mismatches, one per line.
//
// A print queue's PDF converter may redraw a few glyphs as Type 3 glyphs without any text
// (seen for single Latin letters); with `allowLostGlyphs` a line may read back with up to one
// character in ten missing, as long as what is read stands in the expected order.
QStringList checkPage(std::span<const report::PrinterOperation> page, const PdfPage& pdf,
                      bool allowLostGlyphs = false);

} // namespace shearconn::testing
