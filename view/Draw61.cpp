/*
 * Describes the two page kinds of this report as cell numbers, title and readings callbacks and a
 * few switches, and hands them to the shared drawing routine, which does the painting. That
 * routine calls back for channel titles, for the readings beneath the table, and to learn which
 * header pieces count as columns.
 */
#include "view/Draw61.h"

#include "report/enri61/ColumnTable61.h"
#include "state/ReportState.h"
#include "view/ColumnLayout.h"
#include "view/Draw61Common.h"

#include <algorithm>

namespace {

constexpr int kReadingsColumns = 25;

// Cells of heat system 1; each further system lies 68 cells on.
constexpr std::array<int, 17> kParameterCells{
    0,  48, 52, 64, 68, // W11, M11, t11, P11
    49, 53, 65, 69,     // channel 2
    50, 54, 66, 70,     // channel 3
    51, 55, 67, 71,     // channel 4
};
// Must keep the order of SummaryTitles. For system 2 these become 0, 74, 113, 114, 115 and 140.
constexpr std::array<int, 6> kSummaryCells{0, 6, 45, 46, 47, 72}; // Tнар1, Wтс1, Wгв1, Mтс1, tхв1

std::string EnergyTitle(int channel) {
    return "W" + std::to_string(channel) + ", " + view::kHeatUnit61;
}

// The running totals of an ЭНРИ-61М, on its summary pages.
std::optional<view::ReadingsBlock> Totals61M(view::Page61 page, int system) {
    if (g_Meter.ModelCode != MODEL_61M || page != view::Page61::Summary)
        return std::nullopt;
    const std::span<const std::uint16_t> columns = ColumnList(kReadingsColumns);
    const std::string k = std::to_string(system);
    auto total = [&](const char* counter, const char* unit) {
        const std::string name = counter + k + "итог";
        // The name is searched for in the header line, e.g. "Wтс1итог" for system 1, so its
        // spelling matters beyond the title.
        return view::ReadingsEntry{.title = name + "," + unit, .name = name};
    };
    // Entries pair with columns by index. The date entry has no name, so it gets a heading but no
    // looked-up value.
    return view::ReadingsBlock{
        .columns = {columns.begin(), columns.end()},
        .entries = {{.title = "Дата и время"},
                    total("Wтс", view::kHeatUnit61),
                    total("Mтс", view::kMassUnit61),
                    total("Wгв", view::kHeatUnit61)},
    };
}

// Each piece accepted here advances the count in ReadingPieces, so changing the answer shifts the
// positions of later columns.
bool IsColumnName61(std::string_view name) {
    auto in = [name](const auto& table) {
        return std::find(table.begin(), table.end(), name) != table.end();
    };
    return in(ColumnTable61) || in(TotalColumns61) || name == "ДатаВремя4";
}

} // namespace

void DrawReport61(platform::DeviceContext& dc, int pageKind) {
    const view::Family61Layout layout{
        .routine = DrawingKind::Report61,
        .systemStride = 68,
        .parameterCells = kParameterCells,
        .summaryCells = kSummaryCells,
        .channelTitle = EnergyTitle,
        .readings = Totals61M,
        .isColumnName = IsColumnName61,
        .headingWithoutLines = false,
        .signatureMm = g_Meter.ModelCode == MODEL_61 ? 20.0 : 12.0,
    };
    view::DrawFamily61(dc, pageKind, layout);
}
