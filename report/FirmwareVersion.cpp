#include "report/FirmwareVersion.h"

#include <cctype>
#include <charconv>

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
