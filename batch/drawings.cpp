#include "batch/drawings.h"

#include "batch/printable.h"
#include "drawing/drawing.h"

#include <ctime>
#include <ostream>

namespace shearconn::batch {

GregorianDate today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) {
        return {1970, 1, 1};
    }
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

std::string whyNoDrawing(const Designer& designer, const DesignAnswer& answer,
                         const drawing::DetailGeometry& detail) {
    if (!detail.present) {
        return std::string(designer.outcomeOf(answer).words);
    }
    return drawing::whyNotDrawn(detail);
}

DrawingFiles::DrawingFiles(const Designer& designer, std::string folder,
                           drawing::WeldSymbols symbols, std::ostream& log)
    : m_designer(designer), m_files(std::move(folder), "", "dxf"), m_log(log) {
    m_title.date = today();
    m_title.symbols = symbols;
}

void DrawingFiles::write(const schedule::DesignedRow& row) {
    const std::string shown = "row " + std::to_string(row.row) + " (" + printable(row.mark) + ")";
    if (row.answer == nullptr || row.detail == nullptr) {
        m_log << shown << ": no drawing: the row could not be designed\n";
        return;
    }
    if (const std::string why = whyNoDrawing(m_designer, *row.answer, *row.detail); !why.empty()) {
        m_log << shown << ": no drawing: " << why << '\n';
        return;
    }
    drawing::DetailTitle title = m_title;
    title.mark = row.mark;
    const std::string failed = drawing::writeDxfFile(drawing::drawDetail(*row.detail, title),
                                                     m_files.pathFor(row.mark, row.row));
    if (!failed.empty()) {
        ++m_failed;
        m_log << shown << ": drawing not written: " << failed << '\n';
        return;
    }
    ++m_written;
}

} // namespace shearconn::batch
