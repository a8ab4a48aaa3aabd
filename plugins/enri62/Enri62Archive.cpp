/*
 * Turns the meter's archive answers into lines of cells, each cell opened by a tab and closed by a
 * form feed. UnpackArchive first looks at the two counters: while both are 0 the answer is the
 * identification and yields the header line, after that the request kind picks the block,
 * multi-part or event log path. Block and multi-part records share RecordHeader, which decides
 * whether the record is the requested one, and AppendRecordCells, which relies on that decision.
 * Header and record cells come from the same numbered slot tables, so the tables must agree for
 * the columns to line up.
 */
#include "plugins/enri62/Enri62Archive.h"

#include "plugins/common/AbiAccess.h"
#include "plugins/common/AnswerCheck.h"
#include "plugins/common/AnswerTexts.h"
#include "plugins/common/ArchiveRecord.h"
#include "plugins/common/ArchiveSlots.h"
#include "plugins/common/MeterDates.h"
#include "plugins/common/MeterVersion.h"
#include "plugins/enri62/Enri62Codes.h"
#include "plugins/enri62/Enri62Slots.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

namespace enri62 {
namespace {

using plugin::Bytes;

using plugin::PartArea;

// First byte of a refused block request; the second byte then holds the reason. Only reason 3
// becomes a no-data line, any other is reported as a refusal.
constexpr std::uint8_t kArchiveException = 0xC1;
constexpr std::uint8_t kNoRecordCode = 3;

constexpr auto kLogHeader1 = plugin::Cp1251("\tДатаВремя1\f\tОписание\f");
constexpr auto kLogHeader2 = plugin::Cp1251("\tДатаВремя2\f\tОписание\f");
constexpr auto kLogHeader3 = plugin::Cp1251("\tДатаВремя3\f\tКонтрольнаяСумма\f");
// Both names are compared with the names in the slot tables, so a changed spelling here would make
// the column count as an ordinary one.
constexpr auto kEnergyOffNormal = plugin::Cp1251("Wнс");
constexpr auto kEnergyLeak = plugin::Cp1251("Wут");

// Firmware builds 76.90.1.d that record the two late block-4 columns.
constexpr std::array<std::int32_t, 3> kLateColumnsFirmware{76, 90, 1};
constexpr std::int32_t kEnergyOffNormalBuild = 47;
constexpr std::int32_t kEnergyLeakBuild = 52;

// What a block kind needs for unpacking: its slot table and the shortest answer accepted.
struct BlockKind {
    std::int32_t Kind;
    int Table;
    std::size_t LeastAnswer;
};

// Looked up by kind for a single block and by position for the parts of kind 18, so the rows must
// stay in the order of the parts.
constexpr std::array<BlockKind, 4> kBlockKinds{{
    {.Kind = ENRI62_REQUEST_BLOCK1, .Table = TABLE_BLOCK1, .LeastAnswer = 236},
    {.Kind = ENRI62_REQUEST_BLOCK2, .Table = TABLE_BLOCK2, .LeastAnswer = 138},
    {.Kind = ENRI62_REQUEST_BLOCK3, .Table = TABLE_BLOCK3, .LeastAnswer = 62},
    {.Kind = ENRI62_REQUEST_BLOCK4, .Table = TABLE_BLOCK4, .LeastAnswer = 46},
}};

// Where each part of kind 18 lies in its 512-byte block; part p holds block p + 1.
constexpr std::size_t kMultiPartBlockSize = 512;
// Each area starts where the one before ends, and the last ends at 451 + 51 = 502, within the 512
// bytes. Each is 5 bytes longer than the least answer of its block.
constexpr std::array<PartArea, 4> kPartAreas{{
    {.Offset = 0, .Size = 241},
    {.Offset = 241, .Size = 143},
    {.Offset = 384, .Size = 67},
    {.Offset = 451, .Size = 51},
}};

// Takes only the four kinds of the table, since the search result is used without a test;
// UnpackArchive checks IsBlockRecord before it comes here.
const BlockKind& BlockKindOf(std::int32_t kind) {
    return *std::find_if(kBlockKinds.begin(), kBlockKinds.end(),
                         [kind](const BlockKind& row) { return row.Kind == kind; });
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

// Keeps the two late columns from counting as data: a value in them alone does not remove the
// no-data text of MultiPartLine.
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
            // An empty cell holds the place, so that later columns stay under their headers.
            out += "\t\f";
        }
    }
    return formatted;
}

