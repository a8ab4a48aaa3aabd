// The ЭНРИ-63 family: the ЭНРИ-63М (ENRI63M) and the ЭНРИ-63 (ENRI63). Their
// request kinds, frames and single values are the same; their archive
// records differ, and each is read by the fixed offsets of its model's
// column table. SVOD_ENRI63_MODEL picks the model of a library.
#include "plugins/enri63/Enri63.h"

#include "plugins/common/AbiAccess.h"
#include "plugins/common/AnswerTexts.h"
#include "plugins/common/ArchiveRecord.h"
#include "plugins/common/Engine.h"
#include "plugins/common/Joined.h"
#include "plugins/common/MeterDates.h"
#include "plugins/common/Modbus.h"
#include "plugins/common/NumberText.h"
#include "plugins/common/Quantities.h"
#include "plugins/common/SlotName.h"
#include "plugins/common/WriteText.h"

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

// Cells follow table order, not byte order: СПзима at 37 comes before СПлето at 36. HeaderText and
// UnpackRecord walk the same table, so a column moved here moves its heading and its values
// together.
constexpr auto kColumns63M = plugin::Joined(kCommonHead, kTail63M);
// Both tails start at offset 42, right after the 4 bytes of НС at 38. The layouts part from there:
// Wтс takes 8 bytes in the ЭНРИ-63М and 4 here, which puts Mтс at 46 instead of 50.
constexpr auto kColumns63 = plugin::Joined(kCommonHead, kTail63);
static_assert(kColumns63M.size() == 50 && kColumns63.size() == 53);

} // namespace

// A refused record is stamped with the end of the requested hour or day, just as UnpackRecord
// stamps a record outside its window.
const Model kModel63M{.Columns = kColumns63M, .RefusalStampsRequestedTime = false};
// A refusal repeats the requested time as it stands. UnpackRecord does not consult the flag, so a
// record outside the window gets the adjusted time in both models.
const Model kModel63{.Columns = kColumns63, .RefusalStampsRequestedTime = true};

// The macro settles the model when the library is built, so each call returns the same object.
const Model& ThisModel() {
    // Without this check, a value such as 2 would quietly select the ЭНРИ-63 below.
    static_assert(SVOD_ENRI63_MODEL == 0 || SVOD_ENRI63_MODEL == 1, "ENRI63M, ENRI63");
    return SVOD_ENRI63_MODEL == 0 ? kModel63M : kModel63;
}

