// The ENRI61 family's slot tables against the records they describe: every
// field lies within the data length the meter announces for its record, so
// a record whose length byte is checked is never read beyond.
#include "plugins/enri61/Enri61Slots.h"
#include "plugins/common/ArchiveSlots.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

using namespace enri61;
using plugin::ArchiveSlotTable;

std::set<std::int32_t> Types(ArchiveSlotTable table) {
    std::set<std::int32_t> types;
    for (const plugin::ArchiveSlot& slot : table)
        types.insert(slot.Type);
    return types;
}

// Every field of `table` within `length` data bytes, and after the date.
void ExpectFits(ArchiveSlotTable table, std::size_t length, const char* what) {
    for (const plugin::ArchiveSlot& slot : table) {
        EXPECT_LE(static_cast<std::size_t>(slot.Offset) + plugin::FieldWidth(slot.Type), length)
            << what << " at " << slot.Offset;
        if (slot.Type != plugin::SLOT_PART_START && slot.Type != plugin::SLOT_TEXT) {
            EXPECT_GE(slot.Offset, 4) << what;
        }
    }
}

// The slots of one part of the multi-part table: between two part starts.
std::vector<ArchiveSlotTable> Runs(ArchiveSlotTable table) {
    std::vector<ArchiveSlotTable> runs;
    std::size_t from = 0;
    const std::size_t count = plugin::SlotCount(table);
    while (from <= count) {
        const std::size_t end = plugin::NextPartStart(table, from);
        runs.push_back(table.subspan(from, end - from));
        from = end + 1;
    }
    return runs;
}

TEST(Enri61Slots, FieldsLieWithinTheAnnouncedRecord) {
    for (const SlotTables* tables : {&kTables61M, &kTables61}) {
        ExpectFits(tables->Tables[TABLE_SYSTEM_RECORD], 172, "system");
        ExpectFits(tables->Tables[TABLE_GENERAL_RECORD], 18, "general");
        ExpectFits(tables->Tables[TABLE_EVENT_CODE], 6, "event");
        const auto runs = Runs(tables->Tables[TABLE_MULTI_PART]);
        ASSERT_GE(runs.size(), 4U);
        ExpectFits(runs[0], 18, "PartIndex 3");
        for (std::size_t p = 1; p <= 3; ++p)
            ExpectFits(runs[p], 172, "heat system");
    }
    ExpectFits(kTables61M.Tables[TABLE_TOTALS_RECORD], 78, "totals");
    ExpectFits(Runs(kTables61M.Tables[TABLE_MULTI_PART])[4], 78, "PartIndex 4");
    ExpectFits(kTables61Plus.Tables[TABLE_SYSTEM_RECORD], 186, "plus system");
    for (const ArchiveSlotTable run : Runs(kTables61Plus.Tables[TABLE_MULTI_PART]))
        ExpectFits(run, 186, "plus part");
}

TEST(Enri61Slots, SlotTypesOfEachModel) {
    for (const ArchiveSlotTable table : kTables61.Tables)
        EXPECT_EQ(Types(table).count(plugin::SLOT_COUNTER), 0U);
    for (int number = 0; number < 5; ++number) {
        const ArchiveSlotTable table = kTables61M.Tables[static_cast<std::size_t>(number)];
        const auto runs = Runs(table);
        for (std::size_t r = 0; r < runs.size(); ++r) {
            EXPECT_EQ(Types(runs[r]).count(plugin::SLOT_COUNTER),
                      number == TABLE_MULTI_PART && r == 4 ? 1U : 0U)
                << number << " " << r;
        }
    }
    EXPECT_EQ(Types(kTables61M.Tables[TABLE_TOTALS_RECORD]),
              std::set<std::int32_t>{plugin::SLOT_COUNTER});
    for (const ArchiveSlotTable table : kTables61Plus.Tables)
        EXPECT_EQ(Types(table).count(plugin::SLOT_FLOAT), 0U);
    // Every slot's Extra is 0.
    for (const SlotTables* tables : {&kTables61M, &kTables61, &kTables61Plus})
        for (const ArchiveSlotTable table : tables->Tables)
            for (const plugin::ArchiveSlot& slot : table)
                EXPECT_EQ(slot.Extra, 0);
}

} // namespace
