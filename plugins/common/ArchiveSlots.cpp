/*
 * Turns binary record fields into text cells as a slot table directs. A slot's offset becomes a
 * position in the copy, AppendFieldCell checks that the field fits, and AppendFieldValue decodes
 * it. The decoder checks lengths for text only, so it must be reached through AppendFieldCell.
 */
#include "plugins/common/ArchiveSlots.h"

#include "plugins/common/NumberText.h"

namespace plugin {
namespace {

constexpr std::size_t kMaxTextCell = 251;

void AppendFieldValue(std::string& out, Bytes copy, std::size_t at, std::int32_t type) {
    switch (type) {
    case SLOT_FLOAT:
        AppendGeneral(out, ReadFloatBe(copy, at), 7);
        break;
    case SLOT_UINT32:
        AppendUnsigned(out, ReadU32be(copy, at));
        break;
    case SLOT_BYTE:
        AppendUnsigned(out, copy[at]);
        break;
    case SLOT_INT16:
        AppendSigned(out, ReadI16be(copy, at));
        break;
    case SLOT_PART_START:
        break;
    // Text has width 0, so the caller's check only proves that `at` is not past the end; the loop
    // needs its own bound.
    case SLOT_TEXT: {
        std::size_t end = at;
        while (end < copy.size() && end - at < kMaxTextCell && copy[end] != 0)
            ++end;
        out.append(reinterpret_cast<const char*>(copy.data() + at), end - at);
        break;
    }
    case SLOT_COUNTER:
        // The sum is made in double: 16777217 + 0.5 stays exact, while a float cannot hold
        // 16777217.
        AppendFixed(out, ReadFloatBe(copy, at + 4) + static_cast<double>(ReadI32be(copy, at)), 7);
        break;
    default:
        AppendUnsigned(out, ReadU16be(copy, at));
        break;
    }
}

} // namespace

std::size_t FieldWidth(std::int32_t type) {
    switch (type) {
    case SLOT_FLOAT:
    case SLOT_UINT32:
        return 4;
    case SLOT_BYTE:
        return 1;
    case SLOT_INT16:
        return 2;
    case SLOT_PART_START:
    case SLOT_TEXT:
        return 0;
    case SLOT_COUNTER:
        return 8;
    default:
        return 2; // read as SLOT_UINT16
    }
}

std::size_t SlotCount(ArchiveSlotTable table) {
    std::size_t count = 0;
    // The size is tested first, as a full table may have no end slot to stop at.
    while (count < table.size() && !table[count].IsEnd())
        ++count;
    return count;
}

// A marker at `from` itself is returned, so the search for a following part must start one past
// it. A `from` beyond the slot count comes back unchanged.
std::size_t NextPartStart(ArchiveSlotTable table, std::size_t from) {
    const std::size_t count = SlotCount(table);
    while (from < count && table[from].Type != SLOT_PART_START)
        ++from;
    return from;
}

void AppendHeaderCells(std::string& out, ArchiveSlotTable table) {
    for (std::size_t i = 0, n = SlotCount(table); i < n; ++i) {
        out += '\t';
        out += table[i].NameText();
        out += '\f';
    }
}

void AppendFieldCell(std::string& out, Bytes bytes, std::size_t at, std::int32_t type) {
    out += '\t';
    // Tab and form feed are written even when the field does not fit, which keeps later cells
    // under their headers.
    if (HasBytes(bytes, at, FieldWidth(type)))
        AppendFieldValue(out, bytes, at, type);
    out += '\f';
}

void AppendArchiveField(std::string& out, Bytes copy, const ArchiveSlot& slot) {
    // Tested before the cast below, which would turn a negative offset into a huge one.
    if (slot.Offset < 0) {
        out += "\t\f";
        return;
    }
    // Offset 4 is read from copy byte 7.
    AppendFieldCell(out, copy, COPY_DATA_OFFSET + static_cast<std::size_t>(slot.Offset), slot.Type);
}

std::string FormatArchiveField(Bytes copy, ArchiveSlotTable table, std::size_t index) {
    std::string cell;
    if (index < SlotCount(table))
        AppendArchiveField(cell, copy, table[index]);
    else
        cell = "\t\f";
    return cell;
}

} // namespace plugin
