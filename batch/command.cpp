#include "batch/command.h"

#include "batch/batch.h"
#include "batch/designers.h"
#include "batch/drawings.h"
#include "batch/lines.h"
#include "batch/settings.h"
#include "common/output_file.h"
#include "drawing/drawing.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string_view>

#include <fcntl.h>
#include <unistd.h>

namespace shearconn::batch {

namespace {

constexpr std::string_view usage =
    "usage: shearconn-batch welded|bolted [FILE] [--steps] [--dxf DRAWING.dxf]\n"
    "       shearconn-batch welded|bolted --csv|--schedule [SCHEDULE] [--sheet NAME] [--auto]\n"
    "                       [--out RESULTS] [--bom] [--xlsx FILE] [--reports DIR]\n"
    "                       [--sheets DIR] [--designs DIR] [--book FILE.pdf] [--drawings DIR]\n"
    "       shearconn-batch import EXPORT --service CASES [--factored CASES] [--out SCHEDULE]\n"
    "                       [--xlsx FILE] [--column NAME=VALUE]... [--design welded|bolted\n"
    "                       [the schedule options]]\n"
    "\n"
    "JSON lines (the default): one connection per input line (FILE, or standard input when FILE\n"
    "is absent or -). Each line is a JSON object of the designer window's controls: text boxes by\n"
    "name with their text (\"Text1\": \"2\"), list boxes by name with the selected index\n"
    "(\"List1\": 6; -1 or absent = nothing selected). Absent text boxes hold the window's\n"
    "default texts; a design file (\"designer\", \"version\" and the controls) is such a line.\n"
    "Each answer is one JSON line: the outcome and the controls the design writes; with --steps\n"
    "also every working value (\"steps\"), every check (\"checks\") and the limit-state check to\n"
    "AISC 360-16 Chapter J (\"codeChecks\", \"codeCheck\"). Lines are read up to 1 MiB.\n"
    "--dxf DRAWING.dxf also writes the detail drawing of the connection of a one-line input.\n"
    "\n"
    "Choosing for you: \"auto\" in place of an index of the angle and number of angles (welded)\n"
    "or of the piece, bolt columns, bolt diameter and bolt type (bolted) designs the lightest\n"
    "connection that the method designs and the limit-state check passes; the answer adds\n"
    "\"chosen\" (the lists with the chosen indices) and \"tried\". In a schedule, \"auto\" in\n"
    "those columns does the same, and --auto does it for those columns the schedule leaves out.\n"
    "When nothing passes the outcome is NothingPasses, with the reason the last candidate failed.\n"
    "\n"
    "Schedule (--csv or --schedule): one connection per row of an Excel workbook (.xlsx; the\n"
    "first sheet, or --sheet NAME) or of a CSV file (comma, semicolon or tab; UTF-8, or\n"
    "Windows-1256 as Excel saves plain CSV on a Persian Windows), told by its content, with\n"
    "columns named as an engineer would: mark, V (ton), Fy, beam (IPE200, CPE300, plate girder\n"
    "with bf, tf, hw, tw), angle (L80x80x8) and number of angles, or piece (an angle or web\n"
    "plate with plate width and plate thickness) and bolt columns, electrode (E60/E70/E80),\n"
    "inspection (site/shop/tested), bolt (M20) and bolt type; for the limit-state check also Vu\n"
    "(the factored reaction), Fu and support tw (the main member's web). A unit in a header is\n"
    "converted: V (kN), Fy (MPa), hw (m), tf (cm) ... A list cell \"auto\", or --auto for the\n"
    "lists a schedule leaves out, has the program choose the lightest connection that passes.\n"
    "The results table goes to standard output or to --out RESULTS; --bom starts it\n"
    "with a UTF-8 byte-order mark; --xlsx FILE also writes it as a workbook. --reports DIR\n"
    "writes the one-page report of each designed row as DIR/MARK.pdf, --sheets DIR the\n"
    "calculation sheet of every row as DIR/MARK-sheet.pdf, --designs DIR a design file of every\n"
    "row as DIR/MARK.json, --book FILE.pdf one PDF for the checker: a cover, then each designed\n"
    "row's report page and calculation sheet. --drawings DIR writes the detail drawing of every\n"
    "row that has a geometry as DIR/MARK.dxf. Every file is written whole or not at all; an\n"
    "output that is the input, a link or a pipe is refused.\n"
    "\n"
    "Import (import): the beam end forces an ETABS or SAP2000 model exported to Excel or to\n"
    "text, made a schedule: one row per pinned beam end, V from --service (a combination or\n"
    "case name in the file, a list of them to envelope, or a linear combination of load cases\n"
    "such as \"Dead+Live\"), Vu from --factored; without --service the cases are listed.\n"
    "--column NAME=VALUE adds a column to every row; --design welded|bolted designs the rows\n"
    "at once, and then --out, --xlsx and the other schedule options are the design's.\n"
    "\n"
    "The limit-state check reads [check] loadFactor (1.5), tensileStrength, threadsExcluded and\n"
    "supportThickness, the drawings [drawing] weldSymbols (AWS or ISO), from\n"
    "~/.config/shear-connection-designer/shearconn.conf.\n"
    "\n"
    "Exit status: 0 when every line or row was designed, 1 when some were bad input or a row's\n"
    "file was not written, 2 on a usage or file error.\n";

int usageError(std::string_view message) {
    std::cerr << "shearconn-batch: " << message << "\n\n" << usage;
    return 2;
}

// --dxf: the one line of the input designed and answered as without it, then its connection
// drawn. An input of more than one line draws nothing.
int drawOneLine(const Arguments& args, LineReader& lines, LineOptions options) {
    const std::string inputName =
        !args.input || *args.input == "-" ? "standard input" : *args.input;
    drawing::DetailGeometry detail;
    options.detail = &detail;
    std::size_t count = 0;
    LineResult first;
    for (;;) {
        const LineReader::Status status = lines.next();
        if (status == LineReader::Status::End) {
            break;
        }
        if (status == LineReader::Status::Failed) {
            std::cerr << "shearconn-batch: cannot read " << inputName << ": " << lines.error()
                      << '\n';
            return 2;
        }
        const std::string_view line = status == LineReader::Status::TooLong ? "" : lines.text();
        if (status != LineReader::Status::TooLong &&
            line.find_first_not_of(" \t") == std::string_view::npos) {
            continue;
        }
        if (++count > 1) {
            std::cerr << "shearconn-batch: --dxf draws the connection of one line, and "
                      << inputName << " holds more; no drawing was written\n";
            return 2;
        }
        first = status == LineReader::Status::TooLong
                    ? LineResult{"{\"outcome\":\"BadInput\",\"line\":" +
                                     std::to_string(lines.lineNumber()) +
                                     ",\"message\":\"the line is longer than the reader's limit\"}",
                                 true,
                                 {}}
                    : designLine(*args.designer, line, lines.lineNumber(), options);
        std::cout << first.json << '\n';
    }
    std::cout.flush();
    if (count == 0) {
        std::cerr << "shearconn-batch: " << inputName << " holds no line to draw\n";
        return 2;
    }
    if (first.badInput) {
        std::cerr << "shearconn-batch: no drawing: the line is bad input\n";
        return 1;
    }
    const std::string why =
        !detail.present ? std::string(first.outcomeWords) : drawing::whyNotDrawn(detail);
    if (!why.empty()) {
        std::cerr << "shearconn-batch: no drawing: " << why << '\n';
        return 1;
    }
    const DrawingSettingsRead settings = readDrawingSettings();
    for (const std::string& warning : settings.warnings) {
        std::cerr << "shearconn-batch: " << warning << '\n';
    }
    drawing::DetailTitle title;
    title.date = today();
    title.symbols = settings.weldSymbols;
    const std::vector<std::filesystem::path> inputs =
        args.input && *args.input != "-" ? std::vector<std::filesystem::path>{*args.input}
                                         : std::vector<std::filesystem::path>{"/dev/stdin"};
    if (const std::string failed =
            drawing::writeDxfFile(drawing::drawDetail(detail, title), *args.dxf, inputs);
        !failed.empty()) {
        std::cerr << "shearconn-batch: the drawing was not written: " << failed << '\n';
        return 2;
    }
    return 0;
}

int runLines(const Arguments& args) {
    const bool fromStandardInput = !args.input || *args.input == "-";
    const std::string inputName = fromStandardInput ? "standard input" : *args.input;
    // The drawing's file is checked before anything is read.
    if (args.dxf) {
        const std::string inputPath = fromStandardInput ? std::string("/dev/stdin") : *args.input;
        if (const std::string refused = outputRefusal(*args.dxf, {inputPath}); !refused.empty()) {
            std::cerr << "shearconn-batch: " << refused << '\n';
            return 2;
        }
    }
    // Read through the descriptor: bounded lines whatever the input holds.
    int descriptor = STDIN_FILENO;
    if (!fromStandardInput) {
        descriptor = ::open(args.input->c_str(), O_RDONLY | O_CLOEXEC);
        if (descriptor < 0) {
            std::cerr << "shearconn-batch: cannot read " << *args.input << ": "
                      << std::strerror(errno) << '\n';
            return 2;
        }
    }
    LineOptions options;
    options.steps = args.steps;
    // The check's settings: for --steps, and for the lines that leave a choice to the program.
    const CheckSettingsRead settings = readCheckSettings();
    for (const std::string& warning : settings.warnings) {
        std::cerr << "shearconn-batch: " << warning << '\n';
    }
    options.checkSettings = settings.settings;
    LineReader lines(descriptor);
    if (args.dxf) {
        const int status = drawOneLine(args, lines, options);
        if (!fromStandardInput) {
            ::close(descriptor);
        }
        return status;
    }
    const Summary summary = run(*args.designer, lines, std::cout, options);
    if (!fromStandardInput) {
        ::close(descriptor);
    }
    std::cout.flush();
    if (!std::cout) {
        std::cerr << "shearconn-batch: cannot write the results\n";
        return 2;
    }
    if (!summary.failure.empty()) {
        std::cerr << "shearconn-batch: cannot read " << inputName << ": " << summary.failure
                  << '\n';
        return 2;
    }
    if (summary.badInput > 0) {
        std::cerr << "shearconn-batch: " << summary.badInput << " of "
                  << summary.badInput + summary.designed << " lines were bad input\n";
        return 1;
    }
    return 0;
}

} // namespace

void prepareRun() {
    std::ios::sync_with_stdio(false);
    // An interrupted run leaves no temporary file behind, and a file size limit is a failed
    // write that is reported like a full disk rather than a signal that ends the program.
    installTemporaryFileCleanup();
    std::signal(SIGXFSZ, SIG_IGN);
}

bool readScheduleOption(Arguments& args, int argc, char** argv, int& i, std::string& error) {
    const std::string_view arg = argv[i];
    // True when the value is there; otherwise the error says what is missing.
    const auto value = [&](std::optional<std::string>& into, std::string_view what) {
        if (i + 1 == argc) {
            error = std::string(arg) + " needs " + std::string(what);
            return false;
        }
        into = argv[++i];
        return true;
    };
    if (arg == "--csv" || arg == "--schedule") {
        args.csv = true;
        return true;
    }
    if (arg == "--bom") {
        args.bom = true;
        return true;
    }
    if (arg == "--auto") {
        args.searchOmitted = true;
        return true;
    }
    if (arg == "--reports" || arg == "--sheets" || arg == "--designs" || arg == "--drawings") {
        return value(arg == "--reports"   ? args.reports
                     : arg == "--sheets"  ? args.sheets
                     : arg == "--designs" ? args.designs
                                          : args.drawings,
                     "a folder");
    }
    if (arg == "--out" || arg == "--xlsx" || arg == "--book") {
        return value(arg == "--out"    ? args.output
                     : arg == "--xlsx" ? args.workbook
                                       : args.book,
                     "a file name");
    }
    if (arg == "--sheet") {
        return value(args.sheet, "a sheet name");
    }
    return false;
}

int runCommand(int argc, char** argv) {
    Arguments args;
    if (argc >= 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::cout << usage;
        return 0;
    }
    if (argc >= 2 && std::strcmp(argv[1], "import") == 0) {
        return runImport(argc, argv);
    }
    if (argc < 2) {
        return usageError("name the designer: welded or bolted");
    }
    const std::string_view which = argv[1];
    args.designer = designerNamed(which);
    if (args.designer == nullptr) {
        return usageError("unknown designer \"" + std::string(which) + "\"");
    }
    for (int i = 2; i < argc; ++i) {
        const std::string_view arg = argv[i];
        std::string missing;
        if (readScheduleOption(args, argc, argv, i, missing)) {
            continue;
        }
        if (!missing.empty()) {
            return usageError(missing);
        }
        if (arg == "--steps") {
            args.steps = true;
        } else if (arg == "--dxf") {
            if (i + 1 == argc) {
                return usageError("--dxf needs a file name");
            }
            args.dxf = argv[++i];
        } else if (arg.starts_with("--")) {
            return usageError("unknown option " + std::string(arg));
        } else if (args.input) {
            return usageError("give at most one input file");
        } else {
            args.input = std::string(arg);
        }
    }
    if (!args.csv &&
        (args.output || args.bom || args.reports || args.sheets || args.designs || args.workbook ||
         args.book || args.sheet || args.drawings || args.searchOmitted)) {
        return usageError("--auto, --out, --bom, --xlsx, --reports, --sheets, --designs, --book, "
                          "--drawings and --sheet go with --csv");
    }
    if (args.csv && args.dxf) {
        return usageError("--dxf draws one JSON line's connection; a schedule's drawings are "
                          "written with --drawings DIR");
    }
    if (args.csv && args.steps) {
        return usageError("--steps goes with JSON lines; a schedule's working is in --sheets");
    }

    prepareRun();
    if (args.input && *args.input != "-" && std::filesystem::is_directory(*args.input)) {
        std::cerr << "shearconn-batch: cannot read " << *args.input << ": it is a folder\n";
        return 2;
    }
    return args.csv ? runSchedule(args, argc, argv) : runLines(args);
}

} // namespace shearconn::batch
