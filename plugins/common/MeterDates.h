#pragma once

#include "platform/OleDate.h"

#include <cstdint>
#include <optional>
#include <string>

namespace plugin {

// The meters count seconds since 1970-01-01 00:00:00 of their own local time,
// and to them every year divisible by 4 is a leap year.

struct MeterTime {
    int Year = 1970, Month = 1, Day = 1, Hour = 0, Minute = 0, Second = 0;
};

int MeterDaysInMonth(int year, int month);

// Seconds of a date rounded to the nearest second; 0 before 1970 and from
// 2038-01-19 03:14:08 on.
std::uint32_t SecondsSince1970(const platform::OleDate& date);
// The same, but nothing where the count cannot hold the date.
std::optional<std::uint32_t> CheckedSecondsSince1970(const platform::OleDate& date);

// The meter's date of a count (covers every count, up to 2106).
MeterTime DateFromSeconds(std::uint32_t seconds);

// "dd.mm.yyyy HH:MM:SS"; the day and the hour take `dayAndHourDigits` digits
// at least (1: "d.mm.yyyy H:MM:SS").
void AppendDateTimeText(std::string& out, const MeterTime& time, int dayAndHourDigits = 2);

// Day, month and year moved on by one day of the meter's calendar.
void AdvanceOneDay(int& day, int& month, int& year);

// Seconds since 1970 of a time in the meter's calendar, negative before 1970.
std::int64_t MeterSeconds(int year, int month, int day, int hour, int minute, int second);

// A date-and-time value text ("dd.mm.yy[yy] [hh:mm[:ss]]" and its "/", "-"
// and " " forms). Drops the text's leading spaces and, where a time follows,
// its date part.
bool ParseDateTimeText(std::string& text, platform::OleDate& result);

} // namespace plugin
