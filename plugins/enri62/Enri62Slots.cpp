// The archive record of the ЭНРИ-62: four blocks, each read alone or all
// together in parts. Offsets count from the start of the block's record data,
// whose bytes 0 to 3 hold the block's time.
#include "plugins/enri62/Enri62Slots.h"

#include "plugins/common/SlotName.h"

#include <algorithm>
#include <array>

namespace enri62 {
namespace {

using plugin::ArchiveSlot;
using plugin::SLOT_COUNTER;
using plugin::SLOT_FLOAT;
using plugin::SLOT_INT16;
using plugin::SLOT_PART_START;
using plugin::SLOT_UINT16;
using plugin::SLOT_UINT32;
using plugin::SlotName;

// Each offset is the one before plus that slot's width: 4 bytes for SLOT_UINT32 and SLOT_FLOAT, 2
// for the 16-bit types, 8 for SLOT_COUNTER. Отказы_2 at 56 takes 2 bytes, so the 32-bit НС_1
// starts at 58, off a 4-byte boundary. The last slot, tнв at 232, is the only signed one of the
// 16-bit slots and ends the data at byte 234.
constexpr std::array<ArchiveSlot, 59> kBlock1{{
    {.Name = SlotName("Tнар"), .Offset = 4, .Type = SLOT_UINT32},
    {.Name = SlotName("Tпит"), .Offset = 8, .Type = SLOT_UINT32},
    {.Name = SlotName("Tотк"), .Offset = 12, .Type = SLOT_UINT32},
    {.Name = SlotName("Tнс"), .Offset = 16, .Type = SLOT_UINT32},
    {.Name = SlotName("Tреж"), .Offset = 20, .Type = SLOT_UINT32},
    {.Name = SlotName("Tнс1"), .Offset = 24, .Type = SLOT_UINT32},
    {.Name = SlotName("Tнс4"), .Offset = 28, .Type = SLOT_UINT32},
    {.Name = SlotName("TGнп"), .Offset = 32, .Type = SLOT_UINT32},
    {.Name = SlotName("TGвп"), .Offset = 36, .Type = SLOT_UINT32},
    {.Name = SlotName("TG3нп"), .Offset = 40, .Type = SLOT_UINT32},
    {.Name = SlotName("TG3вп"), .Offset = 44, .Type = SLOT_UINT32},
    {.Name = SlotName("СтатусТС"), .Offset = 48, .Type = SLOT_UINT32},
    {.Name = SlotName("Отказы_1"), .Offset = 52, .Type = SLOT_UINT32},
    {.Name = SlotName("Отказы_2"), .Offset = 56, .Type = SLOT_UINT16},
    {.Name = SlotName("НС_1"), .Offset = 58, .Type = SLOT_UINT32},
    {.Name = SlotName("НС_2"), .Offset = 62, .Type = SLOT_UINT16},
    {.Name = SlotName("W1тс"), .Offset = 64, .Type = SLOT_COUNTER},
    {.Name = SlotName("W2тс"), .Offset = 72, .Type = SLOT_COUNTER},
    {.Name = SlotName("W3тс"), .Offset = 80, .Type = SLOT_COUNTER},
    {.Name = SlotName("M1тс"), .Offset = 88, .Type = SLOT_COUNTER},
    {.Name = SlotName("M2тс"), .Offset = 96, .Type = SLOT_COUNTER},
    {.Name = SlotName("M3тс"), .Offset = 104, .Type = SLOT_COUNTER},
    {.Name = SlotName("V1тс"), .Offset = 112, .Type = SLOT_COUNTER},
    {.Name = SlotName("V2тс"), .Offset = 120, .Type = SLOT_COUNTER},
    {.Name = SlotName("V3тс"), .Offset = 128, .Type = SLOT_COUNTER},
    {.Name = SlotName("M_1"), .Offset = 136, .Type = SLOT_FLOAT},
    {.Name = SlotName("M_2"), .Offset = 140, .Type = SLOT_FLOAT},
    {.Name = SlotName("M_3"), .Offset = 144, .Type = SLOT_FLOAT},
    {.Name = SlotName("M_4"), .Offset = 148, .Type = SLOT_FLOAT},
    {.Name = SlotName("M_5"), .Offset = 152, .Type = SLOT_FLOAT},
    {.Name = SlotName("M_6"), .Offset = 156, .Type = SLOT_FLOAT},
    {.Name = SlotName("V_1"), .Offset = 160, .Type = SLOT_FLOAT},
    {.Name = SlotName("V_2"), .Offset = 164, .Type = SLOT_FLOAT},
    {.Name = SlotName("V_3"), .Offset = 168, .Type = SLOT_FLOAT},
    {.Name = SlotName("V_4"), .Offset = 172, .Type = SLOT_FLOAT},
    {.Name = SlotName("V_5"), .Offset = 176, .Type = SLOT_FLOAT},
    {.Name = SlotName("V_6"), .Offset = 180, .Type = SLOT_FLOAT},
    {.Name = SlotName("tвз_1"), .Offset = 184, .Type = SLOT_UINT16},
    {.Name = SlotName("tвз_2"), .Offset = 186, .Type = SLOT_UINT16},
    {.Name = SlotName("tвз_3"), .Offset = 188, .Type = SLOT_UINT16},
    {.Name = SlotName("tвз_4"), .Offset = 190, .Type = SLOT_UINT16},
    {.Name = SlotName("tвз_5"), .Offset = 192, .Type = SLOT_UINT16},
    {.Name = SlotName("tвз_6"), .Offset = 194, .Type = SLOT_UINT16},
    {.Name = SlotName("t_1"), .Offset = 196, .Type = SLOT_UINT16},
    {.Name = SlotName("t_2"), .Offset = 198, .Type = SLOT_UINT16},
    {.Name = SlotName("t_3"), .Offset = 200, .Type = SLOT_UINT16},
    {.Name = SlotName("t_4"), .Offset = 202, .Type = SLOT_UINT16},
    {.Name = SlotName("t_5"), .Offset = 204, .Type = SLOT_UINT16},
    {.Name = SlotName("t_6"), .Offset = 206, .Type = SLOT_UINT16},
    {.Name = SlotName("P_1"), .Offset = 208, .Type = SLOT_UINT16},
    {.Name = SlotName("P_2"), .Offset = 210, .Type = SLOT_UINT16},
    {.Name = SlotName("P_3"), .Offset = 212, .Type = SLOT_UINT16},
    {.Name = SlotName("P_4"), .Offset = 214, .Type = SLOT_UINT16},
    {.Name = SlotName("P_5"), .Offset = 216, .Type = SLOT_UINT16},
    {.Name = SlotName("P_6"), .Offset = 218, .Type = SLOT_UINT16},
    {.Name = SlotName("tхв"), .Offset = 220, .Type = SLOT_UINT16},
    {.Name = SlotName("Pхв"), .Offset = 222, .Type = SLOT_UINT16},
    {.Name = SlotName("Vхв"), .Offset = 224, .Type = SLOT_COUNTER},
    {.Name = SlotName("tнв"), .Offset = 232, .Type = SLOT_INT16},
}};

// Twelve 8-byte counters run from 4 to 100 (4 + 12 * 8), then eighteen 16-bit values up to 136.
// The names lack the underscore of block 1, so M1 here and M_1 there stay distinct columns when
// both tables are joined.
constexpr std::array<ArchiveSlot, 30> kBlock2{{
    {.Name = SlotName("M1"), .Offset = 4, .Type = SLOT_COUNTER},
    {.Name = SlotName("M2"), .Offset = 12, .Type = SLOT_COUNTER},
    {.Name = SlotName("M3"), .Offset = 20, .Type = SLOT_COUNTER},
    {.Name = SlotName("M4"), .Offset = 28, .Type = SLOT_COUNTER},
    {.Name = SlotName("M5"), .Offset = 36, .Type = SLOT_COUNTER},
    {.Name = SlotName("M6"), .Offset = 44, .Type = SLOT_COUNTER},
    {.Name = SlotName("V1"), .Offset = 52, .Type = SLOT_COUNTER},
    {.Name = SlotName("V2"), .Offset = 60, .Type = SLOT_COUNTER},
    {.Name = SlotName("V3"), .Offset = 68, .Type = SLOT_COUNTER},
    {.Name = SlotName("V4"), .Offset = 76, .Type = SLOT_COUNTER},
    {.Name = SlotName("V5"), .Offset = 84, .Type = SLOT_COUNTER},
    {.Name = SlotName("V6"), .Offset = 92, .Type = SLOT_COUNTER},
    {.Name = SlotName("tвз1"), .Offset = 100, .Type = SLOT_UINT16},
    {.Name = SlotName("tвз2"), .Offset = 102, .Type = SLOT_UINT16},
    {.Name = SlotName("tвз3"), .Offset = 104, .Type = SLOT_UINT16},
    {.Name = SlotName("tвз4"), .Offset = 106, .Type = SLOT_UINT16},
    {.Name = SlotName("tвз5"), .Offset = 108, .Type = SLOT_UINT16},
    {.Name = SlotName("tвз6"), .Offset = 110, .Type = SLOT_UINT16},
    {.Name = SlotName("t1"), .Offset = 112, .Type = SLOT_UINT16},
    {.Name = SlotName("t2"), .Offset = 114, .Type = SLOT_UINT16},
    {.Name = SlotName("t3"), .Offset = 116, .Type = SLOT_UINT16},
    {.Name = SlotName("t4"), .Offset = 118, .Type = SLOT_UINT16},
    {.Name = SlotName("t5"), .Offset = 120, .Type = SLOT_UINT16},
    {.Name = SlotName("t6"), .Offset = 122, .Type = SLOT_UINT16},
    {.Name = SlotName("P1"), .Offset = 124, .Type = SLOT_UINT16},
    {.Name = SlotName("P2"), .Offset = 126, .Type = SLOT_UINT16},
    {.Name = SlotName("P3"), .Offset = 128, .Type = SLOT_UINT16},
    {.Name = SlotName("P4"), .Offset = 130, .Type = SLOT_UINT16},
    {.Name = SlotName("P5"), .Offset = 132, .Type = SLOT_UINT16},
    {.Name = SlotName("P6"), .Offset = 134, .Type = SLOT_UINT16},
}};

// One 32-bit slot at 4, six counters from 8 to 56 and two 16-bit slots bring the data to byte 60.
// The гвс suffix keeps M1гвс apart from M1тс of block 1 in the joined record.
constexpr std::array<ArchiveSlot, 9> kBlock3{{
    {.Name = SlotName("TнарГВС"), .Offset = 4, .Type = SLOT_UINT32},
    {.Name = SlotName("M1гвс"), .Offset = 8, .Type = SLOT_COUNTER},
    {.Name = SlotName("M2гвс"), .Offset = 16, .Type = SLOT_COUNTER},
    {.Name = SlotName("M3гвс"), .Offset = 24, .Type = SLOT_COUNTER},
    {.Name = SlotName("V1гвс"), .Offset = 32, .Type = SLOT_COUNTER},
    {.Name = SlotName("V2гвс"), .Offset = 40, .Type = SLOT_COUNTER},
    {.Name = SlotName("V3гвс"), .Offset = 48, .Type = SLOT_COUNTER},
    {.Name = SlotName("tгвс"), .Offset = 56, .Type = SLOT_UINT16},
    {.Name = SlotName("Pгвс"), .Offset = 58, .Type = SLOT_UINT16},
}};

// Ten 4-byte floats, so slot i, counted from 0, sits at 4 + 4 * i: the last, Wут, is at 4 + 4 * 9
// = 40 and ends at byte 44.
constexpr std::array<ArchiveSlot, 10> kBlock4{{
    {.Name = SlotName("Wраб"), .Offset = 4, .Type = SLOT_FLOAT},
    {.Name = SlotName("WGmin"), .Offset = 8, .Type = SLOT_FLOAT},
    {.Name = SlotName("WGmax"), .Offset = 12, .Type = SLOT_FLOAT},
    {.Name = SlotName("Wdt"), .Offset = 16, .Type = SLOT_FLOAT},
    {.Name = SlotName("Wотк"), .Offset = 20, .Type = SLOT_FLOAT},
    {.Name = SlotName("Wнс"), .Offset = 24, .Type = SLOT_FLOAT},
    {.Name = SlotName("WG3min"), .Offset = 28, .Type = SLOT_FLOAT},
    {.Name = SlotName("WG3max"), .Offset = 32, .Type = SLOT_FLOAT},
    {.Name = SlotName("Wпит"), .Offset = 36, .Type = SLOT_FLOAT},
    {.Name = SlotName("Wут"), .Offset = 40, .Type = SLOT_FLOAT},
}};

// Marks the step from block 1 to block 2 in a joined table. Offset 0 is where the new block's time
// lies, and the offsets that follow count from that block's own data: M1 is at 4 there, just as
// Tнар is in block 1.
constexpr ArchiveSlot kPartStart1{
    .Name = SlotName("ДатаВремя1"), .Offset = 0, .Type = SLOT_PART_START};
// Separates block 2 from block 3; the numbered names keep the three time columns apart.
constexpr ArchiveSlot kPartStart2{
    .Name = SlotName("ДатаВремя2"), .Offset = 0, .Type = SLOT_PART_START};
// Used only in kWholeRecord, because the shorter record ends before block 4.
constexpr ArchiveSlot kPartStart3{
    .Name = SlotName("ДатаВремя3"), .Offset = 0, .Type = SLOT_PART_START};

// Lays the tables end to end in argument order at compile time. The lengths are deduced, so a slot
// added to a block lengthens each joined table that uses it, and the size checks below then fail
// until their numbers are updated.
template <std::size_t... N> constexpr auto Join(const std::array<ArchiveSlot, N>&... parts) {
    // Sized by the sum of the lengths, such as 59 + 1 + 30 + 1 + 9 = 100, so the copies fill it
    // exactly.
    std::array<ArchiveSlot, (N + ...)> joined{};
    // The comma fold runs left to right, and each std::copy returns the end of what it wrote,
    // where the next table starts: block 2 begins at index 60, after 59 slots and one part start.
    auto out = joined.begin();
    ((out = std::copy(parts.begin(), parts.end(), out)), ...);
    return joined;
}

// The whole record as kind 18 reads it with the daily period.
constexpr auto kWholeRecord =
    Join(kBlock1, std::array{kPartStart1}, kBlock2, std::array{kPartStart2}, kBlock3,
         std::array{kPartStart3}, kBlock4);
// The blocks give 59 + 30 + 9 + 10 = 108 slots and the part starts 3; block 4 takes indexes 101 to
// 110.
static_assert(kWholeRecord.size() == 111);

// The header of kind 18 for the other periods: the record up to block 3.
constexpr auto kRecordToBlock3 =
    Join(kBlock1, std::array{kPartStart1}, kBlock2, std::array{kPartStart2}, kBlock3);
// 98 block slots and 2 part starts, the same as the first 100 slots of kWholeRecord.
static_assert(kRecordToBlock3.size() == 100);

} // namespace

// The tables are namespace-scope constants, so a result that refers to their slots stays valid
// while the library is loaded. Tables 1 to 4 are single blocks without part starts; 0 and 5 are
// joined ones.
plugin::ArchiveSlotTable SlotTable(int number) {
    switch (number) {
    case TABLE_WHOLE_RECORD:
        return kWholeRecord;
    case TABLE_BLOCK1:
        return kBlock1;
    case TABLE_BLOCK2:
        return kBlock2;
    case TABLE_BLOCK3:
        return kBlock3;
    case TABLE_BLOCK4:
        return kBlock4;
    case TABLE_TO_BLOCK3:
        return kRecordToBlock3;
    // Numbers below 0 or above 9 land here too, so the caller gets an empty table and no error.
    default:
        return {}; // tables 6 to 9 are empty
    }
}

} // namespace enri62
