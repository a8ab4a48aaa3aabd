#pragma once

#include "plugins/common/ArchiveSlots.h"

namespace enri62 {

// Numbers of the slot tables.
inline constexpr int TABLE_WHOLE_RECORD = 0; // kind 18: the four blocks in parts
inline constexpr int TABLE_BLOCK1 = 1;       // kind 15
inline constexpr int TABLE_BLOCK2 = 2;       // kind 22
inline constexpr int TABLE_BLOCK3 = 3;       // kind 23
inline constexpr int TABLE_BLOCK4 = 4;       // kind 27
inline constexpr int TABLE_TO_BLOCK3 = 5;    // header of kind 18 but for the daily period
inline constexpr int TABLE_COUNT = 10;

plugin::ArchiveSlotTable SlotTable(int number);

} // namespace enri62
