#pragma once

#include "plugins/common/ArchiveSlots.h"
#include "plugins/common/Cp1251Literal.h"

#include <string_view>

namespace plugin {

// A column name for a slot table row, converted to code page 1251 at compile time.
template <std::size_t N>
consteval std::array<char, SLOT_NAME_SIZE> SlotName(const char (&utf8)[N]) {
    const auto text = Cp1251(utf8);
    if (text.Size >= SLOT_NAME_SIZE)
        throw "column name too long";
    std::array<char, SLOT_NAME_SIZE> name{};
    for (std::size_t i = 0; i < text.Size; ++i)
        name[i] = text.Bytes[i];
    return name;
}

// A column name of a repeated block: '#' in the UTF-8 pattern becomes
// `digit`, or, where `digit` is 0, goes away together with a '_' after it
// ("Tкнс#_3" gives "Tкнс1_3" or "Tкнс3"); '%' becomes `number` in decimal.
constexpr std::array<char, SLOT_NAME_SIZE> SlotNameOf(std::string_view pattern, char digit,
                                                      int number = 0) {
    std::array<char, 4 * SLOT_NAME_SIZE> utf8{};
    std::size_t size = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '#') {
            if (digit != 0)
                utf8[size++] = digit;
            else if (i + 1 < pattern.size() && pattern[i + 1] == '_')
                ++i;
        } else if (pattern[i] == '%') {
            if (number >= 10)
                utf8[size++] = static_cast<char>('0' + number / 10);
            utf8[size++] = static_cast<char>('0' + number % 10);
        } else {
            utf8[size++] = pattern[i];
        }
    }
    const std::string_view text(utf8.data(), size);
    std::array<char, SLOT_NAME_SIZE> name{};
    std::size_t length = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (length + 1 >= SLOT_NAME_SIZE)
            throw "column name too long";
        name[length++] = detail::NextCp1251(text, i);
    }
    return name;
}

} // namespace plugin
