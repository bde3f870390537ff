/*
 * Wraps minizip's unzFile. ZipArchive::part() locates a named entry, which makes it the archive's
 * current file, and checks that entry's directory information for encryption, compression method,
 * size and inflation ratio before opening it. ZipPart then reads the current file in sequence,
 * counts the bytes, and at the end checks the count against the directory's size and closes the
 * entry, which checks the CRC. Every ZipPart shares the archive's handle and current-file slot, so
 * only one can be read at a time.
 */
#include "tabular/zip_archive.h"

#include <unzip.h>

#include <algorithm>
#include <climits>
#include <cstdio>

namespace shearconn::tabular {

namespace {

unzFile handle(void* file) {
    return static_cast<unzFile>(file);
}

} // namespace

// Three significant digits: 1610612736 bytes give "1.5 GiB", 4096 MiB gives "4 GiB", and anything
// under 1 MiB is printed as an exact byte count.
std::string sizeText(std::uint64_t bytes) {
    constexpr std::uint64_t mib = 1024 * 1024;
    constexpr std::uint64_t gib = 1024 * mib;
    char text[32];
    if (bytes >= gib) {
        std::snprintf(text, sizeof text, "%.3g GiB", static_cast<double>(bytes) / gib);
    } else if (bytes >= mib) {
        std::snprintf(text, sizeof text, "%.3g MiB", static_cast<double>(bytes) / mib);
    } else {
        std::snprintf(text, sizeof text, "%llu bytes", static_cast<unsigned long long>(bytes));
    }
    return text;
}

ZipPart::ZipPart(void* file, std::string name, std::uint64_t size)
    : m_file(file), m_name(std::move(name)), m_size(size) {}

ZipPart::~ZipPart() {
    unzCloseCurrentFile(handle(m_file));
}

std::ptrdiff_t ZipPart::read(char* buffer, std::size_t size) {
    // An error is sticky, and after the end every call returns 0.
    if (!m_error.empty()) {
        return -1;
    }
    if (m_ended) {
        return 0;
    }
    // minizip takes an unsigned count but returns an int, so a request is capped at INT_MAX.
    const unsigned asked = size > INT_MAX ? INT_MAX : static_cast<unsigned>(size);
    const int got = unzReadCurrentFile(handle(m_file), buffer, asked);
    if (got < 0) {
        m_error = "part \"" + m_name +
                  "\" of the workbook is damaged (its compressed data cannot "
                  "be read)";
        return -1;
    }
    if (got == 0) {
        m_ended = true;
        // The byte count must equal the directory's uncompressed size, and closing the entry
        // reports a CRC mismatch as an error.
        if (m_position != m_size || unzCloseCurrentFile(handle(m_file)) != UNZ_OK) {
            m_error = "part \"" + m_name +
                      "\" of the workbook is damaged (its size or checksum "
                      "does not match the archive's directory)";
            return -1;
        }
        // Closed here; the destructor's second close is a no-op.
        return 0;
    }
    m_position += static_cast<std::uint64_t>(got);
    return got;
}

std::unique_ptr<ZipArchive> ZipArchive::open(const std::filesystem::path& path,
                                             std::string& error) {
    unzFile file = unzOpen64(path.c_str());
    if (file == nullptr) {
        error = "it starts as a zip archive but its directory cannot be read (the file is damaged "
                "or cut short)";
        return nullptr;
    }
    return std::unique_ptr<ZipArchive>(new ZipArchive(file));
}

ZipArchive::~ZipArchive() {
    unzClose(handle(m_file));
}

bool ZipArchive::has(std::string_view name) {
    // The 2 asks minizip for a case-insensitive match. On success the entry becomes the current
    // file, and part() depends on that.
    return unzLocateFile(handle(m_file), std::string(name).c_str(), 2) == UNZ_OK;
}

std::unique_ptr<ZipPart> ZipArchive::part(std::string_view name, std::uint64_t sizeLimit,
                                          std::string& error) {
    const std::string quoted = "part \"" + std::string(name) + "\" of the workbook";
    if (!has(name)) {
        error = quoted + " is missing";
        return nullptr;
    }
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(handle(m_file), &info, nullptr, 0, nullptr, 0, nullptr, 0) !=
        UNZ_OK) {
        error = quoted + " cannot be read from the archive's directory";
        return nullptr;
    }
    // Bit 0 of the general-purpose flags marks an encrypted entry.
    if ((info.flag & 1U) != 0) {
        error = quoted + " is encrypted";
        return nullptr;
    }
    // Method 0 is stored and Z_DEFLATED is 8.
    if (info.compression_method != 0 && info.compression_method != Z_DEFLATED) {
        error = quoted + " is compressed with zip method " +
                std::to_string(info.compression_method) +
                "; only the stored and deflate methods are read";
        return nullptr;
    }
    if (info.uncompressed_size > sizeLimit) {
        error = quoted + " is " + sizeText(info.uncompressed_size) +
                " uncompressed, more than the " + sizeText(sizeLimit) + " such a part may be";
        return nullptr;
    }
    // Parts of 1 MiB or less are not checked. For example, 2097152 bytes from 10240 compressed is
    // a ratio of 204, which is refused. A compressed size of 0 counts as 1.
    if (info.uncompressed_size > ratioFloor &&
        info.uncompressed_size / std::max<std::uint64_t>(info.compressed_size, 1) > ratioLimit) {
        error = quoted + " inflates from " + sizeText(info.compressed_size) + " to " +
                sizeText(info.uncompressed_size) + ", more than " + std::to_string(ratioLimit) +
                " times its compressed size: it is not read (a zip bomb)";
        return nullptr;
    }
    if (unzOpenCurrentFile(handle(m_file)) != UNZ_OK) {
        error = quoted + " cannot be opened";
        return nullptr;
    }
    // The part borrows the archive's handle and must not outlive the archive.
    return std::unique_ptr<ZipPart>(new ZipPart(m_file, std::string(name), info.uncompressed_size));
}

} // namespace shearconn::tabular
