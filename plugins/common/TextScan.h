#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace plugin {

// The scanf conversions the plug-ins read texts with (%u, %d, %f and literal
// characters), with the C library's rules but independent of the locale:
// leading white space is skipped, a sign is accepted, "." is the only
// decimal separator.
class TextScanner {
public:
    explicit TextScanner(std::string_view text) : text_(text) {}

    // %u: a negative number wraps around as in the C library.
    bool Unsigned(std::uint32_t& value);
    // %d
    bool Signed(std::int32_t& value);
    // %f, read as double (the caller narrows to float where the format asks).
    bool Float(double& value);
    // A space matches any run of white space, even none; any other character itself.
    bool Literal(char expected);

    std::string_view Rest() const { return text_.substr(position_); }

private:
    void SkipSpace();
    // Sign and decimal digits; false when there are no digits.
    bool Integer(bool& negative, std::uint64_t& magnitude);

    std::string_view text_;
    std::size_t position_ = 0;
};

// A number as written in decimal: digits with the decimal exponent that
// places them, so that it can be scaled without rounding.
struct DecimalText {
    bool Negative = false;
    std::string Digits; // without leading zeros
    int Exponent = 0;   // value = Digits * 10^Exponent
    bool IsZero() const { return Digits.empty(); }
};

// Reads the start of text as %f would, keeping the exact decimal digits.
// Infinities and NaN are refused.
bool ScanDecimal(std::string_view text, DecimalText& number);

// Truncates |number| * 10^shift towards zero; false when it does not fit 32 bits.
bool ScaledMagnitude(const DecimalText& number, int shift, std::uint32_t& value);

inline bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

} // namespace plugin
