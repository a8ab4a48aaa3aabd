/*
 * Checks the date arithmetic in both directions: dates to seconds since 1970, seconds back to
 * calendar fields, and typed text to a date. The expected values are mostly fixed tables, but
 * DateFromSeconds is compared with a slow count that calls AdvanceOneDay once per day. That
 * reference is only as good as AdvanceOneDay, which therefore has its own table of month and year
 * ends. The meter's calendar differs from the Gregorian one in 2100, so results after that
 * February are not interchangeable with OleDate.
 */
#include "plugins/common/MeterDates.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::OleDate;
using plugin::MeterTime;

// The plain function answers 0 for a date it cannot hold, which is also the count of 1970-01-01
// itself; the checked one tells the two apart by returning no value. The upper limit is 2^31 - 1,
// reached at 2038-01-19 03:14:07.
TEST(SecondsSince1970, RoundsAndRefusesWhatThe31BitsCannotHold) {
    struct Case {
        OleDate date;
        std::uint32_t seconds;
        bool fits;
    };
    const Case cases[] = {
        {OleDate(1970, 1, 2, 0, 0, 0), 86400, true},
        {OleDate(1969, 12, 31, 23, 59, 59), 0, false},
        {OleDate(2038, 1, 19, 3, 14, 7), 2147483647U, true},
        {OleDate(2038, 1, 19, 3, 14, 8), 0, false},
        {OleDate(2012, 11, 6, 9, 33, 48), 1352194428U, true},
        {OleDate::Invalid(), 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(plugin::SecondsSince1970(c.date), c.seconds) << c.date.Days();
        EXPECT_EQ(plugin::CheckedSecondsSince1970(c.date).has_value(), c.fits) << c.date.Days();
    }
    // Half a second below a whole second rounds up to it.
    const OleDate almost = OleDate::FromDays(OleDate(1970, 1, 2, 0, 0, 0).Days() - 0.4 / 86400);
    // The date lies 0.4 seconds short of the full day, so cutting the fraction instead of rounding
    // would give 86399.
    EXPECT_EQ(plugin::SecondsSince1970(almost), 86400U);
}

// The loop of the meter's calendar, one day at a time, as the reference.
MeterTime ByDays(std::uint32_t seconds) {
    // The count starts from the default MeterTime, which has to be 1970-01-01 00:00:00 for the
    // result to be right.
    MeterTime t;
    for (std::uint32_t d = 0; d < seconds / 86400; ++d)
        plugin::AdvanceOneDay(t.Day, t.Month, t.Year);
    const std::uint32_t rest = seconds % 86400;
    t.Hour = static_cast<int>(rest / 3600);
    t.Minute = static_cast<int>(rest / 60 % 60);
    t.Second = static_cast<int>(rest % 60);
    return t;
}

bool Same(const MeterTime& a, const MeterTime& b) {
    return a.Year == b.Year && a.Month == b.Month && a.Day == b.Day && a.Hour == b.Hour &&
           a.Minute == b.Minute && a.Second == b.Second;
}

// 59 days are January's 31 and February's 28, so day 59 after 1970-01-01 is the first of March.
TEST(DateFromSeconds, FollowsTheMetersCalendarDayByDay) {
    const MeterTime march = plugin::DateFromSeconds(86400U * 59);
    EXPECT_TRUE(Same(march, MeterTime{.Year = 1970, .Month = 3, .Day = 1}));
    // 2100 counts as a leap year.
    const std::uint32_t feb28of2100 = 4102444800U + 86400U * 58; // 2100-01-01 + 58 days
    const MeterTime leap = plugin::DateFromSeconds(feb28of2100 + 86400);
    EXPECT_TRUE(Same(leap, MeterTime{.Year = 2100, .Month = 2, .Day = 29}));
    // The odd 3601 seconds move the time of day by an hour and a second per step, so the samples
    // do not all fall on midnight. The counter has 64 bits because a 32-bit one would wrap before
    // passing the limit and never end the loop.
    for (std::uint64_t s = 0; s <= 0xFFFFFFFFULL; s += 86400ULL * 37 + 3601) {
        const auto seconds = static_cast<std::uint32_t>(s);
        ASSERT_TRUE(Same(plugin::DateFromSeconds(seconds), ByDays(seconds))) << seconds;
    }
    // The stride misses the largest count, so it is checked apart.
    EXPECT_TRUE(Same(plugin::DateFromSeconds(0xFFFFFFFFU), ByDays(0xFFFFFFFFU)));
}

TEST(AdvanceOneDay, RollsOverMonthsAndYears) {
    struct Case {
        int day, month, year, nextDay, nextMonth, nextYear;
    };
    const Case cases[] = {
        {28, 2, 2023, 1, 3, 2023}, {28, 2, 2024, 29, 2, 2024}, {29, 2, 2100, 1, 3, 2100},
        {30, 4, 2020, 1, 5, 2020}, {31, 12, 1999, 1, 1, 2000}, {5, 6, 2010, 6, 6, 2010},
    };
    // Taken by value because AdvanceOneDay changes day, month and year in place.
    for (Case c : cases) {
        plugin::AdvanceOneDay(c.day, c.month, c.year);
        EXPECT_EQ(c.day, c.nextDay);
        EXPECT_EQ(c.month, c.nextMonth);
        EXPECT_EQ(c.year, c.nextYear);
    }
}

TEST(ParseDateTimeText, ReadsTheFourLayoutsAndCutsTheText) {
    struct Case {
        std::string text;
        bool ok;
        OleDate date;
        std::string left;
    };
    // Two-digit years split at 75: 74 is 2074 and 75 is 1975. After a match the text loses
    // everything before the first space that follows the leading blanks, and without such a space
    // it keeps the whole date. A malformed time such as 24:00 fails the parse, but a word such as
    // "noon" counts as no time.
    const Case cases[] = {
        {"29.02.2024 12:30", true, OleDate(2024, 2, 29, 12, 30, 0), " 12:30"},
        {"1/2/99", true, OleDate(1999, 2, 1, 0, 0, 0), "1/2/99"},
        {"17.03.2009 14:05:07", true, OleDate(2009, 3, 17, 14, 5, 7), " 14:05:07"},
        {"  3-4-74", true, OleDate(2074, 4, 3, 0, 0, 0), "3-4-74"},
        {"1.1.75", true, OleDate(1975, 1, 1, 0, 0, 0), "1.1.75"},
        // The first space belongs to the date, so the time is never read.
        {"  7 8 2010 25:00:00", true, OleDate(2010, 8, 7, 0, 0, 0), " 8 2010 25:00:00"},
        {"31.04.2020", false, {}, ""},
        {"5-6-1973", false, {}, ""},
        {"29.02.2023", false, {}, ""},
        {"1.13.2020", false, {}, ""},
        {"0.1.2020", false, {}, ""},
        {"1.1.2100", false, {}, ""},
        {"1.1.2020 24:00", false, {}, ""},
        {"1.1.2020 12:60", false, {}, ""},
        {"1.1.2020 12:30:60", false, {}, ""},
        {"1.1.2020 noon", true, OleDate(2020, 1, 1, 0, 0, 0), " noon"},
        {"today", false, {}, ""},
        {"", false, {}, ""},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        OleDate date;
        ASSERT_EQ(plugin::ParseDateTimeText(text, date), c.ok) << c.text;
        if (!c.ok)
            continue;
        EXPECT_EQ(date, c.date) << c.text;
        EXPECT_EQ(text, c.left) << c.text;
    }
}

// The result is signed, so the second before 1970 is -1 here where SecondsSince1970 gives 0.
TEST(MeterSeconds, AgreesWithTheCountOfDates) {
    EXPECT_EQ(plugin::MeterSeconds(1970, 1, 1, 0, 0, 0), 0);
    EXPECT_EQ(plugin::MeterSeconds(2012, 11, 6, 9, 33, 48), 1352194428);
    EXPECT_EQ(plugin::MeterSeconds(1969, 12, 31, 23, 59, 59), -1);
    EXPECT_EQ(plugin::MeterSeconds(2024, 3, 1, 0, 0, 0) - plugin::MeterSeconds(2024, 2, 1, 0, 0, 0),
              29 * 86400);
}

} // namespace
