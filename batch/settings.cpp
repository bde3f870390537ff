#include "batch/settings.h"

#include "common/number.h"
#include "common/text.h"

#include <cstdlib>
#include <fstream>

namespace shearconn::batch {

namespace {

// Blanks around a settings file's names and values, a line end written by Windows among them.
constexpr std::string_view settingBlanks = " \t\r";

// Calls `take(key, value)` for each key of `wanted`'s group in the settings file.
template <typename Take>
void readGroup(const std::filesystem::path& file, std::string_view wanted, Take take) {
    std::ifstream in(file);
    std::string line;
    std::string group;
    while (std::getline(in, line)) {
        line = std::string(trimmed(line, settingBlanks));
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            group = std::string(trimmed(line.substr(1, line.size() - 2), settingBlanks));
            continue;
        }
        const std::size_t equals = line.find('=');
        if (group != wanted || equals == std::string::npos) {
            continue;
        }
        take(std::string(trimmed(line.substr(0, equals), settingBlanks)),
             std::string(trimmed(line.substr(equals + 1), settingBlanks)));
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
