#pragma once

#include "platform/DeviceContext.h"
#include "report/Models.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The drawing shared by the ЭНРИ-61 family: two landscape pages per heat
// system (parameters of the four channels, then the summary), each with its
// table and, below it, a block of meter readings where the model has one.

namespace view {

enum class Page61 { Parameters, Summary };

// A readings block below the table: entry i sits at column i; entry 0 is the
// reading's date and time, every other names the header column it shows.
struct ReadingsEntry {
    std::string title{};
    std::string name{};
};
struct ReadingsBlock {
    std::vector<std::uint16_t> columns{}; // x of the block's rules, mm
    std::vector<ReadingsEntry> entries{};
};

struct Family61Layout {
    DrawingKind routine = DrawingKind::Report61;
    // Cells of a heat system lie this many cells after those of the one before.
    int systemStride = 0;
    // The cell of heat system 1 that each page column shows (column 0 the date).
    std::array<int, 17> parameterCells{};
    std::array<int, 6> summaryCells{};
    // The first of the four titles of channel n (1 .. 4) on a parameter page.
    std::string (*channelTitle)(int channel) = nullptr;
    // The readings block of a page of heat system k (1 .. 3), if it has one.
    std::optional<ReadingsBlock> (*readings)(Page61 page, int system) = nullptr;
    // Whether a header name names one of the model's value columns.
    bool (*isColumnName)(std::string_view name) = nullptr;
    // Without any display line the heading is still drawn.
    bool headingWithoutLines = false;
    double signatureMm = 20.0;
};

// The heat unit and mass unit texts of the family's pages, whatever the header
// holds.
inline constexpr const char* kHeatUnit61 = "Гкал";
inline constexpr const char* kMassUnit61 = "т";

void DrawFamily61(platform::DeviceContext& dc, int pageKind, const Family61Layout& layout);

// Where the values of header names stand in a reading row (tabs removed, cut
// at form feeds): the header's pieces that name value columns are counted
// from 1, so names over the time-stamp cells shift nothing; for each name the
// last piece that contains it counts. None when no such piece does. One pass
// over the header for all names.
std::vector<std::optional<std::size_t>> ReadingPieces(std::string_view headerLine,
                                                      const std::vector<std::string>& names,
                                                      bool (*isColumnName)(std::string_view));

} // namespace view
