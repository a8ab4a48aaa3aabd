#include "plugins/enri62/Enri62Archive.h"

#include "plugins/common/AbiAccess.h"
#include "plugins/common/AnswerCheck.h"
#include "plugins/common/AnswerTexts.h"
#include "plugins/common/ArchiveSlots.h"
#include "plugins/common/MeterDates.h"
#include "plugins/common/MeterVersion.h"
#include "plugins/common/NumberText.h"
#include "plugins/enri62/Enri62Codes.h"
#include "plugins/enri62/Enri62Slots.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

namespace enri62 {
namespace {

using plugin::Bytes;

constexpr std::uint8_t kArchiveException = 0xC1;
constexpr std::uint8_t kNoRecordCode = 3;
constexpr std::uint8_t kCopyMarker = 1;
constexpr std::size_t kCopyExtra = 10; // a single copy is the answer plus 10 bytes
constexpr std::int64_t kToleranceSeconds = 3 * 60;

constexpr auto kLogHeader1 = plugin::Cp1251("\tДатаВремя1\f\tОписание\f");
constexpr auto kLogHeader2 = plugin::Cp1251("\tДатаВремя2\f\tОписание\f");
constexpr auto kLogHeader3 = plugin::Cp1251("\tДатаВремя3\f\tКонтрольнаяСумма\f");
constexpr auto kEnergyOffNormal = plugin::Cp1251("Wнс");
constexpr auto kEnergyLeak = plugin::Cp1251("Wут");

// Firmware builds 76.90.1.d that record the two late block-4 columns.
constexpr std::array<std::int32_t, 3> kLateColumnsFirmware{76, 90, 1};
constexpr std::int32_t kEnergyOffNormalBuild = 47;
constexpr std::int32_t kEnergyLeakBuild = 52;

struct BlockKind {
    std::int32_t Kind;
    int Table;
    std::size_t LeastAnswer;
};

constexpr std::array<BlockKind, 4> kBlockKinds{{
    {.Kind = KIND_BLOCK1, .Table = TABLE_BLOCK1, .LeastAnswer = 236},
    {.Kind = KIND_BLOCK2, .Table = TABLE_BLOCK2, .LeastAnswer = 138},
    {.Kind = KIND_BLOCK3, .Table = TABLE_BLOCK3, .LeastAnswer = 62},
    {.Kind = KIND_BLOCK4, .Table = TABLE_BLOCK4, .LeastAnswer = 46},
}};

// Where each part of kind 18 lies in its 512-byte block.
struct PartArea {
    std::size_t Offset;
    std::size_t Size;
};

constexpr std::size_t kMultiPartBlockSize = 512;
constexpr std::array<PartArea, 4> kPartAreas{{
    {.Offset = 0, .Size = 241},
    {.Offset = 241, .Size = 143},
    {.Offset = 384, .Size = 67},
    {.Offset = 451, .Size = 51},
}};

const BlockKind& BlockKindOf(std::int32_t kind) {
    return *std::find_if(kBlockKinds.begin(), kBlockKinds.end(),
                         [kind](const BlockKind& row) { return row.Kind == kind; });
}

int LastPart(std::int32_t period) {
    return period == PERIOD_DAILY ? 3 : 2;
}

// Wнс and Wут are recorded only from the firmware builds that know them.
bool SlotIsRecorded(const plugin::ArchiveSlot& slot, const RequestDescriptor& request) {
    const std::string_view name = slot.NameText();
    const bool offNormal = name == kEnergyOffNormal.View();
    const bool leak = name == kEnergyLeak.View();
    if (!offNormal && !leak)
        return true;
    for (std::size_t i = 0; i < kLateColumnsFirmware.size(); ++i)
        if (request.FirmwareVersion[i] != kLateColumnsFirmware[i])
            return false;
    return request.FirmwareVersion[3] >= (offNormal ? kEnergyOffNormalBuild : kEnergyLeakBuild);
}

bool IsOrdinarySlot(const plugin::ArchiveSlot& slot) {
    const std::string_view name = slot.NameText();
    return name != kEnergyOffNormal.View() && name != kEnergyLeak.View();
}

// Appends the value cells of `slots`; true when an ordinary column got a value.
bool AppendRecordCells(std::string& out, Bytes copy, plugin::ArchiveSlotTable slots,
                       const RequestDescriptor& request, bool matched) {
    bool formatted = false;
    for (const plugin::ArchiveSlot& slot : slots) {
        if (matched && SlotIsRecorded(slot, request)) {
            plugin::AppendArchiveField(out, copy, slot);
            formatted = formatted || IsOrdinarySlot(slot);
        } else {
            out += "\t\f";
        }
    }
    return formatted;
}

struct Period {
    std::int64_t First;
    std::int64_t Last;
};

// The hour, day or month that contains the requested time.
std::optional<Period> PeriodOf(const platform::OleDate& date, std::int32_t period) {
    const int year = date.GetYear(), month = date.GetMonth(), day = date.GetDay();
    switch (period) {
    case PERIOD_HOURLY: {
        const std::int64_t first = plugin::MeterSeconds(year, month, day, date.GetHour(), 0, 0);
        return Period{first, first + 3599};
    }
    case PERIOD_DAILY: {
        const std::int64_t first = plugin::MeterSeconds(year, month, day, 0, 0, 0);
        return Period{first, first + 86399};
    }
    case PERIOD_MONTHLY:
        return Period{
            plugin::MeterSeconds(year, month, 1, 0, 0, 0),
            plugin::MeterSeconds(year, month, plugin::MeterDaysInMonth(year, month), 23, 59, 59)};
    default:
        return std::nullopt;
    }
}

bool RecordMatches(std::uint32_t recordSeconds, const platform::OleDate& requested,
                   std::int32_t period) {
    if (!requested.IsValid())
        return false;
    const std::int64_t wanted =
        plugin::MeterSeconds(requested.GetYear(), requested.GetMonth(), requested.GetDay(),
                             requested.GetHour(), requested.GetMinute(), requested.GetSecond());
    const std::int64_t record = recordSeconds;
    if (record == wanted)
        return true;
    const auto bounds = PeriodOf(requested, period);
    return bounds && record >= bounds->First - kToleranceSeconds &&
           record <= bounds->Last + kToleranceSeconds;
}

void AppendTimeStamp(std::string& out, const plugin::MeterTime& time) {
    for (const int part : {time.Day, time.Month, time.Year, time.Hour, time.Minute, time.Second}) {
        out += '\t';
        plugin::AppendSigned(out, part);
    }
    out += '\f';
    out += plugin::TEXT_DOP_UKAZATEL.View();
}

void AppendPartDateTime(std::string& out, const plugin::MeterTime& time) {
    out += '\t';
    plugin::AppendDateTimeText(out, time, 1);
    out += '\f';
}

// The requested date's parts; invalid dates give -1 for each.
plugin::MeterTime PartsOf(const platform::OleDate& date) {
    return {.Year = date.GetYear(),
            .Month = date.GetMonth(),
            .Day = date.GetDay(),
            .Hour = date.GetHour(),
            .Minute = date.GetMinute(),
            .Second = date.GetSecond()};
}

// A copy of the answer as the caller receives it: marker byte, answer, 10 zero bytes.
class AnswerCopy {
public:
    explicit AnswerCopy(Bytes answer) : block_(plugin::NewBlock(answer.size() + kCopyExtra)) {
        block_[0] = kCopyMarker;
        std::memcpy(block_ + 1, answer.data(), answer.size());
        size_ = answer.size() + kCopyExtra;
    }
    AnswerCopy(const AnswerCopy&) = delete;
    AnswerCopy& operator=(const AnswerCopy&) = delete;
    ~AnswerCopy() { PluginFree(block_); }

