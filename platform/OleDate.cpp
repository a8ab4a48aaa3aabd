/*
 * Keeps a moment as a signed day count with a validity status, and converts it to and from
 * calendar fields through day numbers counted from 1970-01-01. The constructor and FromDays check
 * ranges on the way in, while the getters go through Split, which decodes the count again on each
 * call. Arithmetic and ordering first unfold the stored form with ToLinear, and addition folds its
 * sum back with FromLinear. The current time comes through a function pointer that SetClock
 * replaces for the whole process.
 */
#include "platform/OleDate.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace platform {
namespace {

constexpr double kHalfSecond = 0.5 / 86400.0;
constexpr double kMinDays = -657434.0;     // 0100-01-01
constexpr double kMaxDays = 2958465.99999; // 9999-12-31 23:59:59

// Days from 0000-03-01 style civil computation (proleptic Gregorian).
long DaysFromCivil(long y, unsigned m, unsigned d) {
    // The year is counted from March, so the leap day falls at its very end; January and February
    // belong to the year before.
    y -= m <= 2;
    // Integer division cuts towards zero, so negative years are shifted first to get the floor:
    // year -1 lands in era -1, not 0.
    const long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long>(doe) - 719468;
}

void CivilFromDays(long z, int& y, int& m, int& d) {
    z += 719468;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Leap days are taken out before dividing, so the last day of a 400-year era, 146096, gives
    // year 399 and not 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long yy = static_cast<long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2));
}

const long kEpochOffset = DaysFromCivil(1899, 12, 30);

// The stored value counts days before the epoch with a positive time of day
// (-1.25 is 1899-12-29 06:00); arithmetic works on a linear count.
double ToLinear(double days) {
    if (days >= 0)
        return days;
    // -1.25 splits into -1 and -0.25 and becomes -0.75, a quarter of a day after the start of day
    // -1.
    const double whole = std::trunc(days);
    return whole - (days - whole);
}

double FromLinear(double linear) {
    if (linear >= 0)
        return linear;
    // Floor finds the day the moment belongs to: -0.75 gives day -1 and fraction 0.25, stored as
    // -1.25.
    const double whole = std::floor(linear);
    const double fraction = linear - whole;
    return fraction == 0.0 ? whole : whole - fraction;
}

OleDate SystemClock() {
    const auto now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
#ifdef _WIN32
    // The two platform calls take their arguments in opposite order.
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    return OleDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                   local.tm_min, local.tm_sec);
}

ClockFunction g_clock = &SystemClock;

} // namespace

long OleDateSpan::WholeDays() const {
    // A span that floating point left at 2.9999999 still counts as 3 days, and -2.9999999 as -3.
    return static_cast<long>(days_ + (days_ >= 0 ? kHalfSecond : -kHalfSecond));
}

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

OleDate::OleDate(int year, int month, int day, int hour, int minute, int second) {
    if (year < 100 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > DaysInMonth(year, month) || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
        second < 0 || second > 59) {
        status_ = Status::Invalid;
        return;
    }
    const double date = static_cast<double>(DaysFromCivil(year, month, day) - kEpochOffset);
    const double time = (hour * 3600 + minute * 60 + second) / 86400.0;
    days_ = date >= 0 ? date + time : date - time;
}

OleDate OleDate::FromDays(double days) {
    OleDate result;
    // NaN would pass both range comparisons, so finiteness is tested first.
    if (!std::isfinite(days) || days < kMinDays || days > kMaxDays)
        result.status_ = Status::Invalid;
    else
        result.days_ = days;
    return result;
}

OleDate OleDate::Invalid() {
    OleDate result;
    result.status_ = Status::Invalid;
    return result;
}

OleDate OleDate::Now() {
    return g_clock();
}

void SetClock(ClockFunction clock) {
    // Null brings the system clock back, so Now can call the pointer unchecked.
    g_clock = clock ? clock : &SystemClock;
}

OleDate::Parts OleDate::Split() const {
    Parts p;
    if (status_ != Status::Valid)
        return p;
    // Rounding comes before the cut, so a time stored a hair below 12:00:00 does not read as
    // 11:59:59.
    const double rounded = days_ + (days_ > 0 ? kHalfSecond : -kHalfSecond);
    const double whole = std::trunc(rounded);
    long seconds = static_cast<long>(std::fabs(rounded - whole) * 86400.0);
    if (seconds >= 86400)
        seconds = 86399;
    long dayNumber = static_cast<long>(whole) + kEpochOffset;
    CivilFromDays(dayNumber, p.year, p.month, p.day);
    p.hour = static_cast<int>(seconds / 3600);
    p.minute = static_cast<int>(seconds / 60 % 60);
    p.second = static_cast<int>(seconds % 60);
    // 1970-01-01 was a Thursday (5 when Sunday is 1).
    const long fromUnix = dayNumber;
    // The remainder is negative before 1970, hence the added 7: day -1 gives (-1 + 7 + 4) % 7 + 1
    // = 4, a Wednesday.
    p.dayOfWeek = static_cast<int>(((fromUnix % 7) + 7 + 4) % 7) + 1;
    p.dayOfYear = static_cast<int>(dayNumber - DaysFromCivil(p.year, 1, 1)) + 1;
    return p;
}

int OleDate::GetYear() const {
    return Split().year;
}
int OleDate::GetMonth() const {
    return Split().month;
}
int OleDate::GetDay() const {
    return Split().day;
}
int OleDate::GetHour() const {
    return Split().hour;
}
int OleDate::GetMinute() const {
    return Split().minute;
}
int OleDate::GetSecond() const {
    return Split().second;
}
int OleDate::GetDayOfWeek() const {
    return Split().dayOfWeek;
}
int OleDate::GetDayOfYear() const {
    return Split().dayOfYear;
}

OleDate OleDate::DateOnly() const {
    if (!IsValid())
        return *this;
    const Parts p = Split();
    return OleDate(p.year, p.month, p.day, 0, 0, 0);
}

OleDate OleDate::operator+(OleDateSpan span) const {
    if (!IsValid())
        return *this;
    // -1.25 plus half a day goes -0.75, -0.25, -1.75, which is 18:00 of the same day. FromDays
    // turns a sum outside the supported range into an invalid date.
    return FromDays(FromLinear(ToLinear(days_) + span.TotalDays()));
}

OleDate OleDate::operator-(OleDateSpan span) const {
    return *this + OleDateSpan(-span.TotalDays());
}

OleDateSpan OleDate::operator-(const OleDate& other) const {
    return OleDateSpan(ToLinear(days_) - ToLinear(other.days_));
}

bool OleDate::operator==(const OleDate& other) const {
    return status_ == other.status_ && days_ == other.days_;
}

bool OleDate::operator<(const OleDate& other) const {
    // Raw counts would order times before the epoch backwards: 06:00 is -1.25 and 18:00 is -1.75,
    // but linear they are -0.75 and -0.25.
    return ToLinear(days_) < ToLinear(other.days_);
}

} // namespace platform
