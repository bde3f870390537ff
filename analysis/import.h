#pragma once
// Beam end forces from an analysis model's export made a connection schedule: one row per
// shear-connection end (analysis/imported_columns.h), with its V and Vu in ton.
//
// The export (analysis/model_tables.h) gives the forces table and, where there, the sections and
// the releases tables. The shear at each end (analysis/end_forces.h) is taken for the service
// choice of cases (V) and, if given, the factored one (Vu). Where the releases table is there,
// the shear connections are the ends with M3 released; the others are moment ends, listed and
// not written. Without it every end is written, with a warning. A section the designers do not
// have is written with the row's error naming it, never dropped.
//
// Bounds: those of the table readers (tabular/), and 1,000,000 beam objects, 10,000 cases and
// 16,777,216 case values kept at their ends (analysis/end_forces.h), each refused naming the
// table and row. Standard library, tabular/ and common/.

#include "analysis/load_cases.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace shearconn::analysis {

struct ImportOptions {
    std::optional<std::string> service;  // absent: the cases are listed, nothing is imported
    std::optional<std::string> factored; // absent: no Vu
};

struct ImportedRow {
    std::string mark; // "Story1 B5 I"
    std::string story;
    std::string label;
    std::string uniqueName;
    std::string end;  // "I" or "J"
    std::string beam; // the normalised section name
    double service = 0;
    std::string serviceCase;
    std::optional<double> factored;
    std::string factoredCase;
    double station = 0; // m
    std::string error;  // why the row cannot be designed as it is
};

struct ImportResult {
    std::string error; // the import stopped: nothing is to be written
    std::string note;  // "read as Windows-1256 (not UTF-8)"
    std::vector<std::string> warnings;
    LoadCases cases;     // the forces table's cases and combinations (modal ones left out)
    bool listed = false; // no service choice: only the cases were read
    std::vector<ImportedRow> rows;
    std::vector<std::string> momentEnds; // marks of the ends not written
};

ImportResult importEndForces(const std::filesystem::path& path, const ImportOptions& options);

// Whether the file is an analysis model's export rather than a schedule: its table (a text
// file, or a workbook's first sheet) starts with a "TABLE:" title.
bool looksLikeModelExport(const std::filesystem::path& path);

// A value for the schedule: six significant digits, no exponent, trailing zeros left out.
std::string valueText(double value);

} // namespace shearconn::analysis
