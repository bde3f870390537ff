#pragma once
// shearconn-batch: designs many connections without a window.
//
// Each input line is one JSON object holding a designer window's controls as the user would
// leave them: text boxes by name with their text ("Text1": "2"), list boxes by name with the
// selected index ("List1": 6; -1 or absent = nothing selected). A text box that is absent holds
// its window's default. Each line is designed by the designer's description (common/designer.h)
// with the same run and write-back the window uses, and answered by one JSON object on one
// line, in input order:
//   {"outcome":"Designed","controls":{"Text13":"","Text4":"ok ...","Label4(1)":"5",...}}
//   {"outcome":"InvalidNumber","control":"Text3","message":"..."}
//   {"outcome":"BadInput","line":7,"message":"..."}
// Numbers in the texts use the C locale ("." as the decimal separator).

#include "common/code_check.h"
#include "common/designer.h"
#include "common/detail_geometry.h"

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>

namespace shearconn::batch {

struct LineResult {
    std::string json; // one output object, without the newline
    bool badInput = false;
    std::string_view outcomeWords; // the design's outcome in plain words (not for bad input)
};

// What an answer carries besides the outcome and the controls.
struct LineOptions {
    // The calculation's record of its working ("steps", "checks") and the limit-state check of
    // the connection ("codeChecks", "codeCheck"), with the check's settings.
    bool steps = false;
    CodeCheckSettings checkSettings;
    // Filled with the connection's geometry for its detail drawing, when set.
    drawing::DetailGeometry* detail = nullptr;
};

// Designs one input line (1-based lineNumber, used in BadInput answers). A line may also name
// its designer and the design file version ("designer": "welded", "version": 1), as a design
// file does; a line of another designer is bad input.
LineResult designLine(const Designer& designer, std::string_view line, std::size_t lineNumber,
                      const LineOptions& options = {});

struct Summary {
    std::size_t designed = 0; // lines answered with a design outcome (InvalidNumber included)
    std::size_t badInput = 0; // lines answered with BadInput
    // Why the input could not be read on (another encoding, a read error); empty when it was
    // read to its end.
    std::string failure;
};

class LineReader;

// Reads JSON lines from `lines` (batch/lines.h) until their end and writes one answer per line to
// `out`. Blank lines are skipped; LF, CR LF and a lone CR end a line. A line longer than the
// reader's limit is answered BadInput without ever being held whole.
Summary run(const Designer& designer, LineReader& lines, std::ostream& out,
            const LineOptions& options = {});
// The same on a stream.
Summary run(const Designer& designer, std::istream& in, std::ostream& out,
            const LineOptions& options = {});

} // namespace shearconn::batch
