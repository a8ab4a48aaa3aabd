/*
 * Builds one list of 53 columns for two sister meters and lets a flag decide how four of them
 * behave. The models differ in title, version, code and that flag, so a change to the list reaches
 * both. Names and positions are the same for both, which means a reader cannot tell a counter from
 * an interval amount by the header and has to go by the model.
 */
#include "Simulation.h"

namespace priyom {
namespace {

// ЭНРИ-63 family: times in minutes per interval, heat in Гкал, temperatures in
// hundredths of a degree, pressures in kPa. The ЭНРИ-63М keeps its four system
// totals as counters; the ЭНРИ-63 gives them per interval.
std::vector<Column> Columns63(bool cumulativeTotals) {
    // These two kinds apply to Wтс, Mтс, Wгв and Mгв only; the numbered W, M and V channels are
    // per interval in both models or constant zero. As a counter, Wтс is the meter's base plus
    // 0.08 for each unit consumed, so with seed 3 it starts near 1000 + 3 * 97 = 1291. Per
    // interval it is just the 0.08 share of that interval, and two neighbouring counter readings
    // differ by this same amount, apart from rounding.
    const Cell energy = cumulativeTotals ? Cell::Energy : Cell::IntervalEnergy;
    const Cell mass = cumulativeTotals ? Cell::Mass : Cell::IntervalMass;
    return {
        {.name = "Tнар", .cell = Cell::IntervalMinutes},
        {.name = "Tпит", .cell = Cell::IntervalMinutes},
        {.name = "Tот", .cell = Cell::Zero},
        {.name = "Tнс", .cell = Cell::Zero},
        {.name = "Tреж", .cell = Cell::Zero},
        {.name = "Tоткт", .cell = Cell::Zero},
        {.name = "Tоткг", .cell = Cell::Zero},
        {.name = "Tнс25", .cell = Cell::Zero},
        {.name = "Tнс26", .cell = Cell::Zero},
        {.name = "Tнс27", .cell = Cell::Zero},
        {.name = "Tнс28", .cell = Cell::Zero},
        {.name = "Tнс29", .cell = Cell::Zero},
        {.name = "Tнс30", .cell = Cell::Zero},
        {.name = "Tнс31", .cell = Cell::Zero},
        {.name = "СПзима", .cell = Cell::Status},
        {.name = "СПлето", .cell = Cell::Status},
        {.name = "ДопФлагиТС", .cell = Cell::Status},
        {.name = "НС", .cell = Cell::Status},
        {.name = "Wтс", .cell = energy, .factor = 1.0},
        {.name = "Mтс", .cell = mass, .factor = 1.0},
        {.name = "Wгв", .cell = energy, .factor = 0.2},
        {.name = "Mгв", .cell = mass, .factor = 0.1},
        {.name = "W1", .cell = Cell::IntervalEnergy, .factor = 1.2},
        {.name = "W2", .cell = Cell::IntervalEnergy, .factor = 0.2},
        {.name = "W3", .cell = Cell::IntervalEnergy, .factor = 0.2},
        {.name = "W4", .cell = Cell::Zero},
        {.name = "M1", .cell = Cell::IntervalMass, .factor = 1.0},
        {.name = "M2", .cell = Cell::IntervalMass, .factor = 0.98},
        {.name = "M3", .cell = Cell::IntervalMass, .factor = 0.1},
        {.name = "M4", .cell = Cell::Zero},
        {.name = "V1", .cell = Cell::IntervalVolume, .factor = 1.0},
        {.name = "V2", .cell = Cell::IntervalVolume, .factor = 0.98},
        {.name = "V3", .cell = Cell::IntervalVolume, .factor = 0.1},
        {.name = "V4", .cell = Cell::Zero},
        {.name = "tвч1", .cell = Cell::Supply},
        {.name = "tвч2", .cell = Cell::Return},
        {.name = "tвч3", .cell = Cell::Supply},
        {.name = "tвч4", .cell = Cell::Cold},
        {.name = "t1", .cell = Cell::Supply},
        {.name = "t2", .cell = Cell::Return},
        {.name = "t3", .cell = Cell::Supply},
        {.name = "t4", .cell = Cell::Cold},
        {.name = "P1", .cell = Cell::Pressure, .factor = 600},
        {.name = "P2", .cell = Cell::Pressure, .factor = 400},
        {.name = "P3", .cell = Cell::Pressure, .factor = 500},
        {.name = "P4", .cell = Cell::Pressure, .factor = 300},
        {.name = "tхв", .cell = Cell::Cold},
        {.name = "Pхв", .cell = Cell::Pressure, .factor = 300},
        {.name = "Vхв", .cell = Cell::IntervalVolume, .factor = 0.1},
        {.name = "Mхв", .cell = Cell::IntervalMass, .factor = 0.1},
        {.name = "tнв", .cell = Cell::Outdoor},
        {.name = "t1_t2", .cell = Cell::Difference},
        {.name = "t3_t4", .cell = Cell::Difference},
    };
}

} // namespace

// Takes the counter form of the four totals. With EmptyCells a gap record keeps its 53 value cells
// but leaves them blank, so the number of cells never tells a gap from a full record.
const MeterModel& Model63M() {
    static const MeterModel model{.title = "ЭНРИ-63М",
                                  .version = "65.0.1.0",
                                  .modelCode = 50,
                                  .gaps = GapStyle::EmptyCells,
                                  .columns = Columns63(true)};
    return model;
}

// Takes the interval form: adding up Wтс over the records of a period gives its heat, whereas for
// Model63M the first reading is subtracted from the last.
const MeterModel& Model63() {
    static const MeterModel model{.title = "ЭНРИ-63",
                                  .version = "65.0.0.0",
                                  .modelCode = 44,
                                  .gaps = GapStyle::EmptyCells,
                                  .columns = Columns63(false)};
    return model;
}

} // namespace priyom
