/*
 * Finds a dotted version number inside free text by locating a point, stepping back over the
 * digits before it and scanning numbers from there, moving on to later points if asked to.
 */
#include "report/FirmwareVersion.h"

#include "report/NumberHelpers.h"

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// "%d.%d.%d.%d"; the fourth number is read and dropped.
FirmwareVersion ScanVersion(std::string_view text) {
    FirmwareVersion version;
    // The null slot lets the fourth number count without being stored.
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
    // A digit here means the digits reach back to the start of the text.
    return IsDigit(text[p]) ? text : text.substr(p + 1);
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
