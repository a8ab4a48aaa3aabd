#include "plugins/enri61/Enri61Model.h"

#include <array>

namespace enri61 {
namespace {

// The totals part's slot begins inside the general record's, behind the few
// bytes that record holds.
constexpr std::array<plugin::PartArea, 5> kPartAreas61M{{
    {.Offset = 0, .Size = 177},
    {.Offset = 177, .Size = 177},
    {.Offset = 354, .Size = 177},
    {.Offset = 531, .Size = 177},
    {.Offset = 554, .Size = 177},
}};
constexpr std::array<int, 5> kPartOrder61M{3, 0, 1, 2, 4};
// Indexed by position in the line, while the offsets are indexed by part. Position 0 is part 3, so
// 18 bytes are expected at offset 531; position 1 is part 0, with 172 bytes at offset 0.
constexpr std::array<std::uint8_t, 5> kPositionLengths61M{18, 172, 172, 172, 78};

constexpr std::array<plugin::PartArea, 3> kPartAreasPlus{{
    {.Offset = 0, .Size = 191},
    {.Offset = 191, .Size = 191},
    {.Offset = 382, .Size = 191},
}};
constexpr std::array<int, 3> kPartOrderPlus{0, 1, 2};
constexpr std::array<std::uint8_t, 3> kPositionLengthsPlus{186, 186, 186};

const std::array<Model, 3> kModels{{
    {.Tables = &kTables61M,
     .HasTotals = true,
     .SystemRecordLength = 172,
     .PartAreas = kPartAreas61M,
     .PartOrder = kPartOrder61M,
     .PositionLengths = kPositionLengths61M},
    // The ЭНРИ-61: the ЭНРИ-61М without its totals record.
    {.Tables = &kTables61,
     .HasTotals = false,
     .SystemRecordLength = 172,
     .PartAreas = std::span(kPartAreas61M).first(4),
     .PartOrder = std::span(kPartOrder61M).first(4),
     .PositionLengths = std::span(kPositionLengths61M).first(4)},
    {.Tables = &kTables61Plus,
     .HasTotals = true,
     .SystemRecordLength = 186,
     .PartAreas = kPartAreasPlus,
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
