/*
 * Simulates the meters' archives without storing anything: each value is a pure function of the
 * time, the column and the meter's seed, so the same request gives the same answer again. Time
 * runs in hours since the start of 2000. A caller picks a meter by port or phone, turns the
 * request text into hours with ParseArchiveRequest, and passes both to GenerateArchive, which
 * builds the lines through RecordLine and Value. The Add functions at the end help the model files
 * to build their column lists.
 */
#include "Simulation.h"

#include "Text.h"

#include <cmath>
#include <cstdio>
#include <numbers>

namespace priyom {
namespace {

// More records than this make no sense for one report.
constexpr int kMaxRecords = 2000;

// Days since 1 January 1970. Years are counted from March, so the leap day falls at the end and
// month lengths follow one formula. For 1 January 2000 the year becomes 1999, the era 4 and the
// day of the year 306, which gives 10957.
long DaysFromCivil(int year, int month, int day) {
    year -= month <= 2 ? 1 : 0;
    const long era = (year >= 0 ? year : year - 399) / 400;
    const long yearOfEra = year - era * 400;
    const long dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

const long kEpochDays = DaysFromCivil(2000, 1, 1);

struct Stamp {
    int year, month, day, hour, minute;
};

// Rounding to whole minutes first keeps a time such as 8:30, held as a fraction, from slipping to
// the minute before. 25.5 hours are 1530 minutes: one day and 90 minutes, so 02.01.2000 01:30.
Stamp StampOf(double hours) {
    long minutes = std::lround(hours * 60.0);
    long days = minutes / 1440 + kEpochDays;
    minutes %= 1440;
    // Civil date from days since 1970 (inverse of DaysFromCivil).
    days += 719468;
    const long era = (days >= 0 ? days : days - 146096) / 146097;
    const long dayOfEra = days - era * 146097;
    const long yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Month counted from March as 0; 10 and 11 are January and February, which belong to the next
    // calendar year.
    const long mp = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const int year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
    return {year, month, day, static_cast<int>(minutes / 60), static_cast<int>(minutes % 60)};
}

std::string TwoDigits(int value) {
    return (value < 10 ? "0" : "") + Integer(value);
}

std::string DateText(const Stamp& s) {
    return TwoDigits(s.day) + "." + TwoDigits(s.month) + "." + Integer(s.year) + " " +
           TwoDigits(s.hour) + ":" + TwoDigits(s.minute);
}

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Consumption weighted by time of day and day of week, integrated from the
// epoch: it only grows, so counters built on it never run backwards.
double Consumed(double hours) {
    // The cosines are the integrals of a daily swing of 0.3 and a weekly one of 0.2 around a rate
    // of 1. The rate thus stays between 0.5 and 1.5 per hour; swings adding up to 1 or more would
    // let the counters stand still or fall.
    return hours - 0.3 * 24.0 / kTwoPi * std::cos(kTwoPi * hours / 24.0) -
           0.2 * 168.0 / kTwoPi * std::cos(kTwoPi * hours / 168.0);
}

// 1 in mid-January, -1 in mid-July.
double Season(double hours) {
    return std::cos(kTwoPi * (hours / 24.0 - 14.0) / 365.25);
}

double Daily(double hours) {
    return std::sin(kTwoPi * hours / 24.0);
}

double SupplyTemperature(double hours) {
    return 7000.0 + 1500.0 * Season(hours) + 150 * Daily(hours);
}
double ReturnTemperature(double hours) {
    // The daily swing cancels in the difference to the supply, which runs from 1700 in summer to
    // 2300 in winter, so the return is always the colder one.
    return SupplyTemperature(hours) - 2000.0 - 300.0 * Season(hours);
}

// Hundredths of a degree as a whole number; another factor gives degrees.
std::string Temperature(const Column& column, double hundredths) {
    // An exact comparison: 7012.3 gives "7012" with factor 1.0 and "70.12" with 0.01.
    if (column.factor == 1.0)
        return Integer(std::lround(hundredths));
    return Fixed(hundredths * column.factor, 2);
}

// The record's time is the end of its interval, which reaches back by one step. Counter and
// interval cells share the rates 0.08, 1.6 and 1.65, so the interval amount equals the difference
// of neighbouring counters before rounding; change a rate in both places.
std::string Value(const Column& column, double hours, double step, int seed) {
    const double base = 1000.0 + 97.0 * seed;
    // Sets the meters' counters apart: seed 1 gives 1097, so with factor 1 energy starts near 1097
    // and mass near 21940.
    const double amount = Consumed(hours) - Consumed(hours - step);
    switch (column.cell) {
    case Cell::Energy:
        return Fixed(column.factor * (base + 0.08 * Consumed(hours)), 3);
    case Cell::Mass:
        return Fixed(column.factor * (20.0 * base + 1.6 * Consumed(hours)), 3);
    case Cell::Volume:
        return Fixed(column.factor * (20.0 * base + 1.65 * Consumed(hours)), 3);
    case Cell::OperatingSeconds:
        return Integer(std::llround(3600.0 * hours));
    case Cell::OperatingMinutes:
        return Integer(std::llround(60.0 * hours));
    case Cell::IntervalMinutes:
        return Integer(std::llround(60.0 * step));
    case Cell::IntervalEnergy:
        return Fixed(column.factor * 0.08 * amount, 3);
    case Cell::IntervalMass:
        return Fixed(column.factor * 1.6 * amount, 3);
    case Cell::IntervalVolume:
        return Fixed(column.factor * 1.65 * amount, 3);
    case Cell::Zero:
    case Cell::Status:
        return "0";
    case Cell::Supply:
        return Temperature(column, SupplyTemperature(hours));
    case Cell::Return:
        return Temperature(column, ReturnTemperature(hours));
    case Cell::Cold:
        return Temperature(column, 500.0 + 300.0 * -Season(hours));
    case Cell::Outdoor:
        // Moving the daily wave by six hours puts its peak at noon. The seasonal sign is opposite
        // to the supply's: the colder it is outside, the hotter the supply.
        return Temperature(column, 500.0 - 1500.0 * Season(hours) + 300.0 * Daily(hours - 6));
    case Cell::Difference:
        return Temperature(column, SupplyTemperature(hours) - ReturnTemperature(hours));
    case Cell::Pressure:
        return Fixed(column.factor * (1.0 + 0.02 * Daily(hours)), 1);
    case Cell::DateText:
        return DateText(StampOf(hours));
    }
    return "0";
}

// A cell opens with a tab and ends with a form feed, so even an empty one can be seen and
// positions hold.
std::string CellText(const std::string& text) {
    return "\t" + text + "\f";
}

// Now and then a record is missing, never the first or the last one.
bool IsGap(double hours, double step, int seed) {
    const auto slot = static_cast<unsigned long>(std::llround(hours / step));
    // Scatters about one slot in 19, the same ones at every request; the seed gives each meter its
    // own pattern. The first and last record are spared by GenerateArchive, not here.
    return (slot * 2654435761u + static_cast<unsigned>(seed) * 40503u) % 19u == 7u;
}

// Two cells come before the values and have no name in the header: the date parts, separated by
// tabs inside one cell, and an empty one. A gap record keeps the same number of cells.
std::string RecordLine(const MeterModel& model, double hours, double step, int seed, bool gap) {
    const Stamp s = StampOf(hours);
    std::string line = "\t" + Integer(s.day) + "\t" + Integer(s.month) + "\t" + Integer(s.year) +
                       "\t" + Integer(s.hour) + "\t" + Integer(s.minute) + "\t0\f" + CellText("");
    for (const Column& column : model.columns) {
        if (!gap)
            line += CellText(Value(column, hours, step, seed));
        else
            line += CellText(model.gaps == GapStyle::NoData ? "Нет" : "");
    }
    return line;
}

// The packed form is day, month, hour, minute: 15010830 is 15 January, 08:30. The year comes
// separately: 24 and 124 both mean 2024, and 70 means 1970. The result is written only on success.
bool UnpackStamp(int packed, int shortYear, double& hours) {
    const int day = packed / 1000000;
    const int month = packed / 10000 % 100;
    const int hour = packed / 100 % 100;
    const int minute = packed % 100;
    if (day < 1 || day > 31 || month < 1 || month > 12 || hour > 23 || minute > 59 || shortYear < 0)
        return false;
    const int year = shortYear < 70 ? 2000 + shortYear : 1900 + shortYear;
    hours = HoursSince2000(year, month, day, hour) + minute / 60.0;
    return true;
}

} // namespace

// The position is the port number less one, so reordering the list gives the ports other meters.
const std::vector<SimulatedMeter>& SimulatedMeters() {
    static const std::vector<SimulatedMeter> meters{
        {&Model60(), 60125, 1},  {&Model62(), 62240, 2},     {&Model63M(), 63318, 3},
        {&Model61M(), 61407, 4}, {&Model61Plus(), 61512, 5}, {&Model61(), 61603, 6},
        {&Model63(), 63705, 7},
    };
    return meters;
}

double HoursSince2000(int year, int month, int day, int hour) {
    return 24.0 * static_cast<double>(DaysFromCivil(year, month, day) - kEpochDays) + hour;
}

// An unknown port gives an empty meter; GenerateArchive answers kReadGeneral when a meter has no
// model.
SimulatedMeter MeterOnPort(int port) {
    if (port < 1 || port > static_cast<int>(SimulatedMeters().size()))
        return {};
    return SimulatedMeters()[static_cast<std::size_t>(port - 1)];
}

// The last digit in the text is the port, whatever follows it: a number ending in 3 reaches the
// third meter. A final 0, 8 or 9 reaches none.
SimulatedMeter MeterOnPhone(const std::string& phone) {
    const auto last = phone.find_last_of("0123456789");
    if (last == std::string::npos)
        return {};
    return MeterOnPort(phone[last] - '0');
}

std::string IdentificationText(const MeterModel& model) {
    return std::string(model.title) + " " + model.version;
}

// Expects code, kind, first and last stamp, then the two years: "(9,0,1010000,31012300,24,24)"
// asks model 9 for hourly records from 1 January 2024 00:00 to 31 January 23:00. The seventh
// conversion catches the closing bracket. On false the request may be partly filled.
bool ParseArchiveRequest(const std::string& text, ArchiveRequest& request) {
    int model = 0, kind = 0, first = 0, last = 0, firstYear = 0, lastYear = 0;
    char close = 0;
    if (std::sscanf(text.c_str(), "(%d,%d,%d,%d,%d,%d%c", &model, &kind, &first, &last, &firstYear,
                    &lastYear, &close) != 7 ||
        close != ')' || (kind != 0 && kind != 1))
        return false;
    request.modelCode = model;
    request.kind = kind;
    return UnpackStamp(first, firstYear, request.firstHour) &&
           UnpackStamp(last, lastYear, request.lastHour);
}

// The checks come before the first push_back, so a refused request leaves the lines untouched.
// Success appends the identification, the header and then the records.
int GenerateArchive(const SimulatedMeter& meter, const ArchiveRequest& request, bool gaps,
                    std::vector<std::string>& lines) {
    if (!meter.model)
        return kReadGeneral;
    const MeterModel& model = *meter.model;
    if (request.modelCode != model.modelCode)
        return kReadWrongDevice;
    const double step = request.kind == 0 ? 1.0 : 24.0;
    const double span = request.lastHour - request.firstHour;
    if (span < 0)
        return kReadNoData;
    // Both ends count: 743 hours make 744 hourly records, or 31 daily ones, where the rest of the
    // last day is dropped. The tiny addend keeps a quotient just below a whole number from losing
    // a record.
    const int records = static_cast<int>(std::floor(span / step + 1e-9)) + 1;
    if (records > kMaxRecords)
        return kReadNoData;

    lines.push_back(CellText(IdentificationText(model)));
    // One name per value cell, as the meters' own protocol gives the header.
    std::string header;
    for (const Column& column : model.columns)
        header += CellText(column.name);
    lines.push_back(header);
    // Counts down, so the newest record comes first.
    for (int i = records - 1; i >= 0; --i) {
        const double hours = request.firstHour + step * i;
        const bool gap = gaps && i > 0 && i < records - 1 && IsGap(hours, step, meter.seed);
        lines.push_back(RecordLine(model, hours, step, meter.seed, gap));
    }
    return kReadOk;
}

// Any system but 1 and 2 gets 0.2. The total columns of Columns61 use the sum, 1.7, and must
// follow a change here.
double SystemShare(int system) {
    return system == 1 ? 1.0 : system == 2 ? 0.5 : 0.2;
}

// Names are stem, system, channel, and factors are scaled by the share: stem "W", system 2 and
// factors 1.2 and 0.2 give W21 with 0.6 and W22 with 0.1.
void AddChannels(std::vector<Column>& columns, const std::string& stem, int system, Cell cell,
                 std::initializer_list<double> factors) {
    const std::string k = std::to_string(system);
    int channel = 1;
    for (double factor : factors)
        columns.push_back({.name = stem + k + std::to_string(channel++),
                           .cell = cell,
                           .factor = SystemShare(system) * factor});
}

void AddTemperatureChannels(std::vector<Column>& columns, int system, double tvzFactor) {
    const std::string k = std::to_string(system);
    // Four tвз columns come first, then four t columns. The one-letter stem is recognised by its
    // length and always gets factor 1.0; tvzFactor reaches the other stem only.
    for (const char* stem : {"tвз", "t"}) {
        int channel = 1;
        for (Cell cell : {Cell::Supply, Cell::Return, Cell::Supply, Cell::Cold})
            columns.push_back({.name = stem + k + std::to_string(channel++),
                               .cell = cell,
                               .factor = stem[1] == '\0' ? 1.0 : tvzFactor});
    }
}

} // namespace priyom
