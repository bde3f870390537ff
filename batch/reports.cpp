#include "batch/reports.h"

#include "common/output_file.h"
#include "report/output_device.h"
#include "report/pdf.h"
#include "report/sheet.h"

#include <QGuiApplication>
#include <QString>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <ostream>

#include <unistd.h>

namespace shearconn::schedule {

ReportPages::ReportPages(const Designer& designer, std::string folder, std::ostream& log)
    : m_designer(designer), m_files(std::move(folder), "", "pdf"), m_log(log) {}

std::string ReportPages::fileNameFor(const std::string& mark, std::size_t row) {
    return batch::safeFileName(mark, row);
}

namespace {

QString toQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

void ReportPages::write(const DesignedRow& row) {
    if (row.outcome != "Designed" || row.window == nullptr) {
        return;
    }
    const QString path = QString::fromStdString(m_files.pathFor(row.mark, row.row).string());
    const report::PageResult result = report::writeReportPdf(
        m_designer.reportLines, *row.window, path, toQString(m_designer.reportTitle));
    if (result.ok) {
        ++m_written;
    } else {
        ++m_failed;
        m_log << "row " << row.row << ": report not written: " << result.error.toStdString()
              << '\n';
    }
}

SheetPages::SheetPages(const Designer& designer, std::string folder, std::ostream& log)
    : m_designer(designer), m_files(std::move(folder), "-sheet", "pdf"), m_log(log) {}

void SheetPages::write(const DesignedRow& row) {
    if (row.window == nullptr || row.answer == nullptr || row.record == nullptr) {
        return;
    }
    const std::filesystem::path path = m_files.pathFor(row.mark, row.row);
    const auto failed = [&](const std::string& why) {
        ++m_failed;
        m_log << "row " << row.row << ": calculation sheet not written: " << why << '\n';
    };
    std::string refused;
    const std::unique_ptr<OutputFile> output = OutputFile::create(path, {}, refused);
    if (!output) {
        failed(refused);
        return;
    }
    report::SheetHeader header = report::configuredSheetHeader();
    header.mark = QString::fromStdString(row.mark);
    const report::SheetDesign design{m_designer,  *row.window, *row.answer,
                                     *row.record, row.check,   row.detail};
    const QString why =
        report::writeThrough(*output, QString::fromStdString(path.string()), [&](QIODevice& file) {
            const report::SheetResult drawn = report::writeCalculationSheet(design, header, file);
            return drawn.ok ? QString() : drawn.error;
        });
    if (!why.isEmpty()) {
        failed(why.toStdString());
        return;
    }
    ++m_written;
}

void startReportRendering(int& argc, char** argv) {
    // Within the windows the application is there already, with its own platform.
    if (QCoreApplication::instance() != nullptr) {
        return;
    }
    // Qt's own notices (a missing runtime folder, font fallbacks) mean nothing to the user of a
    // command; only its errors are passed on.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtCriticalMsg || type == QtFatalMsg) {
            std::fprintf(stderr, "shearconn-batch: %s\n", message.toLocal8Bit().constData());
        }
    });
    // Pages are drawn off screen whatever the environment names (a display that is not there
    // would end the program): no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The report's credit line is read from the same settings as the windows use.
    QGuiApplication::setOrganizationName(QStringLiteral("shear-connection-designer"));
    QGuiApplication::setApplicationName(QStringLiteral("shearconn"));
    static std::unique_ptr<QGuiApplication> application;
    if (!application) {
        application = std::make_unique<QGuiApplication>(argc, argv);
    }
}

} // namespace shearconn::schedule
