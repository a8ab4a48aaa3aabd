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
