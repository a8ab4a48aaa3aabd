#include "link/MeterVersion.h"

#include "app/ReportState.h"
#include "report/NumberHelpers.h"

#include <cctype>
#include <charconv>

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// "%d.%d.%d.%d"; the fourth number is read and dropped.
FirmwareVersion ScanVersion(std::string_view text) {
    FirmwareVersion version;
    int* const slots[] = {&version.a, &version.b, &version.c, nullptr};
    std::size_t pos = 0;
    for (int i = 0; i < 4; ++i) {
        if (i > 0) {
            if (pos >= text.size() || text[pos] != '.')
                break;
            ++pos;
        }
        int value = 0;
        if (!report::ScanInt(text, pos, value))
            break;
        if (slots[i])
            *slots[i] = value;
        version.count = i + 1;
    }
    return version;
}

// The version starts at the digits right before the first point.
std::string_view FromDigitsBeforePoint(std::string_view text, std::size_t point) {
    if (point == 0)
        return text;
    std::size_t p = point - 1;
    while (p > 0 && IsDigit(text[p]))
        --p;
    return IsDigit(text[p]) ? text : text.substr(p + 1);
}

void MapEnri61(int c, int& modelCode) {
    if (c == 3 || c == 8)
        modelCode = MODEL_61M;
    else if (c < 3)
        modelCode = MODEL_61;
    else if (c == 4)
        modelCode = MODEL_61M_PLUS;
}

void MapEnri63(int c, int& modelCode) {
    if (c == 1 || c == 2)
        modelCode = MODEL_63M;
    else if (c == 0)
        modelCode = MODEL_63;
}

} // namespace

FirmwareVersion ExtractVersion(std::string_view text, bool fallback) {
    while (true) {
        const std::size_t point = text.find('.');
        if (point == std::string_view::npos)
            return {};
        const FirmwareVersion version = ScanVersion(FromDigitsBeforePoint(text, point));
        if (!fallback || version.count >= 2)
            return version;
        text.remove_prefix(point + 1);
    }
}

VersionFamily ProbeModel(const FirmwareVersion& v, int& modelCode) {
    if (v.a == 76 && v.b == 30) {
        MapEnri61(v.c, modelCode);
        return VersionFamily::Enri6130;
    }
    if (v.a == 76 && v.b == 90 && v.c == 1) {
        modelCode = MODEL_62;
        return VersionFamily::Enri6290;
    }
    if (v.a == 65 && v.b == 0) {
        MapEnri63(v.c, modelCode);
        return VersionFamily::Enri63;
    }
    return VersionFamily::None;
}

void MapVersion(const FirmwareVersion& v, int& modelCode, int& archiveKind) {
    archiveKind = ARCHIVE_UNRECOGNISED;
    if (v.count < 2)
        return;
    if (v.a == 62) {
        modelCode = MODEL_60;
        if (v.b == 20)
            archiveKind = ARCHIVE_INTERVAL_ALT;
        else if (v.b == 10 && (v.c == 1 || v.c == 2))
            archiveKind = ARCHIVE_CUMULATIVE;
        else if (v.b == 10 && v.c == 3)
            archiveKind = ARCHIVE_INTERVAL;
        return;
    }
    archiveKind = ARCHIVE_INTERVAL;
    if (v.a == 76) {
        if (v.b == 10 || v.b == 40)
            modelCode = MODEL_OTHER_76;
        else if (v.b == 30)
            MapEnri61(v.c, modelCode);
        else if (v.b == 90) {
            if (v.c == 1)
                modelCode = MODEL_62;
        } else
            modelCode = MODEL_60;
    } else if (v.a == 65) {
        if (v.b == 0)
            MapEnri63(v.c, modelCode);
        else
            modelCode = MODEL_60;
    } else
        modelCode = MODEL_60;
}
