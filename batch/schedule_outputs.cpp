/*
 * Runs one schedule to every output asked for: a results table, a workbook, design files, drawings
 * and, in builds with report pages, reports, calculation sheets and a book. Every output file and
 * folder is created or checked before the schedule is opened, so a refused output stops the run
 * before any input is read. Each output adds a writer that the single onRow callback feeds with
 * every designed row during schedule::run; the book also needs a second run over the table opened
 * again. Files are committed only after the run succeeds, with the results last; status 2 is a
 * failed run, and 1 means a row or an output writer failed.
 */
#include "batch/schedule_outputs.h"

#include "batch/design_file.h"
#include "batch/drawings.h"
#include "batch/file_names.h"
#include "batch/settings.h"
#include "batch/workbook.h"
#include "common/output_file.h"
#ifdef SHEARCONN_REPORT_PAGES
#include "batch/book.h"
#include "batch/reports.h"
#include "report/output_device.h"
#endif

#include <memory>
#include <optional>
#include <ostream>
#include <vector>

namespace shearconn::batch {

namespace {

// Holds references to the caller's source, run settings and result, so it must not outlive them.
class Run {
public:
    Run(const ScheduleSource& source, OutputRun& run, OutputResult& result)
        : m_source(source), m_run(run), m_result(result) {}

    // A failure of the whole run: said once, status 2.
    OutputResult& fail(const std::string& what) {
        *m_run.log << m_run.prefix << what << '\n';
        // Status 2 with the same text in error. The result is returned so that a caller can hand
        // it straight back.
        m_result.status = 2;
        m_result.error = what;
        return m_result;
    }

