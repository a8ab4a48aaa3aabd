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

constexpr int kOperatingEntry62 = 7;

// The names of ColumnNames62 alone, in column-id order.
std::span<const std::string_view> ColumnNameList62();

using UnitFactors62 = report::UnitFactors;
UnitFactors62 MakeUnitFactors62(const std::array<int, 8>& units);

// "X" for a set bit, "-" for a clear one, the highest of `bits` bits first.
std::string StatusBitText(int word, int bits);

// The counters of this model run over 2^31.
double RollOver62(double difference);

int BuildReport62(ReportWindow* window, const std::vector<std::string>& archiveLines,
                  BuildScope scope);
