/*
 * Reads numbers from the front of a text in two ways. TextScanner keeps a position that moves past
 * what a call has read, so a format is matched by calling its methods in the order of the format's
 * parts; a failed call may have skipped white space but consumes nothing else. ScanDecimal and
 * ScaledMagnitude instead keep the digits as characters and scale them by moving the decimal
 * point. Float and ScanDecimal share DecimalLength, so they agree on where a number ends.
 */
#include "plugins/common/TextScan.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace plugin {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The word must be given in lower case, since folding is applied to text alone and covers just A
// to Z.
bool StartsWithNoCase(std::string_view text, std::string_view word) {
    if (text.size() < word.size())
        return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != word[i])
            return false;
    }
    return true;
}

// Length of the decimal floating-point number at the start of text (after
// the sign): digits, an optional point with digits, an optional exponent.
std::size_t DecimalLength(std::string_view text, std::size_t& mantissaEnd) {
    // mantissaEnd is written only when a number is found. For "12.5e3x" it becomes 4 and the
    // result is 6; "5." and ".5" are numbers of length 2, while a lone "." gives 0.
    std::size_t i = 0;
    std::size_t digits = 0;
    while (i < text.size() && IsDigit(text[i]))
        ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i]))
            ++i, ++digits;
    }
    if (digits == 0)
        return 0;
    mantissaEnd = i;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        // An exponent counts only if it has a digit: "1e+" has length 1, and "e+" stays unread.
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            ++j;
        if (j < text.size() && IsDigit(text[j])) {
            while (j < text.size() && IsDigit(text[j]))
                ++j;
            i = j;
        }
    }
    return i;
}

// Whether an exponent text ("e-400") makes the number smaller: an
// out-of-range result is then an underflow to zero, not an overflow.
bool HasNegativeExponent(std::string_view exponent) {
    return exponent.size() > 1 && exponent[1] == '-';
}

} // namespace

void TextScanner::SkipSpace() {
    while (position_ < text_.size() && IsSpace(text_[position_]))
        ++position_;
}

bool TextScanner::Integer(bool& negative, std::uint64_t& magnitude) {
    SkipSpace();
    // Works on a copy of the position, so that a sign without digits is not consumed.
    std::size_t i = position_;
    negative = false;
    if (i < text_.size() && (text_[i] == '+' || text_[i] == '-'))
        negative = text_[i++] == '-';
    if (i >= text_.size() || !IsDigit(text_[i]))
        return false;
    magnitude = 0;
    constexpr auto kMax = std::numeric_limits<std::uint64_t>::max();
    for (; i < text_.size() && IsDigit(text_[i]); ++i) {
        const unsigned digit = static_cast<unsigned>(text_[i] - '0');
        // Tests before multiplying, because the product could wrap: with digit 5 the largest
        // magnitude that still fits is 1844674407370955161. Once at kMax the value stays there,
        // while the loop goes on consuming digits.
        magnitude = magnitude > (kMax - digit) / 10 ? kMax : magnitude * 10 + digit;
    }
    position_ = i;
    return true;
}

bool TextScanner::Unsigned(std::uint32_t& value) {
    bool negative = false;
    std::uint64_t magnitude = 0;
    if (!Integer(negative, magnitude))
        return false;
    // Keeps the low 32 bits: "-1" gives 4294967295 and "4294967296" gives 0.
    value = static_cast<std::uint32_t>(negative ? 0 - magnitude : magnitude);
    return true;
}

bool TextScanner::Signed(std::int32_t& value) {
    bool negative = false;
    std::uint64_t magnitude = 0;
    if (!Integer(negative, magnitude))
        return false;
    // The number is clamped to 64 bits first and cut to 32 afterwards, so "3000000000" gives
    // -1294967296, and one past the 64-bit range gives -1, or 0 if negative. A magnitude of 2^63
    // is handled apart because negating it as a signed value would overflow.
    constexpr std::uint64_t kLimit = std::uint64_t{1} << 63;
    std::int64_t wide = 0;
    if (negative)
        wide = magnitude >= kLimit ? std::numeric_limits<std::int64_t>::min()
                                   : -static_cast<std::int64_t>(magnitude);
    else
        wide = magnitude >= kLimit ? std::numeric_limits<std::int64_t>::max()
                                   : static_cast<std::int64_t>(magnitude);
    value = static_cast<std::int32_t>(static_cast<std::uint32_t>(wide));
    return true;
}

