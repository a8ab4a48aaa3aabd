#include "report/NumberHelpers.h"

#include "platform/Environment.h"

#include <charconv>
#include <string_view>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\xA0'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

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

// A plain decimal number with the given separator: [sign] digits [sep digits] [exponent].
bool ConvertDecimal(std::string_view text, char separator, double& result) {
    text = Trim(text);
    std::string plain;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-')
            plain += '-';
        ++i;
    }
    std::size_t digits = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i, ++digits)
        plain += text[i];
    if (i < text.size() && text[i] == separator) {
        plain += '.';
        for (++i; i < text.size() && IsDigit(text[i]); ++i, ++digits)
            plain += text[i];
    }
    if (digits == 0)
        return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        plain += 'e';
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            plain += text[i++];
        std::size_t exponentDigits = 0;
        for (; i < text.size() && IsDigit(text[i]); ++i, ++exponentDigits)
            plain += text[i];
        if (exponentDigits == 0)
            return false;
    }
    if (i != text.size())
        return false;
    const auto [end, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), result);
    return ec == std::errc() && end == plain.data() + plain.size();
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
