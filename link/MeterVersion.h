#pragma once

#include <functional>
#include <string_view>

// The firmware version in a meter's identification text: up to four numbers
// separated by points, of which the first three decide the model.
struct FirmwareVersion {
    int count = 0; // numbers read
    int a = 0, b = 0, c = 0;
};

// The numbers around the text's first point. With `fallback`, a text that
// yields fewer than two numbers is tried again after its first point.
// `eachAttempt`, when given, sees every attempt.
FirmwareVersion ExtractVersion(std::string_view text, bool fallback,
                               const std::function<void(const FirmwareVersion&)>& eachAttempt = {});

// The families that the identification asks about once more, with the model
// code their first answer implied.
enum class VersionFamily { None = -1, Enri6130 = 0, Enri6290 = 1, Enri63 = 2 };
inline constexpr int kProbedFamilies = 3;

// Sets `modelCode` for a listed version and names the family to ask again.
VersionFamily ProbeModel(const FirmwareVersion& version, int& modelCode);

// The final mapping: model code and archive kind of the version.
void MapVersion(const FirmwareVersion& version, int& modelCode, int& archiveKind);

// The archive kind of a version that read at least two numbers.
int ArchiveKindOf(const FirmwareVersion& version);

// The collector report's mapping: model code and archive kind of the version
// in an identification text. Every attempt of the walk along the text has
// its say, also one that read fewer than two numbers; an unlisted version
// gives MODEL_60 and never MODEL_OTHER_76.
void MapCollectorVersion(std::string_view identText, int& modelCode, int& archiveKind);
