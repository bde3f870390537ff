// libFuzzer target: see checkWorkbook in checks.h for the input format and what must hold.

#include "tests/fuzz/checks.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string problem =
        shearconn::fuzz::checkWorkbook(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!problem.empty()) {
        std::fprintf(stderr, "checkWorkbook: %s\n", problem.c_str());
        std::abort();
    }
    return 0;
}
