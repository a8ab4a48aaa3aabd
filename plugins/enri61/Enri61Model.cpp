/*
 * Returns the row of constants for one meter of the family, chosen when the library is built, so
 * that the same archive code can serve all three layouts of the multi-part record.
 */
#include "plugins/enri61/Enri61Model.h"

#include <array>

namespace enri61 {
namespace {

constexpr std::array<std::size_t, 5> kPartOffsets61M{0, 177, 354, 531, 554};
constexpr std::array<int, 5> kPartOrder61M{3, 0, 1, 2, 4};
// Indexed by position in the line, while the offsets are indexed by part. Position 0 is part 3, so
// 18 bytes are expected at offset 531; position 1 is part 0, with 172 bytes at offset 0.
constexpr std::array<std::uint8_t, 5> kPositionLengths61M{18, 172, 172, 172, 78};

constexpr std::array<std::size_t, 3> kPartOffsetsPlus{0, 191, 382};
constexpr std::array<int, 3> kPartOrderPlus{0, 1, 2};
constexpr std::array<std::uint8_t, 3> kPositionLengthsPlus{186, 186, 186};

const std::array<Model, 3> kModels{{
    {.Tables = &kTables61M,
     .HasTotals = true,
     .SystemRecordLength = 172,
     .PartLength = 177,
     .PartOffsets = kPartOffsets61M,
     .PartOrder = kPartOrder61M,
     .PositionLengths = kPositionLengths61M},
    // The ЭНРИ-61: the ЭНРИ-61М without its totals record.
    {.Tables = &kTables61,
     .HasTotals = false,
     .SystemRecordLength = 172,
     .PartLength = 177,
     .PartOffsets = std::span(kPartOffsets61M).first(4),
     .PartOrder = std::span(kPartOrder61M).first(4),
     .PositionLengths = std::span(kPositionLengths61M).first(4)},
    {.Tables = &kTables61Plus,
     .HasTotals = true,
     .SystemRecordLength = 186,
     .PartLength = 191,
     .PartOffsets = kPartOffsetsPlus,
     .PartOrder = kPartOrderPlus,
     .PositionLengths = kPositionLengthsPlus},
}};

} // namespace

const Model& ThisModel() {
    // The number indexes kModels, so the rows must keep this order.
    static_assert(SVOD_ENRI61_MODEL >= 0 && SVOD_ENRI61_MODEL < 3, "ENRI61M, ENRI61, ENRI61M_plus");
    return kModels[SVOD_ENRI61_MODEL];
}

} // namespace enri61
