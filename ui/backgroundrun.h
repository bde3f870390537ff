#pragma once
// Work that runs on a thread of its own while the window it belongs to stays responsive: a
// schedule being designed, or its results, workbook, book and folder of pages being written.
//
// The work is a function given a Progress: it counts what it has done against a total, looks
// at cancelled() between rows and hands summaries of designed rows over with deliver(). The
// window polls take() and the counts on a timer of its own, so that the interface thread never
// waits for the work and the work never waits for the interface; finished() is emitted on the
// interface thread once the work has returned. One run at a time: start() refuses while one is
// running. Qt's QThread runs it.

#include "batch/schedule_summary.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

class QThread;

namespace shearconn::ui {

class Progress {
public:
    bool cancelled() const { return m_cancel.load(std::memory_order_relaxed); }
    void setTotal(std::size_t total) { m_total.store(total, std::memory_order_relaxed); }
    void advance(std::size_t count = 1) { m_done.fetch_add(count, std::memory_order_relaxed); }
    // A designed row's summary, for the window's table.
    void deliver(schedule::RowSummary row);

private:
    friend class BackgroundRun;
    std::atomic<bool> m_cancel{false};
    std::atomic<std::size_t> m_done{0};
    std::atomic<std::size_t> m_total{0};
    std::mutex m_mutex;
    std::vector<schedule::RowSummary> m_rows;
};

class BackgroundRun final : public QObject {
    Q_OBJECT

public:
    // The work's answer: empty when it succeeded (or was cancelled), else what failed.
    using Work = std::function<QString(Progress&)>;

    explicit BackgroundRun(QObject* parent = nullptr);
    ~BackgroundRun() override;

    // Starts `work`; false while another run is under way.
    bool start(Work work);
    bool running() const { return m_thread != nullptr; }
    // Asks the work to stop after the row it is on.
    void cancel();
    bool cancelRequested() const { return m_progress.cancelled(); }
    // Waits until the work has returned (the window closing).
    void wait();

    std::size_t done() const { return m_progress.m_done.load(std::memory_order_relaxed); }
    std::size_t total() const { return m_progress.m_total.load(std::memory_order_relaxed); }
    // The row summaries delivered since the last call, in order.
    std::vector<schedule::RowSummary> take();

signals:
    // The work returned: `error` empty on success, `cancelled` when it stopped on request.
    void finished(const QString& error, bool cancelled);

private:
    Progress m_progress;
    QThread* m_thread = nullptr;
    QString m_error;
};

} // namespace shearconn::ui
