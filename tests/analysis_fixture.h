#pragma once
// A small steel frame's beam end forces as an analysis program exports them: the forces, the
// sections and the releases tables, written as a text export (tabs or commas) or as a workbook
// with one table per sheet (libxlsxwriter; a cell left empty is left out, as spreadsheets do).

#include <xlsxwriter.h>

#include <filesystem>
#include <string>
#include <vector>

namespace shearconn::fixture {

struct ExportTable {
    std::string name;
    std::vector<std::string> header;
    std::vector<std::string> units;
    std::vector<std::vector<std::string>> rows;
};

inline std::string textExport(const std::vector<ExportTable>& tables, char delimiter) {
    std::string text;
    const auto line = [&](const std::vector<std::string>& fields) {
        for (std::size_t i = 0; i < fields.size(); ++i) {
            text += (i > 0 ? std::string(1, delimiter) : "") + fields[i];
        }
        text += "\r\n";
    };
    for (const ExportTable& table : tables) {
        text += "TABLE:  " + table.name + "\r\n";
        line(table.header);
        line(table.units);
        for (const auto& row : table.rows) {
            line(row);
        }
    }
    return text;
}

// Numbers are stored as numbers; `sheetNames` cut as a spreadsheet cuts them (31 characters).
inline bool workbookExport(const std::filesystem::path& path,
                           const std::vector<ExportTable>& tables) {
    lxw_workbook* book = workbook_new(path.c_str());
    for (const ExportTable& table : tables) {
        lxw_worksheet* sheet = workbook_add_worksheet(book, table.name.substr(0, 31).c_str());
        worksheet_write_string(sheet, 0, 0, ("TABLE:  " + table.name).c_str(), nullptr);
        const auto write = [&](lxw_row_t row, const std::vector<std::string>& fields) {
            for (std::size_t c = 0; c < fields.size(); ++c) {
                const std::string& field = fields[c];
                if (field.empty()) {
                    continue;
                }
                char* end = nullptr;
                const double number = std::strtod(field.c_str(), &end);
                const auto col = static_cast<lxw_col_t>(c);
                if (end == field.c_str() + field.size()) {
                    worksheet_write_number(sheet, row, col, number, nullptr);
                } else {
                    worksheet_write_string(sheet, row, col, field.c_str(), nullptr);
                }
            }
        };
        write(1, table.header);
        write(2, table.units);
        for (std::size_t r = 0; r < table.rows.size(); ++r) {
            write(static_cast<lxw_row_t>(r + 3), table.rows[r]);
        }
    }
    return workbook_close(book) == LXW_NO_ERROR;
}

// Three beams on one story, stations in m and forces in kN. B1 has end offsets (stations
// 0.15 to 5.85) and both ends pinned; B2 is pinned at I only; B3 is a section the designers do
// not have. At B1's I-end Dead is -30 and Live +8, so Dead+Live is 22 kN (not 38); the envelope
// ENV is 55 kN there; the modal case's large values never count.
inline std::vector<ExportTable> steelFrame() {
    ExportTable forces{
        "Element Forces - Beams",
        {"Story", "Beam", "Unique Name", "Output Case", "Case Type", "Step Type", "Station", "P",
         "V2", "V3", "T", "M2", "M3", "Element", "Elem Station", "Location"},
        {"", "", "", "", "", "", "m", "kN", "kN", "kN", "kN-m", "kN-m", "kN-m", "", "m", ""},
        {}};
    const auto row = [&](const std::string& beam, const std::string& unique,
                         const std::string& name, const std::string& type, const std::string& step,
                         const std::string& station, const std::string& v2) {
        forces.rows.push_back({"Story1", beam, unique, name, type, step, station, "0", v2, "0", "0",
                               "0", "1.5", unique + "-1", station, ""});
    };
    for (const auto& [beam, unique, first, middle, last] :
         {std::tuple{"B1", "11", "0.15", "3", "5.85"}, std::tuple{"B2", "12", "0", "3", "6"},
          std::tuple{"B3", "13", "0", "2.5", "5"}}) {
        const bool b1 = std::string(beam) == "B1";
        row(beam, unique, "Dead", "LinStatic", "", first, b1 ? "-30" : "-20");
        row(beam, unique, "Dead", "LinStatic", "", middle, "0");
        row(beam, unique, "Dead", "LinStatic", "", last, b1 ? "31" : "20");
        row(beam, unique, "Live", "LinStatic", "", first, b1 ? "8" : "-10");
        row(beam, unique, "Live", "LinStatic", "", last, b1 ? "12" : "10");
        row(beam, unique, "Modal", "LinModEigen", "Mode", first, "-900");
        row(beam, unique, "Modal", "LinModEigen", "Mode", last, "900");
        row(beam, unique, "ENV", "Combination", "Max", first, "-20");
        row(beam, unique, "ENV", "Combination", "Min", first, b1 ? "-55" : "-40");
        row(beam, unique, "ENV", "Combination", "Max", last, b1 ? "50" : "40");
        row(beam, unique, "ENV", "Combination", "Min", last, "20");
    }
    ExportTable sections{
        "Frame Assignments - Section Properties",
        {"Story", "Label", "UniqueName", "Shape", "Auto Select List", "Section Property"},
        {"", "", "", "", "", ""},
        {{"Story1", "B1", "11", "I/Wide Flange", "", "IPE 300"},
         {"Story1", "B2", "12", "I/Wide Flange", "", "ipe-240"},
         {"Story1", "B3", "13", "I/Wide Flange", "", "W12X26"}}};
    ExportTable releases{"Frame Assignments - Releases and Partial Fixity",
                         {"Story", "Label", "UniqueName", "PI", "V2I", "V3I", "TI", "M2I", "M3I",
                          "PJ", "V2J", "V3J", "TJ", "M2J", "M3J"},
                         {"", "", "", "", "", "", "", "", "", "", "", "", "", "", ""},
                         {{"Story1", "B1", "11", "No", "No", "No", "No", "Yes", "Yes", "No", "No",
                           "No", "No", "Yes", "Yes"},
                          {"Story1", "B2", "12", "No", "No", "No", "No", "No", "Yes", "No", "No",
                           "No", "No", "No", "No"},
                          {"Story1", "B3", "13", "No", "No", "No", "No", "Yes", "Yes", "No", "No",
                           "No", "No", "Yes", "Yes"}}};
    return {forces, sections, releases};
}

} // namespace shearconn::fixture
