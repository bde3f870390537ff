#pragma once
// The limit-state check's settings for the batch command, from the same settings file the
// windows use (~/.config/shear-connection-designer/shearconn.conf, or under $XDG_CONFIG_HOME):
//
//   [check]
//   loadFactor=1.5          ; Ru = loadFactor x V where a schedule gives no Vu
//   tensileStrength=4500    ; Fu (kg/cm2) for an Fy other than 2400, 2800 and 3600
//   threadsExcluded=false   ; bolt threads excluded from the shear plane
//   supportThickness=10     ; tw (mm) of the main member's web or the column, where a schedule
//                           ; gives no "support tw"; without it that base metal is not checked
//   [drawing]
//   weldSymbols=ISO         ; the detail drawing's weld symbols: AWS (A2.4, the default) or
//                           ; ISO (2553, system A)
//
// Values are read as they stand in the file; a value that is not a number (or true/false) is
// said in a warning and the default is kept. Standard library only.

#include "common/code_check.h"
#include "drawing/model.h"

#include <filesystem>
#include <string>
#include <vector>

namespace shearconn::batch {

// The settings file's path.
std::filesystem::path settingsFile();

struct CheckSettingsRead {
    CodeCheckSettings settings;
    std::vector<std::string> warnings; // one line each
};

// The check's settings from `file` (the settings file unless given); defaults where the file
// or a key is missing.
CheckSettingsRead readCheckSettings(const std::filesystem::path& file = settingsFile());

struct DrawingSettingsRead {
    drawing::WeldSymbols weldSymbols = drawing::WeldSymbols::Aws;
    std::vector<std::string> warnings; // one line each
};

// The detail drawing's settings from `file`; defaults where the file or a key is missing.
DrawingSettingsRead readDrawingSettings(const std::filesystem::path& file = settingsFile());

} // namespace shearconn::batch
