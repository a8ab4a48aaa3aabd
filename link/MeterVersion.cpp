#include "link/MeterVersion.h"

#include "app/ReportState.h"

#include <cctype>
#include <charconv>
#include <functional>

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads an int the way "%d" does: blanks, a sign, digits.
bool ScanInt(std::string_view text, std::size_t& pos, int& value) {
    while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos])))
        ++pos;
    std::size_t start = pos;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
        ++pos;
    const std::size_t digits = pos;
    while (pos < text.size() && IsDigit(text[pos]))
        ++pos;
    if (pos == digits)
        return false;
    if (text[start] == '+')
        ++start;
    long long read = 0;
    std::from_chars(text.data() + start, text.data() + pos, read);
    value = read > 2147483647LL    ? 2147483647
            : read < -2147483648LL ? -2147483647 - 1
                                   : static_cast<int>(read);
    return true;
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
        if (!ScanInt(text, pos, value))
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

void MapCollectorAttempt(const FirmwareVersion& v, int& modelCode) {
    if (v.a == 76 && v.b == 30)
        MapEnri61(v.c, modelCode);
    else if (v.a == 76 && v.b == 90) {
        if (v.c == 1)
            modelCode = MODEL_62;
    } else if (v.a == 65 && v.b == 0)
        MapEnri63(v.c, modelCode);
    else
        modelCode = MODEL_60;
}

} // namespace

FirmwareVersion ExtractVersion(std::string_view text, bool fallback,
                               const std::function<void(const FirmwareVersion&)>& eachAttempt) {
    while (true) {
        const std::size_t point = text.find('.');
        if (point == std::string_view::npos)
            return {};
        const FirmwareVersion version = ScanVersion(FromDigitsBeforePoint(text, point));
        if (eachAttempt)
            eachAttempt(version);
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

int ArchiveKindOf(const FirmwareVersion& v) {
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

void MapCollectorVersion(std::string_view identText, int& modelCode, int& archiveKind) {
    modelCode = MODEL_60;
    archiveKind = ARCHIVE_UNRECOGNISED;
    const FirmwareVersion last = ExtractVersion(
        identText, true, [&](const FirmwareVersion& v) { MapCollectorAttempt(v, modelCode); });
    if (last.count >= 2)
        archiveKind = ArchiveKindOf(last);
}

void MapVersion(const FirmwareVersion& v, int& modelCode, int& archiveKind) {
    archiveKind = ARCHIVE_UNRECOGNISED;
    if (v.count < 2)
        return;
    archiveKind = ArchiveKindOf(v);
    if (v.a == 62) {
        modelCode = MODEL_60;
        return;
    }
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
