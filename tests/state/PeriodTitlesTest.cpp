/*
 * Checks the period titles for months and days in Russian: a month title takes the nominative, a
 * day title the genitive, and a month number outside 1 to 12 gives an empty text.
 */
#include "state/PeriodTitles.h"

#include <gtest/gtest.h>

TEST(PeriodTitles, EveryMonthInBothForms) {
    const char* months[] = {"Январь", "Февраль", "Март",     "Апрель",  "Май",    "Июнь",
                            "Июль",   "Август",  "Сентябрь", "Октябрь", "Ноябрь", "Декабрь"};
    const char* genitive[] = {"Января", "Февраля", "Марта",    "Апреля",  "Мая",    "Июня",
                              "Июля",   "Августа", "Сентября", "Октября", "Ноября", "Декабря"};
    for (int m = 1; m <= 12; ++m) {
        EXPECT_EQ(FormatMonthTitle(m, 2006), std::string("за ") + months[m - 1] + " 2006 г.");
        EXPECT_EQ(FormatDayTitle(7, m, 1999), std::string("за 7 ") + genitive[m - 1] + " 1999 г.");
    }
    EXPECT_EQ(FormatMonthTitle(5, 2006), "за Май 2006 г.");
}

TEST(PeriodTitles, MonthOutsideTheYearGivesNothing) {
    // 0 and 13 lie just outside the range; a name table indexed by m - 1 would be read past its
    // ends for them.
    for (int m : {0, 13, -1}) {
        EXPECT_EQ(FormatMonthTitle(m, 2006), "");
        EXPECT_EQ(FormatDayTitle(1, m, 2006), "");
    }
}
