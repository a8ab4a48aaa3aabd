/*
 * Turns archive answers into the line the caller gets in OutputText and the blocks it gets through
 * AnswerCopySlot. The time functions decide whether a record fits the request and write its time
 * cells, or those of a missing record. AnswerCopy holds an answer that comes whole;
 * UnpackMultiPart gathers a record that comes in parts and then calls the family's Line. Nothing
 * is kept here between calls: progress lives in the request, so parts must start at PartIndex 0
 * and bring the same block back.
 */
#include "plugins/common/ArchiveRecord.h"

#include "plugins/common/AbiAccess.h"
#include "plugins/common/AnswerTexts.h"
#include "plugins/common/Modbus.h"
#include "plugins/common/NumberText.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace plugin {
namespace {

constexpr std::uint8_t kCopyMarker = 1;
constexpr std::size_t kCopyExtra = 10;
constexpr std::int64_t kToleranceSeconds = 3 * 60;

struct Period {
    std::int64_t First;
    std::int64_t Last;
};

// The hour, day or month that contains the requested time.
std::optional<Period> PeriodOf(const platform::OleDate& date, std::int32_t period) {
    const int year = date.GetYear(), month = date.GetMonth(), day = date.GetDay();
    switch (period) {
    case PERIOD_HOURLY: {
        const std::int64_t first = MeterSeconds(year, month, day, date.GetHour(), 0, 0);
        return Period{first, first + 3599};
    }
    case PERIOD_DAILY: {
        const std::int64_t first = MeterSeconds(year, month, day, 0, 0, 0);
        return Period{first, first + 86399};
    }
    case PERIOD_MONTHLY:
        return Period{MeterSeconds(year, month, 1, 0, 0, 0),
                      MeterSeconds(year, month, MeterDaysInMonth(year, month), 23, 59, 59)};
    default:
        // Without a period, RecordInWindow accepts just the exact time.
        return std::nullopt;
    }
}

// The block behind the caller's slot: a block whose Size holds `size` bytes
// is used, anything else replaced by a new one; at PartIndex 0 it is
// cleared, so that nothing of an earlier record stays. Null when the caller
// gave no slot.
std::uint8_t* MultiPartBlock(const RequestDescriptor& request, std::size_t size) {
    PluginByteArray* slot = request.AnswerCopySlot;
    if (slot == nullptr)
        return nullptr;
    // A new block comes zero-filled. In a reused one, parts after the first must not clear, or
    // they would wipe the parts stored before them.
    if (slot->Data == nullptr || slot->Size < size)
        *slot = {.Data = NewBlock(size), .Size = size};
    else if (request.PartIndex == 0)
        std::memset(slot->Data, 0, size);
    return slot->Data;
}

// Stores a part in its area: the area cleared, a marker byte, the answer
// (cut to the area), the area's last two bytes zero. PLUGIN_ERR_SHORT, and
// nothing stored, for an answer shorter than `least` that is no exception
// answer.
std::int32_t StorePart(std::uint8_t* block, const PartArea& area, Bytes answer, std::size_t least) {
    // An exception answer is stored even below `least`, so that IsExceptionCopy can find it in the
    // area later.
    const bool exception = !answer.empty() && (answer[0] & FUNC_EXCEPTION_BIT) != 0;
    if (answer.size() < 2 || (!exception && answer.size() < least))
        return PLUGIN_ERR_SHORT;
    std::uint8_t* target = block + area.Offset;
    std::memset(target, 0, area.Size);
    target[0] = kCopyMarker;
    // One byte goes to the marker. With an area of 20, a 30-byte answer puts 19 bytes here, and
    // the zeros below then cut it to 17. An area needs at least 2 bytes.
    std::memcpy(target + 1, answer.data(), std::min(answer.size(), area.Size - 1));
    target[area.Size - 2] = 0;
    target[area.Size - 1] = 0;
    return PLUGIN_OK;
}

} // namespace

