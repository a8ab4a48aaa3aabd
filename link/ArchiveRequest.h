#pragma once

#include "platform/OleDate.h"

#include <string>

// A calendar day as the archive request and the period title read it.
struct CalendarDay {
    int day = 0, month = 0, year = 0;
};

// The date's parts; -1 each for an invalid date.
CalendarDay DayOf(const platform::OleDate& date);

// Y - 2000, or Y - 1900 when that is negative.
int ShortYear(int year);

// The request text for the report kind: hourly records from the start day
// 00:00 to the end day 23:00, or daily records from the day before the start
// to the end day, both at 10:00. Empty for any other kind.
std::string ArchiveRequestText(int reportKind, int modelCode, const CalendarDay& start,
                               const CalendarDay& previous, const CalendarDay& end);

// The month a monthly report is titled by: the title date's month when its
// day is 15 or later or its month is the start month, else the month before.
std::string MonthlyPeriodTitle(const CalendarDay& titleDate, int startMonth);