bool TextScanner::Float(double& value) {
    SkipSpace();
    std::size_t i = position_;
    bool negative = false;
    if (i < text_.size() && (text_[i] == '+' || text_[i] == '-'))
        negative = text_[i++] == '-';
    const std::string_view rest = text_.substr(i);
    std::size_t mantissaEnd = 0;
    if (const std::size_t length = DecimalLength(rest, mantissaEnd); length > 0) {
        double magnitude = 0;
        // from_chars takes no plus sign, so the sign is removed beforehand and applied to the
        // result.
        const auto result = std::from_chars(rest.data(), rest.data() + length, magnitude,
                                            std::chars_format::general);
        // from_chars leaves magnitude untouched when out of range, so the result is chosen here:
        // "1e-400" becomes 0 and "1e400" infinity.
        if (result.ec == std::errc::result_out_of_range)
            magnitude = HasNegativeExponent(rest.substr(mantissaEnd, length - mantissaEnd))
                            ? 0.0
                            : HUGE_VAL;
        value = negative ? -magnitude : magnitude;
        position_ = i + length;
        return true;
    }
    // "infinity" is tried before "inf", which would match it too and leave "inity" unread.
    for (const std::string_view word : {"infinity", "inf", "nan"}) {
        if (StartsWithNoCase(rest, word)) {
            const double magnitude =
                word == "nan" ? std::numeric_limits<double>::quiet_NaN() : HUGE_VAL;
            value = negative ? -magnitude : magnitude;
            position_ = i + word.size();
            return true;
        }
    }
    return false;
}

bool TextScanner::Literal(char expected) {
    if (expected == ' ') {
        SkipSpace();
        return true;
    }
    // White space is not skipped here; a format that permits blanks before a character needs a
    // space literal first.
    if (position_ < text_.size() && text_[position_] == expected) {
        ++position_;
        return true;
    }
    return false;
}

bool ScanDecimal(std::string_view text, DecimalText& number) {
    std::size_t i = 0;
    while (i < text.size() && IsSpace(text[i]))
        ++i;
    // Clears what an earlier scan left, since digits are appended below.
    number = {};
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        number.Negative = text[i++] == '-';
    const std::string_view rest = text.substr(i);
    std::size_t mantissaEnd = 0;
    const std::size_t length = DecimalLength(rest, mantissaEnd);
    if (length == 0)
        return false;
    int fractionDigits = 0;
    bool inFraction = false;
    // Leading zeros are dropped from Digits but still count as fraction digits: "0.057" gives "57"
    // with exponent -3. A zero of any length leaves Digits empty, which is what IsZero tests.
    for (std::size_t k = 0; k < mantissaEnd; ++k) {
        const char c = rest[k];
        if (c == '.') {
            inFraction = true;
            continue;
        }
        if (inFraction)
            ++fractionDigits;
        if (c != '0' || !number.Digits.empty())
            number.Digits += c;
    }
    long exponent = 0;
    if (length > mantissaEnd) {
        std::size_t k = mantissaEnd + 1;
        const bool negativeExponent = rest[k] == '-';
        if (rest[k] == '+' || rest[k] == '-')
            ++k;
        // Capped so that an exponent of many digits cannot overflow.
        for (; k < length; ++k)
            exponent = std::min<long>(exponent * 10 + (rest[k] - '0'), 100000);
        if (negativeExponent)
            exponent = -exponent;
    }
    number.Exponent = static_cast<int>(exponent) - fractionDigits;
    return true;
}

bool ScaledMagnitude(const DecimalText& number, int shift, std::uint32_t& value) {
    // The sign is not looked at here, so a caller has to test it. value stays 0 when the result is
    // false.
    value = 0;
    if (number.IsZero())
        return true;
    const long exponent = static_cast<long>(number.Exponent) + shift;
    // Digits left of the decimal point after scaling: "12345" with exponent -2 and shift 1 keeps 4
    // of them, giving 1234.
    const long integerDigits = static_cast<long>(number.Digits.size()) + exponent;
    if (integerDigits <= 0)
        return true; // below one: truncated to zero
    // Digits begins with a nonzero digit, so 11 places mean at least 10^10, which is beyond 32
    // bits. Ten places still fit the 64-bit result.
    if (integerDigits > 10)
        return false;
    std::uint64_t result = 0;
    for (long k = 0; k < integerDigits; ++k) {
        // Places past the written digits are zeros: "5" with exponent 3 gives 5000.
        const char digit = k < static_cast<long>(number.Digits.size()) ? number.Digits[k] : '0';
        result = result * 10 + static_cast<unsigned>(digit - '0');
    }
    if (result > std::numeric_limits<std::uint32_t>::max())
        return false;
    value = static_cast<std::uint32_t>(result);
    return true;
}

} // namespace plugin
