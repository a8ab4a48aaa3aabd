#pragma once

#include <initializer_list>
#include <string>
#include <vector>

namespace priyom {

// What a simulated archive column holds; the generator derives a plausible
// value from the record's time.
enum class Cell {
    Energy,           // cumulative heat counter
    Mass,             // cumulative mass counter
    Volume,           // cumulative volume counter
    OperatingSeconds, // cumulative operating time
    OperatingMinutes,
    IntervalMinutes, // operating minutes within the interval
    IntervalEnergy,  // amounts within the interval
    IntervalMass,
    IntervalVolume,
    Zero,   // a time counter or amount that stays 0
    Supply, // temperatures in hundredths of a degree
    Return,
    Cold,
    Outdoor,
    Difference,
    Pressure, // factor is the nominal value in the column's unit
    Status,
    DateText,
};

struct Column {
    std::string name; // UTF-8
    Cell cell = Cell::Zero;
    double factor = 1.0;
};

// A record without data: every value cell "Нет", or every value cell empty.
enum class GapStyle { NoData, EmptyCells };

struct MeterModel {
    const char* title;   // UTF-8
    const char* version; // four numbers
    int modelCode;
    GapStyle gaps;
    std::vector<Column> columns;
};

// The ЭНРИ-61 family's per-system columns: system 1 takes the whole load,
// 2 half of it, 3 a fifth.
double SystemShare(int system);
// stem + system + channel (1, 2, ...) for each factor, scaled by the share.
void AddChannels(std::vector<Column>& columns, const std::string& stem, int system, Cell cell,
                 std::initializer_list<double> factors);
// tвзk1..4 and tk1..4: supply, return, supply, cold; tвз takes its own factor.
void AddTemperatureChannels(std::vector<Column>& columns, int system, double tvzFactor);

const MeterModel& Model60();
const MeterModel& Model62();
const MeterModel& Model63M();
const MeterModel& Model63();
const MeterModel& Model61M();
const MeterModel& Model61();
const MeterModel& Model61Plus();

struct SimulatedMeter {
    const MeterModel* model = nullptr; // null: nothing answers on this line
    unsigned number = 0;
    int seed = 0;
};

// COM1 ЭНРИ-60, COM2 ЭНРИ-62, COM3 ЭНРИ-63М, COM4 ЭНРИ-61М, COM5 ЭНРИ-61М
// плюс, COM6 ЭНРИ-61, COM7 ЭНРИ-63; a phone number by its last digit.
SimulatedMeter MeterOnPort(int port);
SimulatedMeter MeterOnPhone(const std::string& phone);

std::string IdentificationText(const MeterModel& model); // UTF-8

// The archive request "(model,kind,start,end,startYY,endYY)".
struct ArchiveRequest {
    int modelCode = 0;
    int kind = 0; // 0 hourly records, 1 daily records
    double firstHour = 0;
    double lastHour = 0; // hours since 2000-01-01 00:00
};
bool ParseArchiveRequest(const std::string& text, ArchiveRequest& request);
// Hours since 2000-01-01 00:00 of a civil date and hour.
double HoursSince2000(int year, int month, int day, int hour);

// Every simulated meter, one of each family.
const std::vector<SimulatedMeter>& SimulatedMeters();

// Result codes of a request.
inline constexpr int kReadOk = 0;
inline constexpr int kReadBadAnswer = 7;
inline constexpr int kReadNoData = 8;
inline constexpr int kReadWrongDevice = 20;
inline constexpr int kReadGeneral = 1;

// Appends the archive lines (UTF-8), newest record first; a reading result code.
int GenerateArchive(const SimulatedMeter& meter, const ArchiveRequest& request, bool gaps,
                    std::vector<std::string>& lines);

// The line is established (the collector calls need it).
bool LinkIsUp();
// Names a request of the open link in its progress window (UTF-8).
void ShowStep(const std::string& step);

} // namespace priyom
