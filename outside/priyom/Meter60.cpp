/*
 * Describes one simulated meter as data: an ordered table of columns, each with a name, a kind of
 * cell and in many rows a factor, wrapped in a single model object. GenerateArchive walks the
 * table front to back twice over, for the header line and for the record lines, so the order of
 * rows is the order of cells in the output. The cell kind picks the formula in Value and the
 * factor scales it; a Pressure row with factor 600, for example, swings between 588.0 and 612.0
 * during a day. Energy and Mass rows are running counters, so they do not depend on the record
 * step.
 */
#include "Simulation.h"

namespace priyom {
namespace {

// ЭНРИ-60 with a cumulative archive: heat in ГДж, times in seconds,
// temperatures and pressures in hundredths.
const std::vector<Column> kColumns60{
    {.name = "W11", .cell = Cell::Energy, .factor = 4.1868},
    {.name = "W21", .cell = Cell::Energy, .factor = 0.4},
    {.name = "W31", .cell = Cell::Energy, .factor = 0.2},
    {.name = "Tраб1", .cell = Cell::OperatingSeconds},
    {.name = "Tотк1", .cell = Cell::Zero},
    {.name = "TНС11", .cell = Cell::Zero},
    {.name = "TНС21", .cell = Cell::Zero},
    {.name = "TНС31", .cell = Cell::Zero},
    {.name = "W12", .cell = Cell::Energy, .factor = 1.2},
    {.name = "W22", .cell = Cell::Energy, .factor = 0.1},
    {.name = "W32", .cell = Cell::Energy, .factor = 0.1},
    {.name = "Tраб2", .cell = Cell::OperatingSeconds},
    {.name = "Tотк2", .cell = Cell::Zero},
    {.name = "TНС12", .cell = Cell::Zero},
    {.name = "TНС22", .cell = Cell::Zero},
    {.name = "TНС32", .cell = Cell::Zero},
    {.name = "W13", .cell = Cell::Energy, .factor = 0.6},
    {.name = "W23", .cell = Cell::Energy, .factor = 0.1},
    {.name = "W33", .cell = Cell::Energy, .factor = 0.1},
    {.name = "Tраб3", .cell = Cell::OperatingSeconds},
    {.name = "Tотк3", .cell = Cell::Zero},
    {.name = "TНС13", .cell = Cell::Zero},
    {.name = "TНС23", .cell = Cell::Zero},
    {.name = "TНС33", .cell = Cell::Zero},
    {.name = "m0", .cell = Cell::Mass, .factor = 1.0},
    {.name = "t0", .cell = Cell::Supply},
    {.name = "P0", .cell = Cell::Pressure, .factor = 600},
    {.name = "СС0", .cell = Cell::Status},
    {.name = "m1", .cell = Cell::Mass, .factor = 0.98},
    {.name = "t1", .cell = Cell::Return},
    {.name = "P1", .cell = Cell::Pressure, .factor = 400},
    {.name = "СС1", .cell = Cell::Status},
    {.name = "m2", .cell = Cell::Mass, .factor = 0.1},
    {.name = "t2", .cell = Cell::Cold},
    {.name = "P2", .cell = Cell::Pressure, .factor = 300},
    {.name = "СС2", .cell = Cell::Status},
    {.name = "m3", .cell = Cell::Mass, .factor = 0.5},
    {.name = "t3", .cell = Cell::Supply},
    {.name = "P3", .cell = Cell::Pressure, .factor = 600},
    {.name = "СС3", .cell = Cell::Status},
    {.name = "m4", .cell = Cell::Mass, .factor = 0.49},
    {.name = "t4", .cell = Cell::Return},
    {.name = "P4", .cell = Cell::Pressure, .factor = 400},
    {.name = "СС4", .cell = Cell::Status},
    {.name = "m5", .cell = Cell::Mass, .factor = 0.3},
    {.name = "t5", .cell = Cell::Supply},
    {.name = "P5", .cell = Cell::Pressure, .factor = 600},
    {.name = "СС5", .cell = Cell::Status},
    {.name = "m6", .cell = Cell::Mass, .factor = 0.29},
    {.name = "t6", .cell = Cell::Return},
    {.name = "P6", .cell = Cell::Pressure, .factor = 400},
    {.name = "СС6", .cell = Cell::Status},
    {.name = "СС_ТС1", .cell = Cell::Status},
    {.name = "СС_ТС2", .cell = Cell::Status},
    {.name = "СС_ТС3", .cell = Cell::Status},
    {.name = "Wсум", .cell = Cell::Energy, .factor = 6.6},
};

} // namespace

// The model is built on the first call and lives until the program ends, so callers may keep its
// address, as SimulatedMeters does. It reads kColumns60, a table with its own run-time
// construction, so the first call must not come from another file's static initialiser. A request
// must carry model code 9 or GenerateArchive answers kReadWrongDevice. With NoData a gap record
// still has its date, but its value cells read "Нет".
const MeterModel& Model60() {
    static const MeterModel model{.title = "ЭНРИ-60",
                                  .version = "62.10.2.0",
                                  .modelCode = 9,
                                  .gaps = GapStyle::NoData,
                                  .columns = kColumns60};
    return model;
}

} // namespace priyom
