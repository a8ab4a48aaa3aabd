#pragma once

#include "report/FirmwareVersion.h"

// The families that the identification asks about once more, with the model
// code their first answer implied.
enum class VersionFamily { None = -1, Enri6130 = 0, Enri6290 = 1, Enri63 = 2 };
inline constexpr int kProbedFamilies = 3;

// Sets `modelCode` for a listed version and names the family to ask again.
VersionFamily ProbeModel(const FirmwareVersion& version, int& modelCode);

// The final mapping: model code and archive kind of the version.
void MapVersion(const FirmwareVersion& version, int& modelCode, int& archiveKind);

// The collector report's mapping: model code and archive kind of the version
// in an identification text. Every attempt of the walk along the text has
// its say, also one that read fewer than two numbers; an unlisted version,
// the lines 76.10 and 76.40 among them, gives MODEL_60.
void MapCollectorVersion(std::string_view identText, int& modelCode, int& archiveKind);
