#pragma once

#include "plugins/common/ArchiveSlots.h"
#include "plugins/common/Cp1251Literal.h"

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

} // namespace plugin
