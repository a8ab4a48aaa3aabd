// The ЭНРИ-63 family: the ЭНРИ-63М (ENRI63M) and the ЭНРИ-63 (ENRI63). Their
// frames and single values are the same; the archive records differ, and
// each record is read by the fixed offsets of its model's column table.
#include "plugins/enri63/Enri63.h"

#include "plugins/common/AbiAccess.h"
#include "plugins/common/AnswerTexts.h"
#include "plugins/common/ArchiveLines.h"
#include "plugins/common/MeterDates.h"
#include "plugins/common/NumberText.h"
#include "plugins/common/SlotName.h"

#include <algorithm>

namespace enri63 {
namespace {

using plugin::SLOT_BYTE;
using plugin::SLOT_COUNTER;
using plugin::SLOT_FLOAT;
using plugin::SLOT_INT16;
using plugin::SLOT_UINT16;
using plugin::SLOT_UINT32;
using plugin::SlotName;

// Columns 1 to 18, the same in both models: time counters in minutes, then
// the scheme codes and flags.
constexpr std::array<RecordColumn, 18> kCommonHead{{
    {.Name = SlotName("Tнар"), .Offset = 6, .Type = SLOT_UINT16, .TimeCounter = true},
    {.Name = SlotName("Tпит"), .Offset = 8, .Type = SLOT_UINT16, .TimeCounter = true},
    {.Name = SlotName("Tот"), .Offset = 10, .Type = SLOT_UINT16, .TimeCounter = true},
    {.Name = SlotName("Tнс"), .Offset = 12, .Type = SLOT_UINT16, .TimeCounter = true},
    {.Name = SlotName("Tреж"), .Offset = 14, .Type = SLOT_UINT16, .TimeCounter = true},
    {.Name = SlotName("Tоткт"), .Offset = 16, .Type = SLOT_UINT16, .TimeCounter = true},
    {.Name = SlotName("Tоткг"), .Offset = 18, .Type = SLOT_UINT16, .TimeCounter = true},
    {.Name = SlotName("Tнс25"), .Offset = 20, .Type = SLOT_UINT16, .TimeCounter = true},
    {.Name = SlotName("Tнс26"), .Offset = 22, .Type = SLOT_UINT16, .TimeCounter = true},
    {.Name = SlotName("Tнс27"), .Offset = 24, .Type = SLOT_UINT16, .TimeCounter = true},
    {.Name = SlotName("Tнс28"), .Offset = 26, .Type = SLOT_UINT16, .TimeCounter = true},
    {.Name = SlotName("Tнс29"), .Offset = 28, .Type = SLOT_UINT16, .TimeCounter = true},
    {.Name = SlotName("Tнс30"), .Offset = 30, .Type = SLOT_UINT16, .TimeCounter = true},
    {.Name = SlotName("Tнс31"), .Offset = 32, .Type = SLOT_UINT16, .TimeCounter = true},
    {.Name = SlotName("СПзима"), .Offset = 37, .Type = SLOT_BYTE},
    {.Name = SlotName("СПлето"), .Offset = 36, .Type = SLOT_BYTE},
    {.Name = SlotName("ДопФлагиТС"), .Offset = 34, .Type = SLOT_UINT16},
    {.Name = SlotName("НС"), .Offset = 38, .Type = SLOT_UINT32},
}};

// ЭНРИ-63М from column 19: the four totals count on as an integer part and a
// fraction.
constexpr std::array<RecordColumn, 32> kTail63M{{
    {.Name = SlotName("Wтс"), .Offset = 42, .Type = SLOT_COUNTER},
    {.Name = SlotName("Mтс"), .Offset = 50, .Type = SLOT_COUNTER},
    {.Name = SlotName("Wгв"), .Offset = 58, .Type = SLOT_COUNTER},
    {.Name = SlotName("Mгв"), .Offset = 66, .Type = SLOT_COUNTER},
    {.Name = SlotName("W1"), .Offset = 74, .Type = SLOT_FLOAT},
    {.Name = SlotName("W2"), .Offset = 78, .Type = SLOT_FLOAT},
    {.Name = SlotName("W3"), .Offset = 82, .Type = SLOT_FLOAT},
    {.Name = SlotName("W4"), .Offset = 86, .Type = SLOT_FLOAT},
    {.Name = SlotName("M1"), .Offset = 90, .Type = SLOT_FLOAT},
    {.Name = SlotName("M2"), .Offset = 94, .Type = SLOT_FLOAT},
    {.Name = SlotName("M3"), .Offset = 98, .Type = SLOT_FLOAT},
    {.Name = SlotName("M4"), .Offset = 102, .Type = SLOT_FLOAT},
    {.Name = SlotName("V1"), .Offset = 106, .Type = SLOT_FLOAT},
    {.Name = SlotName("V2"), .Offset = 110, .Type = SLOT_FLOAT},
    {.Name = SlotName("V3"), .Offset = 114, .Type = SLOT_FLOAT},
    {.Name = SlotName("V4"), .Offset = 118, .Type = SLOT_FLOAT},
    {.Name = SlotName("tвч1"), .Offset = 122, .Type = SLOT_UINT16},
    {.Name = SlotName("tвч2"), .Offset = 124, .Type = SLOT_UINT16},
    {.Name = SlotName("tвч3"), .Offset = 126, .Type = SLOT_UINT16},
    {.Name = SlotName("tвч4"), .Offset = 128, .Type = SLOT_UINT16},
    {.Name = SlotName("t1"), .Offset = 130, .Type = SLOT_INT16},
    {.Name = SlotName("t2"), .Offset = 132, .Type = SLOT_INT16},
    {.Name = SlotName("t3"), .Offset = 134, .Type = SLOT_INT16},
    {.Name = SlotName("t4"), .Offset = 136, .Type = SLOT_INT16},
    {.Name = SlotName("P1"), .Offset = 138, .Type = SLOT_UINT16},
    {.Name = SlotName("P2"), .Offset = 140, .Type = SLOT_UINT16},
    {.Name = SlotName("P3"), .Offset = 142, .Type = SLOT_UINT16},
    {.Name = SlotName("P4"), .Offset = 144, .Type = SLOT_UINT16},
    {.Name = SlotName("tхв"), .Offset = 146, .Type = SLOT_UINT16},
    {.Name = SlotName("Pхв"), .Offset = 148, .Type = SLOT_UINT16},
    {.Name = SlotName("Vхв"), .Offset = 150, .Type = SLOT_FLOAT},
    {.Name = SlotName("tнв"), .Offset = 154, .Type = SLOT_INT16},
}};

// ЭНРИ-63 from column 19: interval values, with Mхв and the two differences.
constexpr std::array<RecordColumn, 35> kTail63{{
    {.Name = SlotName("Wтс"), .Offset = 42, .Type = SLOT_FLOAT},
    {.Name = SlotName("Mтс"), .Offset = 46, .Type = SLOT_FLOAT},
    {.Name = SlotName("Wгв"), .Offset = 50, .Type = SLOT_FLOAT},
    {.Name = SlotName("Mгв"), .Offset = 54, .Type = SLOT_FLOAT},
    {.Name = SlotName("W1"), .Offset = 58, .Type = SLOT_FLOAT},
    {.Name = SlotName("W2"), .Offset = 62, .Type = SLOT_FLOAT},
    {.Name = SlotName("W3"), .Offset = 66, .Type = SLOT_FLOAT},
    {.Name = SlotName("W4"), .Offset = 70, .Type = SLOT_FLOAT},
    {.Name = SlotName("M1"), .Offset = 74, .Type = SLOT_FLOAT},
    {.Name = SlotName("M2"), .Offset = 78, .Type = SLOT_FLOAT},
    {.Name = SlotName("M3"), .Offset = 82, .Type = SLOT_FLOAT},
    {.Name = SlotName("M4"), .Offset = 86, .Type = SLOT_FLOAT},
    {.Name = SlotName("V1"), .Offset = 90, .Type = SLOT_FLOAT},
    {.Name = SlotName("V2"), .Offset = 94, .Type = SLOT_FLOAT},
    {.Name = SlotName("V3"), .Offset = 98, .Type = SLOT_FLOAT},
    {.Name = SlotName("V4"), .Offset = 102, .Type = SLOT_FLOAT},
    {.Name = SlotName("tвч1"), .Offset = 106, .Type = SLOT_UINT16},
    {.Name = SlotName("tвч2"), .Offset = 108, .Type = SLOT_UINT16},
    {.Name = SlotName("tвч3"), .Offset = 110, .Type = SLOT_UINT16},
    {.Name = SlotName("tвч4"), .Offset = 112, .Type = SLOT_UINT16},
    {.Name = SlotName("t1"), .Offset = 114, .Type = SLOT_INT16},
    {.Name = SlotName("t2"), .Offset = 116, .Type = SLOT_INT16},
    {.Name = SlotName("t3"), .Offset = 118, .Type = SLOT_INT16},
    {.Name = SlotName("t4"), .Offset = 120, .Type = SLOT_INT16},
    {.Name = SlotName("P1"), .Offset = 122, .Type = SLOT_UINT16},
    {.Name = SlotName("P2"), .Offset = 124, .Type = SLOT_UINT16},
    {.Name = SlotName("P3"), .Offset = 126, .Type = SLOT_UINT16},
    {.Name = SlotName("P4"), .Offset = 128, .Type = SLOT_UINT16},
    {.Name = SlotName("tхв"), .Offset = 130, .Type = SLOT_UINT16},
    {.Name = SlotName("Pхв"), .Offset = 132, .Type = SLOT_UINT16},
    {.Name = SlotName("Vхв"), .Offset = 134, .Type = SLOT_FLOAT},
    {.Name = SlotName("Mхв"), .Offset = 138, .Type = SLOT_FLOAT},
    {.Name = SlotName("tнв"), .Offset = 142, .Type = SLOT_INT16},
    {.Name = SlotName("t1_t2"), .Offset = 144, .Type = SLOT_INT16},
    {.Name = SlotName("t3_t4"), .Offset = 146, .Type = SLOT_INT16},
}};

template <std::size_t N, std::size_t M>
constexpr std::array<RecordColumn, N + M> Joined(const std::array<RecordColumn, N>& head,
                                                 const std::array<RecordColumn, M>& tail) {
    std::array<RecordColumn, N + M> columns{};
    std::copy(head.begin(), head.end(), columns.begin());
    std::copy(tail.begin(), tail.end(), columns.begin() + N);
    return columns;
}

constexpr auto kColumns63M = Joined(kCommonHead, kTail63M);
constexpr auto kColumns63 = Joined(kCommonHead, kTail63);
static_assert(kColumns63M.size() == 50 && kColumns63.size() == 53);

} // namespace

const Model MODEL_63M{.Columns = kColumns63M, .RefusalStampsRequestedTime = false};
const Model MODEL_63{.Columns = kColumns63, .RefusalStampsRequestedTime = true};

namespace {

using plugin::Bytes;

// Archive numbers, sent as the register address of kinds 15 and 16.
constexpr std::int32_t ARCHIVE_HOURLY = 0;
constexpr std::int32_t ARCHIVE_MONTHLY = 2;
constexpr std::int32_t ARCHIVE_ACTION_LOG = 6;

constexpr std::size_t kRecordTimeAt = 2;
constexpr std::size_t kLeastRecordTest = 6;
constexpr std::size_t kLeastRecord = 158;
constexpr std::size_t kLeastEmptyLogEntry = 7;
constexpr std::size_t kLeastLogEntry = 8;
constexpr std::size_t kEventCodeAt = 6;
constexpr std::size_t kActionTextAt = 2;

// Header lines of the event logs, archives 3 to 6.
constexpr auto kAbnormalLogHeader = plugin::Cp1251("\tДатаВремяНС\f\tОписаниеНС\f");
constexpr auto kFailureLogHeader = plugin::Cp1251("\tДатаВремяО\f\tОтказ\f");
constexpr auto kModeLogHeader = plugin::Cp1251("\tДатаВремяР\f\tРежим\f");
constexpr auto kActionLogHeader = plugin::Cp1251("\tДействие\f");

bool IsRecordArchive(std::int32_t archive) {
    return archive >= ARCHIVE_HOURLY && archive <= ARCHIVE_MONTHLY;
}

bool IsArchive(std::int32_t archive) {
    return archive >= ARCHIVE_HOURLY && archive <= ARCHIVE_ACTION_LOG;
}

plugin::RecordPeriod PeriodOf(std::int32_t archive) {
    return archive == ARCHIVE_HOURLY    ? plugin::RecordPeriod::Hour
           : archive == ARCHIVE_MONTHLY ? plugin::RecordPeriod::Month
                                        : plugin::RecordPeriod::Day;
}

std::int32_t Written(RequestDescriptor& request, std::string_view line) {
    plugin::SetText(request.OutputText, line);
    request.MorePartsFlag = 0;
    return PLUGIN_OK;
}

std::string HeaderText(std::int32_t archive, const Model& model) {
    switch (archive) {
    case 3:
        return std::string(kAbnormalLogHeader.View());
    case 4:
        return std::string(kFailureLogHeader.View());
    case 5:
        return std::string(kModeLogHeader.View());
    case ARCHIVE_ACTION_LOG:
        return std::string(kActionLogHeader.View());
    }
    std::string header;
    for (const RecordColumn& column : model.Columns) {
        header += '\t';
        header += column.NameText();
        header += '\f';
    }
    return header;
}

void AppendColumnCell(std::string& out, Bytes answer, const RecordColumn& column,
                      std::int32_t archive) {
    if (column.TimeCounter && archive == ARCHIVE_HOURLY)
        plugin::AppendFieldCell(out, answer, column.Offset + 1, SLOT_BYTE);
    else
        plugin::AppendFieldCell(out, answer, column.Offset, column.Type);
}

std::int32_t UnpackRecord(RequestDescriptor& request, Bytes answer, std::int32_t archive,
                          const Model& model) {
    if (answer.size() < kLeastRecordTest)
        return PLUGIN_ERR_SHORT;
    const std::uint32_t seconds = plugin::ReadU32be(answer, kRecordTimeAt);
    const platform::OleDate requested = plugin::OleDateOf(request.RecordTime);
    if (!plugin::RecordInPeriod(seconds, requested, PeriodOf(archive)))
        return Written(request, plugin::NoDataLine(requested, PeriodOf(archive)));
    if (answer.size() < kLeastRecord)
        return PLUGIN_ERR_SHORT;
    std::string line;
    plugin::AppendTimeStamp(line, plugin::DateFromSeconds(seconds));
    for (const RecordColumn& column : model.Columns)
        AppendColumnCell(line, answer, column, archive);
    return Written(request, line);
}

// An entry whose time and first code byte are all zero is an empty slot of the log.
std::int32_t UnpackLogEntry(RequestDescriptor& request, Bytes answer) {
    if (answer.size() < kLeastEmptyLogEntry)
        return PLUGIN_ERR_SHORT;
    std::string line;
    plugin::AppendLogLineStart(line, request.RecordIndex);
    const auto entry = answer.subspan(kRecordTimeAt, kLeastEmptyLogEntry - kRecordTimeAt);
    if (std::all_of(entry.begin(), entry.end(), [](std::uint8_t b) { return b == 0; })) {
        line += plugin::TEXT_NO_DATA_CONTENT.View();
        return Written(request, line);
    }
    if (answer.size() < kLeastLogEntry)
        return PLUGIN_ERR_SHORT;
    if (const std::uint32_t seconds = plugin::ReadU32be(answer, kRecordTimeAt); seconds != 0) {
        line += '\t';
        plugin::AppendDateTimeText(line, plugin::DateFromSeconds(seconds));
        line += '\f';
    }
    line += '\t';
    plugin::AppendUnsigned(line, plugin::ReadU16be(answer, kEventCodeAt));
    line += '\f';
    return Written(request, line);
}

std::int32_t UnpackActionEntry(RequestDescriptor& request, Bytes answer) {
    std::string line;
    plugin::AppendLogLineStart(line, request.RecordIndex);
    line += '\t';
    if (answer.size() > kActionTextAt) {
        const auto text = answer.subspan(kActionTextAt);
        const auto end = std::find(text.begin(), text.end(), std::uint8_t{0});
        line.append(text.begin(), end);
    }
    line += '\f';
    return Written(request, line);
}

} // namespace

std::int32_t UnpackArchive(RequestDescriptor& request, Bytes answer, const Model& model) {
    const std::int32_t archive = request.RegisterAddress;
    if (!IsArchive(archive))
        return PLUGIN_ERR_ARCHIVE;
    if (request.SecondCounter == 0 && request.RecordIndex == 0)
        return Written(request, HeaderText(archive, model));
    if (IsRecordArchive(archive))
        return UnpackRecord(request, answer, archive, model);
    if (archive == ARCHIVE_ACTION_LOG)
        return UnpackActionEntry(request, answer);
    return UnpackLogEntry(request, answer);
}

std::int32_t UnpackMissingRecord(RequestDescriptor& request, const Model& model) {
    const platform::OleDate requested = plugin::OleDateOf(request.RecordTime);
    if (!model.RefusalStampsRequestedTime)
        return Written(request, plugin::NoDataLine(requested, PeriodOf(request.RegisterAddress)));
    std::string line;
    plugin::AppendTimeStamp(line, plugin::PartsOf(requested));
    line += plugin::TEXT_NO_DATA.View();
    return Written(request, line);
}

} // namespace enri63
