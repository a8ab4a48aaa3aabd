/*
 * Pins down how OleDate turns calendar parts into a day count and back, and how OleDateSpan
 * measures the distance between dates. Days() holds whole days from 30 December 1899 with the time
 * of day as the fraction, and the getters derive the parts from that number. Now() depends on a
 * clock shared by all callers, so the test that replaces it also resets it.
 */
#include "platform/OleDate.h"

#include <gtest/gtest.h>

using platform::OleDate;
using platform::OleDateSpan;

TEST(OleDate, CountsDaysFromTheEpoch) {
    EXPECT_DOUBLE_EQ(OleDate(1899, 12, 30, 0, 0, 0).Days(), 0.0);
    EXPECT_DOUBLE_EQ(OleDate(1900, 1, 1, 0, 0, 0).Days(), 2.0);
    EXPECT_DOUBLE_EQ(OleDate(2000, 1, 1, 12, 0, 0).Days(), 36526.5);
    // Before the epoch the day counts down while the time of day stays positive.
    EXPECT_DOUBLE_EQ(OleDate(1899, 12, 29, 6, 0, 0).Days(), -1.25);
}

TEST(OleDate, PartsRoundToTheNearestSecond) {
    const double noon = OleDate(2009, 1, 15, 7, 0, 0).Days();
    // 0.4 s before 7:00:00 must read as 7:00:00, not 6:59:59.
    const OleDate justBefore = OleDate::FromDays(noon - 0.4 / 86400.0);
    EXPECT_EQ(justBefore.GetHour(), 7);
    EXPECT_EQ(justBefore.GetMinute(), 0);
    EXPECT_EQ(justBefore.GetSecond(), 0);
    // 23:59:59.6 rounds up to midnight, and the carry must reach the day: the 15th becomes the
    // 16th.
    const OleDate lastSecond =
        OleDate::FromDays(OleDate(2009, 1, 15, 23, 59, 59).Days() + 0.6 / 86400);
    EXPECT_EQ(lastSecond.GetDay(), 16);
    EXPECT_EQ(lastSecond.GetHour(), 0);

    const OleDate d(2012, 11, 6, 9, 33, 48);
    EXPECT_EQ(d.GetYear(), 2012);
    EXPECT_EQ(d.GetMonth(), 11);
    EXPECT_EQ(d.GetDay(), 6);
    EXPECT_EQ(d.GetHour(), 9);
    EXPECT_EQ(d.GetMinute(), 33);
    EXPECT_EQ(d.GetSecond(), 48);
    // Days of the week count from Sunday as 1.
    EXPECT_EQ(d.GetDayOfWeek(), 3); // a Tuesday
    EXPECT_EQ(d.GetDayOfYear(), 311);
}

TEST(OleDate, InvalidDatesGiveMinusOneParts) {
    for (const OleDate& d :
         {OleDate(2009, 2, 29, 0, 0, 0), OleDate(2009, 13, 1, 0, 0, 0),
          OleDate(2009, 1, 1, 24, 0, 0), OleDate(99, 1, 1, 0, 0, 0), OleDate::Invalid()}) {
        EXPECT_FALSE(d.IsValid());
        EXPECT_EQ(d.GetYear(), -1);
        EXPECT_EQ(d.GetMonth(), -1);
        EXPECT_EQ(d.GetDay(), -1);
        EXPECT_EQ(d.GetHour(), -1);
        EXPECT_EQ(d.GetMinute(), -1);
        EXPECT_EQ(d.GetSecond(), -1);
    }
    EXPECT_TRUE(OleDate(2008, 2, 29, 0, 0, 0).IsValid());
}

TEST(OleDate, SpansAndDayArithmetic) {
    const OleDate start(2009, 1, 31, 23, 0, 0);
    const OleDate next = start + OleDateSpan(1.0);
    EXPECT_EQ(next.GetMonth(), 2);
    EXPECT_EQ(next.GetDay(), 1);
    EXPECT_EQ(next.GetHour(), 23);
    EXPECT_DOUBLE_EQ((next - start).TotalDays(), 1.0);
    EXPECT_DOUBLE_EQ((start - next).TotalHours(), -24.0);
    EXPECT_EQ((OleDate(2009, 3, 1, 0, 0, 0) - OleDate(2009, 2, 1, 0, 0, 0)).WholeDays(), 28);
    // Half a second away from zero, then cut.
    EXPECT_EQ(OleDateSpan(2.0 - 0.4 / 86400).WholeDays(), 2);
    // 0.6 s short of two days is still 0.1 s short after the half second is added, so the cut
    // gives 1.
    EXPECT_EQ(OleDateSpan(2.0 - 0.6 / 86400).WholeDays(), 1);
    EXPECT_EQ(OleDateSpan(-2.0 + 0.4 / 86400).WholeDays(), -2);
    EXPECT_EQ(OleDateSpan(0.9).WholeDays(), 0);
    // Across the epoch the linear time counts.
    const OleDate before = OleDate(1899, 12, 29, 18, 0, 0);
    // The stored values are 0.25 and -1.75, and plain subtraction would give 48 hours. In linear
    // time they are 0.25 and -0.25, half a day apart.
    EXPECT_DOUBLE_EQ((OleDate(1899, 12, 30, 6, 0, 0) - before).TotalHours(), 12.0);
    EXPECT_EQ((before + OleDateSpan(0.5)).GetHour(), 6);
    EXPECT_TRUE(before < OleDate(1899, 12, 30, 0, 0, 0));
    EXPECT_EQ(OleDate(2009, 1, 15, 7, 30, 0).DateOnly(), OleDate(2009, 1, 15, 0, 0, 0));
}

TEST(OleDate, NowComesFromTheInjectedClock) {
    platform::SetClock([] { return OleDate(2006, 5, 17, 10, 0, 0); });
    EXPECT_EQ(OleDate::Now(), OleDate(2006, 5, 17, 10, 0, 0));
    platform::SetClock(nullptr);
    // An invalid date would give -1 as its year and fail here.
    EXPECT_GT(OleDate::Now().GetYear(), 2000);
}