    Bytes View() const { return {block_, size_}; }
    // Hands the copy to the caller; an earlier block there stays the caller's.
    void HandOver(const RequestDescriptor& request) {
        if (request.AnswerCopySlot == nullptr)
            return;
        *request.AnswerCopySlot = block_;
        block_ = nullptr;
    }

private:
    std::uint8_t* block_;
    std::size_t size_ = 0;
};

// The 512-byte block of kind 18 behind the caller's slot; a block too small
// for the parts is replaced, never written through.
std::uint8_t* MultiPartBlock(const RequestDescriptor& request) {
    std::uint8_t*& slot = *request.AnswerCopySlot;
    if (PluginBlockSize(slot) < kMultiPartBlockSize)
        slot = plugin::NewBlock(kMultiPartBlockSize);
    return slot;
}

void StorePart(std::uint8_t* block, const PartArea& area, Bytes answer) {
    std::uint8_t* target = block + area.Offset;
    target[0] = kCopyMarker;
    std::memcpy(target + 1, answer.data(), std::min(answer.size(), area.Size - 1));
    target[area.Size - 2] = 0;
    target[area.Size - 1] = 0;
}

} // namespace

void HeaderText(RequestDescriptor& request) {
    std::string header;
    switch (request.RequestKind) {
    case KIND_LOG1:
        header = kLogHeader1.View();
        break;
    case KIND_LOG2:
        header = kLogHeader2.View();
        break;
    case KIND_LOG3:
        header = kLogHeader3.View();
        break;
    case KIND_MULTI_PART:
        plugin::AppendHeaderCells(
            header,
            SlotTable(request.DeviceCode == PERIOD_DAILY ? TABLE_WHOLE_RECORD : TABLE_TO_BLOCK3));
        break;
    default:
        plugin::AppendHeaderCells(header, SlotTable(BlockKindOf(request.RequestKind).Table));
    }
    plugin::SetText(request.OutputText, header);
}

std::string RecordHeader(Bytes copy, const RequestDescriptor& request, int type, bool& matched) {
    const std::uint32_t seconds =
        plugin::HasBytes(copy, plugin::COPY_DATA_OFFSET, 4) ? plugin::ReadU32be(copy, 3) : 0;
    const platform::OleDate requested = plugin::OleDateOf(request.RecordTime);
    matched = RecordMatches(seconds, requested, request.DeviceCode);
    plugin::MeterTime time = plugin::DateFromSeconds(seconds);
    if (!matched) {
        time = PartsOf(requested);
        if (requested.IsValid() && request.DeviceCode == PERIOD_HOURLY) {
            time.Minute = time.Second = 59;
        } else if (requested.IsValid() && request.DeviceCode == PERIOD_DAILY) {
            time.Hour = 23;
            time.Minute = time.Second = 59;
        }
    }
    std::string cell;
    if (type == 0 || IsBlockRecord(type))
        AppendTimeStamp(cell, time);
    else
        AppendPartDateTime(cell, time);
    return cell;
}

std::string NoDataLine(const platform::OleDate& date, std::int32_t period) {
    plugin::MeterTime time = PartsOf(date);
    if (period != PERIOD_HOURLY)
        time.Hour = 23;
    time.Minute = time.Second = 59;
    std::string line;
    AppendTimeStamp(line, time);
    line += plugin::TEXT_NO_DATA.View();
    return line;
}

std::int32_t UnpackIdentification(RequestDescriptor& request, Bytes answer) {
    if (answer.size() < 2)
        return PLUGIN_ERR_SHORT;
    const std::size_t end = answer.size() >= 4 ? answer.size() - 2 : 2;
    std::size_t stop = 2;
    while (stop < end && answer[stop] != 0 && answer[stop] != '\n')
        ++stop;
    if (!IsEventLog(request.RequestKind))
        plugin::ParseMeterVersion(
            request, std::string(reinterpret_cast<const char*>(answer.data()) + 2, stop - 2));
    HeaderText(request);
    request.MorePartsFlag = 0;
    return PLUGIN_OK;
}

std::int32_t UnpackBlockRecord(RequestDescriptor& request, Bytes answer, bool isWrite) {
    if (answer.size() < 2)
        return PLUGIN_ERR_SHORT;
    if (answer[0] == kArchiveException) {
        if (answer[1] != kNoRecordCode)
            return plugin::ReportRefusal(request, isWrite);
        plugin::SetText(request.OutputText,
                        NoDataLine(plugin::OleDateOf(request.RecordTime), request.DeviceCode));
        request.MorePartsFlag = 0;
        return PLUGIN_OK;
    }
    const BlockKind& block = BlockKindOf(request.RequestKind);
    if (answer.size() < block.LeastAnswer)
        return PLUGIN_ERR_SHORT;
    AnswerCopy copy(answer);
    bool matched = false;
    std::string line = RecordHeader(copy.View(), request, request.RequestKind, matched);
    const plugin::ArchiveSlotTable table = SlotTable(block.Table);
    AppendRecordCells(line, copy.View(), table.first(plugin::SlotCount(table)), request, matched);
    plugin::SetText(request.OutputText, line);
    copy.HandOver(request);
    request.MorePartsFlag = 0;
    return PLUGIN_OK;
}

std::int32_t UnpackMultiPart(RequestDescriptor& request, Bytes answer, std::int32_t* moreParts) {
    const auto setMoreParts = [&](std::int32_t value) {
        request.MorePartsFlag = value;
        if (moreParts != nullptr)
            *moreParts = value;
    };
    if (answer.size() < 2) {
        if (moreParts != nullptr)
            *moreParts = 0;
        return PLUGIN_ERR_SHORT;
    }
    if (request.PartIndex < 0 ||
        request.PartIndex >= static_cast<std::int32_t>(kPartAreas.size())) {
        setMoreParts(0);
        return PLUGIN_ERR_COUNTER;
    }
    if (request.AnswerCopySlot == nullptr)
        return PLUGIN_ERR_ARGUMENT;
    std::uint8_t* block = MultiPartBlock(request);
    StorePart(block, kPartAreas[static_cast<std::size_t>(request.PartIndex)], answer);

    const int lastPart = LastPart(request.DeviceCode);
    if (request.PartIndex < lastPart) {
        setMoreParts(1);
        ++request.PartIndex;
        return PLUGIN_OK;
    }

    const plugin::ArchiveSlotTable table = SlotTable(TABLE_WHOLE_RECORD);
    const std::size_t slotCount = plugin::SlotCount(table);
    std::string line;
    std::string_view pending = plugin::TEXT_NO_DATA.View();
    std::size_t next = 0;
    for (int part = 0; part <= lastPart; ++part) {
        const PartArea& area = kPartAreas[static_cast<std::size_t>(part)];
        const Bytes copy(block + area.Offset, area.Size);
        bool matched = false;
        line += RecordHeader(copy, request, part, matched);
        std::size_t end = next;
        while (end < slotCount && table[end].Type != plugin::SLOT_PART_START)
            ++end;
        if (AppendRecordCells(line, copy, table.subspan(next, end - next), request, matched))
            pending = {};
        next = std::min(end + 1, slotCount);
    }
    line += pending;
    plugin::SetText(request.OutputText, line);
    setMoreParts(0);
    return PLUGIN_OK;
}

std::int32_t UnpackEventLog(RequestDescriptor& request, Bytes answer) {
    if (answer.size() < 7)
        return PLUGIN_ERR_SHORT;
    std::string line = "\t";
    plugin::AppendSigned(line, request.RecordIndex);
    line += '\f';
    line += plugin::TEXT_DOP_UKAZATEL.View();
    line += '\t';
    const std::uint32_t seconds = plugin::ReadU32be(answer, 2);
    if (seconds == 0) {
        line += plugin::TEXT_NO_DATA_CONTENT.View();
    } else {
        if (answer.size() < 8)
            return PLUGIN_ERR_SHORT;
        line += '\t';
        plugin::AppendDateTimeText(line, plugin::DateFromSeconds(seconds));
        line += '\f';
        line += '\t';
        plugin::AppendUnsigned(line, plugin::ReadU16be(answer, 6));
        line += '\f';
    }
    plugin::SetText(request.OutputText, line);
    request.MorePartsFlag = 0;
    return PLUGIN_OK;
}

} // namespace enri62
