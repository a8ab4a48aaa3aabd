#include "plugins/enri61/Enri61Archive.h"

#include "plugins/common/AbiAccess.h"
#include "plugins/common/AnswerCheck.h"
#include "plugins/common/AnswerTexts.h"
#include "plugins/common/ArchiveRecord.h"
#include "plugins/common/ArchiveSlots.h"
#include "plugins/common/Cp1251Literal.h"
#include "plugins/common/MeterVersion.h"
#include "plugins/common/Modbus.h"
#include "plugins/common/NumberText.h"
#include "plugins/enri61/Enri61Model.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

namespace enri61 {
namespace {

using plugin::Bytes;

// Each part offset of the model plus its PartLength must fit in this size, because MultiPartLine
// reads the block at those offsets without a bounds check.
constexpr std::size_t kMultiPartBlockSize = 1024;
constexpr std::uint8_t kGeneralRecordLength = 18;
constexpr std::uint8_t kTotalsRecordLength = 78;
constexpr std::uint8_t kEventRecordLength = 6;
constexpr int kFifthPart = 4;
constexpr std::uint8_t kFifthPartOffset = 18;

// A tab opens a cell and a form feed closes it, as in the lines built below.
constexpr auto kHeaderAlarms = plugin::Cp1251("\tДатаВремяНС\f\tОписаниеНС\f");
constexpr auto kHeaderEvents = plugin::Cp1251("\tДатаВремяС\f\tСобытие\f");
constexpr auto kHeaderFailures = plugin::Cp1251("\tДатаВремяО\f\tОтказ\f");
constexpr auto kHeaderModes = plugin::Cp1251("\tДатаВремяР\f\tРежим\f");
constexpr auto kHeaderActions = plugin::Cp1251("\tДействие\f");

// Rows with a table number rely on Table, which is passed to SetHeaderText beside them; the log
// kinds carry their header as fixed text.
const std::array<plugin::HeaderRow, 9> kHeaders{{
    {.Kind = ENRI61_REQUEST_SYSTEM_RECORD, .Table = TABLE_SYSTEM_RECORD},
    {.Kind = REQUEST_MULTI_PART, .Table = TABLE_MULTI_PART},
    {.Kind = ENRI61_REQUEST_GENERAL_RECORD, .Table = TABLE_GENERAL_RECORD},
    {.Kind = ENRI61_REQUEST_TOTALS_RECORD, .Table = TABLE_TOTALS_RECORD},
    {.Kind = ENRI61_REQUEST_LOG_ALARMS, .Text = kHeaderAlarms},
    {.Kind = ENRI61_REQUEST_LOG_EVENTS, .Text = kHeaderEvents},
    {.Kind = ENRI61_REQUEST_LOG_FAILURES, .Text = kHeaderFailures},
    {.Kind = ENRI61_REQUEST_LOG_MODES, .Text = kHeaderModes},
    {.Kind = ENRI61_REQUEST_LOG_ACTIONS, .Text = kHeaderActions},
}};

plugin::ArchiveSlotTable Table(int number) {
    // The number is not checked, so it must be one of the TABLE_ constants.
    return ThisModel().Tables->Tables[static_cast<std::size_t>(number)];
}

bool IsEventLog(std::int32_t kind) {
    // Relies on the four log kinds having consecutive numbers. ENRI61_REQUEST_LOG_ACTIONS lies
    // outside the range and takes its own path.
    return kind >= ENRI61_REQUEST_LOG_ALARMS && kind <= ENRI61_REQUEST_LOG_MODES;
}

// The record data length a record of `selector` must announce: the kind, or
// for kind 18 the position of the part in the line.
std::uint8_t ExpectedLength(int selector) {
    const Model& model = ThisModel();
    // Part positions and request kinds share one parameter, and positions are tried first.
    // PositionLengths must therefore stay shorter than the lowest kind passed here, or that kind
    // would be taken for a position.
    if (selector >= 0 && static_cast<std::size_t>(selector) < model.PositionLengths.size())
        return model.PositionLengths[static_cast<std::size_t>(selector)];
    if (selector == ENRI61_REQUEST_GENERAL_RECORD)
        return kGeneralRecordLength;
    if (IsEventLog(selector))
        return kEventRecordLength;
    if (selector == ENRI61_REQUEST_TOTALS_RECORD)
        return kTotalsRecordLength;
    // The system record is the kind left over; its length depends on the model.
    return model.SystemRecordLength;
}

// Selectors whose line begins with the six-number time stamp.
bool OpensLine(int selector) {
    // 0 is the first position of a multi-part line, so later parts add no second stamp. Event logs
    // are absent because their line opens with IndexCells.
    return selector == 0 || selector == ENRI61_REQUEST_SYSTEM_RECORD ||
           selector == ENRI61_REQUEST_GENERAL_RECORD || selector == ENRI61_REQUEST_TOTALS_RECORD;
}

// The time cell(s) of a record copy (marker, function, length, data) and
// whether the copy holds the requested record.
std::string RecordHeader(Bytes copy, const RequestDescriptor& request, int selector,
                         bool& present) {
    present = false;
    std::uint32_t seconds = 0;
    // The size test has to stand first: it guards the length byte and the four time bytes read
    // below. A general record, for example, must announce 18; on any mismatch seconds stays 0 and
    // the record counts as absent.
    const bool announced = plugin::HasBytes(copy, plugin::COPY_DATA_OFFSET, 4) &&
                           !plugin::IsExceptionCopy(copy) &&
                           copy[plugin::COPY_DATA_OFFSET - 1] == ExpectedLength(selector);
    if (announced) {
        seconds = plugin::ReadU32be(copy, plugin::COPY_DATA_OFFSET);
        // An event is asked for by index, so its time is accepted as it comes. Other records must
        // also fit the requested time, and one that does not ends as empty cells, not as an error.
        present = IsEventLog(selector) ||
                  plugin::RecordInWindow(seconds, plugin::OleDateOf(request.RecordTime),
                                         request.DeviceCode);
    }
    std::string cells;
    plugin::AppendRecordTime(cells, present, seconds, request, OpensLine(selector));
    return cells;
}

// The cells of `slots`: the fields where the record is present, else empty cells.
void AppendRecordCells(std::string& line, Bytes copy, plugin::ArchiveSlotTable slots,
                       bool present) {
    // An absent record still writes one empty cell per slot, so the cells after it keep their
    // columns.
    for (const plugin::ArchiveSlot& slot : slots) {
        if (present)
            plugin::AppendArchiveField(line, copy, slot);
        else
            line += "\t\f";
    }
}

// An empty or exception answer identifies nothing: it must not leave the
// previous header and version standing as if it had.
std::int32_t UnpackIdentification(RequestDescriptor& request, Bytes answer, bool isWrite,
                                  std::int32_t* moreParts) {
    if (answer.size() < 2)
        return PLUGIN_ERR_SHORT;
    // The first byte is the function code; with the exception bit set, no identification text
    // follows, so this test has to precede the parsing.
    if ((answer[0] & plugin::FUNC_EXCEPTION_BIT) != 0)
        return plugin::ReportRefusal(request, isWrite);
    plugin::ParseMeterVersion(request, plugin::IdentificationText(answer));
    plugin::SetHeaderText(request, kHeaders, Table);
    plugin::EndIdentification(request, moreParts);
    return PLUGIN_OK;
}

// A record answer holds at least the data its length byte announces.
bool HoldsAnnouncedData(Bytes answer) {
    if (answer.size() < 2)
        return false;
    // In an exception answer the second byte is an error code, not a length, so it passes here and
    // RecordHeader later marks the record absent. Otherwise a length byte of 18 asks for at least
    // 20 bytes; a longer answer is accepted.
    return (answer[0] & plugin::FUNC_EXCEPTION_BIT) != 0 ||
           answer.size() >= 2 + static_cast<std::size_t>(answer[1]);
}

std::string IndexCells(const RequestDescriptor& request) {
    // These cells open the line of event logs and event texts, ahead of any time cell.
    std::string cells = "\t";
    plugin::AppendUnsigned(cells, static_cast<std::uint32_t>(request.RecordIndex));
    cells += '\f';
    cells += plugin::TEXT_DOP_UKAZATEL.View();
    return cells;
}

int TableOfKind(std::int32_t kind) {
    switch (kind) {
    case ENRI61_REQUEST_SYSTEM_RECORD:
        return TABLE_SYSTEM_RECORD;
    case ENRI61_REQUEST_GENERAL_RECORD:
        return TABLE_GENERAL_RECORD;
    case ENRI61_REQUEST_TOTALS_RECORD:
        return TABLE_TOTALS_RECORD;
    default:
        // The event logs share one table: their headers differ, their fields do not.
        return TABLE_EVENT_CODE;
    }
}

// Kinds 15, 20, 26 and the event logs 21 to 24: a copy handed to the caller
// and one line of its cells.
std::int32_t UnpackRecord(RequestDescriptor& request, Bytes answer) {
    if (!HoldsAnnouncedData(answer))
        return PLUGIN_ERR_SHORT;
    // The fields are read from the copy, which has a marker byte in front, so offsets into it are
    // one higher than in the answer.
    plugin::AnswerCopy copy(answer);
    const std::int32_t kind = request.RequestKind;
    std::string line = IsEventLog(kind) ? IndexCells(request) : std::string();
    bool present = false;
    // Has to run before the record's cells are appended: it sets present and puts the time cells
    // in front of them.
    line += RecordHeader(copy.View(), request, kind, present);
    const plugin::ArchiveSlotTable table = Table(TableOfKind(kind));
    AppendRecordCells(line, copy.View(), table.first(plugin::SlotCount(table)), present);
    plugin::SetText(request.OutputText, line);
    // Handed over after the last use of copy.View(). UnpackArchive has already made sure that the
    // caller's slot exists.
    copy.HandOver(request);
    return PLUGIN_OK;
}

// Kind 25: the event text, whatever the length byte says.
std::int32_t UnpackEventText(RequestDescriptor& request, Bytes answer) {
    if (answer.size() < 2)
        return PLUGIN_ERR_SHORT;
    plugin::AnswerCopy copy(answer);
    std::string line = IndexCells(request);
    const plugin::ArchiveSlotTable table = Table(TABLE_EVENT_TEXT);
    // present is fixed to true because neither a length nor a time is checked on this path.
    AppendRecordCells(line, copy.View(), table.first(plugin::SlotCount(table)), true);
    plugin::SetText(request.OutputText, line);
    copy.HandOver(request);
    return PLUGIN_OK;
}

std::string MultiPartLine(const RequestDescriptor& request, const std::uint8_t* block) {
    const Model& model = ThisModel();
    const plugin::ArchiveSlotTable table = Table(TABLE_MULTI_PART);
    std::string line;
    std::string_view noData = plugin::TEXT_NO_DATA.View();
    std::size_t next = 0;
    for (std::size_t position = 0; position < model.PartOrder.size(); ++position) {
        const plugin::PartArea& area =
            model.PartAreas[static_cast<std::size_t>(model.PartOrder[position])];
        const Bytes slot(block + area.Offset, area.Size);
        bool present = false;
        line += RecordHeader(slot, request, static_cast<int>(position), present);
        const std::size_t end = plugin::NextPartStart(table, next);
        AppendRecordCells(line, slot, table.subspan(next, end - next), present);
        if (present && end > next)
            noData = {};
        next = std::min(end + 1, plugin::SlotCount(table));
    }
    line += noData;
    return line;
}

// Only the archive periods give the parts a length.
std::optional<std::int32_t> LastPart(const RequestDescriptor& request) {
    const std::int32_t period = request.DeviceCode;
    if (period != PERIOD_HOURLY && period != PERIOD_DAILY && period != PERIOD_MONTHLY)
        return std::nullopt;
    return static_cast<std::int32_t>(ThisModel().PartAreas.size()) - 1;
}

// A part holds the data its length byte announces.
std::size_t AnnouncedLength(std::size_t, Bytes answer) {
    return 2 + static_cast<std::size_t>(answer[1]);
}

const plugin::MultiPartRecord& MultiPart() {
    static const plugin::MultiPartRecord record{
        .BlockSize = kMultiPartBlockSize,
        .Areas = ThisModel().PartAreas,
        .LastPart = LastPart,
        .LeastAnswer = AnnouncedLength,
        .Line = MultiPartLine,
    };
    return record;
}

} // namespace

std::int32_t UnpackArchive(RequestDescriptor& request, Bytes answer, bool isWrite,
                           std::int32_t* moreParts) {
    const std::int32_t kind = request.RequestKind;
    if (request.SecondCounter == 0 && request.RecordIndex == 0)
        return UnpackIdentification(request, answer, isWrite, moreParts);
    if (kind == REQUEST_MULTI_PART)
        return plugin::UnpackMultiPart(MultiPart(), request, answer, moreParts);
    // Every record answer is handed over as a copy: it needs the caller's slot.
    if (request.AnswerCopySlot == nullptr)
        return PLUGIN_ERR_ARGUMENT;
    if (kind == ENRI61_REQUEST_LOG_ACTIONS)
        return UnpackEventText(request, answer);
    return UnpackRecord(request, answer);
}

std::uint8_t PartAddress(const RequestDescriptor& request) {
    const auto low = static_cast<std::uint8_t>(request.RegisterAddress);
    // Parts lie 3 addresses apart, except the fifth on a model with totals. From a low byte of 10,
    // parts 0 to 3 are at 10, 13, 16 and 19, and the fifth is at 28 instead of 22.
    if (request.PartIndex == kFifthPart && ThisModel().HasTotals)
        return static_cast<std::uint8_t>(low + kFifthPartOffset);
    // The sum is cut to one byte, so an address past 255 wraps to the start.
    return static_cast<std::uint8_t>(static_cast<std::uint8_t>(request.PartIndex) * 3 + low);
}

} // namespace enri61
