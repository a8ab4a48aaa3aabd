#include "link/MeterVersion.h"

#include "report/Models.h"
#include "state/ReportState.h"

namespace {

// The answers the identification asks about once more: a meter of these
// firmware lines answers its model only to the second request.
// A single number ("65.") is no version: its unread numbers must not
// name a family, or the second request would go out for the wrong model.
VersionFamily ProbedFamily(const FirmwareVersion& v) {
    if (v.count < 2)
        return VersionFamily::None;
    if (v.a == 76 && v.b == 30)
        return VersionFamily::Enri6130;
    if (v.a == 76 && v.b == 90 && v.c == 1)
        return VersionFamily::Enri6290;
    if (v.a == 65 && v.b == 0)
        return VersionFamily::Enri63;
    return VersionFamily::None;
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

VersionFamily ProbeModel(const FirmwareVersion& v, int& modelCode) {
    const VersionFamily family = ProbedFamily(v);
    if (family != VersionFamily::None)
        modelCode = ModelCodeOfVersion(v, modelCode);
    return family;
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
        if (modelCode == MODEL_OTHER_76)
            modelCode = MODEL_60;
    });
    if (last.count >= 2)
        archiveKind = ArchiveKindOfVersion(last);
}
