// ENRI61M: a heat system's record answer (174 bytes, 67 cells).
#include "plugins/bench/RecordBench.h"
#include "plugins/enri61/Enri61Slots.h"

namespace {

// The initialiser runs before main, so the benchmarks are registered before any are run; the bool
// only gives the lambda a place to run.
const bool kRegistered = [] {
    const plugin::ArchiveSlotTable table = enri61::kTables61M.Tables[enri61::TABLE_SYSTEM_RECORD];
    bench::RegisterRecordBenchmarks("Enri61mSystemRecord", table,
                                    bench::RecordAnswer(table, 174, 172),
                                    ENRI61_REQUEST_SYSTEM_RECORD);
    return true;
}();

} // namespace
