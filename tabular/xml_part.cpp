/*
 * Drives expat over one ZipPart, filling expat's own buffer 64 KiB at a time and handing each
 * start, end and text event to the Handler with the namespace prefix removed. parse() reads and
 * parses blocks until a handler pauses, the part ends or something fails; a paused parser is
 * resumed on the next call before any new block is read. The first error is kept, and once it is
 * set every later parse() returns Failed.
 */
#include "tabular/xml_part.h"

#include <expat.h>

#include <cstring>
#include <optional>

namespace shearconn::tabular {

namespace {

constexpr int blockSize = 64 * 1024;

XML_Parser parserOf(void* parser) {
    return static_cast<XML_Parser>(parser);
}

} // namespace

// Keeps what follows the last colon, so "a:b:c" gives "c" and a name without a colon is returned
// whole.
std::string_view localName(const char* name) {
    // One pass: names are short, and this runs for every element and attribute of a sheet.
    const char* start = name;
    const char* end = name;
    for (; *end != '\0'; ++end) {
        if (*end == ':') {
            start = end + 1;
        }
    }
    return std::string_view(start, static_cast<std::size_t>(end - start));
}

// A linear scan that returns the first attribute whose local name matches, so "r:id" is found as
// "id".
const char* attribute(const char** attributes, std::string_view name) {
    for (; attributes[0] != nullptr; attributes += 2) {
        if (localName(attributes[0]) == name) {
            return attributes[1];
        }
    }
    return nullptr;
}

struct XmlPart::Callbacks {
    static void start(void* self, const XML_Char* name, const XML_Char** attributes) {
        auto* part = static_cast<XmlPart*>(self);
        part->m_handler.start(localName(name), attributes);
    }
    static void end(void* self, const XML_Char* name) {
        static_cast<XmlPart*>(self)->m_handler.end(localName(name));
    }
    static void text(void* self, const XML_Char* text, int length) {
        static_cast<XmlPart*>(self)->m_handler.text(
            std::string_view(text, static_cast<std::size_t>(length)));
    }
    // Any DOCTYPE, even one with no entity declarations, fails the part at its start.
    static void doctype(void* self, const XML_Char*, const XML_Char*, const XML_Char*, int) {
        auto* part = static_cast<XmlPart*>(self);
        part->fail("part \"" + part->m_part.name() +
                   "\" of the workbook declares a document type, which no workbook part has");
    }
};

XmlPart::XmlPart(ZipPart& part, Handler& handler)
    : m_part(part), m_handler(handler), m_parser(XML_ParserCreate("UTF-8")) {
    XML_Parser parser = parserOf(m_parser);
    if (parser == nullptr) {
        m_error = "out of memory";
        return;
    }
    XML_SetUserData(parser, this);
    XML_SetElementHandler(parser, &Callbacks::start, &Callbacks::end);
    XML_SetCharacterDataHandler(parser, &Callbacks::text);
    XML_SetStartDoctypeDeclHandler(parser, &Callbacks::doctype);
    // External parameter entities are never read.
    XML_SetParamEntityParsing(parser, XML_PARAM_ENTITY_PARSING_NEVER);
}

XmlPart::~XmlPart() {
    if (m_parser != nullptr) {
        XML_ParserFree(parserOf(m_parser));
    }
}

void XmlPart::pause() {
    XML_StopParser(parserOf(m_parser), XML_TRUE);
}

// Keeps only the first message. The stop cannot be resumed, so expat reports an error to parse(),
// which then leaves this message in place.
void XmlPart::fail(std::string message) {
    if (m_error.empty()) {
        m_error = std::move(message);
    }
    XML_StopParser(parserOf(m_parser), XML_FALSE);
}

XmlPart::Status XmlPart::parse() {
    if (!m_error.empty()) {
        return Status::Failed;
    }
    XML_Parser parser = parserOf(m_parser);
    // Maps expat's status to a Status to return, or to nullopt when parsing should go on with the
    // next block.
    const auto verdict = [&](XML_Status status) -> std::optional<Status> {
        if (status == XML_STATUS_SUSPENDED) {
            m_suspended = true;
            return Status::Paused;
        }
        if (status == XML_STATUS_ERROR) {
            if (m_error.empty()) {
                m_error = "part \"" + m_part.name() +
                          "\" of the workbook is not well-formed XML (" +
                          XML_ErrorString(XML_GetErrorCode(parser)) + " at line " +
                          std::to_string(XML_GetCurrentLineNumber(parser)) + ")";
            }
            return Status::Failed;
        }
        // A failure recorded while expat still reports success is returned as Failed.
        if (!m_error.empty()) {
            return Status::Failed;
        }
        if (m_final) {
            return Status::Ended;
        }
        return std::nullopt;
    };
    // After a pause, expat first finishes the rest of the block it already holds, and it may pause
    // again within it.
    if (m_suspended) {
        m_suspended = false;
        if (const auto status = verdict(XML_ResumeParser(parser))) {
            return *status;
        }
    }
    for (;;) {
        void* buffer = XML_GetBuffer(parser, blockSize);
        if (buffer == nullptr) {
            m_error = "out of memory reading part \"" + m_part.name() + "\"";
            return Status::Failed;
        }
        const std::ptrdiff_t got = m_part.read(static_cast<char*>(buffer), blockSize);
        if (got < 0) {
            m_error = m_part.error();
            return Status::Failed;
        }
        // A read of zero bytes is the end of the part. Passing it to expat as the final, empty
        // block lets expat report a document left unfinished.
        m_final = got == 0;
        if (const auto status = verdict(
                XML_ParseBuffer(parser, static_cast<int>(got), m_final ? XML_TRUE : XML_FALSE))) {
            return *status;
        }
    }
}

} // namespace shearconn::tabular
