#pragma once
// One schedule row as the schedule window lists it: its mark, beam, connection and reaction,
// how the row ended (designed, a failed check, stopped, or not read at all) and the numbers a
// checker scans first: the method's utilisation and the limit-state check's governing ratio and
// verdict. Made from the same designed row the results table is written from
// (batch/schedule.h), so the window and the command never disagree. Standard library only.

#include "batch/schedule.h"
#include "common/designer.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace shearconn::schedule {

enum class RowStatus : std::uint8_t {
    Designed,    // the method designed it (whatever the limit-state check says)
    CheckFailed, // a design check of the method failed
    Stopped,     // a missing selection or values the method cannot design with
    Unread,      // the row could not be read (a cell that is not a number, an unknown beam ...)
};

struct RowSummary {
    std::size_t row = 0; // 1-based data row of the schedule
    std::string mark;
    std::string beam;       // "IPE300", "plate girder"; empty when not read
    std::string connection; // "2L80x80x8", "web plate, 2 columns, M20 8.8"
    std::string reaction;   // V as typed into the window (ton)
    std::string outcome;    // the outcome's name, "error" for a row not read
    std::string words;      // the outcome in words, or what is wrong with the row
    RowStatus status = RowStatus::Unread;
    std::optional<double> utilisation; // the method's shear utilisation
    std::optional<double> checkRatio;  // the governing limit state's larger ratio
    std::string verdict;               // "OK", "NOT OK", "not all checked"; empty: no check
    std::string verdictSentence;       // the verdict whole, naming what was not checked
    bool checkFails = false;           // the limit-state check is not satisfied
};

// The summary of a row that `run` designed or could not read.
RowSummary summarise(const Designer& designer, const DesignedRow& row);

} // namespace shearconn::schedule
