#pragma once

// What the archive answers of every family share: the record windows, the
// time-stamp cells, the identification text, and the blocks handed to the
// caller through AnswerCopySlot.
#include "plugins/common/ArchiveSlots.h"
#include "plugins/common/Bytes.h"
#include "plugins/common/MeterDates.h"
#include "plugins/common/PluginAbi.h"

#include "platform/OleDate.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace plugin {

// Whether a record stamped `recordSeconds` is the one asked for: the exact
// time, or within the hour, day or month (by `period`) of the requested time
// widened by 3 minutes on either side.
bool RecordInWindow(std::uint32_t recordSeconds, const platform::OleDate& requested,
                    std::int32_t period);

// The requested date's parts; an invalid date gives -1 for each.
MeterTime PartsOf(const platform::OleDate& date);
// The time shown for a record that is not there: the end of the requested
// hour (hourly) or day (daily); other periods keep the requested time.
MeterTime EndOfPeriod(const platform::OleDate& requested, std::int32_t period);

// The time cell(s) of a record line: the record's time where it is present,
// else EndOfPeriod of the requested time; as the time stamp (the first cell
// of a line) or as one date-time cell.
void AppendRecordTime(std::string& out, bool present, std::uint32_t recordSeconds,
                      const RequestDescriptor& request, bool asTimeStamp);

// The time of a record the meter does not have: the requested date at the
// end of its hour (hourly) or at 23:59:59; an invalid date keeps -1 in its
// date parts.
MeterTime MissingRecordTime(const platform::OleDate& requested, bool hourly);

// "\t<day>\t<month>\t<year>\t<hour>\t<minute>\t<second>\f\tDopUkazatel\f"
void AppendTimeStamp(std::string& out, const MeterTime& time);
// "\t<d>.<mm>.<yyyy> <h>:<MM>:<SS>\f"
void AppendPartDateTime(std::string& out, const MeterTime& time);
// The time stamp, then "\tНет данных\f".
std::string NoDataLine(const MeterTime& time);

// The start of an event-log line: the record index, "DopUkazatel" and the
// tab that opens the next cell.
void AppendLogLineStart(std::string& out, std::int32_t recordIndex);
// The cells of an event-log entry: "\t<dd>.<mm>.<yyyy> <hh>:<MM>:<SS>\f" of its
// time, left out where the count is 0, then "\t<code>\f".
void AppendLogEntryCells(std::string& out, std::uint32_t seconds, std::uint16_t code);

// The header line of one archive kind: the names of a slot table, or a
// fixed text where Table is -1.
struct HeaderRow {
    std::int32_t Kind = 0;
    int Table = -1;
    std::string_view Text{};
};

// OutputText becomes the header line of RequestKind by `rows`; `table` gives
// a slot table by its number. A kind without a row gets an empty header.
void SetHeaderText(RequestDescriptor& request, std::span<const HeaderRow> rows,
                   ArchiveSlotTable (*table)(int number));

// An identification ends the exchange, also that of a multi-part record.
void EndIdentification(RequestDescriptor& request, std::int32_t* moreParts);

// The identification text of an archive kind's first answer: from byte 2 up
// to the last two bytes, a zero byte or a line feed.
std::string IdentificationText(Bytes answer);

// A copy of a record answer as the caller receives it: a marker byte, the
// answer, 10 zero bytes.
class AnswerCopy {
public:
    explicit AnswerCopy(Bytes answer);
    AnswerCopy(const AnswerCopy&) = delete;
    AnswerCopy& operator=(const AnswerCopy&) = delete;
    ~AnswerCopy();

    Bytes View() const { return {block_, size_}; }
    // Hands the copy to the caller; an earlier block there stays the caller's.
    void HandOver(const RequestDescriptor& request);

private:
    std::uint8_t* block_;
    std::size_t size_;
};

// Where one part of a multi-part record lies in its block.
struct PartArea {
    std::size_t Offset;
    std::size_t Size;
};

// The block of a multi-part record behind the caller's slot: a block whose
// Size holds `size` bytes is used, anything else replaced by a new one; at
// PartIndex 0 it is cleared, so that nothing of an earlier record stays.
// Null when the caller gave no slot.
std::uint8_t* MultiPartBlock(const RequestDescriptor& request, std::size_t size);

// Stores a part in its area: the area cleared, a marker byte, the answer
// (cut to the area), the area's last two bytes zero. PLUGIN_ERR_SHORT, and
// nothing stored, for an answer shorter than `least` that is no exception
// answer.
std::int32_t StorePart(std::uint8_t* block, const PartArea& area, Bytes answer, std::size_t least);

// Whether a stored part or copy holds an exception answer.
bool IsExceptionCopy(Bytes copy);

// Writes `value` to MorePartsFlag and the caller's more-parts int.
void SetMoreParts(RequestDescriptor& request, std::int32_t* moreParts, std::int32_t value);

} // namespace plugin
