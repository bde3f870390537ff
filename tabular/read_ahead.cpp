#include "tabular/read_ahead.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace shearconn::tabular {

namespace {

using Batch = std::vector<Record>;

constexpr std::size_t batchRecords = 256;
constexpr std::size_t batchBytes = 1024 * 1024;
constexpr std::size_t queuedBatches = 16;
constexpr std::size_t queuedBytes = 16 * 1024 * 1024;

std::size_t bytesOf(const Record& record) {
    std::size_t bytes = record.error.size();
    for (const std::string& field : record.fields) {
        bytes += field.size();
    }
    return bytes;
}

class ReadAhead final : public TableReader {
public:
    explicit ReadAhead(std::unique_ptr<TableReader> source)
        : m_source(std::move(source)), m_delimiter(m_source->delimiter()),
          m_progress(m_source->progress()), m_thread([this] { produce(); }) {}

    ~ReadAhead() override {
        {
            const std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_changed.notify_all();
        m_thread.join();
    }

    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;

    bool next(Record& record) override {
        if (m_taken == m_taking.size() && !takeBatch()) {
            return false;
        }
        // The caller's earlier record goes back with this batch, to be filled again.
        std::swap(record, m_taking[m_taken++]);
        return true;
    }

    char delimiter() const override { return m_delimiter; }
    double progress() const override { return m_progress.load(std::memory_order_relaxed); }

private:
    struct Queued {
        Batch batch;
        std::size_t bytes = 0;
    };

    // The next batch from the thread, the spent one handed back; false at the end.
    bool takeBatch() {
        std::unique_lock lock(m_mutex);
        if (!m_taking.empty()) {
            m_spent.push_back(std::move(m_taking));
        }
        m_taking.clear();
        m_taken = 0;
        m_changed.wait(lock, [this] { return !m_queue.empty() || m_ended; });
        if (m_queue.empty()) {
            m_failure = m_sourceFailure;
            return false;
        }
        m_taking = std::move(m_queue.front().batch);
        m_queuedBytes -= m_queue.front().bytes;
        m_queue.pop_front();
        m_changed.notify_all(); // the thread may be waiting for room in the queue
        return true;
    }

    // Hands a filled batch over; false when the ReadAhead is being destroyed.
    bool handOver(Batch& batch, std::size_t bytes) {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] {
            return m_stopping || m_queue.empty() ||
                   (m_queue.size() < queuedBatches && m_queuedBytes < queuedBytes);
        });
        if (m_stopping) {
            return false;
        }
        // Made first, so that the batch stays whole if there is no memory for it.
        m_queue.emplace_back();
        m_queue.back().batch = std::move(batch);
        m_queue.back().bytes = bytes;
        m_queuedBytes += bytes;
        batch = spareBatch();
        m_changed.notify_all();
        return true;
    }

    // A spent batch of the caller's, whose records keep their buffers (under the lock).
    Batch spareBatch() {
        if (m_spent.empty()) {
            return {};
        }
        Batch batch = std::move(m_spent.back());
        m_spent.pop_back();
        return batch;
    }

    void produce() {
        Batch batch;
        std::size_t filled = 0;
        std::size_t bytes = 0;
        std::string failure;
        try {
            for (;;) {
                if (filled == batch.size()) {
                    batch.emplace_back();
                }
                if (!m_source->next(batch[filled])) {
                    failure = m_source->failure();
                    break;
                }
                bytes += bytesOf(batch[filled]);
                ++filled;
                if (filled == batchRecords || bytes >= batchBytes) {
                    m_progress.store(m_source->progress(), std::memory_order_relaxed);
                    batch.resize(filled);
                    if (!handOver(batch, bytes)) {
                        return;
                    }
                    filled = 0;
                    bytes = 0;
                }
            }
        } catch (const std::exception& error) {
            failure = std::string("the table could not be read to its end (") + error.what() + ")";
        }
        // The records read before the end or the failure go first.
        batch.resize(filled);
        if (!batch.empty() && !handOver(batch, bytes)) {
            return;
        }
        m_progress.store(1.0, std::memory_order_relaxed);
        const std::lock_guard lock(m_mutex);
        m_sourceFailure = std::move(failure);
        m_ended = true;
        m_changed.notify_all();
    }

    std::unique_ptr<TableReader> m_source;
    const char m_delimiter;
    std::atomic<double> m_progress;

    // The caller's side.
    Batch m_taking;
    std::size_t m_taken = 0;

    // Between the two, under the lock.
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Queued> m_queue;
    std::size_t m_queuedBytes = 0;
    std::vector<Batch> m_spent;
    bool m_ended = false;
    bool m_stopping = false;
    std::string m_sourceFailure;

    std::thread m_thread; // last: it starts once everything above is made
};

} // namespace

std::unique_ptr<TableReader> readAhead(std::unique_ptr<TableReader> source) {
    if (!source) {
        return source;
    }
    return std::make_unique<ReadAhead>(std::move(source));
}

} // namespace shearconn::tabular
