#pragma once
// What a Workbook and the readers of its sheets share (tabular/workbook.h): the archive, the
// sheets' parts and, once read, the shared strings and the date formats of the cell styles.

#include "tabular/workbook.h"
#include "tabular/zip_archive.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace shearconn::tabular {

// The shared-string table, held as one text with each string's end.
class SharedStrings {
public:
    std::size_t size() const { return m_ends.size(); }
    bool tooLong(std::size_t index) const { return (m_ends[index] & tooLongBit) != 0; }
    std::string_view at(std::size_t index) const;
    std::uint64_t bytes() const { return m_text.size(); }
    void add(std::string_view text);
    void addTooLong();

private:
    static constexpr std::uint64_t tooLongBit = std::uint64_t{1} << 63;
    std::string m_text;
    std::vector<std::uint64_t> m_ends;
};

struct Workbook::State {
    std::unique_ptr<ZipArchive> archive;
    std::vector<SheetEntry> sheets;
    std::string sharedStringsPart; // empty: the workbook has none
    std::string stylesPart;
    bool loaded = false; // strings and styles read
    SharedStrings strings;
    std::vector<bool> dateStyles; // per cell format (the s attribute of a cell)
};

// The rows of one sheet.
std::unique_ptr<TableReader> openSheet(std::shared_ptr<Workbook::State> state,
                                       const SheetEntry& sheet, std::string& error);

} // namespace shearconn::tabular
