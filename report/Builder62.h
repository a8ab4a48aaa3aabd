#pragma once

#include "report/BuildScope.h"
#include "report/BuilderHelpers.h"
#include "report/Record62.h"

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class ReportWindow;

// What a column of the ЭНРИ-62 archive becomes in a record and in the rows.
enum class Column62Class {
    TimeCounter,
    StatusWord,
    EnergyCounter,
    MassCounter,
    VolumeCounter,
    EnergyValue,
    MassValue,
    VolumeValue,
    Temperature,
    Pressure,
    Date,
};

struct Column62 {
    const char* Name;
    Column62Class Class;
    // Exactly one of the two is set, except for the date columns.
    double IntervalRecord62::*Number = nullptr; // read as a decimal number
    int IntervalRecord62::*Integer = nullptr;   // read as an integer
    int TotalsEntry = -1;                       // time counters: entry of g_Totals62
    int StatusBits = 0;                         // status words: characters of the bit text
};

constexpr int kColumns62 = 104;
constexpr int kOperatingEntry62 = 7;
extern const std::array<Column62, kColumns62> ColumnNames62;
// The names alone, in column-id order.
std::span<const std::string_view> ColumnNameList62();

bool IsDifferenced62(Column62Class kind);

using UnitFactors62 = report::UnitFactors;
UnitFactors62 MakeUnitFactors62(const std::array<int, 8>& units);

// "X" for a set bit, "-" for a clear one, the highest of `bits` bits first.
std::string StatusBitText(int word, int bits);

// The counters of this model run over 2^31.
double RollOver62(double difference);

int BuildReport62(ReportWindow* window, const std::vector<std::string>& archiveLines,
                  BuildScope scope);
