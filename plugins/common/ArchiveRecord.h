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
#include <optional>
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

// A record read in parts (kind 18), as a family lays it out: each answer is
// stored in its part's area of one block behind AnswerCopySlot, and the part
// that completes the record puts the line together.
struct MultiPartRecord {
    std::size_t BlockSize = 0;
    // The parts' areas in the block, by PartIndex.
    std::span<const PartArea> Areas;
    // The PartIndex that completes the request's record (so does any later
    // area's); nothing when the request names no layout.
    std::optional<std::int32_t> (*LastPart)(const RequestDescriptor& request) = nullptr;
    // The least length of an answer (of 2 bytes or more) to part `part`.
    std::size_t (*LeastAnswer)(std::size_t part, Bytes answer) = nullptr;
    // The record line from the stored parts.
    std::string (*Line)(const RequestDescriptor& request, const std::uint8_t* block) = nullptr;
    // An answer under 2 bytes is refused before PartIndex is looked at.
    bool LengthFirst = false;
};

// One answer of a multi-part record: stored in the area PartIndex names;
// before the last part MorePartsFlag and the more-parts output become 1 and
// PartIndex moves on, at the last the line replaces OutputText. A PartIndex
// past the last area stores nothing and keeps OutputText (PLUGIN_OK), a
// negative one is PLUGIN_ERR_COUNTER, a request without a layout
// PLUGIN_ERR_UNSUPPORTED. The more-parts output is 0 but while parts remain.
std::int32_t UnpackMultiPart(const MultiPartRecord& record, RequestDescriptor& request,
                             Bytes answer, std::int32_t* moreParts);

// Whether a stored part or copy holds an exception answer.
bool IsExceptionCopy(Bytes copy);

// Writes `value` to MorePartsFlag and the caller's more-parts int.
void SetMoreParts(RequestDescriptor& request, std::int32_t* moreParts, std::int32_t value);

} // namespace plugin