namespace {

using plugin::Bytes;
using plugin::DecodedValue;
using plugin::FUNC_IDENTIFY;
using plugin::FUNC_READ_HOLDING;
using plugin::FUNC_READ_INPUT;
using plugin::FUNC_WRITE_SINGLE;
using plugin::KindRow;
using plugin::ReadFrame;
using plugin::ValueKind;
using plugin::WriteFrame;
using enum plugin::ValueType;

// Declared early because kKinds stores its address, while the body needs kRegisterBytes, which
// comes later.
std::int32_t DecodeRegisterBytes(Bytes answer, DecodedValue& value);

// With the common value kinds.
constexpr std::array<KindRow, 7> kKinds{{
    plugin::ArchiveKind(ENRI63_REQUEST_BY_DATE, ReadFrame::BY_DATE, plugin::AnswerCheck::ARCHIVE),
    plugin::ArchiveKind(ENRI63_REQUEST_BY_INDEX, ReadFrame::BY_INDEX, plugin::AnswerCheck::ARCHIVE),
    // Read from the holding registers here, unlike the ENRI62.
    ValueKind(REQUEST_COUNTER, ReadFrame::HOLDING, 4, WriteFrame::COUNTER, VALUE_COUNTER,
              FUNC_READ_HOLDING),
    {.Kind = ENRI63_REQUEST_REGISTERS,
     .Read = ReadFrame::HOLDING,
     .Registers = 10,
     .Type = VALUE_TEXT,
     .ReadFunction = FUNC_READ_HOLDING,
     .Decode = DecodeRegisterBytes,
     .WriteFunction = FUNC_WRITE_SINGLE},
    ValueKind(ENRI63_REQUEST_COUNTER_INPUT, ReadFrame::INPUT, 4, WriteFrame::NONE, VALUE_COUNTER,
              FUNC_READ_INPUT),
    ValueKind(ENRI63_REQUEST_UINT32_INPUT, ReadFrame::INPUT, 2, WriteFrame::UINT32, VALUE_UINT32,
              FUNC_READ_INPUT),
    ValueKind(ENRI63_REQUEST_UINT32_HOLDING, ReadFrame::HOLDING, 2, WriteFrame::UINT32,
              VALUE_UINT32, FUNC_READ_HOLDING),
}};

// Exception codes that mean "no such register": illegal address, illegal value.
constexpr std::array<std::uint8_t, 2> kAddressExceptions{2, 3};

// The family reads the unit choices of six quantities from other fields
// than the ENRI62 does.
const std::array<plugin::QuantityRow, 8> kQuantities = plugin::StandardQuantities({
    .Energy = &UnitSelection::EnergyUnit,
    .Power = &UnitSelection::MassUnit,
    .VolumeFlow = &UnitSelection::VolumeUnit,
    .MassFlow = &UnitSelection::PowerUnit,
    .Volume = &UnitSelection::PressureUnit,
    .Pressure = &UnitSelection::VolumeFlowUnit,
    .Mass = &UnitSelection::MassFlowUnit,
});

// Records and log entries hold their time as a big-endian 32-bit count of seconds in bytes 2 to 5;
// action entries have their text here instead.
constexpr std::size_t kRecordTimeAt = 2;
// 2 + 4: enough to read the time and test the window.
constexpr std::size_t kLeastRecordTest = 6;
// One limit for both models. The ЭНРИ-63М columns end at byte 156 (tнв at 154) and the ЭНРИ-63
// columns at 148 (t3_t4 at 146), so 158 bytes cover each column; one added past that needs a
// higher limit.
constexpr std::size_t kLeastRecord = 158;
// Reaches through the time and the first code byte, bytes 2 to 6.
constexpr std::size_t kLeastEmptyLogEntry = 7;
// Takes in the whole 16-bit code in bytes 6 and 7.
constexpr std::size_t kLeastLogEntry = 8;
constexpr std::size_t kEventCodeAt = 6;
constexpr std::size_t kActionTextAt = 2;
// Must agree with the 10 registers that the ENRI63_REQUEST_REGISTERS row reads, since the text is
// made of their low bytes.
constexpr std::size_t kRegisterBytes = 10;

// Header lines of the event logs, archives 3 to 6.
constexpr auto kAbnormalLogHeader = plugin::Cp1251("\tДатаВремяНС\f\tОписаниеНС\f");
constexpr auto kFailureLogHeader = plugin::Cp1251("\tДатаВремяО\f\tОтказ\f");
constexpr auto kModeLogHeader = plugin::Cp1251("\tДатаВремяР\f\tРежим\f");
// One cell, because UnpackActionEntry writes a single text cell, where the other three logs have a
// time and a description.
constexpr auto kActionLogHeader = plugin::Cp1251("\tДействие\f");

std::int32_t DecodeRegisterBytes(Bytes answer, DecodedValue& value) {
    return plugin::DecodeLowBytes(answer, kRegisterBytes, value);
}

// A format other than FORMAT_DATE_TIME leaves the text as it is and succeeds; the hour-day-month
// form of the ENRI62 has no counterpart here.
std::int32_t ConvertWriteText(std::int32_t format, std::string& text) {
    return format == FORMAT_DATE_TIME ? plugin::ConvertDateTimeText(text) : PLUGIN_OK;
}

std::int32_t ConvertQuantity(DecodedValue& value, const RequestDescriptor& request,
                             const UnitSelection& units, std::string& text, std::string& unit) {
    return plugin::ConvertByQuantity(kQuantities, value, request.DeviceCode, units, text, unit);
}

const std::array<plugin::FormatRow, 2> kOwnFormats{{
    {ENRI63_FORMAT_FLOAT_HUNDREDTHS, VALUE_FLOAT, plugin::AppendFloatHundredths},
    {ENRI63_FORMAT_HOURS, VALUE_UINT32, plugin::AppendSecondsAsHours},
}};

// Relies on the hourly, daily and monthly archives having neighbouring numbers with no log between
// them.
bool IsRecordArchive(std::int32_t archive) {
    return archive >= ENRI63_ARCHIVE_HOURLY && archive <= ENRI63_ARCHIVE_MONTHLY;
}

// The action log must keep the highest archive number, or UnpackArchive would refuse the archives
// above it.
bool IsArchive(std::int32_t archive) {
    return archive >= ENRI63_ARCHIVE_HOURLY && archive <= ENRI63_ARCHIVE_ACTION_LOG;
}

// The period a record of the archive covers, as the record window counts it.
std::int32_t PeriodOf(std::int32_t archive) {
    // UnpackRecord is reached only for the three record archives, so the default stands for
    // monthly; a log number would count as monthly too.
    switch (archive) {
    case ENRI63_ARCHIVE_HOURLY:
        return PERIOD_HOURLY;
    case ENRI63_ARCHIVE_DAILY:
        return PERIOD_DAILY;
    default:
        return PERIOD_MONTHLY;
    }
}

// The line of a record the meter does not have: the requested date, at the
// end of the requested hour in the hourly archive, else at 23:59:59.
std::string NoDataLine(const platform::OleDate& requested, std::int32_t archive) {
    return plugin::NoDataLine(
        plugin::MissingRecordTime(requested, archive == ENRI63_ARCHIVE_HOURLY));
}

// A log has a fixed header; a record archive leaves the switch without a match and builds its
// header from the model's columns, which are also the cells UnpackRecord writes after the time
// stamp.
std::string HeaderText(std::int32_t archive, const Model& model) {
    switch (archive) {
    case ENRI63_ARCHIVE_ABNORMAL_LOG:
        return std::string(kAbnormalLogHeader.View());
    case ENRI63_ARCHIVE_FAILURE_LOG:
        return std::string(kFailureLogHeader.View());
    case ENRI63_ARCHIVE_MODE_LOG:
        return std::string(kModeLogHeader.View());
    case ENRI63_ARCHIVE_ACTION_LOG:
        return std::string(kActionLogHeader.View());
    }
    std::string header;
    // A tab opens each cell and a form feed closes it, so the first two columns give
    // \tTнар\f\tTпит\f.
    for (const RecordColumn& column : model.Columns) {
        header += '\t';
        header += column.NameText();
        header += '\f';
    }
    return header;
}

// The hourly archive uses only the second of a time counter's two bytes: Tнар at offset 6 is read
// from byte 7 there, and from bytes 6 and 7 in the daily and monthly archives. Columns without the
// TimeCounter mark are read the same way in each archive.
void AppendColumnCell(std::string& out, Bytes answer, const RecordColumn& column,
                      std::int32_t archive) {
    if (column.TimeCounter && archive == ENRI63_ARCHIVE_HOURLY)
        plugin::AppendFieldCell(out, answer, column.Offset + 1, SLOT_BYTE);
    else
        plugin::AppendFieldCell(out, answer, column.Offset, column.Type);
}

// The record's own time decides first whether the answer is the wanted record; only one inside the
// window has its columns read.
std::int32_t UnpackRecord(RequestDescriptor& request, Bytes answer, std::int32_t archive,
                          const Model& model) {
    if (answer.size() < kLeastRecordTest)
        return PLUGIN_ERR_SHORT;
    const std::uint32_t seconds = plugin::ReadU32be(answer, kRecordTimeAt);
    const platform::OleDate requested = plugin::OleDateOf(request.RecordTime);
    // This comes before the full length test, so a 20-byte answer whose time lies outside the
    // window gives the no-data line, while one inside it gives PLUGIN_ERR_SHORT.
    if (!plugin::RecordInWindow(seconds, requested, PeriodOf(archive)))
        return plugin::PlaceFinalText(request, NoDataLine(requested, archive));
    // AppendColumnCell tests no length itself, so this must stay ahead of the loop.
    if (answer.size() < kLeastRecord)
        return PLUGIN_ERR_SHORT;
    std::string line;
    plugin::AppendTimeStamp(line, plugin::DateFromSeconds(seconds));
    for (const RecordColumn& column : model.Columns)
        AppendColumnCell(line, answer, column, archive);
    return plugin::PlaceFinalText(request, line);
}

// An entry whose time and first code byte are all zero is an empty slot of the log.
std::int32_t UnpackLogEntry(RequestDescriptor& request, Bytes answer) {
    // Seven bytes are enough to recognise an empty slot, so an all-zero entry of that length is
    // reported as having no data, not as short.
    if (answer.size() < kLeastEmptyLogEntry)
        return PLUGIN_ERR_SHORT;
    std::string line;
    plugin::AppendLogLineStart(line, request.RecordIndex);
    // Five bytes, from 2 to 6. The second code byte is left out; with a zero time, a code of
    // 0x0105 still makes the entry count as filled, since its first byte is 1.
    const Bytes entry = answer.subspan(kRecordTimeAt, kLeastEmptyLogEntry - kRecordTimeAt);
    if (std::all_of(entry.begin(), entry.end(), [](std::uint8_t b) { return b == 0; })) {
        line += plugin::TEXT_NO_DATA_CONTENT.View();
        return plugin::PlaceFinalText(request, line);
    }
    // Only a filled entry gets here, and its code needs byte 7 as well.
    if (answer.size() < kLeastLogEntry)
        return PLUGIN_ERR_SHORT;
    plugin::AppendLogEntryCells(line, plugin::ReadU32be(answer, kRecordTimeAt),
                                plugin::ReadU16be(answer, kEventCodeAt));
    return plugin::PlaceFinalText(request, line);
}

// The text is copied byte for byte up to the first zero byte, or to the end of the answer if there
// is none. No length is refused: an answer of 2 bytes or fewer gives an empty cell.
std::int32_t UnpackActionEntry(RequestDescriptor& request, Bytes answer) {
    std::string line;
    plugin::AppendLogLineStart(line, request.RecordIndex);
    line += '\t';
    if (answer.size() > kActionTextAt) {
        const Bytes text = answer.subspan(kActionTextAt);
        line.append(text.begin(), std::find(text.begin(), text.end(), std::uint8_t{0}));
    }
    line += '\f';
    return plugin::PlaceFinalText(request, line);
}

// The archive number arrives in RegisterAddress. The unnamed parameters fill out the signature
// shared with the ENRI62, which has a multi-part kind; no row of kKinds here does.
std::int32_t UnpackArchive(RequestDescriptor& request, Bytes answer, bool, std::int32_t*) {
    const std::int32_t archive = request.RegisterAddress;
    // Tested first, so an unknown archive is an error even when its header is asked for.
    if (!IsArchive(archive))
        return PLUGIN_ERR_ARCHIVE;
    // Both zero means the header line is wanted, and the answer bytes are not looked at. Index 0
    // with a nonzero SecondCounter goes on to the unpackers.
    if (request.SecondCounter == 0 && request.RecordIndex == 0)
        return plugin::PlaceFinalText(request, HeaderText(archive, ThisModel()));
    if (IsRecordArchive(archive))
        return UnpackRecord(request, answer, archive, ThisModel());
    if (archive == ENRI63_ARCHIVE_ACTION_LOG)
        return UnpackActionEntry(request, answer);
    // The abnormal, failure and mode logs remain, and their entries share one layout.
    return UnpackLogEntry(request, answer);
}

// Kinds 15 and 16 answered "no such register": the meter has no such record.
std::int32_t AddressRefusal(RequestDescriptor& request) {
    const std::int32_t kind = request.RequestKind;
    // Other kinds leave with -1 and the request untouched.
    if (kind != ENRI63_REQUEST_BY_DATE && kind != ENRI63_REQUEST_BY_INDEX)
        return -1;
    const platform::OleDate requested = plugin::OleDateOf(request.RecordTime);
    // For a daily record asked for at 10:00, the ЭНРИ-63М line shows 23:59:59 of that day and the
    // ЭНРИ-63 line shows 10:00.
    if (!ThisModel().RefusalStampsRequestedTime)
        return plugin::PlaceFinalText(request, NoDataLine(requested, request.RegisterAddress));
    return plugin::PlaceFinalText(request, plugin::NoDataLine(plugin::PartsOf(requested)));
}

// Built on the first call and shared by later ones. The kind rows carry the decoding of single
// values, while archives, refusals, write texts and units go through the function members.
// PartAddress is left unset, as no row of kKinds uses ReadFrame::MULTI_PART.
const plugin::Family& ThisFamily() {
    static const plugin::Family family{
        .Kinds = kKinds,
        .AddressExceptions = kAddressExceptions,
        .ReadKindsDecodeOnWrite = true,
        .ConvertWriteText = ConvertWriteText,
        .UnpackArchive = UnpackArchive,
        .AddressRefusal = AddressRefusal,
        .ConvertQuantity = ConvertQuantity,
        .OwnFormats = kOwnFormats,
    };
    return family;
}

} // namespace
} // namespace enri63

// The macro gets the accessor's name, not a call; names in the unnamed namespace can still be
// reached through enri63.
PLUGIN_ENGINE_EXPORTS(enri63::ThisFamily)
