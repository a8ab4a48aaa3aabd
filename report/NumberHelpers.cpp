#include "report/NumberHelpers.h"

#include "platform/Environment.h"

#include <array>
#include <charconv>
#include <string_view>

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\xA0';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    // A no-break space arrives as its two UTF-8 bytes.
    while (text.size() >= 2 && text.substr(0, 2) == "\xC2\xA0")
        text.remove_prefix(2);
    while (text.size() >= 2 && text.substr(text.size() - 2) == "\xC2\xA0")
        text.remove_suffix(2);
    return text;
}

std::size_t SkipDigits(std::string_view text, std::size_t i) {
    while (i < text.size() && IsDigit(text[i]))
        ++i;
    return i;
}

// Whether `text` is [sign] digits [separator digits] [exponent], with a digit
// before or after the separator; `point` gets where the separator stands.
bool IsDecimal(std::string_view text, char separator, std::size_t& point) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    const std::size_t integerEnd = SkipDigits(text, i);
    std::size_t digits = integerEnd - i;
    i = integerEnd;
    point = std::string_view::npos;
    if (i < text.size() && text[i] == separator) {
        point = i;
        const std::size_t fractionEnd = SkipDigits(text, i + 1);
        digits += fractionEnd - (i + 1);
        i = fractionEnd;
    }
    if (digits == 0)
        return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        const std::size_t exponentEnd = SkipDigits(text, i);
        if (exponentEnd == i)
            return false;
        i = exponentEnd;
    }
    return i == text.size();
}

bool ConvertPlain(std::string_view plain, double& result) {
    const auto [end, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), result);
    return ec == std::errc() && end == plain.data() + plain.size();
}

// A plain decimal number with the given separator: [sign] digits [sep digits] [exponent].
bool ConvertDecimal(std::string_view text, char separator, double& result) {
    text = Trim(text);
    std::size_t point = 0;
    if (!IsDecimal(text, separator, point))
        return false;
    // from_chars takes neither a "+" nor another decimal point than ".".
    if (text.front() == '+') {
        text.remove_prefix(1);
        if (point != std::string_view::npos)
            --point;
    }
    if (point == std::string_view::npos || text[point] == '.')
        return ConvertPlain(text, result);
    // A number that fits is rewritten on the stack, without a heap copy.
    std::array<char, 64> small;
    std::string large;
    char* plain = small.data();
    if (text.size() > small.size()) {
        large.resize(text.size());
        plain = large.data();
    }
    text.copy(plain, text.size());
    plain[point] = '.';
    return ConvertPlain({plain, text.size()}, result);
}

} // namespace

char GetDecimalSeparator() {
    const std::string text = platform::Env().locale->FormatNumber(2.5);
    for (std::size_t i = 0; i < text.size() && i < 100; ++i) {
        if (text[i] == ',')
            return ',';
        if (text[i] == '.')
            return '.';
    }
    return '.';
}

void ParseNumber(std::string& text, double* value, char separator) {
    if (!text.empty()) {
        std::size_t at = text.find('.');
        if (at == std::string::npos)
            at = text.find(',');
        if (at != std::string::npos)
            text[at] = separator;
    }
    double result = 0.0;
    if (value && ConvertDecimal(text, separator, result))
        *value = result;
}

bool WordArrayContains(const std::vector<std::uint16_t>& codes, int code) {
    for (const std::uint16_t c : codes)
        if (static_cast<int>(c) == code)
            return true;
    return false;
}

namespace report {

bool ScanInt(std::string_view text, std::size_t& pos, int& value) {
    std::size_t at = pos;
    while (at < text.size() && (text[at] == ' ' || (text[at] >= '\t' && text[at] <= '\r')))
        ++at;
    const std::size_t sign = at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        ++at;
    const std::size_t digits = SkipDigits(text, at);
    if (digits == at)
        return false;
    // from_chars takes a "-" but no "+".
    const std::size_t from = text[sign] == '+' ? sign + 1 : sign;
    int parsed = 0;
    const auto [end, ec] = std::from_chars(text.data() + from, text.data() + digits, parsed);
    if (ec != std::errc())
        return false;
    value = parsed;
    pos = digits;
    return true;
}

bool ParseInt(std::string_view text, int& value) {
    std::size_t pos = 0;
    return ScanInt(text, pos, value);
}

} // namespace report
