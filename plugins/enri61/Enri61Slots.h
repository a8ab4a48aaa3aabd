#pragma once

#include "plugins/common/ArchiveSlots.h"

#include <array>

namespace enri61 {

// Numbers of the slot tables.
inline constexpr int TABLE_MULTI_PART = 0;     // kind 18
inline constexpr int TABLE_SYSTEM_RECORD = 1;  // kind 15
inline constexpr int TABLE_GENERAL_RECORD = 2; // kind 20
inline constexpr int TABLE_EVENT_CODE = 3;     // kinds 21 to 24
inline constexpr int TABLE_EVENT_TEXT = 4;     // kind 25
inline constexpr int TABLE_TOTALS_RECORD = 5;  // kind 26

// A model's tables by number; a table the model does not have is empty.
struct SlotTables {
    std::array<plugin::ArchiveSlotTable, 6> Tables;
};

extern const SlotTables kTables61M;
extern const SlotTables kTables61;
extern const SlotTables kTables61Plus;

} // namespace enri61
