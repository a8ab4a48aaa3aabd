/*
 * Supplies what the shared view::DrawFamily61 needs to draw one model: cell numbers, channel
 * titles, readings blocks and the test for column names. DrawReport61Plus packs these into a local
 * Family61Layout and hands it over, and the function pointers in it lead back to the helpers here.
 * The helpers themselves draw nothing and keep no state.
 */
#include "view/Draw61Plus.h"

#include "report/enri61/ColumnTable61Plus.h"
#include "state/ReportState.h"
#include "view/ColumnLayout.h"
#include "view/Draw61Common.h"

#include <algorithm>

namespace {

constexpr int kSummaryReadingsColumns = 25;
constexpr int kParameterReadingsColumns = 26;
// The parameter page's block uses the first ten positions of its list.
constexpr std::size_t kParameterReadingsRules = 10;

// Cells of heat system 1; each further system lies 48 cells on.
constexpr std::array<int, 17> kParameterCells{
    0,  30, 26, 38, 42, // V11, M11, t11, P11
    31, 27, 39, 43,     // channel 2
    32, 28, 40, 44,     // channel 3
    33, 29, 41, 45,     // channel 4
};
// With the stride of 48, the column that shows cell 23 for heat system 1 shows cell 71 for system
// 2.
constexpr std::array<int, 6> kSummaryCells{0, 1, 23, 24, 25, 46}; // Tнар1, Wтс1, Wгв1, Mтс1, tхв1

std::string VolumeTitle(int channel) {
    return "V" + std::to_string(channel) + ", m3";
}

// The counter readings of the first and the last record with data.
std::optional<view::ReadingsBlock> Readings61Plus(view::Page61 page, int system) {
    const std::string k = std::to_string(system);
    view::ReadingsBlock block{.entries = {{.title = "Дата и время"}}};
    std::span<const std::uint16_t> columns;
    if (page == view::Page61::Parameters) {
        columns = ColumnList(kParameterReadingsColumns);
        // Ten rules bound the nine entries: date and time, then V and M for four channels. The min
        // keeps first() from being asked for more than the list has, which would be undefined.
        columns = columns.first(std::min(columns.size(), kParameterReadingsRules));
        for (int n = 1; n <= 4; ++n) {
            const std::string channel = std::to_string(n);
            // The header name carries system and channel, the title only the channel: system 2,
            // channel 3 looks up V23 under the title V3.
            block.entries.push_back({.title = "V" + channel + ",м3", .name = "V" + k + channel});
            block.entries.push_back({.title = "M" + channel + ",т", .name = "M" + k + channel});
        }
    } else {
        columns = ColumnList(kSummaryReadingsColumns);
        block.entries.push_back({.title = "Wтс" + k + "," + view::kHeatUnit61, .name = "Wтс" + k});
        block.entries.push_back({.title = "Mтс" + k + "," + view::kMassUnit61, .name = "Mтс" + k});
        block.entries.push_back({.title = "Wгв" + k + "," + view::kHeatUnit61, .name = "Wгв" + k});
    }
    block.columns.assign(columns.begin(), columns.end());
    return block;
}

bool IsColumnName61Plus(std::string_view name) {
    return std::find(ColumnTable61Plus.begin(), ColumnTable61Plus.end(), name) !=
           ColumnTable61Plus.end();
}

} // namespace

void DrawReport61Plus(platform::DeviceContext& dc, int pageKind) {
    const view::Family61Layout layout{
        .routine = DrawingKind::Report61Plus,
        .systemStride = 48,
        .parameterCells = kParameterCells,
        .summaryCells = kSummaryCells,
        .channelTitle = VolumeTitle,
        .readings = Readings61Plus,
        .isColumnName = IsColumnName61Plus,
        .headingWithoutLines = true,
        .signatureMm = 12.0,
    };
    view::DrawFamily61(dc, pageKind, layout);
}