bool RecordInWindow(std::uint32_t recordSeconds, const platform::OleDate& requested,
                    std::int32_t period) {
    if (!requested.IsValid())
        return false;
    const std::int64_t wanted =
        MeterSeconds(requested.GetYear(), requested.GetMonth(), requested.GetDay(),
                     requested.GetHour(), requested.GetMinute(), requested.GetSecond());
    const std::int64_t record = recordSeconds;
    // Asked before the period, so an exact match also holds for a period code PeriodOf does not
    // know.
    if (record == wanted)
        return true;
    const auto bounds = PeriodOf(requested, period);
    // A daily request for 2012-11-06 accepts 2012-11-05 23:57:00 through 2012-11-07 00:02:59, so a
    // record stamped midnight fits both neighbouring days.
    return bounds && record >= bounds->First - kToleranceSeconds &&
           record <= bounds->Last + kToleranceSeconds;
}

MeterTime PartsOf(const platform::OleDate& date) {
    return {.Year = date.GetYear(),
            .Month = date.GetMonth(),
            .Day = date.GetDay(),
            .Hour = date.GetHour(),
            .Minute = date.GetMinute(),
            .Second = date.GetSecond()};
}

MeterTime EndOfPeriod(const platform::OleDate& requested, std::int32_t period) {
    MeterTime time = PartsOf(requested);
    // Keeps all parts at -1; MissingRecordTime makes no such check and sets minute and second, and
    // the hour unless hourly, even then.
    if (!requested.IsValid())
        return time;
    if (period == PERIOD_HOURLY) {
        time.Minute = time.Second = 59;
    } else if (period == PERIOD_DAILY) {
        time.Hour = 23;
        time.Minute = time.Second = 59;
    }
    return time;
}

void AppendRecordTime(std::string& out, bool present, std::uint32_t recordSeconds,
                      const RequestDescriptor& request, bool asTimeStamp) {
    // DeviceCode carries the period here. recordSeconds counts for nothing when the record is
    // absent.
    const MeterTime time = present ? DateFromSeconds(recordSeconds)
                                   : EndOfPeriod(OleDateOf(request.RecordTime), request.DeviceCode);
    if (asTimeStamp)
        AppendTimeStamp(out, time);
    else
        AppendPartDateTime(out, time);
}

MeterTime MissingRecordTime(const platform::OleDate& requested, bool hourly) {
    MeterTime time = PartsOf(requested);
    if (!hourly)
        time.Hour = 23;
    time.Minute = time.Second = 59;
    return time;
}

void AppendTimeStamp(std::string& out, const MeterTime& time) {
    for (const int part : {time.Day, time.Month, time.Year, time.Hour, time.Minute, time.Second}) {
        out += '\t';
        AppendSigned(out, part);
    }
    out += '\f';
    out += TEXT_DOP_UKAZATEL.View();
}

void AppendPartDateTime(std::string& out, const MeterTime& time) {
    out += '\t';
    // The 1 leaves day and hour unpadded: 6.11.2012 0:00:00, where log entries show 06.11.2012
    // 00:00:00.
    AppendDateTimeText(out, time, 1);
    out += '\f';
}

std::string NoDataLine(const MeterTime& time) {
    std::string line;
    AppendTimeStamp(line, time);
    line += TEXT_NO_DATA.View();
    return line;
}

void AppendLogLineStart(std::string& out, std::int32_t recordIndex) {
    out += '\t';
    AppendSigned(out, recordIndex);
    out += '\f';
    out += TEXT_DOP_UKAZATEL.View();
    out += '\t';
}

void AppendLogEntryCells(std::string& out, std::uint32_t seconds, std::uint16_t code) {
    // A zero time drops the whole cell rather than leaving it empty, so the code moves one cell to
    // the left.
    if (seconds != 0) {
        out += '\t';
        AppendDateTimeText(out, DateFromSeconds(seconds));
        out += '\f';
    }
    out += '\t';
    AppendUnsigned(out, code);
    out += '\f';
}

void SetHeaderText(RequestDescriptor& request, std::span<const HeaderRow> rows,
                   ArchiveSlotTable (*table)(int number)) {
    std::string header;
    // The first row of the kind wins; a later duplicate is not reached.
    for (const HeaderRow& row : rows) {
        if (row.Kind != request.RequestKind)
            continue;
        if (row.Table < 0)
            header = row.Text;
        else
            AppendHeaderCells(header, table(row.Table));
        break;
    }
    SetText(request.OutputText, header);
}