// Block kinds build their header from a slot table, the logs have a fixed text.
const std::array<plugin::HeaderRow, 7> kHeaders{{
    {.Kind = ENRI62_REQUEST_BLOCK1, .Table = TABLE_BLOCK1},
    {.Kind = ENRI62_REQUEST_BLOCK2, .Table = TABLE_BLOCK2},
    {.Kind = ENRI62_REQUEST_BLOCK3, .Table = TABLE_BLOCK3},
    {.Kind = ENRI62_REQUEST_BLOCK4, .Table = TABLE_BLOCK4},
    {.Kind = ENRI62_REQUEST_LOG1, .Text = kLogHeader1},
    {.Kind = ENRI62_REQUEST_LOG2, .Text = kLogHeader2},
    {.Kind = ENRI62_REQUEST_LOG3, .Text = kLogHeader3},
}};

// The header line of an archive or log kind; that of the multi-part record
// holds the fourth block only for the daily period.
void HeaderText(RequestDescriptor& request) {
    if (request.RequestKind != REQUEST_MULTI_PART) {
        plugin::SetHeaderText(request, kHeaders, SlotTable);
        return;
    }
    std::string header;
    plugin::AppendHeaderCells(
        header,
        SlotTable(request.DeviceCode == PERIOD_DAILY ? TABLE_WHOLE_RECORD : TABLE_TO_BLOCK3));
    plugin::SetText(request.OutputText, header);
}

// The time-stamp cell(s) of a record copy or a part's area; `type` 0 and the
// block kinds give the six numbers and "DopUkazatel", the parts 1 to 3 one
// date-time cell. `matched` tells whether the record is the requested one.
std::string RecordHeader(Bytes copy, const RequestDescriptor& request, int type, bool& matched) {
    // The record time is the four bytes from offset 3; a copy too short to hold them gives 0.
    const std::uint32_t seconds =
        plugin::HasBytes(copy, plugin::COPY_DATA_OFFSET, 4) ? plugin::ReadU32be(copy, 3) : 0;
    const platform::OleDate requested = plugin::OleDateOf(request.RecordTime);
    matched = !plugin::IsExceptionCopy(copy) &&
              plugin::RecordInWindow(seconds, requested, request.DeviceCode);
    std::string cell;
    // MultiPartLine passes its part number as `type`, so part 0 gets the long form; parts 1 to 3
    // are no block kinds and get the single cell.
    plugin::AppendRecordTime(cell, matched, seconds, request, type == 0 || IsBlockRecord(type));
    return cell;
}

// The line of a record the meter does not have: the end of the requested
// hour, or of the day for the other periods.
std::string NoDataLine(const platform::OleDate& date, std::int32_t period) {
    return plugin::NoDataLine(plugin::MissingRecordTime(date, period == PERIOD_HOURLY));
}

std::int32_t UnpackIdentification(RequestDescriptor& request, Bytes answer,
                                  std::int32_t* moreParts) {
    if (answer.size() < 2)
        return PLUGIN_ERR_SHORT;
    // The answer of an event log request is not read as a meter version.
    if (!IsEventLog(request.RequestKind))
        plugin::ParseMeterVersion(request, plugin::IdentificationText(answer));
    HeaderText(request);
    plugin::EndIdentification(request, moreParts);
    return PLUGIN_OK;
}

