#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace report {

// The names of a model's column table, in column-id order.
template <const auto& Table> std::span<const std::string_view> ColumnNameList() {
    constexpr std::size_t count = std::tuple_size_v<std::remove_cvref_t<decltype(Table)>>;
    static const std::array<std::string_view, count> names = [] {
        std::array<std::string_view, count> result{};
        for (std::size_t id = 0; id < count; ++id)
            result[id] = Table[id].Name;
        return result;
    }();
    return names;
}

// The unit factors of one build, from the meter's unit selections.
struct UnitFactors {
    double Heat = 1.0;
    double Mass = 1.0;
    double Volume = 1.0;
    double Pressure = 1.0;
};

// The factor of the meter's heat unit selection.
double HeatUnitFactor(int selection);

// The weight of an interval in the averages: its hours, snapped to a whole
// day (monthly) or hour (daily) when the meter's clock drifted a little.
double SnappedHours(double hours, int reportKind);

// The time-stamp cells of a row of the report lines without their tabs, up to
// and with the first form feed; one is added where there is none.
std::string StampCellsText(const std::string& row);

// The readings table of the Access export: the names line, then the lines
// of the first and the last reading, or two empty lines without readings.
template <class ReadingLine>
void FillAccessReadings(std::vector<std::string>& readings, std::string names,
                        std::optional<std::size_t> firstLine, std::optional<std::size_t> lastLine,
                        ReadingLine readingLine) {
    readings.push_back(std::move(names));
    if (!firstLine || !lastLine) {
        readings.emplace_back();
        readings.emplace_back();
        return;
    }
    readings.push_back(readingLine(*firstLine, true));
    readings.push_back(readingLine(*lastLine, false));
}

} // namespace report
