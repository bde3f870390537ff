/*
 * Opens a path or a stream as a TableReader. openTable reads the first 8 bytes to tell a workbook,
 * another zip archive, an old or protected workbook, or text. Text goes to textTable, which reads
 * the input twice: first 64 bytes for detectEncoding, then a whole pass through checkText. Only
 * after rewinding does it hand the stream to a TextTable wrapped around a CsvReader. A workbook is
 * opened with Workbook::open, and the chosen sheet's rows go to readAhead. Failures found before a
 * reader is made come back as a sentence in OpenedTable::error.
 */
#include "tabular/open_table.h"

#include "tabular/csv_reader.h"
#include "tabular/read_ahead.h"

#include <fstream>

namespace shearconn::tabular {

namespace {

// Adapts CsvReader to TableReader, owning the stream only when one is passed in owned.
class TextTable final : public TableReader {
public:
    TextTable(std::unique_ptr<std::istream> owned, std::istream& in, Decoding decoding,
              std::uintmax_t size)
        : m_owned(std::move(owned)), m_in(in), m_reader(in, decoding), m_size(size) {}

    // A false from the reader means an encoding refusal, a stream error, or the plain end of
    // input; the end of input leaves m_failure untouched.
    bool next(Record& record) override {
        if (!m_reader.next(record.fields)) {
            if (!m_reader.encodingError().empty()) {
                m_failure = m_reader.encodingError();
            } else if (m_in.bad()) {
                m_failure = "the file cannot be read to its end";
            }
            return false;
        }
        record.line = m_reader.line();
        record.sheetRow = false;
        record.error = m_reader.error();
        // Every member of record is reset because records are reused between calls, as
        // PrefetchedTable swaps them back into its batches.
        record.dateFields.clear();
        return true;
    }
    char delimiter() const override { return m_reader.delimiter(); }
    // tellg gives -1 on failure and m_size 0 means the size is unknown, and both give 0; 5 MB read
    // of a 20 MB file gives 0.25.
    double progress() const override {
        const auto position = m_in.tellg();
        return m_size > 0 && position >= 0
                   ? static_cast<double>(position) / static_cast<double>(m_size)
                   : 0.0;
    }

private:
    // Declared before m_reader, so an owned stream is destroyed after the reader that refers to
    // it; it is null for openText, whose stream the caller owns.
    std::unique_ptr<std::istream> m_owned;
    std::istream& m_in;
    CsvReader m_reader;
    std::uintmax_t m_size;
};

OpenedTable textTable(std::unique_ptr<std::istream> owned, std::istream& in, std::uintmax_t size) {
    OpenedTable opened;
    // UTF-16, UTF-32 and binary files are told by their first bytes and refused as such.
    std::string first(64, '\0');
    // An input shorter than 64 bytes sets eofbit and failbit, hence the resize to gcount and the
    // clear before seeking back.
    in.read(first.data(), static_cast<std::streamsize>(first.size()));
    first.resize(static_cast<std::size_t>(in.gcount()));
    in.clear();
    in.seekg(0);
    if (const std::string_view problem = encodingProblem(detectEncoding(first)); !problem.empty()) {
        opened.error = std::string(problem);
        return opened;
    }
    // checkText reads to the end, so bad is tested before clear would erase it.
    const TextCheck check = checkText(in);
    if (in.bad()) {
        opened.error = "the file cannot be read to its end";
        return opened;
    }
    in.clear();
    in.seekg(0);
    if (!in) {
        opened.error = "the input cannot be read twice";
        return opened;
    }
    // The encoding error is reported only after the rewind, so an input that cannot be read twice
    // is named as such first.
    if (!check.error.empty()) {
        opened.error = check.error;
        return opened;
    }
    if (check.decoding == Decoding::Windows1256) {
        opened.note = std::string(windows1256Note);
    }
    opened.reader = std::make_unique<TextTable>(std::move(owned), in, check.decoding, size);
    return opened;
}

std::string head(const std::filesystem::path& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "it cannot be opened";
        return {};
    }
    // Eight bytes cover the longest signature fileKind tests.
    std::string bytes(8, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

} // namespace

const std::string_view oldWorkbookRefusal =
    "it is an old Excel workbook (.xls) or a password-protected one, which cannot be read: open "
    "it in Excel, remove the password if it has one (File > Info > Protect Workbook), and save "
    "it with File > Save As as \"Excel Workbook (*.xlsx)\" or as \"CSV UTF-8\"";

FileKind fileKind(std::string_view head) {
    // PK 03 04 begins a zip local file header, so any zip with an entry is a Workbook here.
    // Anything shorter or unrecognised, including an empty file, is Text.
    if (head.starts_with("PK\x03\x04")) {
        return FileKind::Workbook;
    }
    if (head.starts_with("PK\x05\x06") || head.starts_with("PK\x07\x08")) {
        return FileKind::OtherZip;
    }
    if (head.starts_with("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1")) {
        return FileKind::OldOrProtectedWorkbook;
    }
    return FileKind::Text;
}

OpenedTable openTextFile(const std::filesystem::path& path) {
    auto in = std::make_unique<std::ifstream>(path, std::ios::binary);
    if (!*in) {
        OpenedTable opened;
        opened.error = "it cannot be opened";
        return opened;
    }
    std::error_code ec;
    // A size that cannot be read becomes 0, which makes progress report 0.
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    // The reference is taken before the pointer is moved into textTable.
    std::istream& stream = *in;
    return textTable(std::move(in), stream, ec ? 0 : size);
}

OpenedTable openText(std::istream& in) {
    return textTable(nullptr, in, 0);
}

OpenedTable openTable(const std::filesystem::path& path, const std::optional<std::string>& sheet) {
    OpenedTable opened;
    const std::string bytes = head(path, opened.error);
    if (!opened.error.empty()) {
        return opened;
    }
    switch (fileKind(bytes)) {
    case FileKind::OldOrProtectedWorkbook:
        opened.error = std::string(oldWorkbookRefusal);
        return opened;
    case FileKind::OtherZip:
        opened.error = "it is an empty zip archive, not an Excel workbook";
        return opened;
    case FileKind::Text:
        if (sheet) {
            opened.error = "--sheet names a sheet of a workbook, and this is a text file";
            return opened;
        }
        return openTextFile(path);
    case FileKind::Workbook:
        break;
    }
    const std::unique_ptr<Workbook> workbook = Workbook::open(path, opened.error);
    if (!workbook) {
        return opened;
    }
    std::size_t index = 0;
    if (sheet) {
        const std::optional<std::size_t> named = workbook->sheetNamed(*sheet);
        if (!named) {
            // Sheet names are appended in order, the first without a comma: sheets A and B give `
            // "A", "B"`.
            opened.error = "the workbook has no sheet \"" + *sheet + "\"; its sheets are";
            for (const SheetEntry& entry : workbook->sheets()) {
                opened.error +=
                    (&entry == &workbook->sheets().front() ? " \"" : ", \"") + entry.name + "\"";
            }
            return opened;
        }
        index = *named;
    }
    // The sheet's XML is parsed on its own thread while the caller works on the rows.
    opened.reader = readAhead(workbook->rows(index, opened.error));
    return opened;
}

} // namespace shearconn::tabular