void EndIdentification(RequestDescriptor& request, std::int32_t* moreParts) {
    request.MorePartsFlag = 0;
    // For other kinds the caller's int stays as it was, unlike SetMoreParts, which writes it
    // whatever the kind.
    if (request.RequestKind == REQUEST_MULTI_PART && moreParts != nullptr)
        *moreParts = 0;
}

std::string IdentificationText(Bytes answer) {
    // An answer under 4 bytes gets end 2, so the loop reads nothing and the subtraction cannot
    // wrap; one of 20 bytes is searched from byte 2 to byte 17.
    const std::size_t end = answer.size() >= 4 ? answer.size() - 2 : 2;
    std::size_t stop = 2;
    while (stop < end && answer[stop] != 0 && answer[stop] != '\n')
        ++stop;
    return stop > 2 ? std::string(reinterpret_cast<const char*>(answer.data()) + 2, stop - 2)
                    : std::string();
}

AnswerCopy::AnswerCopy(Bytes answer)
    : block_(NewBlock(answer.size() + kCopyExtra)), size_(answer.size() + kCopyExtra) {
    block_[0] = kCopyMarker;
    if (!answer.empty())
        std::memcpy(block_ + 1, answer.data(), answer.size());
}

AnswerCopy::~AnswerCopy() {
    PluginFree(block_);
}

void AnswerCopy::HandOver(const RequestDescriptor& request) {
    if (request.AnswerCopySlot == nullptr)
        return;
    *request.AnswerCopySlot = {.Data = block_, .Size = size_};
    // Ownership has passed on, so the destructor must not free the block. View is for use before
    // this.
    block_ = nullptr;
}

bool IsExceptionCopy(Bytes copy) {
    return copy.size() > 1 && (copy[1] & FUNC_EXCEPTION_BIT) != 0;
}

void SetMoreParts(RequestDescriptor& request, std::int32_t* moreParts, std::int32_t value) {
    request.MorePartsFlag = value;
    if (moreParts != nullptr)
        *moreParts = value;
}

std::int32_t UnpackMultiPart(const MultiPartRecord& record, RequestDescriptor& request,
                             Bytes answer, std::int32_t* moreParts) {
    // Set first, so that the early returns below leave both at 0.
    SetMoreParts(request, moreParts, 0);
    const std::optional<std::int32_t> lastPart = record.LastPart(request);
    if (!lastPart)
        return PLUGIN_ERR_UNSUPPORTED;
    // Decides which error wins: one byte with PartIndex -1 is PLUGIN_ERR_SHORT here, but
    // PLUGIN_ERR_COUNTER without LengthFirst.
    if (record.LengthFirst && answer.size() < 2)
        return PLUGIN_ERR_SHORT;
    // Must precede the cast, which would turn -1 into a huge index and end in PLUGIN_OK.
    if (request.PartIndex < 0)
        return PLUGIN_ERR_COUNTER;
    const auto part = static_cast<std::size_t>(request.PartIndex);
    if (part >= record.Areas.size())
        return PLUGIN_OK;
    if (answer.size() < 2)
        return PLUGIN_ERR_SHORT;
    std::uint8_t* block = MultiPartBlock(request, record.BlockSize);
    if (block == nullptr)
        return PLUGIN_ERR_ARGUMENT;
    // PartIndex has not moved yet, so after a refused answer the request still names the same
    // part.
    if (const std::int32_t rc =
            StorePart(block, record.Areas[part], answer, record.LeastAnswer(part, answer));
        rc != PLUGIN_OK)
        return rc;
    // With a last part of 2, indexes 0 and 1 store and move on; 2 writes the line and stays at 2.
    if (request.PartIndex < *lastPart) {
        SetMoreParts(request, moreParts, 1);
        ++request.PartIndex;
        return PLUGIN_OK;
    }
    SetText(request.OutputText, record.Line(request, block));
    return PLUGIN_OK;
}

} // namespace plugin
