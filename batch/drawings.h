#pragma once
// The detail drawings the batch command writes as DXF files: one per schedule row that has a
// geometry (--drawings DIR: DIR/MARK.dxf, the marks named as for --reports), or the one
// connection of a JSON line (--dxf FILE). A row or line without a geometry (a missing input, a
// box without a number, a bolt line that does not fit) gets no file, and the log says
// "no drawing: ..." with the reason. Every file is written whole or not at all
// (drawing/dxf.h). Standard library only.

#include "batch/file_names.h"
#include "batch/schedule.h"
#include "common/detail_geometry.h"
#include "drawing/model.h"

#include <iosfwd>
#include <string>

namespace shearconn::batch {

// Today's date on this machine's calendar.
GregorianDate today();

// Why a design with `answer` and the geometry `detail` has no drawing, or the empty string
// when it has one.
std::string whyNoDrawing(const Designer& designer, const DesignAnswer& answer,
                         const drawing::DetailGeometry& detail);

class DrawingFiles {
public:
    // `folder` must be usable (prepareFolder); `log` receives a line for each row without a
    // drawing and each file that could not be written.
    DrawingFiles(const Designer& designer, std::string folder, drawing::WeldSymbols symbols,
                 std::ostream& log);

    // Writes the row's drawing if it has a geometry (the schedule run with drawDetails).
    void write(const schedule::DesignedRow& row);

    std::size_t written() const { return m_written; }
    std::size_t failed() const { return m_failed; }

private:
    const Designer& m_designer;
    RowFiles m_files;
    drawing::DetailTitle m_title;
    std::ostream& m_log;
    std::size_t m_written = 0;
    std::size_t m_failed = 0;
};

} // namespace shearconn::batch
