#pragma once

#include "report/FirmwareVersion.h"

#include <optional>
#include <string_view>

// A firmware line a.b: the identification asks about each line once more at
// most.
struct FirmwareLine {
    int a = 0;
    int b = 0;
    bool operator==(const FirmwareLine&) const = default;
};

// For a version whose line the identification asks about once more: sets
// `modelCode` to the model the version selects (unchanged for a c no row
// lists) and names the line. Nothing for any other version, which ends the
// asking.
std::optional<FirmwareLine> ProbeModel(const FirmwareVersion& version, int& modelCode);

// The final mapping: model code and archive kind of the version.
void MapVersion(const FirmwareVersion& version, int& modelCode, int& archiveKind);

// The collector report's mapping: model code and archive kind of the version
// in an identification text. Every attempt of the walk along the text has
// its say, also one that read fewer than two numbers; an unlisted version,
// the lines 76.10 and 76.40 among them, gives MODEL_60.
void MapCollectorVersion(std::string_view identText, int& modelCode, int& archiveKind);
