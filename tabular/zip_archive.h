#pragma once
// The parts of a zip archive (a workbook is one), read with minizip one part at a time, each
// within bounds: a part larger uncompressed than its limit, or one that inflates more than
// ratioLimit times its compressed size (a zip bomb), is refused before a byte of it is
// inflated, naming the part. minizip never inflates more than the size the archive's directory
// gives a part, so the bounds hold whatever the compressed data holds, and it checks each
// part's CRC when the part has been read to its end.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace shearconn::tabular {

class ZipArchive;

// A part open for reading. Only one part of an archive is open at a time.
class ZipPart {
public:
    ~ZipPart();
    ZipPart(const ZipPart&) = delete;
    ZipPart& operator=(const ZipPart&) = delete;

    // Reads up to `size` bytes into `buffer`: the count read, 0 at the end of the part, or -1
    // when the part cannot be read (error() says why, naming the part).
    std::ptrdiff_t read(char* buffer, std::size_t size);
    std::uint64_t size() const { return m_size; } // uncompressed
    std::uint64_t position() const { return m_position; }
    const std::string& error() const { return m_error; }
    const std::string& name() const { return m_name; }

private:
    friend class ZipArchive;
    ZipPart(void* file, std::string name, std::uint64_t size);

    void* m_file; // minizip's unzFile, owned by the archive
    std::string m_name;
    std::uint64_t m_size;
    std::uint64_t m_position = 0;
    bool m_ended = false;
    std::string m_error;
};

class ZipArchive {
public:
    // The largest inflated size a part may have per byte of its compressed size, for a part
    // over ratioFloor bytes (a small part of repeated markup may inflate more). Spreadsheet
    // parts inflate some 5 to 20 times.
    static constexpr std::uint64_t ratioLimit = 100;
    static constexpr std::uint64_t ratioFloor = 1024 * 1024;

    // Null, with `error` set, when the file is not a zip archive minizip can read.
    static std::unique_ptr<ZipArchive> open(const std::filesystem::path& path, std::string& error);
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    // Whether the archive holds a part of this name (compared without regard to case, as the
    // names of a workbook's parts are).
    bool has(std::string_view name);

    // Opens a part no larger than `sizeLimit` bytes uncompressed; null, with `error` naming the
    // part, when it is missing, over a bound, encrypted or compressed in a way zip readers do
    // not share. The part must be destroyed before the next one is opened.
    std::unique_ptr<ZipPart> part(std::string_view name, std::uint64_t sizeLimit,
                                  std::string& error);

private:
    explicit ZipArchive(void* file) : m_file(file) {}
    void* m_file;
};

// "4 MiB", "1.5 GiB": a byte count for messages.
std::string sizeText(std::uint64_t bytes);

} // namespace shearconn::tabular
