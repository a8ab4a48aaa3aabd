// ParseNumber: a plain decimal reads as std::from_chars reads it with either
// separator, whatever the process locale; anything else either stays
// unparsed or gives a finite value.
#include "fuzz/FuzzSupport.h"
#include "report/NumberHelpers.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// [-] digits [. digits]: what any reading must agree on.
bool IsPlainDecimal(std::string_view text) {
    std::size_t i = !text.empty() && text[0] == '-' ? 1 : 0;
    const std::size_t start = i;
    while (i < text.size() && IsDigit(text[i]))
        ++i;
    if (i == start)
        return false;
    if (i < text.size() && text[i] == '.') {
        const std::size_t fraction = ++i;
        while (i < text.size() && IsDigit(text[i]))
            ++i;
        if (i == fraction)
            return false;
    }
    return i == text.size();
}

double Parsed(std::string text, char separator, bool& parsed) {
    const double untouched = -12345.678;
    double value = untouched;
    ParseNumber(text, &value, separator);
    parsed = value != untouched;
    return value;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The program runs under the user's locale; a comma one where there is.
    if (!std::setlocale(LC_ALL, "ru_RU.UTF-8"))
        std::setlocale(LC_ALL, "de_DE.UTF-8");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::Text(data, size);
    for (const char separator : {',', '.'}) {
        bool parsed = false;
        const double value = Parsed(std::string(text), separator, parsed);
        if (parsed)
            fuzz::Expect(std::isfinite(value), "a number is finite");
    }
    if (!IsPlainDecimal(text))
        return 0;
    double expected = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), expected);
    if (ec != std::errc() || end != text.data() + text.size())
        return 0; // out of range
    std::string comma(text);
    if (const auto point = comma.find('.'); point != std::string::npos)
        comma[point] = ',';
    for (const std::string& spelling : {std::string(text), comma}) {
        for (const char separator : {',', '.'}) {
            bool parsed = false;
            const double value = Parsed(spelling, separator, parsed);
            fuzz::Expect(parsed || expected == -12345.678, "a plain decimal is read");
            fuzz::Expect(!parsed || value == expected, "the same value as from_chars");
        }
    }
    return 0;
}
