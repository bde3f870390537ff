#include "ui/backgroundrun.h"

#include <QThread>

namespace shearconn::ui {

namespace {

#if defined(__x86_64__) || defined(__i386__)
// A new thread starts with the registers of the thread that made it. Qt's drawing leaves the
// upper halves of the AVX registers in use on the interface thread, and the calculations,
// compiled for SSE, then run at half their speed on some processors (each SSE instruction
// waits on the upper halves) until something clears them. The run clears them first.
__attribute__((target("avx"))) void clearUpperVectorHalves() {
    __builtin_ia32_vzeroupper();
}

void startClean() {
    if (__builtin_cpu_supports("avx")) {
        clearUpperVectorHalves();
    }
}
#else
void startClean() {}
#endif

} // namespace

void Progress::deliver(schedule::RowSummary row) {
    const std::lock_guard lock(m_mutex);
    m_rows.push_back(std::move(row));
}

BackgroundRun::BackgroundRun(QObject* parent) : QObject(parent) {}

BackgroundRun::~BackgroundRun() {
    cancel();
    if (m_thread != nullptr) {
        m_thread->wait();
        delete m_thread;
    }
}

bool BackgroundRun::start(Work work) {
    if (m_thread != nullptr) {
        return false;
    }
    m_progress.m_cancel = false;
    m_progress.m_done = 0;
    m_progress.m_total = 0;
    {
        const std::lock_guard lock(m_progress.m_mutex);
        m_progress.m_rows.clear();
    }
    m_error.clear();
    m_thread = QThread::create([this, work = std::move(work)] {
        startClean();
        m_error = work(m_progress);
    });
    connect(m_thread, &QThread::finished, this, [this] {
        QThread* thread = m_thread;
        m_thread = nullptr;
        thread->deleteLater();
        emit finished(m_error, m_progress.cancelled());
    });
    m_thread->start();
    return true;
}

void BackgroundRun::cancel() {
    m_progress.m_cancel = true;
}

void BackgroundRun::wait() {
    if (m_thread != nullptr) {
        m_thread->wait();
    }
}

std::vector<schedule::RowSummary> BackgroundRun::take() {
    std::vector<schedule::RowSummary> rows;
    const std::lock_guard lock(m_progress.m_mutex);
    rows.swap(m_progress.m_rows);
    return rows;
}

} // namespace shearconn::ui
