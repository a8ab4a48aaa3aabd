/*
 * Turns numbers into text by letting std::to_chars write into a stack buffer and appending what it
 * wrote to the caller's string. The decimal conversions share that one buffer step, while padding,
 * sign and letter case are added around it. Hexadecimal and binary digits are picked straight from
 * the bits.
 */
#include "plugins/common/NumberText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace plugin {
namespace {

constexpr int kMaxChars = 400; // "%.7f" of the largest double has 317 digits

template <typename Convert> void AppendConverted(std::string& out, Convert convert) {
    std::array<char, kMaxChars> buffer;
    const auto result = convert(buffer.data(), buffer.data() + buffer.size());
    out.append(buffer.data(), result.ptr);
}

} // namespace

float ToSingle(double value) {
    constexpr float kMax = std::numeric_limits<float>::max();
    // Round to nearest: up to half a unit in the last place above the
    // largest float still rounds down to it.
    constexpr double kOverflow = static_cast<double>(kMax) + 0x1p103;
    // Converting a finite double beyond the float range is undefined in C++, so the result is
    // chosen by hand; exactly 2^128 - 2^103 already gives infinity. Infinities and NaN go to the
    // plain cast.
    if (std::isfinite(value) && std::fabs(value) > kMax) {
        const float bound =
            std::fabs(value) < kOverflow ? kMax : std::numeric_limits<float>::infinity();
        return value > 0 ? bound : -bound;
    }
    return static_cast<float>(value);
}

void AppendUnsigned(std::string& out, std::uint64_t value) {
    AppendConverted(out,
                    [&](char* first, char* last) { return std::to_chars(first, last, value); });
}

void AppendSigned(std::string& out, std::int64_t value) {
    AppendConverted(out,
                    [&](char* first, char* last) { return std::to_chars(first, last, value); });
}

std::string UnsignedText(std::uint64_t value) {
    std::string text;
    AppendUnsigned(text, value);
    return text;
}

std::string FixedText(double value, int decimals) {
    std::string text;
    AppendFixed(text, value, decimals);
    return text;
}

void AppendZeroPadded(std::string& out, std::int64_t value, int width) {
    std::string digits;
    // Negating as unsigned also gives the right magnitude for the smallest 64-bit value, where
    // -value would overflow.
    AppendUnsigned(digits, value < 0 ? 0 - static_cast<std::uint64_t>(value)
                                     : static_cast<std::uint64_t>(value));
    // The sign uses up one place: -5 in width 3 becomes "-05".
    if (value < 0) {
        out += '-';
        --width;
    }
    if (static_cast<int>(digits.size()) < width)
        out.append(static_cast<std::size_t>(width) - digits.size(), '0');
    out += digits;
}

// `decimals` must stay at 89 or below: a sign, 309 digits, the point and 89 decimals fill the 400
// characters.
void AppendFixed(std::string& out, double value, int decimals) {
    AppendConverted(out, [&](char* first, char* last) {
        return std::to_chars(first, last, value, std::chars_format::fixed, decimals);
    });
}

void AppendGeneral(std::string& out, double value, int precision) {
    const std::size_t start = out.size();
    AppendConverted(out, [&](char* first, char* last) {
        return std::to_chars(first, last, value, std::chars_format::general, precision);
    });
    // Only the characters just added are raised, so 1e+20 becomes 1E+20 and earlier text keeps its
    // case.
    for (std::size_t i = start; i < out.size(); ++i)
        if (out[i] >= 'a' && out[i] <= 'z')
            out[i] = static_cast<char>(out[i] - 'a' + 'A');
}

void AppendHexByte(std::string& out, unsigned value) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    out += kDigits[(value >> 4) & 0xF];
    out += kDigits[value & 0xF];
}

void AppendBinary(std::string& out, std::uint32_t value, int digits) {
    // `digits` must not exceed 32, since a shift by the full width is undefined; 5 in 4 digits
    // gives "0101".
    for (int bit = digits - 1; bit >= 0; --bit)
        out += (value >> bit & 1U) != 0 ? '1' : '0';
}

} // namespace plugin
