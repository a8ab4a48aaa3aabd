/*
 * Turns UTF-8 text into single-byte code page 1251 and formats numbers through std::to_chars,
 * which ignores the process locale.
 */
#include "Text.h"

#include <charconv>
#include <cstdint>

namespace priyom {

std::string ToCp1251(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        if (lead < 0x80) {
            out += static_cast<char>(lead);
            ++i;
            continue;
        }
        // The lead byte alone sets how far to advance, so a three- or four-byte character, whose
        // code stays 0, becomes a single '?' rather than one per byte.
        const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        std::uint32_t code = 0;
        // For example, the bytes D0 9F give 0x41F, which the letter range below maps to 0xCF.
        if (length == 2 && i + 1 < utf8.size())
            code = ((lead & 0x1Fu) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu);
        i += length;
        if (code >= 0x410 && code <= 0x44F)
            out += static_cast<char>(code - 0x410 + 0xC0);
        else if (code == 0x401)
            out += static_cast<char>(0xA8);
        else if (code == 0x451)
            out += static_cast<char>(0xB8);
        else
            out += '?';
    }
    return out;
}

std::string Fixed(double value, int decimals) {
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    return std::string(buffer, result.ptr);
}

std::string Integer(long long value) {
    // The longest long long takes 20 characters with its sign, so the conversion cannot run out of
    // room.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

} // namespace priyom
