#include "ui/backgroundrun.h"

#include <QThread>

namespace shearconn::ui {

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
    m_thread = QThread::create([this, work = std::move(work)] { m_error = work(m_progress); });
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
