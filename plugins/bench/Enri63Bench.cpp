// ENRI63M: an hourly record answer (158 bytes, 50 cells).
#include "plugins/bench/RecordBench.h"
#include "plugins/enri63/Enri63.h"

#include <vector>

namespace {

// The model's columns as slots: their offsets counted from the record data.
std::vector<plugin::ArchiveSlot> Slots63M() {
    std::vector<plugin::ArchiveSlot> slots;
    for (const enri63::RecordColumn& column : enri63::kModel63M.Columns)
        slots.push_back({.Name = column.Name,
                         .Offset = static_cast<std::int32_t>(column.Offset) - 2,
                         .Type = column.Type});
    return slots;
}

const std::vector<plugin::ArchiveSlot> kSlots = Slots63M();

const bool kRegistered = [] {
    bench::RegisterRecordBenchmarks("Enri63MHourlyRecord", kSlots,
                                    bench::RecordAnswer(kSlots, 158, 0x00), ENRI63_REQUEST_BY_DATE);
    return true;
}();

} // namespace
