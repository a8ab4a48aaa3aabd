#pragma once

#include <string>

// "за Май 2006 г."; empty for a month outside 1..12.
std::string FormatMonthTitle(int month, int year);
// "за 5 Мая 2006 г."; empty for a month outside 1..12.
std::string FormatDayTitle(int day, int month, int year);
