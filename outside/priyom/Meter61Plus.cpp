/*
 * Builds the column list of a meter whose blocks hold running counters instead of interval
 * amounts, so consumption over a period is the difference of two records. Columns61Plus calls
 * AddSystem61Plus once for each of three systems and puts a date column before the second and
 * third. The shares from SystemShare make system 2 half and system 3 a fifth of system 1.
 */
#include "Simulation.h"

namespace priyom {
namespace {

// ЭНРИ-61М плюс: cumulative counters and operating minutes, read by name.
// Per heat system k: Tнарk, Tпрk1..4, fifteen Tкнсk_ codes, СП_Статk, НСk,
// Wтсk, Wгвk, Mтсk, Mk1..4, Vk1..4, tвзk1..4, tk1..4, Pk1..4, tхвk, tнвk;
// ДатаВремя2 and ДатаВремя3 stand between the systems.
constexpr int kStateCodes[] = {4, 5, 10, 11, 16, 17, 22, 23, 25, 26, 27, 28, 29, 30, 31};

// Appends 47 columns, which with the two date columns makes 143 in a record.
void AddSystem61Plus(std::vector<Column>& columns, int system) {
    const std::string k = std::to_string(system);
    const double share = SystemShare(system);
    columns.push_back({.name = "Tнар" + k, .cell = Cell::OperatingMinutes});
    AddChannels(columns, "Tпр", system, Cell::Zero, {1, 1, 1, 1});
    // Only the listed codes get a column, so the code must be taken from the name: the third one
    // is Tкнсk_10, not Tкнсk_2.
    for (int code : kStateCodes)
        columns.push_back({.name = "Tкнс" + k + "_" + std::to_string(code), .cell = Cell::Zero});
    columns.push_back({.name = "СП_Стат" + k, .cell = Cell::Status});
    columns.push_back({.name = "НС" + k, .cell = Cell::Status});
    columns.push_back({.name = "Wтс" + k, .cell = Cell::Energy, .factor = share});
    columns.push_back({.name = "Wгв" + k, .cell = Cell::Energy, .factor = 0.2 * share});
    columns.push_back({.name = "Mтс" + k, .cell = Cell::Mass, .factor = share});
    AddChannels(columns, "M", system, Cell::Mass, {1.0, 0.98, 0.1, 0.05});
    AddChannels(columns, "V", system, Cell::Volume, {1.0, 0.98, 0.1, 0.05});
    // Exactly 1.0 makes Temperature print whole hundredths, so the tвз channels come out in the
    // same form as the t channels.
    AddTemperatureChannels(columns, system, 1.0);
    AddChannels(columns, "P", system, Cell::Pressure, {600, 400, 500, 300});
    columns.push_back({.name = "tхв" + k, .cell = Cell::Cold});
    columns.push_back({.name = "tнв" + k, .cell = Cell::Outdoor});
}

std::vector<Column> Columns61Plus() {
    std::vector<Column> columns;
    for (int system = 1; system <= 3; ++system) {
        if (system > 1)
            columns.push_back(
                {.name = "ДатаВремя" + std::to_string(system), .cell = Cell::DateText});
        AddSystem61Plus(columns, system);
    }
    return columns;
}

} // namespace

const MeterModel& Model61Plus() {
    static const MeterModel model{.title = "ЭНРИ-61М плюс",
                                  .version = "76.30.4.0",
                                  .modelCode = 64,
                                  .gaps = GapStyle::NoData,
                                  .columns = Columns61Plus()};
    return model;
}

} // namespace priyom
