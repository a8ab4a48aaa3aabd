/*
 * Turns calendar days into the texts an archive needs: the request with its packed stamps, and the
 * month title of a report. The functions keep no state and work on the parts that DayOf takes from
 * a date.
 */
#include "link/ArchiveRequest.h"

#include "platform/Format.h"
#include "state/PeriodTitles.h"
#include "state/ReportState.h"

namespace {

// Day, month and time read as decimal digits: ddmmhhmm.
int PackedStamp(const CalendarDay& day, int hourMinute) {
    // 5 March at 23:00 gives (500 + 3) * 10000 + 2300 = 5032300; a leading zero of the day is not
    // kept.
    return (day.day * 100 + day.month) * 10000 + hourMinute;
}

} // namespace

CalendarDay DayOf(const platform::OleDate& date) {
    return {.day = date.GetDay(), .month = date.GetMonth(), .year = date.GetYear()};
}

// 2024 gives 24, 2000 gives 0 and 1999 gives 99.
int ShortYear(int year) {
    return year - 2000 < 0 ? year - 1900 : year - 2000;
}

std::string ArchiveRequestText(int reportKind, int modelCode, const CalendarDay& start,
                               const CalendarDay& previous, const CalendarDay& end) {
    if (reportKind == REPORT_DAILY)
        return platform::Format("(%d,0,%d,%d,%d,%d)", modelCode, PackedStamp(start, 0),
                                PackedStamp(end, 2300), ShortYear(start.year), ShortYear(end.year));
    if (reportKind == REPORT_MONTHLY)
        return platform::Format("(%d,1,%d,%d,%d,%d)", modelCode, PackedStamp(previous, 1000),
                                PackedStamp(end, 1000), ShortYear(previous.year),
                                ShortYear(end.year));
    return {};
}

std::string MonthlyPeriodTitle(const CalendarDay& titleDate, int startMonth) {
    if (titleDate.day >= 15 || titleDate.month == startMonth)
        return FormatMonthTitle(titleDate.month, titleDate.year);
    // January steps back over the year: 10 January 2024 with start month 12 is titled December
    // 2023.
    if (titleDate.month == 1)
        return FormatMonthTitle(12, titleDate.year - 1);
    return FormatMonthTitle(titleDate.month - 1, titleDate.year);
}
