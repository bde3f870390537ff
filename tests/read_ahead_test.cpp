// Records read on a second thread: every record in order and whole, a failure after the
// records before it, a reader that throws, and a ReadAhead dropped halfway through a table that
// would not end by itself.

#include "tabular/read_ahead.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>

namespace shearconn::tabular {
namespace {

// Numbered records; each field's text says where it is, and every 1,000th record carries a
// 100 kB field so that the queue's byte bound is reached as well as its record bound.
class CountingTable final : public TableReader {
public:
    enum class End { Plainly, Failing, Throwing, Never };

    CountingTable(std::size_t records, End end, std::atomic<bool>* destroyed = nullptr)
        : m_records(records), m_end(end), m_destroyed(destroyed) {}
    ~CountingTable() override {
        if (m_destroyed) {
            *m_destroyed = true;
        }
    }

    bool next(Record& record) override {
        if (m_done == m_records && m_end != End::Never) {
            if (m_end == End::Failing) {
                m_failure = "the sheet's XML is not well-formed (at line 9)";
            } else if (m_end == End::Throwing) {
                throw std::runtime_error("out of memory");
            }
            return false;
        }
        ++m_done;
        record.line = m_done;
        record.fields.assign(3, "");
        record.fields[0] = "B-" + std::to_string(m_done);
        record.fields[1] = std::to_string(m_done * 7);
        if (m_done % 1000 == 0) {
            record.fields[2].assign(100000, 'x');
        }
        return true;
    }
    char delimiter() const override { return ';'; }
    double progress() const override { return 0.5; }

private:
    std::size_t m_records;
    std::size_t m_done = 0;
    End m_end;
    std::atomic<bool>* m_destroyed;
};

struct ReadAheadCase {
    const char* name;
    std::size_t records;
    CountingTable::End end;
    std::string failure; // a piece of it; empty when the table ends plainly
};

class ReadAheadTest : public ::testing::TestWithParam<ReadAheadCase> {};

TEST_P(ReadAheadTest, HandsOutEveryRecordInOrderThenTheEnd) {
    const ReadAheadCase& c = GetParam();
    const std::unique_ptr<TableReader> table =
        readAhead(std::make_unique<CountingTable>(c.records, c.end));
    EXPECT_EQ(table->delimiter(), ';');
    Record record;
    std::size_t count = 0;
    while (table->next(record)) {
        ++count;
        ASSERT_EQ(record.line, count);
        ASSERT_EQ(record.fields.size(), 3u);
        ASSERT_EQ(record.fields[0], "B-" + std::to_string(count));
        ASSERT_EQ(record.fields[1], std::to_string(count * 7));
        ASSERT_EQ(record.fields[2].size(), count % 1000 == 0 ? 100000u : 0u);
    }
    EXPECT_EQ(count, c.records);
    if (c.failure.empty()) {
        EXPECT_EQ(table->failure(), "");
    } else {
        EXPECT_NE(table->failure().find(c.failure), std::string::npos) << table->failure();
    }
    EXPECT_FALSE(table->next(record)) << "the end is said again";
    EXPECT_EQ(table->progress(), 1.0);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, ReadAheadTest,
    ::testing::Values(ReadAheadCase{"Empty", 0, CountingTable::End::Plainly, ""},
                      ReadAheadCase{"OneRecord", 1, CountingTable::End::Plainly, ""},
                      ReadAheadCase{"ManyBatches", 100000, CountingTable::End::Plainly, ""},
                      ReadAheadCase{"FailsAfterItsRecords", 5000, CountingTable::End::Failing,
                                    "not well-formed (at line 9)"},
                      ReadAheadCase{"Throws", 700, CountingTable::End::Throwing,
                                    "could not be read to its end (out of memory)"}),
    [](const auto& info) { return info.param.name; });

TEST(ReadAheadTest, DroppedHalfwayStopsItsThreadAndTheReaderBehind) {
    std::atomic<bool> destroyed = false;
    {
        const std::unique_ptr<TableReader> table =
            readAhead(std::make_unique<CountingTable>(0, CountingTable::End::Never, &destroyed));
        Record record;
        for (int i = 0; i < 3000; ++i) {
            ASSERT_TRUE(table->next(record));
        }
    }
    EXPECT_TRUE(destroyed);
}

TEST(ReadAheadTest, NoReaderGivesNone) {
    EXPECT_EQ(readAhead(nullptr), nullptr);
}

} // namespace
} // namespace shearconn::tabular
