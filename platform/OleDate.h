#pragma once

#include <cstdint>

namespace platform {

// A length of time in days, as the date arithmetic of the reports uses it.
class OleDateSpan {
public:
    constexpr OleDateSpan() = default;
    constexpr explicit OleDateSpan(double days) : days_(days) {}

    constexpr double TotalDays() const { return days_; }
    constexpr double TotalHours() const { return days_ * 24.0; }
    // Whole days: the span moved half a second away from zero, then cut.
    long WholeDays() const;

    constexpr bool operator==(const OleDateSpan&) const = default;

private:
    double days_ = 0.0;
};

// A date and time as a count of days since 1899-12-30 (the fraction is the
// time of day) with a validity status. Parts are read rounded to the nearest
// second; an invalid date gives -1 for every part.
class OleDate {
public:
    enum class Status { Valid, Invalid, Null };

    constexpr OleDate() = default;
    OleDate(int year, int month, int day, int hour, int minute, int second);
    static OleDate FromDays(double days);
    static OleDate Invalid();
    static OleDate Now();

    double Days() const { return days_; }
    bool IsValid() const { return status_ == Status::Valid; }

    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    int GetDayOfWeek() const; // 1 = Sunday .. 7 = Saturday
    int GetDayOfYear() const;

    // Same day at 00:00:00.
    OleDate DateOnly() const;

    OleDate operator+(OleDateSpan span) const;
    OleDate operator-(OleDateSpan span) const;
    OleDateSpan operator-(const OleDate& other) const;
    OleDate& operator+=(OleDateSpan span) { return *this = *this + span; }

    bool operator==(const OleDate& other) const;
    bool operator<(const OleDate& other) const;
    bool operator>(const OleDate& other) const { return other < *this; }
    bool operator<=(const OleDate& other) const { return !(other < *this); }
    bool operator>=(const OleDate& other) const { return !(*this < other); }

private:
    struct Parts {
        int year = -1, month = -1, day = -1, hour = -1, minute = -1, second = -1, dayOfWeek = -1,
            dayOfYear = -1;
    };
    Parts Split() const;

    double days_ = 0.0;
    Status status_ = Status::Valid;
};

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);

// The clock behind OleDate::Now(); tests set their own.
using ClockFunction = OleDate (*)();
void SetClock(ClockFunction clock);

} // namespace platform
