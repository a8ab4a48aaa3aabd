/*
 * Builds the column lists of two related meters whose records are read by position, so the order
 * of the push_back calls is the format itself. Columns61 lays down four general columns, then one
 * block per heat system through AddSystem61, and for one of the models a tail of running totals.
 * Both models share everything before that tail. Values inside the blocks are amounts per
 * interval, while the tail holds counters.
 */
#include "Simulation.h"

namespace priyom {
namespace {

// ЭНРИ-61 and ЭНРИ-61М: one value per interval, read by position; times in
// minutes, temperatures in hundredths (tнв and tвз in degrees), pressures in
// thousandths. Per heat
// system k: ДатаВремяk, Tнарk, Tпрk1..4, Tкнсk_0..31, СП_Статk, НСk, Wтсk,
// Wгвk, Mтсk, Wk1..4, Mk1..4, Vk1..4, tвзk1..4, tk1..4, Pk1..4, tхвk.
constexpr double kDegrees = 0.01;

// Appends 68 columns for one system. With four general columns in front, the block of system 2
// starts at index 4 + 68 = 72; adding or dropping a column here moves everything behind it.
void AddSystem61(std::vector<Column>& columns, int system) {
    const std::string k = std::to_string(system);
    const double share = SystemShare(system);
    columns.push_back({.name = "ДатаВремя" + k, .cell = Cell::DateText});
    columns.push_back({.name = "Tнар" + k, .cell = Cell::IntervalMinutes});
    // The ones only set the number of channels, since a Zero cell prints "0" whatever its factor.
    AddChannels(columns, "Tпр", system, Cell::Zero, {1, 1, 1, 1});
    for (int code = 0; code < 32; ++code)
        columns.push_back({.name = "Tкнс" + k + "_" + std::to_string(code), .cell = Cell::Zero});
    columns.push_back({.name = "СП_Стат" + k, .cell = Cell::Status});
    columns.push_back({.name = "НС" + k, .cell = Cell::Status});
    columns.push_back({.name = "Wтс" + k, .cell = Cell::IntervalEnergy, .factor = share});
    columns.push_back({.name = "Wгв" + k, .cell = Cell::IntervalEnergy, .factor = 0.2 * share});
    columns.push_back({.name = "Mтс" + k, .cell = Cell::IntervalMass, .factor = share});
    // AddChannels multiplies by the system's share itself, so plain factors go in here, unlike the
    // single columns above. The closing 0 keeps the fourth channel's place in the record.
    AddChannels(columns, "W", system, Cell::IntervalEnergy, {1.2, 0.2, 0.1, 0});
    AddChannels(columns, "M", system, Cell::IntervalMass, {1.0, 0.98, 0.1, 0});
    AddChannels(columns, "V", system, Cell::IntervalVolume, {1.0, 0.98, 0.1, 0});
    AddTemperatureChannels(columns, system, kDegrees);
    AddChannels(columns, "P", system, Cell::Pressure, {600, 400, 500, 300});
    columns.push_back({.name = "tхв" + k, .cell = Cell::Cold});
}

std::vector<Column> Columns61(bool withTotals) {
    // The factor 1.7 is the sum of the three system shares, 1.0 + 0.5 + 0.2.
    std::vector<Column> columns{
        {.name = "Wсум", .cell = Cell::IntervalEnergy, .factor = 1.7},
        {.name = "Mсум", .cell = Cell::IntervalMass, .factor = 1.7},
        {.name = "Статус", .cell = Cell::Status},
        {.name = "tнв", .cell = Cell::Outdoor, .factor = kDegrees},
    };
    for (int system = 1; system <= 3; ++system)
        AddSystem61(columns, system);
    if (withTotals) {
        columns.push_back({.name = "ДатаВремя4", .cell = Cell::DateText});
        for (const char* stem : {"Wтс", "Mтс", "Wгв"}) {
            // Only the first byte of the stem is tested, so the mass stem has to begin with the
            // Latin letter M.
            const Cell cell = stem[0] == 'M' ? Cell::Mass : Cell::Energy;
            for (int system = 1; system <= 3; ++system)
                columns.push_back({.name = stem + std::to_string(system) + "итог",
                                   .cell = cell,
                                   .factor = SystemShare(system)});
        }
    }
    return columns;
}

} // namespace

const MeterModel& Model61M() {
    static const MeterModel model{.title = "ЭНРИ-61М",
                                  .version = "76.30.3.0",
                                  .modelCode = 49,
                                  .gaps = GapStyle::NoData,
                                  .columns = Columns61(true)};
    return model;
}

// The layout of Model61M without its last ten columns: 208 instead of 218.
const MeterModel& Model61() {
    static const MeterModel model{.title = "ЭНРИ-61",
                                  .version = "76.30.1.0",
                                  .modelCode = 33,
                                  .gaps = GapStyle::NoData,
                                  .columns = Columns61(false)};
    return model;
}

} // namespace priyom
