/*
 * Writes archive lines as cells, each closed by a form feed, and decides whether a record's time
 * answers a request. Matching turns both times into second counts and compares integers, while the
 * text functions append to a string and keep no state.
 */
#include "plugins/common/ArchiveLines.h"

#include "plugins/common/AnswerTexts.h"
#include "plugins/common/NumberText.h"

namespace plugin {
namespace {

constexpr std::int64_t kToleranceSeconds = 3 * 60;

struct Period {
    std::int64_t First;
    std::int64_t Last;
};

// Both ends are inclusive: a day starting at 00:00:00 ends 86399 seconds later, at 23:59:59.
Period PeriodOf(const platform::OleDate& date, RecordPeriod period) {
    const int year = date.GetYear(), month = date.GetMonth(), day = date.GetDay();
    switch (period) {
    case RecordPeriod::Hour: {
        const std::int64_t first = MeterSeconds(year, month, day, date.GetHour(), 0, 0);
        return {first, first + 3599};
    }
    case RecordPeriod::Day: {
        const std::int64_t first = MeterSeconds(year, month, day, 0, 0, 0);
        return {first, first + 86399};
    }
    case RecordPeriod::Month:
        break;
    }
    return {MeterSeconds(year, month, 1, 0, 0, 0),
            MeterSeconds(year, month, MeterDaysInMonth(year, month), 23, 59, 59)};
}

} // namespace

MeterTime PartsOf(const platform::OleDate& date) {
    return {.Year = date.GetYear(),
            .Month = date.GetMonth(),
            .Day = date.GetDay(),
            .Hour = date.GetHour(),
            .Minute = date.GetMinute(),
            .Second = date.GetSecond()};
}

void AppendTimeStamp(std::string& out, const MeterTime& time) {
    for (const int part : {time.Day, time.Month, time.Year, time.Hour, time.Minute, time.Second}) {
        out += '\t';
        AppendSigned(out, part);
    }
    out += '\f';
    out += TEXT_DOP_UKAZATEL.View();
}

std::string NoDataLine(const platform::OleDate& requested, RecordPeriod period) {
    MeterTime time = PartsOf(requested);
    // An hourly request for 14:20 gives 14:59:59, a daily or monthly one 23:59:59 of the requested
    // day. An invalid date still keeps -1 in day, month and year.
    if (period != RecordPeriod::Hour)
        time.Hour = 23;
    time.Minute = time.Second = 59;
    std::string line;
    AppendTimeStamp(line, time);
    line += TEXT_NO_DATA.View();
    return line;
}

bool RecordInPeriod(std::uint32_t recordSeconds, const platform::OleDate& requested,
                    RecordPeriod period) {
    // The parts of an invalid date are -1, so it is turned away before they reach MeterSeconds.
    if (!requested.IsValid())
        return false;
    const std::int64_t wanted =
        MeterSeconds(requested.GetYear(), requested.GetMonth(), requested.GetDay(),
                     requested.GetHour(), requested.GetMinute(), requested.GetSecond());
    const std::int64_t record = recordSeconds;
    if (record == wanted)
        return true;
    const Period bounds = PeriodOf(requested, period);
    // An hourly request for 14:20 accepts 13:57:00 through 15:02:59. The signed 64-bit bounds let
    // the tolerance be subtracted from a small count without wrapping.
    return record >= bounds.First - kToleranceSeconds && record <= bounds.Last + kToleranceSeconds;
}

void AppendLogLineStart(std::string& out, std::int32_t recordIndex) {
    out += '\t';
    AppendSigned(out, recordIndex);
    out += '\f';
    out += TEXT_DOP_UKAZATEL.View();
    out += '\t';
}

} // namespace plugin
