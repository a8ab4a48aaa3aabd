/*
 * Converts between the meter's second count, calendar fields, platform dates and value texts,
 * without shared state. Calendar work is integer arithmetic on whole days with month lengths from
 * one helper, so counting, splitting and stepping agree about leap years. Platform dates take
 * another route: their distance from 1970 is a floating-point day count, rounded to seconds and
 * range-checked before it becomes an integer.
 */
#include "plugins/common/MeterDates.h"

#include "plugins/common/NumberText.h"
#include "plugins/common/TextScan.h"

#include <array>
#include <cmath>

namespace plugin {
namespace {

constexpr std::array<int, 12> kMonthLength{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr int kSecondsPerDay = 86400;
constexpr double kMaxSeconds = 2147483647.0;

bool IsMeterLeapYear(int year) {
    // 2100 is a leap year here, unlike in the Gregorian calendar; from 1901 to 2099 the two agree.
    return year % 4 == 0;
}

std::int64_t FloorDiv(std::int64_t value, std::int64_t divisor) {
    // Integer division cuts toward zero, so negatives are pushed down first: -1 by 4 gives -1, not
    // 0. The divisor must be positive.
    return value >= 0 ? value / divisor : -((-value + divisor - 1) / divisor);
}

// Seconds as a signed count, or nothing when they do not fit 31 bits.
std::optional<std::int64_t> RoundedSeconds(const platform::OleDate& date) {
    if (!date.IsValid())
        return std::nullopt;
    const double days = (date - platform::OleDate(1970, 1, 1, 0, 0, 0)).TotalDays();
    // Half a second is added away from zero before the cut, because a day fraction seldom holds a
    // second exactly: 59.7 becomes 60.2, then 60, and -59.7 becomes -60.
    const double halfSecond = std::copysign(0.5 / kSecondsPerDay, days);
    const double seconds = std::trunc((days + halfSecond) * kSecondsPerDay);
    // A negated range, so that NaN fails too; the cast below is defined only for values that fit.
    if (!(seconds >= -kMaxSeconds - 1 && seconds <= kMaxSeconds))
        return std::nullopt;
    return static_cast<std::int64_t>(seconds);
}

bool ReadDate(std::string_view text, char separator, std::uint32_t& day, std::uint32_t& month,
              std::uint32_t& year) {
    TextScanner scan(text);
    return scan.Unsigned(day) && scan.Literal(separator) && scan.Unsigned(month) &&
           scan.Literal(separator) && scan.Unsigned(year);
}

bool ReadTime(std::string_view text, std::uint32_t& hour, std::uint32_t& minute,
              std::uint32_t& second) {
    {
        TextScanner scan(text);
        if (scan.Unsigned(hour) && scan.Literal(':') && scan.Unsigned(minute) &&
            scan.Literal(':') && scan.Unsigned(second))
            return true;
    }
    // The first attempt moved its scanner on, so a new one starts over; "12:30" reads as 12:30:00.
    TextScanner scan(text);
    second = 0;
    if (scan.Unsigned(hour) && scan.Literal(':') && scan.Unsigned(minute))
        return true;
    hour = minute = 0;
    return false;
}

} // namespace

int MeterDaysInMonth(int year, int month) {
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && IsMeterLeapYear(year) ? 29 : kMonthLength[month - 1];
}

std::uint32_t SecondsSince1970(const platform::OleDate& date) {
    // 0 stands for the first second of 1970 as well as for a failure; the checked form tells them
    // apart.
    return CheckedSecondsSince1970(date).value_or(0);
}

std::optional<std::uint32_t> CheckedSecondsSince1970(const platform::OleDate& date) {
    const auto seconds = RoundedSeconds(date);
    if (!seconds || *seconds < 0)
        return std::nullopt;
    return static_cast<std::uint32_t>(*seconds);
}

void AdvanceOneDay(int& day, int& month, int& year) {
    if (day < MeterDaysInMonth(year, month)) {
        ++day;
        return;
    }
    day = 1;
    if (++month > 12) {
        month = 1;
        ++year;
    }
}

MeterTime DateFromSeconds(std::uint32_t seconds) {
    // Whole four-year cycles from 1968, the leap year before 1970.
    constexpr std::uint32_t kDaysFrom1968 = 366 + 365;
    constexpr std::uint32_t kCycleDays = 4 * 365 + 1;
    const std::uint32_t days = seconds / kSecondsPerDay + kDaysFrom1968;
    std::uint32_t dayOfCycle = days % kCycleDays;
    MeterTime time;
    time.Year = 1968 + 4 * static_cast<int>(days / kCycleDays);
    // The cycle opens with its 366-day year, taken off first so that the other three divide by
    // 365. Count 0 is day 731: 731 - 366 = 365, hence 1968 + 1 + 1 = 1970, day 0.
    if (dayOfCycle >= 366) {
        dayOfCycle -= 366;
        time.Year += 1 + static_cast<int>(dayOfCycle / 365);
        dayOfCycle %= 365;
    }
    int dayOfYear = static_cast<int>(dayOfCycle);
    time.Month = 1;
    // The remaining days are fewer than the year has, so the loop stops by December; day 59 of
    // 1970 loses 31 and 28 and becomes 1 March.
    while (dayOfYear >= MeterDaysInMonth(time.Year, time.Month))
        dayOfYear -= MeterDaysInMonth(time.Year, time.Month++);
    time.Day = dayOfYear + 1;
    const std::uint32_t rest = seconds % kSecondsPerDay;
    time.Hour = static_cast<int>(rest / 3600);
    time.Minute = static_cast<int>(rest / 60 % 60);
    time.Second = static_cast<int>(rest % 60);
    return time;
}

void AppendDateTimeText(std::string& out, const MeterTime& time, int dayAndHourDigits) {
    AppendZeroPadded(out, time.Day, dayAndHourDigits);
    out += '.';
    AppendZeroPadded(out, time.Month, 2);
    out += '.';
    AppendZeroPadded(out, time.Year, 4);
    out += ' ';
    AppendZeroPadded(out, time.Hour, dayAndHourDigits);
    out += ':';
    AppendZeroPadded(out, time.Minute, 2);
    out += ':';
    AppendZeroPadded(out, time.Second, 2);
}

std::int64_t MeterSeconds(int year, int month, int day, int hour, int minute, int second) {
    // Gives 492 for 1970 and 493 for 1973, so 1973 starts 3 * 365 + 1 = 1096 days in.
    const auto leapYearsBefore = [](std::int64_t y) { return FloorDiv(y - 1, 4); };
    std::int64_t days = (static_cast<std::int64_t>(year) - 1970) * 365 + leapYearsBefore(year) -
                        leapYearsBefore(1970);
    for (int m = 1; m < month && m <= 12; ++m)
        days += MeterDaysInMonth(year, m);
    days += day - 1;
    return days * kSecondsPerDay + static_cast<std::int64_t>(hour) * 3600 + minute * 60 + second;
}

bool ParseDateTimeText(std::string& text, platform::OleDate& result) {
    std::uint32_t day = 0, month = 0, year = 0;
    bool read = false;
    for (const char separator : {'.', '/', '-', ' '}) {
        if (ReadDate(text, separator, day, month, year)) {
            read = true;
            break;
        }
    }
    if (!read)
        return false;
    // 74 becomes 2074 and 75 becomes 1975; 100 to 1973 is refused.
    if (year < 75)
        year += 2000;
    else if (year < 100)
        year += 1900;
    else if (year < 1974 || year > 2099)
        return false;
    if (month == 0 || month > 12)
        return false;
    const bool leapDay = month == 2 && day == 29 && IsMeterLeapYear(static_cast<int>(year));
    if (!leapDay && (day == 0 || day > static_cast<std::uint32_t>(kMonthLength[month - 1])))
        return false;

    std::size_t leading = 0;
    while (leading < text.size() && text[leading] == ' ')
        ++leading;
    // Leading spaces go first, or the search below would stop at one of them. From here on the
    // text is changed even if the time is refused.
    text.erase(0, leading);
    std::uint32_t hour = 0, minute = 0, second = 0;
    if (const auto space = text.find(' '); space != std::string::npos) {
        text.erase(0, space);
        // The result is ignored on purpose of the fallback: an unreadable time counts as midnight.
        ReadTime(text, hour, minute, second);
    }
    if (hour > 23 || minute > 59 || second > 59)
        return false;
    result = platform::OleDate(static_cast<int>(year), static_cast<int>(month),
                               static_cast<int>(day), static_cast<int>(hour),
                               static_cast<int>(minute), static_cast<int>(second));
    return true;
}

} // namespace plugin
