/*
 * Checks the text and date helpers behind an archive request with plain values, without a link or
 * library. The request packs its dates into numbers, ShortYear supplies its last two fields, and
 * MonthlyPeriodTitle names the period for the report.
 */
#include "link/ArchiveRequest.h"

#include "state/ReportState.h"

#include <gtest/gtest.h>

namespace {

// The dates passed are the start, the day before it and the end. Monthly requests use the day
// before, daily ones the start itself. An unknown kind such as 7 gives an empty text.
TEST(ArchiveRequestText, PacksDayMonthAndTime) {
    // A leap year: the day before 1 March 2024 is 29 February.
    EXPECT_EQ(ArchiveRequestText(REPORT_MONTHLY, 49, {1, 3, 2024}, {29, 2, 2024}, {31, 3, 2024}),
              "(49,1,29021000,31031000,24,24)");
    EXPECT_EQ(ArchiveRequestText(REPORT_DAILY, 44, {5, 3, 2024}, {4, 3, 2024}, {6, 3, 2024}),
              "(44,0,5030000,6032300,24,24)");
    EXPECT_EQ(ArchiveRequestText(REPORT_MONTHLY, 63, {1, 1, 2000}, {31, 12, 1999}, {20, 1, 2000}),
              "(63,1,31121000,20011000,99,0)");
    EXPECT_EQ(ArchiveRequestText(7, 63, {1, 1, 2024}, {31, 12, 2023}, {20, 1, 2024}), "");
}

TEST(ShortYear, CountsFrom2000OrFrom1900) {
    EXPECT_EQ(ShortYear(2024), 24);
    EXPECT_EQ(ShortYear(2000), 0);
    EXPECT_EQ(ShortYear(1999), 99);
}

// From day 15 the end date's own month is named, before that the start month. An end of 5 January
// 2024 with start month 12 gives December 2023, so the year steps back too.
TEST(MonthlyPeriodTitle, NamesTheMonthThatHoldsMostOfThePeriod) {
    const struct {
        CalendarDay title;
        int startMonth;
        const char* text;
    } cases[] = {
        {{31, 3, 2024}, 3, "за Март 2024 г."},
        {{10, 2, 2024}, 1, "за Январь 2024 г."},  // 20 Jan - 10 Feb
        {{5, 1, 2024}, 12, "за Декабрь 2023 г."}, // 25 Dec 2023 - 5 Jan 2024
        {{15, 2, 2024}, 1, "за Февраль 2024 г."},
        {{14, 2, 2024}, 2, "за Февраль 2024 г."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MonthlyPeriodTitle(c.title, c.startMonth), c.text) << c.text;
}

} // namespace
