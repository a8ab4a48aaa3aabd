#include "report/NumberHelpers.h"

#include "platform/Environment.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <string_view>

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\xA0';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view Trim(std::string_view text) {
    // Most cells have no blanks at all.
    if (!text.empty() && IsDigit(text.front()) && IsDigit(text.back()))
        return text;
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

bool ConvertPlain(std::string_view plain, double& result) {
    const auto [end, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), result);
    return ec == std::errc() && end == plain.data() + plain.size();
}

// from_chars takes neither a "+" nor a decimal point other than ".": the
// number is rewritten on the stack when it fits, else on the heap.
bool ConvertRewritten(std::string_view text, std::size_t point, double& result) {
    if (text.front() == '+') {
        text.remove_prefix(1);
        if (point != std::string_view::npos)
            --point;
    }
    if (point == std::string_view::npos || text[point] == '.')
        return ConvertPlain(text, result);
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

// Up to 15 digits and 10^15 are exact doubles, so their quotient is rounded
// once, to the value from_chars gives.
constexpr std::size_t kExactDigits = 15;
constexpr double kPowersOfTen[kExactDigits + 1] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                   1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// [sign] digits [point digits] [exponent] with a digit before or after the
// point, which is the first "." or else the first ",". Only after the digits
// can a point stand in a number, and there a "," is the first point unless a
// "." follows, which no number has: one pass tells it.
// Appends the digits from `i` on to `mantissa`; returns where they end.
std::size_t AccumulateDigits(std::string_view text, std::size_t i, std::uint64_t& mantissa) {
    for (; i < text.size(); ++i) {
        const unsigned digit = static_cast<unsigned char>(text[i]) - unsigned{'0'};
        if (digit > 9)
            break;
        mantissa = mantissa * 10 + digit; // only used while no more than 15 digits
    }
    return i;
}

bool ConvertDecimal(std::string_view text, double& result) {
    std::size_t point = std::string_view::npos;
    std::size_t i = 0;
    const bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    std::uint64_t mantissa = 0;
    const std::size_t integerStart = i;
    i = AccumulateDigits(text, i, mantissa);
    std::size_t digits = i - integerStart;
    std::size_t fraction = 0;
    if (i < text.size() && (text[i] == '.' || text[i] == ',')) {
        point = i;
        const std::size_t fractionEnd = AccumulateDigits(text, i + 1, mantissa);
        fraction = fractionEnd - (i + 1);
        digits += fraction;
        i = fractionEnd;
    }
    if (digits == 0)
        return false;
    if (i == text.size() && digits <= kExactDigits) {
        const double value = static_cast<double>(mantissa) / kPowersOfTen[fraction];
        result = negative ? -value : value;
        return true;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        const std::size_t exponentEnd = SkipDigits(text, i);
        if (exponentEnd == i)
            return false;
        i = exponentEnd;
    }
    return i == text.size() && ConvertRewritten(text, point, result);
}

// The first "." or else the first ",".
std::size_t DecimalPoint(std::string_view text) {
    const std::size_t at = text.find('.');
    return at == std::string_view::npos ? text.find(',') : at;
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
    const std::size_t at = DecimalPoint(text);
    if (at != std::string::npos)
        text[at] = separator;
    if (value)
        ReadNumber(text, *value);
}

bool ReadNumber(std::string_view text, double& value) {
    double result = 0.0;
    if (!ConvertDecimal(Trim(text), result))
        return false;
    value = result;
    return true;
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
