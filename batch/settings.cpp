#include "batch/settings.h"

#include "common/number.h"

#include <cstdlib>
#include <fstream>

namespace shearconn::batch {

namespace {

std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) {
        return {};
    }
    const std::size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// Calls `take(key, value)` for each key of `wanted`'s group in the settings file.
template <typename Take>
void readGroup(const std::filesystem::path& file, std::string_view wanted, Take take) {
    std::ifstream in(file);
    std::string line;
    std::string group;
    while (std::getline(in, line)) {
        line = trimmed(line);
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            group = trimmed(line.substr(1, line.size() - 2));
            continue;
        }
        const std::size_t equals = line.find('=');
        if (group != wanted || equals == std::string::npos) {
            continue;
        }
        take(trimmed(line.substr(0, equals)), trimmed(line.substr(equals + 1)));
    }
}

} // namespace

std::filesystem::path settingsFile() {
    std::filesystem::path folder;
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config != nullptr && *config != 0) {
        folder = config;
    } else if (const char* home = std::getenv("HOME"); home != nullptr) {
        folder = std::filesystem::path(home) / ".config";
    }
    return folder / "shear-connection-designer" / "shearconn.conf";
}

CheckSettingsRead readCheckSettings(const std::filesystem::path& file) {
    CheckSettingsRead read;
    readGroup(file, "check", [&](const std::string& key, const std::string& value) {
        const auto warn = [&](const std::string& expected) {
            read.warnings.push_back("settings file " + file.string() + ": [check] " + key +
                                    " = \"" + value + "\" is not " + expected +
                                    "; the default is used");
        };
        if (key == "loadFactor" || key == "tensileStrength" || key == "supportThickness") {
            const ParsedNumber<double> number = textToNumber<double>(value);
            if (!number.ok() || !(number.value > 0)) {
                warn("a positive number");
            } else if (key == "loadFactor") {
                read.settings.loadFactor = number.value;
            } else if (key == "tensileStrength") {
                read.settings.tensileStrength = number.value;
            } else {
                read.settings.supportThickness = number.value;
            }
        } else if (key == "threadsExcluded") {
            if (value == "true" || value == "1") {
                read.settings.threadsExcluded = true;
            } else if (value == "false" || value == "0") {
                read.settings.threadsExcluded = false;
            } else {
                warn("true or false");
            }
        }
    });
    return read;
}

DrawingSettingsRead readDrawingSettings(const std::filesystem::path& file) {
    DrawingSettingsRead read;
    readGroup(file, "drawing", [&](const std::string& key, const std::string& value) {
        if (key != "weldSymbols") {
            return;
        }
        if (const auto symbols = drawing::weldSymbolsNamed(value)) {
            read.weldSymbols = *symbols;
        } else {
            read.warnings.push_back("settings file " + file.string() + ": [drawing] " + key +
                                    " = \"" + value +
                                    "\" is not AWS or ISO; AWS weld symbols are drawn");
        }
    });
    return read;
}

} // namespace shearconn::batch
