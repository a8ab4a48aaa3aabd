#include "link/MeterVersion.h"

#include "report/Models.h"
#include "state/ReportState.h"

#include <algorithm>

namespace {

bool OnLine(const VersionMatch& match, const FirmwareVersion& v) {
    return match.b != kAnyNumber && match.a == v.a && match.b == v.b;
}

// A meter outside the ЭНРИ-60 family answers its model only to a request that
// names it, so the identification asks about its line once more. A line that
// several models share is asked again whatever its c, a line of one model for
// that model's versions only. An ЭНРИ-60 was asked with its code at once.
// A single number ("65.") is read with zeros for the numbers it lacks.
std::optional<FirmwareLine> LineAskedAgain(const FirmwareVersion& v) {
    const int selected = ModelCodeOfVersion(v, MODEL_60);
    int models = 0;
    bool selectsOne = false;
    for (const ModelRow& row : ModelRows()) {
        if (row.family == ModelFamily::Enri60 ||
            std::ranges::none_of(row.versions,
                                 [&](const VersionMatch& match) { return OnLine(match, v); }))
            continue;
        ++models;
        selectsOne = selectsOne || row.code == selected;
    }
    if (models > 1 || selectsOne)
        return FirmwareLine{.a = v.a, .b = v.b};
    return std::nullopt;
}

// The ЭНРИ-60 line 62.b.c keeps its archive kind in b and c; every other
// line sends intervals.
int ArchiveKindOfVersion(const FirmwareVersion& v) {
    if (v.a != 62)
        return ARCHIVE_INTERVAL;
    if (v.b == 20)
        return ARCHIVE_INTERVAL_ALT;
    if (v.b == 10 && (v.c == 1 || v.c == 2))
        return ARCHIVE_CUMULATIVE;
    if (v.b == 10 && v.c == 3)
        return ARCHIVE_INTERVAL;
    return ARCHIVE_UNRECOGNISED;
}

} // namespace

std::optional<FirmwareLine> ProbeModel(const FirmwareVersion& v, int& modelCode) {
    const std::optional<FirmwareLine> line = LineAskedAgain(v);
    if (line)
        modelCode = ModelCodeOfVersion(v, modelCode);
    return line;
}

void MapVersion(const FirmwareVersion& v, int& modelCode, int& archiveKind) {
    archiveKind = v.count < 2 ? ARCHIVE_UNRECOGNISED : ArchiveKindOfVersion(v);
    modelCode = ModelCodeOfFinalVersion(v, modelCode);
}

void MapCollectorVersion(std::string_view identText, int& modelCode, int& archiveKind) {
    modelCode = MODEL_60;
    archiveKind = ARCHIVE_UNRECOGNISED;
    const FirmwareVersion last = ExtractVersion(identText, true, [&](const FirmwareVersion& v) {
        modelCode = ModelCodeOfVersion(v, modelCode);
        if (!ModelOrEnri60(modelCode).collector.namedByCollector)
            modelCode = MODEL_60;
    });
    if (last.count >= 2)
        archiveKind = ArchiveKindOfVersion(last);
}