    // Creates an output file or says why not.
    std::unique_ptr<OutputFile> file(const std::string& path) {
        std::string refused;
        // On refusal, `refused` says why, and fail logs it; null is returned either way.
        std::unique_ptr<OutputFile> created =
            OutputFile::create(path, {m_source.inputPath}, refused);
        if (!created) {
            fail(refused);
        }
        return created;
    }

private:
    const ScheduleSource& m_source;
    OutputRun& m_run;
    OutputResult& m_result;
};

} // namespace

OutputResult writeScheduleOutputs(const ScheduleSource& source, const ScheduleOutputs& outputs,
                                  OutputRun& run) {
    OutputResult result;
    Run said(source, run, result);
    std::ostream& log = *run.log;
    const Designer& designer = *source.designer;
#ifndef SHEARCONN_REPORT_PAGES
    // Without report pages these outputs are refused before any file is created.
    if (outputs.reports || outputs.sheets || outputs.book) {
        said.fail("this build has no report pages, calculation sheets or book (it was built "
                  "without Qt)");
        return result;
    }
#endif

    // Every output is checked before anything is read or written.
    std::unique_ptr<OutputFile> results;
    // A stream with no buffer discards everything written to it, for when no results stream was
    // given. Its state is never checked below.
    std::ostream nowhere(nullptr);
    std::ostream* out = run.resultsStream != nullptr ? run.resultsStream : &nowhere;
    if (outputs.results) {
        if (!(results = said.file(*outputs.results))) {
            return result;
        }
        out = &results->stream();
    }
    std::unique_ptr<OutputFile> workbookFile;
    std::unique_ptr<workbook::WorkbookWriter> workbook;
    if (outputs.workbook) {
        if (!(workbookFile = said.file(*outputs.workbook))) {
            return result;
        }
        workbook::Options sheetOptions;
        sheetOptions.inputName = source.inputName;
        sheetOptions.program = "shearconn-batch";
        sheetOptions.shownPath = *outputs.workbook;
        std::string whyNot;
        // The workbook is written at the file's temporary path and only committed after finish
        // succeeds.
        workbook = workbook::WorkbookWriter::open(
            workbookFile->temporaryPath(), workbook::columnsOf(schedule::resultColumns(designer)),
            sheetOptions, whyNot);
        if (!workbook) {
            said.fail("the workbook cannot be written: " + whyNot);
            return result;
        }
    }
#ifdef SHEARCONN_REPORT_PAGES
    std::unique_ptr<OutputFile> bookFile;
    // The book's file is created now but written only in the second pass.
    if (outputs.book && !(bookFile = said.file(*outputs.book))) {
        return result;
    }
#endif
    for (const auto& [folder, what] :
         {std::pair{&outputs.reports, "reports"}, std::pair{&outputs.sheets, "calculation sheets"},
          std::pair{&outputs.designs, "design files"}, std::pair{&outputs.drawings, "drawings"}}) {
        if (*folder) {
            // Folders are prepared in this order, and the first refusal stops the run.
            if (const std::string refused = prepareFolder(**folder, what); !refused.empty()) {
                said.fail(refused);
                return result;
            }
        }
    }

    // The source is opened only after every output has been accepted.
    tabular::OpenedTable table = source.open();
    if (!table.reader) {
        said.fail("cannot read " + source.inputName + ": " + table.error);
        return result;
    }
    // A note about the table is logged but does not stop the run.
    if (!table.note.empty()) {
        log << run.prefix << source.inputName << ": " << table.note << '\n';
    }

    schedule::Options options = run.options;
    options.byteOrderMark = outputs.byteOrderMark;
    // Work is recorded only for the outputs that show it: calculation sheets and the book.
    options.recordWork = outputs.sheets.has_value() || outputs.book.has_value();
    options.keepGoing = run.keepGoing;
    // The sheets open with the connection's drawing.
    options.drawDetails = outputs.drawings || outputs.sheets || outputs.book;
    // Drawing settings are read only when details are drawn; their warnings are logged either way.
    const DrawingSettingsRead drawingSettings =
        options.drawDetails ? readDrawingSettings() : DrawingSettingsRead{};
    for (const std::string& warning : drawingSettings.warnings) {
        log << run.prefix << warning << '\n';
    }

    // Writers run in the order they are added, once per designed row. failures is asked after the
    // run how many files each writer could not write.
    std::vector<std::function<void(const schedule::DesignedRow&)>> writers;
    std::vector<std::function<std::size_t()>> failures;
    if (workbook) {
        writers.push_back([&workbook](const schedule::DesignedRow& row) {
            workbook->addRow(workbook::cellsOf(*row.cells));
        });
    }
    // The writers live in optionals in this scope because the lambdas capture them by reference
    // for the whole run.
    std::optional<DesignFiles> designs;
    if (outputs.designs) {
        designs.emplace(designer, *outputs.designs, log);
        writers.push_back([&designs](const schedule::DesignedRow& row) { designs->write(row); });
        failures.push_back([&designs] { return designs->failed(); });
    }
    std::optional<DrawingFiles> drawings;
    if (outputs.drawings) {
        drawings.emplace(designer, *outputs.drawings, drawingSettings.weldSymbols, log);
        writers.push_back([&drawings](const schedule::DesignedRow& row) { drawings->write(row); });
        failures.push_back([&drawings] { return drawings->failed(); });
    }
#ifdef SHEARCONN_REPORT_PAGES
    std::optional<schedule::ReportPages> pages;
    std::optional<schedule::SheetPages> sheets;
    // Rendering is started once, and only when argc was given.
    if ((outputs.reports || outputs.sheets || outputs.book) && run.argc != nullptr) {
        schedule::startReportRendering(*run.argc, run.argv);
    }
    if (outputs.reports) {
        pages.emplace(designer, *outputs.reports, log);
        writers.push_back([&pages](const schedule::DesignedRow& row) { pages->write(row); });
        failures.push_back([&pages] { return pages->failed(); });
    }
    if (outputs.sheets) {
        sheets.emplace(designer, *outputs.sheets, log);
        writers.push_back([&sheets](const schedule::DesignedRow& row) { sheets->write(row); });
        failures.push_back([&sheets] { return sheets->failed(); });
    }
    std::optional<schedule::ScheduleBook> book;
    if (outputs.book) {
        book.emplace(designer, QString::fromStdString(source.inputName));
        writers.push_back([&book](const schedule::DesignedRow& row) { book->collect(row); });
    }
#endif
    // Every writer gets the row first, and then the caller's callback with pass number 1.
    const auto onRow = [&writers, &run](const schedule::DesignedRow& row) {
        for (const auto& write : writers) {
            write(row);
        }
        if (run.onRow) {
            run.onRow(row, 1);
        }
    };

    result.summary = schedule::run(designer, *table.reader, *out, log, options, onRow);
    // A stopped read is logged through fail. A header error only sets status 2 and error here.
    // Either way nothing is committed.
    if (result.summary.headerError || result.summary.stopped) {
        if (result.summary.stopped) {
            said.fail("cannot read " + source.inputName + " to its end");
        } else {
            result.status = 2;
            result.error = "the schedule's header cannot be used";
        }
        return result; // the results file, if any, is left as it was
    }
    // A cancelled run commits nothing and leaves the status as it is.
    if (result.summary.cancelled) {
        result.stopped = true;
        return result;
    }
    if (workbook) {
        // finish comes before commit, and a failure of either is reported the same way.
        std::string failed = workbook->finish();
        if (failed.empty()) {
            failed = workbookFile->commit();
        }
        if (!failed.empty()) {
            said.fail("the workbook was not written: " + failed);
            return result;
        }
    }
#ifdef SHEARCONN_REPORT_PAGES
    // writeThrough supplies the device. The lambda opens the source again and designs every row a
    // second time with progress and the byte-order mark off, sending text and log to a discarding
    // stream.
    if (book) {
        // The second pass: every row designed again, each designed row's pages after the cover.
        bool stopped = false;
        const std::string failed =
            report::writeThrough(
                *bookFile, QString::fromStdString(*outputs.book),
                [&](QIODevice& device) {
                    tabular::OpenedTable again = source.open();
                    if (!again.reader) {
                        return QStringLiteral("the schedule cannot be read again");
                    }
                    book->start(device);
                    std::ostream unused(nullptr); // said and written in the first pass
                    schedule::Options quiet = options;
                    quiet.progress = false;
                    quiet.byteOrderMark = false;
                    const schedule::Summary second =
                        schedule::run(designer, *again.reader, unused, unused, quiet,
                                      [&book, &run](const schedule::DesignedRow& row) {
                                          book->add(row);
                                          if (run.onRow) {
                                              run.onRow(row, 2);
                                          }
                                      });
                    // A cancel returns "stopped" as the failure text, but `stopped` is checked
                    // first, so it is not reported as a failure.
                    if (second.cancelled) {
                        stopped = true;
                        return QStringLiteral("stopped");
                    }
                    const report::BookResult written = book->finish();
                    return written.ok ? QString() : written.error;
                })
                .toStdString();
        if (stopped) {
            result.stopped = true;
            return result;
        }
        if (!failed.empty()) {
            said.fail("the book was not written: " + failed);
            return result;
        }
    }
#endif
    // The results file is committed last, after every other output. When results go to the given
    // stream instead, it is flushed and its state checked.
    if (results) {
        if (const std::string failed = results->commit(); !failed.empty()) {
            said.fail("the results were not written: " + failed);
            return result;
        }
    } else if (run.resultsStream != nullptr) {
        out->flush();
        if (!*out) {
            said.fail("cannot write the results");
            return result;
        }
    }
    // The totals are printed only when progress is shown.
    if (options.progress) {
        log << run.prefix << result.summary.rows << " rows, " << result.summary.designed
            << " designed, " << result.summary.failed << " could not be designed\n";
    }
    // A writer that failed on any file gives status 1, even when every row was designed.
    for (const auto& failed : failures) {
        if (failed() > 0) {
            result.status = 1;
            return result;
        }
    }
    result.status = result.summary.failed > 0 ? 1 : 0;
    return result;
}

} // namespace shearconn::batch
