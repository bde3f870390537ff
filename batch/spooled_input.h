#pragma once
// Standard input kept in a temporary file, for readers that need a file rather than a pipe: a
// workbook is read from its end (the zip archive's directory), a text file is checked for its
// encoding before it is read, and the book reads the schedule twice. An imported schedule
// waits in such a file for the schedule run that designs it. The file is unlinked as
// soon as it is made, so nothing is left behind however the run ends; it is read again by its
// descriptor's path (/dev/fd/N). Memory stays flat: the input is copied in blocks. POSIX.

#include <string>

namespace shearconn::batch {

class SpooledInput {
public:
    SpooledInput() = default;
    ~SpooledInput();
    SpooledInput(const SpooledInput&) = delete;
    SpooledInput& operator=(const SpooledInput&) = delete;

    // Makes the (empty) temporary file. Returns the empty string, or why it failed.
    std::string create();
    // Makes the file and copies standard input to its end. Returns the empty string, or why it
    // failed.
    std::string copy();
    // The path that reads the copy.
    std::string path() const;

private:
    int m_descriptor = -1;
};

} // namespace shearconn::batch
