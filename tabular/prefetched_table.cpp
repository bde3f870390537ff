/*
 * Runs a TableReader on a worker thread that fills batches of records while the caller takes them
 * through next. The two sides share m_full and m_free, both guarded by m_mutex and signalled
 * through m_changed. m_full is a queue of at most batches filled batches; m_free holds spent
 * batches handed back for reuse. m_ended with m_readFailure tells the consumer the reader is done.
 * The destructor stops the worker and joins it.
 */
#include "tabular/prefetched_table.h"

#include <exception>

namespace shearconn::tabular {

PrefetchedTable::PrefetchedTable(std::unique_ptr<TableReader> table)
    : m_table(std::move(table)), m_delimiter(m_table->delimiter()), m_thread([this] { read(); }) {}

PrefetchedTable::~PrefetchedTable() {
    {
        const std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

void PrefetchedTable::read() {
    std::string failure;
    try {
        for (bool more = true; more;) {
            Batch batch;
            {
                std::unique_lock lock(m_mutex);
                // The worker waits while batches filled batches are queued, which bounds memory; a
                // reused batch keeps its records' string capacity.
                m_changed.wait(lock, [&] { return m_stop || m_full.size() < batches; });
                // Only the destructor sets m_stop, so this return does not set m_ended.
                if (m_stop) {
                    return;
                }
                if (!m_free.empty()) {
                    batch = std::move(m_free.back());
                    m_free.pop_back();
                }
            }
            std::size_t count = 0;
            std::size_t bytes = 0;
            // A batch ends at batchRecords records or once its field text reaches batchBytes, so
            // its last record may carry it past that size.
            while (count < batchRecords && bytes < batchBytes) {
                if (batch.size() == count) {
                    batch.emplace_back();
                }
                if (!m_table->next(batch[count])) {
                    more = false;
                    break;
                }
                for (const std::string& field : batch[count].fields) {
                    bytes += field.size();
                }
                ++count;
            }
            // A reused batch may hold more records than were filled this time, and the surplus is
            // dropped.
            batch.resize(count);
            m_progress.store(m_table->progress(), std::memory_order_relaxed);
            {
                const std::lock_guard lock(m_mutex);
                if (count > 0) {
                    m_full.push_back(std::move(batch));
                }
                // m_ended is set under the same lock as the last batch is queued, so the consumer
                // never sees the end before that batch.
                if (!more) {
                    m_readFailure = m_table->failure();
                    m_ended = true;
                }
            }
            m_changed.notify_all();
        }
    } catch (const std::exception& error) {
        // An exception ends reading like the end of input, with its message as the failure.
        failure = std::string("the table cannot be read: ") + error.what();
    }
    if (!failure.empty()) {
        {
            const std::lock_guard lock(m_mutex);
            m_readFailure = failure;
            m_ended = true;
        }
        m_changed.notify_all();
    }
}

// The spent batch goes back to m_free only once all its records have been handed out.
bool PrefetchedTable::next(Record& record) {
    if (m_next >= m_current.size()) {
        std::unique_lock lock(m_mutex);
        if (!m_current.empty()) {
            m_free.push_back(std::move(m_current));
            m_current.clear();
            m_next = 0;
            m_changed.notify_all();
        }
        m_changed.wait(lock, [&] { return !m_full.empty() || m_ended; });
        // Filled batches are drained before the end is reported, because m_full is checked first.
        if (m_full.empty()) {
            m_failure = m_readFailure;
            return false;
        }
        m_current = std::move(m_full.front());
        m_full.pop_front();
        m_next = 0;
        m_changed.notify_all();
    }
    // The caller's earlier record goes back into the batch, to be filled again.
    std::swap(record, m_current[m_next++]);
    return true;
}

} // namespace shearconn::tabular
