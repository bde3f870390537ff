#pragma once
// A workbook part's XML, streamed through expat from the zip archive in blocks of 64 KiB, so
// that a part of any size takes the same memory. Element and attribute names are handed over
// without their namespace prefix ("x:c" is "c"), as writers differ in the prefixes they use. A
// handler may pause the stream (the sheet reader pauses after each row) and fail it with its
// own message. A part that declares a document type is refused: no workbook part has one, and
// entity declarations are how XML is made to grow without bound.

#include "tabular/zip_archive.h"

#include <string>
#include <string_view>

namespace shearconn::tabular {

class XmlPart {
public:
    class Handler {
    public:
        virtual ~Handler() = default;
        // `attributes`: name, value, name, value, ..., null.
        virtual void start(std::string_view name, const char** attributes) = 0;
        virtual void end(std::string_view name) = 0;
        // Character data, possibly in several pieces.
        virtual void text(std::string_view text) = 0;
    };

    enum class Status { Paused, Ended, Failed };

    XmlPart(ZipPart& part, Handler& handler);
    ~XmlPart();
    XmlPart(const XmlPart&) = delete;
    XmlPart& operator=(const XmlPart&) = delete;

    // Streams until a handler pauses, the part ends, or it fails (error()).
    Status parse();
    // From a handler: stop after the current element or text, to go on at the next parse().
    void pause();
    // From a handler: stop for good with this message.
    void fail(std::string message);
    const std::string& error() const { return m_error; }

private:
    struct Callbacks;
    ZipPart& m_part;
    Handler& m_handler;
    void* m_parser;
    bool m_suspended = false;
    bool m_final = false;
    std::string m_error;
};

// The value of an attribute by its name without prefix, or null.
const char* attribute(const char** attributes, std::string_view name);

// The name without its namespace prefix.
std::string_view localName(const char* name);

} // namespace shearconn::tabular