std::int32_t UnpackBlockRecord(RequestDescriptor& request, Bytes answer, bool isWrite) {
    if (answer.size() < 2)
        return PLUGIN_ERR_SHORT;
    // Tested before the block's length, because a two-byte refusal would otherwise be taken for a
    // short answer.
    if (answer[0] == kArchiveException) {
        if (answer[1] != kNoRecordCode)
            return plugin::ReportRefusal(request, isWrite);
        return plugin::PlaceFinalText(
            request, NoDataLine(plugin::OleDateOf(request.RecordTime), request.DeviceCode));
    }
    const BlockKind& block = BlockKindOf(request.RequestKind);
    if (answer.size() < block.LeastAnswer)
        return PLUGIN_ERR_SHORT;
    plugin::AnswerCopy copy(answer);
    bool matched = false;
    std::string line = RecordHeader(copy.View(), request, request.RequestKind, matched);
    const plugin::ArchiveSlotTable table = SlotTable(block.Table);
    // The result is not needed here: a single block gets no closing no-data text.
    AppendRecordCells(line, copy.View(), table.first(plugin::SlotCount(table)), request, matched);
    plugin::SetText(request.OutputText, line);
    // Handed over only after the cells have been read from the copy.
    copy.HandOver(request);
    request.MorePartsFlag = 0;
    return PLUGIN_OK;
}

// Only the daily record holds the fourth block.
std::optional<std::int32_t> LastPart(const RequestDescriptor& request) {
    return request.DeviceCode == PERIOD_DAILY ? 3 : 2;
}

// Walks the parts and the slot table side by side. The no-data text stays pending until an
// ordinary column in some part gets a value, and closes the line if none does.
std::string MultiPartLine(const RequestDescriptor& request, const std::uint8_t* block) {
    const plugin::ArchiveSlotTable table = SlotTable(TABLE_WHOLE_RECORD);
    const std::size_t slotCount = plugin::SlotCount(table);
    std::string line;
    std::string_view pending = plugin::TEXT_NO_DATA.View();
    std::size_t next = 0;
    const std::int32_t lastPart = *LastPart(request);
    for (int part = 0; part <= lastPart; ++part) {
        const PartArea& area = kPartAreas[static_cast<std::size_t>(part)];
        const Bytes copy(block + area.Offset, area.Size);
        bool matched = false;
        line += RecordHeader(copy, request, part, matched);
        const std::size_t end = plugin::NextPartStart(table, next);
        if (AppendRecordCells(line, copy, table.subspan(next, end - next), request, matched))
            pending = {};
        // Steps over the slot at `end`, which belongs to neither part; the limit keeps the last
        // step inside the table.
        next = std::min(end + 1, slotCount);
    }
    line += pending;
    return line;
}

// Part p holds block p + 1 and is as long as that block's own record.
constexpr plugin::MultiPartRecord kMultiPart{
    .BlockSize = kMultiPartBlockSize,
    .Areas = kPartAreas,
    .LastPart = LastPart,
    .LeastAnswer = [](std::size_t part, Bytes) { return kBlockKinds[part].LeastAnswer; },
    .Line = MultiPartLine,
    .LengthFirst = true,
};

// The time is read from byte 2 and the event code from byte 6. An entry with time 0 is an empty
// one and needs no code, so 7 bytes are enough for it, while a filled entry needs 8.
std::int32_t UnpackEventLog(RequestDescriptor& request, Bytes answer) {
    if (answer.size() < 7)
        return PLUGIN_ERR_SHORT;
    std::string line;
    plugin::AppendLogLineStart(line, request.RecordIndex);
    const std::uint32_t seconds = plugin::ReadU32be(answer, 2);
    if (seconds == 0) {
        line += plugin::TEXT_NO_DATA_CONTENT.View();
    } else {
        if (answer.size() < 8)
            return PLUGIN_ERR_SHORT;
        plugin::AppendLogEntryCells(line, seconds, plugin::ReadU16be(answer, 6));
    }
    return plugin::PlaceFinalText(request, line);
}

} // namespace

// A record request must have at least one of the two counters set, or its answer is read as an
// identification. A kind that is neither a block nor multi-part is unpacked as an event log.
std::int32_t UnpackArchive(RequestDescriptor& request, Bytes answer, bool isWrite,
                           std::int32_t* moreParts) {
    const std::int32_t kind = request.RequestKind;
    if (request.SecondCounter == 0 && request.RecordIndex == 0)
        return UnpackIdentification(request, answer, moreParts);
    if (IsBlockRecord(kind))
        return UnpackBlockRecord(request, answer, isWrite);
    if (kind == REQUEST_MULTI_PART)
        return plugin::UnpackMultiPart(kMultiPart, request, answer, moreParts);
    return UnpackEventLog(request, answer);
}

} // namespace enri62
