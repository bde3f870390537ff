#pragma once
// A table read ahead on a thread of its own, so that reading (inflating and parsing a
// workbook's sheet, splitting a CSV file) runs beside the work done with each record instead
// of before it. The reading thread fills batches of records and hands them over through a
// queue of at most `batches` batches, each of at most `batchRecords` records or `batchBytes`
// bytes of fields, so memory stays bounded whatever the table's length; records handed back
// are filled again. The wrapped reader is used by the reading thread only.

#include "tabular/table.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace shearconn::tabular {

class PrefetchedTable final : public TableReader {
public:
    static constexpr std::size_t batchRecords = 256;
    static constexpr std::size_t batchBytes = 4 * 1024 * 1024;
    static constexpr std::size_t batches = 4;

    explicit PrefetchedTable(std::unique_ptr<TableReader> table);
    // Stops the reading thread (it finishes the record it is reading) and waits for it.
    ~PrefetchedTable() override;
    PrefetchedTable(const PrefetchedTable&) = delete;
    PrefetchedTable& operator=(const PrefetchedTable&) = delete;

    bool next(Record& record) override;
    char delimiter() const override { return m_delimiter; }
    double progress() const override { return m_progress.load(std::memory_order_relaxed); }

private:
    using Batch = std::vector<Record>;
    void read();

    std::unique_ptr<TableReader> m_table;
    char m_delimiter;
    std::atomic<double> m_progress{0};

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Batch> m_full;  // read, waiting to be handed out
    std::vector<Batch> m_free; // handed out, to be filled again
    bool m_ended = false;      // the reading thread has put its last batch
    bool m_stop = false;       // the reader is going away
    std::string m_readFailure; // the wrapped reader's failure, once m_ended

    Batch m_current; // the batch being handed out, record by record
    std::size_t m_next = 0;
    std::thread m_thread;
};

} // namespace shearconn::tabular
