#include "Simulation.h"

namespace priyom {
namespace {

// ЭНРИ-61 and ЭНРИ-61М: one value per interval, read by position; times in
// minutes, temperatures in hundredths (tнв and tвз in degrees), pressures in
// thousandths. Per heat
// system k: ДатаВремяk, Tнарk, Tпрk1..4, Tкнсk_0..31, СП_Статk, НСk, Wтсk,
// Wгвk, Mтсk, Wk1..4, Mk1..4, Vk1..4, tвзk1..4, tk1..4, Pk1..4, tхвk.
constexpr double kDegrees = 0.01;

void AddSystem61(std::vector<Column>& columns, int system) {
    const std::string k = std::to_string(system);
    const double share = system == 1 ? 1.0 : system == 2 ? 0.5 : 0.2;
    const auto channels = [&](const char* stem, Cell cell, std::initializer_list<double> factors) {
        int channel = 1;
        for (double factor : factors)
            columns.push_back({.name = stem + k + std::to_string(channel++),
                               .cell = cell,
                               .factor = share * factor});
    };
    columns.push_back({.name = "ДатаВремя" + k, .cell = Cell::DateText});
    columns.push_back({.name = "Tнар" + k, .cell = Cell::IntervalMinutes});
    channels("Tпр", Cell::Zero, {1, 1, 1, 1});
    for (int code = 0; code < 32; ++code)
        columns.push_back({.name = "Tкнс" + k + "_" + std::to_string(code), .cell = Cell::Zero});
    columns.push_back({.name = "СП_Стат" + k, .cell = Cell::Status});
    columns.push_back({.name = "НС" + k, .cell = Cell::Status});
    columns.push_back({.name = "Wтс" + k, .cell = Cell::IntervalEnergy, .factor = share});
    columns.push_back({.name = "Wгв" + k, .cell = Cell::IntervalEnergy, .factor = 0.2 * share});
    columns.push_back({.name = "Mтс" + k, .cell = Cell::IntervalMass, .factor = share});
    channels("W", Cell::IntervalEnergy, {1.2, 0.2, 0.1, 0});
    channels("M", Cell::IntervalMass, {1.0, 0.98, 0.1, 0});
    channels("V", Cell::IntervalVolume, {1.0, 0.98, 0.1, 0});
    for (const char* stem : {"tвз", "t"}) {
        int channel = 1;
        for (Cell cell : {Cell::Supply, Cell::Return, Cell::Supply, Cell::Cold})
            columns.push_back({.name = stem + k + std::to_string(channel++),
                               .cell = cell,
                               .factor = stem[1] == '\0' ? 1.0 : kDegrees});
    }
    channels("P", Cell::Pressure, {600, 400, 500, 300});
    columns.push_back({.name = "tхв" + k, .cell = Cell::Cold});
}

std::vector<Column> Columns61(bool withTotals) {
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
            const Cell cell = stem[0] == 'M' ? Cell::Mass : Cell::Energy;
            for (int system = 1; system <= 3; ++system)
                columns.push_back({.name = stem + std::to_string(system) + "итог",
                                   .cell = cell,
                                   .factor = system == 1   ? 1.0
                                             : system == 2 ? 0.5
                                                           : 0.2});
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

const MeterModel& Model61() {
    static const MeterModel model{.title = "ЭНРИ-61",
                                  .version = "76.30.1.0",
                                  .modelCode = 33,
                                  .gaps = GapStyle::NoData,
                                  .columns = Columns61(false)};
    return model;
}

} // namespace priyom
