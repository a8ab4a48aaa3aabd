#pragma once

// The steps of a report out of the collector's image that need neither
// library: what the libraries' answers make of the meter, the period asked
// for, its title and the archive handed to the builder.

#include "link/PriyomApi.h"
#include "platform/OleDate.h"
#include "report/Models.h"
#include "state/ReportState.h"

#include <cstdint>
#include <string>
#include <vector>

// The meter list's text: the meter number in decimal, 0 when it reads none.
std::uint32_t ParseMeterNumber(const std::string& text);

// The meter as its identification record describes it: the number, the
// units (word i + 1 for each of the eight the decoder gave, else 0), the
// identification text (1251 in, UTF-8 kept) and the model and archive kind
// of its version.
MeterIdentity CollectorMeter(std::uint32_t number, const PriyomWords& units,
                             const std::string& identWork);

// What the archive decoder is asked for.
struct CollectorPeriod {
    int selector = 0; // kRecordHourly or kRecordDaily
    platform::OleDate start;
    platform::OleDate end;
    // A daily report whose two pickers hold the same value.
    bool samePickers = false;
};

// Daily: hourly records from the day before the start picker at 23:00 to the
// end picker at 23:00, an hour longer for a model whose one-day read ends
// later. Any other kind: daily records from the day before the start picker
// to the end picker, at midnight.
CollectorPeriod CollectorReadPeriod(int reportKind, const platform::OleDate& startPicker,
                                    const platform::OleDate& endPicker, const CollectorRule& rule);

// The period title: a monthly report's month by the end picker, any other
// kind's start day.
std::string CollectorPeriodTitle(int reportKind, const platform::OleDate& startPicker,
                                 const platform::OleDate& endPicker);

// The decoder's lines (1251, records oldest first) as the builder takes them:
// lines 0 and 1, then the records newest first, in UTF-8. The first record
// line is left out when the period's pickers held the same value and the
// model's rule says so.
std::vector<std::string> CollectorArchive(const PriyomTexts& lines, const CollectorPeriod& period,
                                          const CollectorRule& rule);
