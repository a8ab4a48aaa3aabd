// The archive records of the ЭНРИ-61М, ЭНРИ-61 and ЭНРИ-61М плюс. Offsets
// count from the record data, whose bytes 0 to 3 hold the record's time; a
// heat-system block repeats for systems 1 to 3 at the same offsets, with the
// system's digit in its names.
#include "plugins/enri61/Enri61Slots.h"

#include "plugins/common/SlotName.h"

#include <array>
#include <span>
#include <string_view>

namespace enri61 {
namespace {

using plugin::ArchiveSlot;
using plugin::SLOT_COUNTER;
using plugin::SLOT_FLOAT;
using plugin::SLOT_INT16;
using plugin::SLOT_PART_START;
using plugin::SLOT_TEXT;
using plugin::SLOT_UINT16;
using plugin::SLOT_UINT32;

// A run of fields: names from a pattern ('#' the heat system's digit, '%'
// the run's numbers First, First + 1, ...) or the listed numbers, at Offset
// and every Step bytes after it.
struct FieldRun {
    std::string_view Pattern;
    std::int32_t Offset;
    std::int32_t Type;
    int Count = 1;
    std::int32_t Step = 0;
    int First = 1;
    std::span<const int> Numbers{};
};

// The channels of the ЭНРИ-61М плюс whose operating times it records.
constexpr std::array<int, 15> kPlusChannels{4,  5,  10, 11, 16, 17, 22, 23,
                                            25, 26, 27, 28, 29, 30, 31};

// ЭНРИ-61М and ЭНРИ-61: one heat system, 68 fields.
constexpr std::array<FieldRun, 16> kSystem61{{
    {"ДатаВремя#", 0, SLOT_PART_START},
    {"Tнар#", 4, SLOT_UINT16},
    {"Tпр#%", 6, SLOT_UINT16, 4, 2},
    {"Tкнс#_%", 14, SLOT_UINT16, 32, 2, 0},
    {"СП_Стат#", 78, SLOT_UINT16},
    {"НС#", 80, SLOT_UINT32},
    {"Wтс#", 84, SLOT_FLOAT},
    {"Wгв#", 88, SLOT_FLOAT},
    {"Mтс#", 92, SLOT_FLOAT},
    {"W#%", 96, SLOT_FLOAT, 4, 4},
    {"M#%", 112, SLOT_FLOAT, 4, 4},
    {"V#%", 128, SLOT_FLOAT, 4, 4},
    {"tвз#%", 144, SLOT_UINT16, 4, 2},
    {"t#%", 152, SLOT_INT16, 4, 2},
    {"P#%", 160, SLOT_UINT16, 4, 2},
    {"tхв#", 168, SLOT_UINT16},
}};

// ЭНРИ-61М and ЭНРИ-61: the meter as a whole.
constexpr std::array<FieldRun, 4> kGeneral61{{
    {"Wсум", 4, SLOT_FLOAT},
    {"Mсум", 8, SLOT_FLOAT},
    {"Статус", 12, SLOT_UINT16},
    {"tнв", 14, SLOT_INT16},
}};

// ЭНРИ-61М: the running totals after ДатаВремя4.
constexpr std::array<FieldRun, 4> kTotals61M{{
    {"ДатаВремя4", 0, SLOT_PART_START},
    {"Wтс%итог", 4, SLOT_COUNTER, 3, 8},
    {"Mтс%итог", 28, SLOT_COUNTER, 3, 8},
    {"Wгв%итог", 52, SLOT_COUNTER, 3, 8},
}};

// ЭНРИ-61М плюс: one heat system, 48 fields.
constexpr std::array<FieldRun, 16> kSystemPlus{{
    {"ДатаВремя#", 0, SLOT_PART_START},
    {"Tнар#", 4, SLOT_UINT32},
    {"Tпр#%", 8, SLOT_UINT32, 4, 4},
    {"Tкнс#_%", 24, SLOT_UINT16, 15, 2, 0, kPlusChannels},
    {"СП_Стат#", 54, SLOT_UINT16},
    {"НС#", 56, SLOT_UINT32},
    {"Wтс#", 60, SLOT_COUNTER},
    {"Wгв#", 68, SLOT_COUNTER},
    {"Mтс#", 76, SLOT_COUNTER},
    {"M#%", 84, SLOT_COUNTER, 4, 8},
    {"V#%", 116, SLOT_COUNTER, 4, 8},
    {"tвз#%", 148, SLOT_UINT16, 4, 2},
    {"t#%", 156, SLOT_INT16, 4, 2},
    {"P#%", 164, SLOT_UINT16, 4, 2},
    {"tхв#", 172, SLOT_UINT16},
    {"tнв#", 174, SLOT_INT16},
}};

// The event logs: the event's code, or its text.
constexpr std::array<FieldRun, 1> kEventCode{{{"Описание", 4, SLOT_UINT16}}};
constexpr std::array<FieldRun, 1> kEventText{{{"Описание", 0, SLOT_TEXT}}};

// Building the tables from the runs, at compile time.
template <std::size_t N> struct SlotList {
    std::array<ArchiveSlot, N> Slots{};
    std::size_t Size = 0;

    // `digit` 0 drops the heat-system digit; `skip` leaves out the first slots.
    template <std::size_t R>
    constexpr SlotList& Add(const std::array<FieldRun, R>& runs, char digit = 0,
                            std::size_t skip = 0) {
        for (const FieldRun& run : runs) {
            for (int k = 0; k < run.Count; ++k) {
                if (skip > 0) {
                    --skip;
                    continue;
                }
                const int number =
                    run.Numbers.empty() ? run.First + k : run.Numbers[static_cast<std::size_t>(k)];
                Slots[Size++] = {.Name = plugin::SlotNameOf(run.Pattern, digit, number),
                                 .Offset = run.Offset + k * run.Step,
                                 .Type = run.Type};
            }
        }
        return *this;
    }
};

template <std::size_t N> consteval std::array<ArchiveSlot, N> Checked(const SlotList<N>& list) {
    if (list.Size != N)
        throw "slot count";
    return list.Slots;
}

constexpr auto kMultiPart61M = Checked(SlotList<218>{}
                                           .Add(kGeneral61)
                                           .Add(kSystem61, '1')
                                           .Add(kSystem61, '2')
                                           .Add(kSystem61, '3')
                                           .Add(kTotals61M));
constexpr auto kMultiPart61 = Checked(
    SlotList<208>{}.Add(kGeneral61).Add(kSystem61, '1').Add(kSystem61, '2').Add(kSystem61, '3'));
constexpr auto kSystemRecord61 = Checked(SlotList<67>{}.Add(kSystem61, 0, 1));
constexpr auto kGeneralRecord61 = Checked(SlotList<4>{}.Add(kGeneral61));
constexpr auto kTotalsRecord61M = Checked(SlotList<9>{}.Add(kTotals61M, 0, 1));
constexpr auto kEventCodeRecord = Checked(SlotList<1>{}.Add(kEventCode));
constexpr auto kEventTextRecord = Checked(SlotList<1>{}.Add(kEventText));

constexpr auto kMultiPartPlus =
    Checked(SlotList<143>{}.Add(kSystemPlus, '1', 1).Add(kSystemPlus, '2').Add(kSystemPlus, '3'));
constexpr auto kSystemRecordPlus = Checked(SlotList<47>{}.Add(kSystemPlus, 0, 1));

} // namespace

const SlotTables kTables61M{{kMultiPart61M, kSystemRecord61, kGeneralRecord61, kEventCodeRecord,
                             kEventTextRecord, kTotalsRecord61M}};
const SlotTables kTables61{
    {kMultiPart61, kSystemRecord61, kGeneralRecord61, kEventCodeRecord, kEventTextRecord, {}}};
const SlotTables kTables61Plus{
    {kMultiPartPlus, kSystemRecordPlus, {}, kEventCodeRecord, kEventTextRecord, {}}};

} // namespace enri61
