#include "batch/spooled_input.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <unistd.h>

namespace shearconn::batch {

SpooledInput::~SpooledInput() {
    if (m_descriptor >= 0) {
        ::close(m_descriptor);
    }
}

std::string SpooledInput::create() {
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::temp_directory_path(ec);
    if (ec) {
        folder = "/tmp";
    }
    std::string name = (folder / "shearconn-input-XXXXXX").string();
    m_descriptor = ::mkstemp(name.data());
    if (m_descriptor < 0) {
        return "cannot make a temporary file: " + std::string(std::strerror(errno));
    }
    ::unlink(name.c_str());
    return {};
}

std::string SpooledInput::copy() {
    if (std::string failed = create(); !failed.empty()) {
        return failed;
    }
    char block[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(STDIN_FILENO, block, sizeof block);
        if (got == 0) {
            return {};
        }
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return "cannot read standard input: " + std::string(std::strerror(errno));
        }
        for (ssize_t written = 0; written < got;) {
            const ssize_t put =
                ::write(m_descriptor, block + written, static_cast<std::size_t>(got - written));
            if (put < 0 && errno == EINTR) {
                continue;
            }
            if (put <= 0) {
                return "cannot keep standard input in a temporary file: " +
                       std::string(std::strerror(errno));
            }
            written += put;
        }
    }
}

std::string SpooledInput::path() const {
    return "/dev/fd/" + std::to_string(m_descriptor);
}

} // namespace shearconn::batch
