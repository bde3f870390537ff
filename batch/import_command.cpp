// shearconn-batch import: the beam end forces of an analysis model's export made a schedule
// (analysis/import.h), written as CSV or a workbook, or designed at once through the schedule
// command (batch/schedule_command.cpp) with the windows' defaults for the columns the import
// does not give. Every output is checked before the export is read.

#include "analysis/import.h"
#include "analysis/imported_columns.h"
#include "batch/command.h"
#include "batch/csv.h"
#include "batch/designers.h"
#include "batch/imported_schedule.h"
#include "batch/printable.h"
#include "batch/schedule_sheet.h"
#include "batch/spooled_input.h"
#include "common/choices.h"
#include "common/output_file.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace shearconn::batch {

namespace {

constexpr std::string_view importUsage =
    "usage: shearconn-batch import EXPORT --service CASES [--factored CASES] [--out SCHEDULE]\n"
    "                       [--xlsx FILE] [--bom] [--column NAME=VALUE]...\n"
    "       shearconn-batch import EXPORT --service CASES [--factored CASES]\n"
    "                       [--column NAME=VALUE]... --design welded|bolted [--out RESULTS]\n"
    "                       [--xlsx FILE] [--bom] [--reports DIR] [--sheets DIR]\n"
    "                       [--designs DIR] [--book FILE.pdf]\n"
    "\n"
    "EXPORT is an ETABS or SAP2000 export of the tables \"Element Forces - Beams\" (or \"Element\n"
    "Forces - Frames\"), \"Frame Assignments - Section Properties\" (or \"Frame Section\n"
    "Assignments\") and \"Frame Assignments - Releases and Partial Fixity\" (or \"Frame Releases\n"
    "1 - General\"): an Excel workbook with one table per sheet, or a text or CSV file.\n"
    "CASES is a combination or load case of the file, a list of them to envelope (\"ULS1,ULS2\"),\n"
    "or a linear combination of load cases (\"Dead+Live\", \"1.2Dead+1.6Live\"). Without\n"
    "--service the cases and combinations of the file are listed.\n";

int importUsageError(std::string_view message) {
    std::cerr << "shearconn-batch import: " << message << "\n\n" << importUsage;
    return 2;
}

struct ImportArguments {
    std::optional<std::string> input;
    analysis::ImportOptions options;
    std::vector<std::pair<std::string, std::string>> columns; // --column NAME=VALUE
    Arguments schedule; // --design: the designer and the schedule's outputs
};

std::vector<std::string> headerOf(const ImportArguments& args) {
    return importedHeader(args.options, args.columns);
}

std::vector<workbook::Cell> cellsOf(const analysis::ImportedRow& row, const ImportArguments& args) {
    return importedCells(row, args.options, args.columns);
}

std::optional<int> readArguments(int argc, char** argv, ImportArguments& args) {
    for (int i = 2; i < argc; ++i) {
        const std::string_view arg = argv[i];
        std::string missing;
        if (arg != "--csv" && arg != "--schedule" && arg != "--sheet" &&
            readScheduleOption(args.schedule, argc, argv, i, missing)) {
            continue;
        }
        if (!missing.empty()) {
            return importUsageError(missing);
        }
        const auto value = [&]() -> std::optional<std::string> {
            if (i + 1 == argc) {
                return std::nullopt;
            }
            return std::string(argv[++i]);
        };
        if (arg == "--service" || arg == "--factored" || arg == "--column" || arg == "--design") {
            const std::optional<std::string> given = value();
            if (!given) {
                return importUsageError(std::string(arg) + " needs a value");
            }
            if (arg == "--service") {
                args.options.service = given;
            } else if (arg == "--factored") {
                args.options.factored = given;
            } else if (arg == "--design") {
                args.schedule.designer = designerNamed(*given);
                if (args.schedule.designer == nullptr) {
                    return importUsageError("--design takes welded or bolted, not \"" + *given +
                                            "\"");
                }
            } else {
                const std::size_t equals = given->find('=');
                const std::string name = given->substr(0, equals);
                if (equals == std::string::npos || simplifiedHeader(name).empty()) {
                    return importUsageError("--column takes NAME=VALUE, as in \"angle=L80x80x8\"");
                }
                for (const std::string& title : headerOf(args)) {
                    if (simplifiedHeader(title) == simplifiedHeader(name)) {
                        return importUsageError("--column " + name +
                                                ": the import gives that column itself");
                    }
                }
                args.columns.emplace_back(name, given->substr(equals + 1));
            }
        } else if (arg.starts_with("--")) {
            return importUsageError("unknown option " + std::string(arg));
        } else if (args.input) {
            return importUsageError("give one export file");
        } else {
            args.input = std::string(arg);
        }
    }
    if (!args.input) {
        return importUsageError("name the export file");
    }
    const Arguments& s = args.schedule;
    if (s.designer == nullptr && (s.reports || s.sheets || s.designs || s.book)) {
        return importUsageError("--reports, --sheets, --designs and --book go with --design");
    }
    return std::nullopt;
}

void say(const analysis::ImportResult& result, const std::string& inputName) {
    if (!result.note.empty()) {
        std::cerr << "shearconn-batch: " << inputName << ": " << result.note << '\n';
    }
    for (const std::string& warning : result.warnings) {
        std::cerr << "shearconn-batch: warning: " << warning << '\n';
    }
    if (!result.momentEnds.empty()) {
        std::cerr << "shearconn-batch: " << result.momentEnds.size()
                  << " moment ends (M3 not released) are not written:\n";
        for (const std::string& mark : result.momentEnds) {
            std::cerr << "  " << printable(mark) << '\n';
        }
    }
}

// Lists the cases and combinations of the file, combinations first.
void list(const analysis::LoadCases& cases) {
    for (const bool combinations : {true, false}) {
        std::cout << (combinations ? "Combinations:\n" : "Load cases:\n");
        bool any = false;
        for (const analysis::LoadCase& c : cases.all()) {
            if (c.combination() == combinations) {
                std::cout << "  " << c.name << (c.type.empty() ? "" : "  (" + c.type + ")") << '\n';
                any = true;
            }
        }
        if (!any) {
            std::cout << "  (none)\n";
        }
    }
}

// Writes the schedule as CSV to `out`.
void writeCsv(std::ostream& out, const analysis::ImportResult& result, const ImportArguments& args,
              bool bom) {
    if (bom) {
        out << "\xEF\xBB\xBF";
    }
    csv::writeRecord(out, headerOf(args), ',');
    for (const analysis::ImportedRow& row : result.rows) {
        csv::writeRecord(out, importedFields(cellsOf(row, args)), ',');
    }
}

} // namespace

