#pragma once
// Workbooks made by hand for the tests: the parts of an .xlsx written into a zip archive with
// minizip, so that each test shows exactly the XML it reads (cells left out, inline and shared
// strings, date formats, a part that inflates a thousand times).

#include <zip.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace shearconn::fixture {

using Parts = std::vector<std::pair<std::string, std::string>>; // name, content

inline bool writeZip(const std::filesystem::path& path, const Parts& parts) {
    zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    if (zip == nullptr) {
        return false;
    }
    bool ok = true;
    for (const auto& [name, content] : parts) {
        zip_fileinfo info{};
        ok = ok &&
             zipOpenNewFileInZip64(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                   Z_DEFLATED, Z_BEST_COMPRESSION,
                                   content.size() > 0xFFFFFFFFu) == ZIP_OK &&
             zipWriteInFileInZip(zip, content.data(), static_cast<unsigned>(content.size())) ==
                 ZIP_OK &&
             zipCloseFileInZip(zip) == ZIP_OK;
    }
    return zipClose(zip, nullptr) == ZIP_OK && ok;
}

inline const std::string mainNamespace =
    "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"";

// A workbook of the named sheets (name, the XML inside <sheetData>), with shared strings and
// styles parts when given.
inline Parts workbookParts(const std::vector<std::pair<std::string, std::string>>& sheets,
                           const std::string& sharedStrings = {}, const std::string& styles = {}) {
    const std::string relationship = "http://schemas.openxmlformats.org/officeDocument/2006/"
                                     "relationships/";
    std::string book = "<?xml version=\"1.0\"?><workbook " + mainNamespace + "><sheets>";
    std::string rels = "<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas."
                       "openxmlformats.org/package/2006/relationships\">";
    Parts parts;
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        book +=
            "<sheet name=\"" + sheets[i].first + "\" sheetId=\"" + n + "\" r:id=\"rId" + n + "\"/>";
        rels += "<Relationship Id=\"rId" + n + "\" Type=\"" + relationship +
                "worksheet\" Target=\"worksheets/sheet" + n + ".xml\"/>";
        parts.emplace_back("xl/worksheets/sheet" + n + ".xml",
                           "<?xml version=\"1.0\"?><worksheet " + mainNamespace + "><sheetData>" +
                               sheets[i].second + "</sheetData></worksheet>");
    }
    if (!sharedStrings.empty()) {
        rels += "<Relationship Id=\"rIdS\" Type=\"" + relationship +
                "sharedStrings\" Target=\"sharedStrings.xml\"/>";
        parts.emplace_back("xl/sharedStrings.xml", "<?xml version=\"1.0\"?><sst " + mainNamespace +
                                                       ">" + sharedStrings + "</sst>");
    }
    if (!styles.empty()) {
        rels += "<Relationship Id=\"rIdT\" Type=\"" + relationship +
                "styles\" Target=\"/xl/styles.xml\"/>";
        parts.emplace_back("xl/styles.xml", "<?xml version=\"1.0\"?><styleSheet " + mainNamespace +
                                                ">" + styles + "</styleSheet>");
    }
    parts.emplace_back("xl/workbook.xml", book + "</sheets></workbook>");
    parts.emplace_back("xl/_rels/workbook.xml.rels", rels + "</Relationships>");
    return parts;
}

} // namespace shearconn::fixture
