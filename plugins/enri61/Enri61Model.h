#pragma once

#include "plugins/common/ArchiveRecord.h"
#include "plugins/enri61/Enri61Slots.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace enri61 {

// What sets the three meters of the family apart. The library is built once
// per model, with SVOD_ENRI61_MODEL naming its row.
struct Model {
    const SlotTables* Tables = nullptr;
    // Kind 26, the totals record, and the fifth part of kind 18 with its own address.
    bool HasTotals = false;
    std::uint8_t SystemRecordLength = 0; // data length of a heat system's record
    // Kind 18: where part p lies in the block, the parts in the order of the
    // line and the data length each position of that order expects.
    std::span<const plugin::PartArea> PartAreas;
    std::span<const int> PartOrder;
    std::span<const std::uint8_t> PositionLengths;
};

const Model& ThisModel();

} // namespace enri61
