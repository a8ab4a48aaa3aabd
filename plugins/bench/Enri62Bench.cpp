// ENRI62: a block-1 record answer (236 bytes, 59 cells).
#include "plugins/bench/RecordBench.h"
#include "plugins/enri62/Enri62Slots.h"

namespace {

// Registers during static initialisation. The table that lays out the sample answer also drives
// the baseline, so both use the same offsets.
const bool kRegistered = [] {
    const plugin::ArchiveSlotTable table = enri62::SlotTable(enri62::TABLE_BLOCK1);
    bench::RegisterRecordBenchmarks("Enri62Block1Record", table,
                                    bench::RecordAnswer(table, 236, 0x01), ENRI62_REQUEST_BLOCK1);
    return true;
}();

} // namespace