int runImport(int argc, char** argv) {
    ImportArguments args;
    if (const std::optional<int> stop = readArguments(argc, argv, args)) {
        return *stop;
    }
    prepareRun();
    const bool fromStandardInput = *args.input == "-";
    const std::string inputName = fromStandardInput ? "standard input" : *args.input;
    const std::string inputPath = fromStandardInput ? "/dev/stdin" : *args.input;
    if (!fromStandardInput && std::filesystem::is_directory(*args.input)) {
        std::cerr << "shearconn-batch: cannot read " << *args.input << ": it is a folder\n";
        return 2;
    }
    const Arguments& outputs = args.schedule;
    // Every output is checked before the export is read.
    for (const auto* target : {&outputs.output, &outputs.workbook, &outputs.book}) {
        if (*target) {
            if (const std::string refused = outputRefusal(**target, {inputPath});
                !refused.empty()) {
                std::cerr << "shearconn-batch: " << refused << '\n';
                return 2;
            }
        }
    }
    SpooledInput spooled;
    std::string exportPath = inputPath;
    if (fromStandardInput) {
        if (const std::string failed = spooled.copy(); !failed.empty()) {
            std::cerr << "shearconn-batch: " << failed << '\n';
            return 2;
        }
        exportPath = spooled.path();
    }

    const analysis::ImportResult result = analysis::importEndForces(exportPath, args.options);
    if (!result.error.empty()) {
        std::cerr << "shearconn-batch: cannot import " << inputName << ": "
                  << printable(result.error) << '\n';
        return 2;
    }
    if (result.listed) {
        list(result.cases);
        std::cerr << "shearconn-batch: name the service combination with --service (and the "
                     "factored one with --factored), e.g. --service \"Dead+Live\"\n";
        return 2;
    }
    say(result, inputName);
    std::size_t withError = 0;
    for (const analysis::ImportedRow& row : result.rows) {
        withError += row.error.empty() ? 0 : 1;
    }

    if (outputs.designer != nullptr) {
        // The schedule waits in a temporary file for the schedule run that designs it.
        SpooledInput schedule;
        if (const std::string failed = schedule.create(); !failed.empty()) {
            std::cerr << "shearconn-batch: cannot keep the imported schedule: " << failed << '\n';
            return 2;
        }
        std::ofstream out(schedule.path(), std::ios::binary);
        writeCsv(out, result, args, false);
        out.close();
        if (!out) {
            std::cerr << "shearconn-batch: cannot keep the imported schedule\n";
            return 2;
        }
        Arguments design = outputs;
        design.csv = true;
        design.input = schedule.path();
        design.inputName = inputName;
        return runSchedule(design, argc, argv);
    }

    // The schedule as CSV (to standard output when neither --out nor --xlsx is given) and as a
    // workbook; each replaces an earlier file only once both are complete.
    std::unique_ptr<OutputFile> file;
    std::unique_ptr<OutputFile> bookFile;
    std::string failed;
    if (outputs.output) {
        file = OutputFile::create(*outputs.output, {inputPath}, failed);
    }
    if (outputs.workbook && failed.empty()) {
        bookFile = OutputFile::create(*outputs.workbook, {inputPath}, failed);
        std::unique_ptr<workbook::ScheduleSheet> sheet;
        if (bookFile) {
            sheet =
                workbook::ScheduleSheet::open(bookFile->temporaryPath(), headerOf(args), failed);
        }
        if (sheet) {
            for (const analysis::ImportedRow& row : result.rows) {
                sheet->addRow(cellsOf(row, args));
            }
            failed = sheet->finish();
        }
    }
    if (!failed.empty()) {
        std::cerr << "shearconn-batch: the schedule was not written: " << failed << '\n';
        return 2;
    }
    if (file || !bookFile) {
        std::ostream& out = file ? file->stream() : std::cout;
        writeCsv(out, result, args, outputs.bom);
        if (!file && !out.flush()) {
            std::cerr << "shearconn-batch: cannot write the schedule\n";
            return 2;
        }
    }
    for (OutputFile* written : {bookFile.get(), file.get()}) {
        if (written != nullptr) {
            if (failed = written->commit(); !failed.empty()) {
                std::cerr << "shearconn-batch: the schedule was not written: " << failed << '\n';
                return 2;
            }
        }
    }
    std::cerr << "shearconn-batch: " << result.rows.size() << " shear-connection ends imported";
    if (withError > 0) {
        std::cerr << ", " << withError << " of them with an error to mend before designing";
    }
    std::cerr << '\n';
    return withError > 0 ? 1 : 0;
}

} // namespace shearconn::batch
