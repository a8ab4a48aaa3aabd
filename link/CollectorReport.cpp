#include "link/CollectorReport.h"

#include "link/ArchiveRequest.h"
#include "link/MeterVersion.h"
#include "link/NakoTransApi.h"
#include "platform/Format.h"
#include "platform/TextCodec.h"
#include "state/PeriodTitles.h"

#include <charconv>

namespace {

constexpr std::size_t kMeterUnits = 8;

platform::OleDate AtHour(const platform::OleDate& date, int hour) {
    return platform::OleDate(date.GetYear(), date.GetMonth(), date.GetDay(), hour, 0, 0);
}

} // namespace

std::uint32_t ParseMeterNumber(const std::string& text) {
    std::uint32_t number = 0;
    const char* begin = text.data();
    while (begin < text.data() + text.size() && *begin == ' ')
        ++begin;
    std::from_chars(begin, text.data() + text.size(), number);
    return number;
}

MeterIdentity CollectorMeter(std::uint32_t number, const PriyomWords& units,
                             const std::string& identWork) {
    MeterIdentity meter;
    meter.Number = platform::Format("%u", static_cast<unsigned>(number));
    for (std::size_t i = 0; i < kMeterUnits && i < units.size(); ++i)
        meter.Units[i] = units[i] + 1;
    MapCollectorVersion(identWork, meter.ModelCode, meter.ArchiveKind);
    meter.IdentText = platform::Utf8FromCp1251(identWork);
    meter.IdentWork = meter.IdentText;
    return meter;
}

CollectorPeriod CollectorReadPeriod(int reportKind, const platform::OleDate& startPicker,
                                    const platform::OleDate& endPicker, const CollectorRule& rule) {
    const bool daily = reportKind == REPORT_DAILY;
    const int hour = daily ? 23 : 0;
    CollectorPeriod period{.selector = daily ? kRecordHourly : kRecordDaily,
                           .start = AtHour(startPicker, hour) - platform::OleDateSpan(1.0),
                           .end = AtHour(endPicker, hour),
                           .samePickers = daily && startPicker == endPicker};
    if (daily && rule.oneDayReadEndsHourLater &&
        (period.end - period.start).TotalDays() <= 1.0 + 1e-9)
        period.end += platform::OleDateSpan(1.0 / 24.0);
    return period;
}

std::string CollectorPeriodTitle(int reportKind, const platform::OleDate& startPicker,
                                 const platform::OleDate& endPicker) {
    const CalendarDay start = DayOf(startPicker);
    if (reportKind == REPORT_MONTHLY)
        return MonthlyPeriodTitle(DayOf(endPicker), start.month);
    return FormatDayTitle(start.day, start.month, start.year);
}

std::vector<std::string> CollectorArchive(const PriyomTexts& lines, const CollectorPeriod& period,
                                          const CollectorRule& rule) {
    std::vector<std::string> archive;
    archive.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size() && i < 2; ++i)
        archive.push_back(platform::Utf8FromCp1251(lines[i]));
    std::size_t records = lines.size(); // the newest kept is records - 1
    if (period.samePickers && rule.dropsFirstRecordOfSameDay && records > 2)
        --records;
    for (std::size_t i = records; i > 2; --i)
        archive.push_back(platform::Utf8FromCp1251(lines[i - 1]));
    return archive;
}
