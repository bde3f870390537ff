// shearconn-batch: headless design of many connections, one JSON object per line.

#include "app/batch/batch.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string_view>

namespace {

// The usage text goes to standard output for --help, and to standard error with exit status 2 on a
// usage error.
constexpr std::string_view usage =
    "usage: shearconn-batch welded [FILE]\n"
    "       shearconn-batch bolted [FILE]\n"
    "\n"
    "Designs one connection per input line (FILE, or standard input when FILE is absent or -).\n"
    "Each line is a JSON object of the designer window's controls: text boxes by name with their\n"
    "text (\"Text1\": \"2\"), list boxes by name with the selected index (\"List1\": 6; -1 or\n"
    "absent = nothing selected). Absent text boxes hold the window's default texts.\n"
    "Each answer is one JSON line: the outcome and the controls the design writes.\n"
    "Exit status: 0 when every line was designed, 1 when some line was bad input, 2 on a usage\n"
    "or file error.\n";

} // namespace

int main(int argc, char** argv) {
    using shearconn::batch::Designer;
    // Help is checked first, so "--help" wins even when other arguments follow.
    if (argc >= 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::cout << usage;
        return 0;
    }
    // Takes the designer name and an optional FILE, nothing more.
    if (argc < 2 || argc > 3) {
        std::cerr << usage;
        return 2;
    }
    const std::string_view which = argv[1];
    if (which != "welded" && which != "bolted") {
        std::cerr << "shearconn-batch: unknown designer \"" << which << "\"\n" << usage;
        return 2;
    }
    const Designer designer = which == "welded" ? Designer::Welded : Designer::Bolted;

    // Makes stream I/O faster. From here on, only C++ streams may write to standard output.
    std::ios::sync_with_stdio(false);
    std::ifstream file;
    std::istream* in = &std::cin;
    // "-" reads standard input, like leaving FILE out.
    if (argc == 3 && std::string_view(argv[2]) != "-") {
        // Opened in binary mode, so line endings reach run as they are, and run strips each
        // carriage return itself.
        file.open(argv[2], std::ios::binary);
        if (!file) {
            std::cerr << "shearconn-batch: cannot read " << argv[2] << ": " << std::strerror(errno)
                      << '\n';
            return 2;
        }
        in = &file;
    }

    const shearconn::batch::Summary summary = shearconn::batch::run(designer, *in, std::cout);
    // Flushing before the check makes a failed write show up on the stream state.
    std::cout.flush();
    if (!std::cout) {
        std::cerr << "shearconn-batch: cannot write the results\n";
        return 2;
    }
    // bad() means a real read failure, not just the end of the input, so a failed read is not
    // reported as success.
    if (in->bad()) {
        std::cerr << "shearconn-batch: read error\n";
        return 2;
    }
    // Bad input gives status 1 only after the write and read checks have passed; those errors give
    // 2.
    if (summary.badInput > 0) {
        std::cerr << "shearconn-batch: " << summary.badInput << " of "
                  << summary.badInput + summary.designed << " lines were bad input\n";
        return 1;
    }
    return 0;
}
