#pragma once

#include "platform/OleDate.h"
#include "plugins/common/MeterDates.h"

#include <cstdint>
#include <string>

namespace plugin {

// Pieces of the archive lines every family writes alike.

// What one record of an archive covers.
enum class RecordPeriod { Hour, Day, Month };

// The parts of a requested date; -1 for each when it is not valid.
MeterTime PartsOf(const platform::OleDate& date);

// The six time-stamp numbers (day, month, year, hour, minute, second) as one
// cell, then the "DopUkazatel" cell.
void AppendTimeStamp(std::string& out, const MeterTime& time);

// The line of a record the meter does not have: the end of the requested
// hour (or, for the longer periods, of its day), then "Нет данных".
std::string NoDataLine(const platform::OleDate& requested, RecordPeriod period);

// A record belongs to the request when its time is the requested one or lies
// within the requested period, with three minutes to spare either side. A
// request without a valid date matches nothing.
bool RecordInPeriod(std::uint32_t recordSeconds, const platform::OleDate& requested,
                    RecordPeriod period);

// The start of an event-log line: the record index, "DopUkazatel" and the
// tab that opens the next cell.
void AppendLogLineStart(std::string& out, std::int32_t recordIndex);

} // namespace plugin
