#pragma once

#include "plugins/common/Bytes.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace plugin {

// Encodings of archive fields, all big-endian.
enum SlotType : std::int32_t {
    SLOT_FLOAT = 0,      // 4 bytes, IEEE single
    SLOT_UINT32 = 1,     // 4 bytes
    SLOT_BYTE = 2,       // 1 byte
    SLOT_INT16 = 3,      // 2 bytes, signed
    SLOT_UINT16 = 4,     // 2 bytes
    SLOT_PART_START = 5, // no bytes: where the next part of a multi-part record begins
    SLOT_TEXT = 6,       // up to the first zero byte
    SLOT_COUNTER = 7,    // signed 32-bit integer part, then a single-precision fraction
};

inline constexpr std::size_t SLOT_NAME_SIZE = 20;

// One field of an archive record: its column name (code page 1251,
// zero-terminated), its offset in the record data (which start at answer byte
// 2, copy byte 3) and its encoding.
struct ArchiveSlot {
    std::array<char, SLOT_NAME_SIZE> Name{};
    std::int32_t Offset = 0;
    std::int32_t Type = SLOT_UINT16;
    std::int32_t Extra = 0;

    constexpr std::string_view NameText() const {
        return std::string_view(Name.data(), std::char_traits<char>::length(Name.data()));
    }
    constexpr bool IsEnd() const { return Name[0] == '\0'; }
};

// A record layout: its slots end at the first empty name or at the span's end.
using ArchiveSlotTable = std::span<const ArchiveSlot>;

// The bytes a field of `type` takes in the record (0: none, or up to a zero byte).
std::size_t FieldWidth(std::int32_t type);

// Number of slots before the end of the table.
std::size_t SlotCount(ArchiveSlotTable table);

// The index of the first SLOT_PART_START at or after `from`, or the table's
// slot count: where the run of one part of a multi-part record ends.
std::size_t NextPartStart(ArchiveSlotTable table, std::size_t from);

// Appends a tab, the slot's column name and a form feed for every slot.
void AppendHeaderCells(std::string& out, ArchiveSlotTable table);

// Appends the cell of a field of `type` that starts at byte `at`; a field
// that lies beyond the bytes gives an empty cell.
void AppendFieldCell(std::string& out, Bytes bytes, std::size_t at, std::int32_t type);

// Appends the cell of one field of a record copy (marker byte, function code,
// one further byte, then the record data). A field that lies beyond the copy
// gives an empty cell.
void AppendArchiveField(std::string& out, Bytes copy, const ArchiveSlot& slot);
std::string FormatArchiveField(Bytes copy, ArchiveSlotTable table, std::size_t index);

// Where the record data begin in a copy.
inline constexpr std::size_t COPY_DATA_OFFSET = 3;

} // namespace plugin
