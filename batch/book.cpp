#include "batch/book.h"

#include "report/sheet.h"

#include <QDateTime>

namespace shearconn::schedule {

namespace {

QString toQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The cell of the results table whose column is titled `title` ("" when there is none).
std::string cellOf(const Designer& designer, const DesignedRow& row, std::string_view title) {
    static thread_local const Designer* cached = nullptr;
    static thread_local std::vector<ResultColumn> columns;
    if (cached != &designer) {
        columns = resultColumns(designer);
        cached = &designer;
    }
    for (std::size_t i = 0; i < columns.size() && row.cells != nullptr; ++i) {
        if (columns[i].title == title && i < row.cells->size()) {
            return (*row.cells)[i].field();
        }
    }
    return {};
}

} // namespace

ScheduleBook::ScheduleBook(const Designer& designer, const QString& inputFile)
    : m_designer(designer) {
    m_cover.header = report::configuredSheetHeader();
    // One date for the cover and every sheet, so the pages counted are the pages drawn.
    m_cover.header.printedAt = QDateTime::currentDateTime();
    m_cover.inputFile = inputFile;
    m_cover.designer = toQString(designer.name);
}

ScheduleBook::~ScheduleBook() = default;

void ScheduleBook::collect(const DesignedRow& row) {
    report::BookRow entry;
    entry.row = static_cast<int>(row.row);
    entry.mark = QString::fromStdString(row.mark);
    entry.chosen = QString::fromStdString(cellOf(m_designer, row, "chosen"));
    entry.tried = QString::fromStdString(cellOf(m_designer, row, "candidates tried"));
    if (row.window == nullptr) {
        // A row that could not be designed, or for which no candidate passes.
        entry.outcome =
            row.search != nullptr ? QStringLiteral("no candidate passes") : QStringLiteral("error");
        entry.reason = QString::fromStdString(row.problem);
        m_cover.rows.push_back(std::move(entry));
        return;
    }
    const FormView& window = *row.window;
    entry.beam = QString::fromStdString(window.selectedText("List1")).trimmed();
    entry.piece = QString::fromStdString(window.selectedText("List2")).trimmed();
    if (m_designer.list("List3") != nullptr && m_designer.name == "welded") {
        // The number of angles in front of the angle, as the designation writes it.
        entry.piece = QString::fromStdString(window.selectedText("List3")).trimmed() + entry.piece;
    }
    entry.reaction = QString::fromStdString(window.text("Text1"));
    entry.outcome = toQString(m_designer.outcomeOf(*row.answer).words);
    entry.utilisation = QString::fromStdString(cellOf(m_designer, row, "shear utilisation"));
    if (row.check != nullptr) {
        report::fillCheckColumns(entry, *row.check);
    }
    entry.inBook = row.outcome == "Designed" && row.record != nullptr;
    if (entry.inBook) {
        const report::SheetDesign design{m_designer,  window,    *row.answer,
                                         *row.record, row.check, row.detail};
        entry.sheetPages = report::rowSheetPageCount(design, m_cover.header, entry.mark);
    } else {
        // The message of the check that failed, or of the stop.
        entry.reason = toQString(m_designer.outcomeOf(*row.answer).words);
    }
    m_cover.rows.push_back(std::move(entry));
}

void ScheduleBook::start(QIODevice& device) {
    m_writer = std::make_unique<report::BookWriter>(device, m_cover);
}

void ScheduleBook::add(const DesignedRow& row) {
    if (!m_writer || m_failed || row.window == nullptr || row.outcome != "Designed" ||
        row.record == nullptr) {
        return;
    }
    const report::SheetDesign design{m_designer,  *row.window, *row.answer,
                                     *row.record, row.check,   row.detail};
    if (!m_writer->addRow(design, *row.window, QString::fromStdString(row.mark))) {
        m_failed = true;
    }
}

report::BookResult ScheduleBook::finish() {
    if (!m_writer) {
        return {false, QStringLiteral("the book was not started"), 0};
    }
    return m_writer->finish();
}

} // namespace shearconn::schedule
