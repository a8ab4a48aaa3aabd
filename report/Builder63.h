#pragma once

#include "report/BuildScope.h"
#include "report/BuilderHelpers.h"
#include "report/Record63.h"
#include "state/ReportState.h"

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class ReportWindow;
namespace report {
struct RecordLine;
}

// How a column's value becomes its cell in the rows.
enum class Cell63 {
    RowHours,    // minutes to snapped hours, "%.2f"
    Hours,       // minutes to hours, "%.2f"
    HoursFull,   // minutes to hours, "%f"
    Code,        // "%d"
    Heat,        // times the heat factor, "%.3f"
    Mass,        // times the mass factor, "%.3f"
    Volume,      // times the volume factor, "%.3f"
    VolumeRaw,   // as read, "%f"
    Temperature, // hundredths of a degree, "%.2f"
    Pressure,    // kPa times the pressure factor / 1000, "%.2f"
};

struct Column63 {
    const char* Name;
    Cell63 Cell;
    bool Summed = false;   // "Итого:" shows the sum
    bool Averaged = false; // "Среднее:" shows the mean weighted by the row hours
    double EmergencyTotals63::*Emergency = nullptr; // the total the row hours add to
};

extern const std::array<Column63, kColumns63> ColumnNames63;
// The names alone, in column-id order.
std::span<const std::string_view> ColumnNameList63();

using UnitFactors63 = report::UnitFactors;
UnitFactors63 MakeUnitFactors63(const std::array<int, 8>& units);

// Minutes to hours, snapped to a whole day (monthly) or hour (daily).
double RowHours63(double minutes, int reportKind);

// The counters of the ЭНРИ-63М run over 2e9.
double RollOver63(double difference);

// One record line into a reading; a line that holds "Нет" is no reading.
void ParseRecord63(IntervalRecord63& record, const report::RecordLine& line);

int BuildReport63(ReportWindow* window, const std::vector<std::string>& archiveLines,
                  BuildScope scope);
