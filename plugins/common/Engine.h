#pragma once

// The request engine every plug-in family runs on.
//
// How a family plugs in:
//  1. A table of KindRow, one row per request kind the family adds to or
//     changes in kValueKinds (the value kinds 1 to 14 and 17): how
//     FillRequestRead builds its frame (and with how many registers), how
//     FillRequestWrite builds its frame, the value type a read answer holds,
//     how the answer is checked and whether it goes to the family's archive
//     code. A kind without a row is refused everywhere.
//  2. A Family record: the table, the exception codes that mean "no such
//     register", and the family's own code as function pointers (the
//     archive frames' part address, the archive answers, the value-text
//     conversions, the quantities and the formats of its own). Null hooks
//     take the engine's default. A record read in parts goes from the
//     archive hook to UnpackMultiPart (ArchiveRecord.h) with the family's
//     MultiPartRecord: its areas, last part, least answer and line.
//  3. PLUGIN_ENGINE_EXPORTS with a function that returns the Family record:
//     the three exports (see plugins/enri62/Enri62Exports.cpp).
// The engine does the rest once for every family: the counter rules of the
// archive frames, the register and write frames, the two-step write, the
// answer check and the refusal texts, the read and echo decoding of the
// value kinds, the common value formats and the value cell.
#include "plugins/common/Bytes.h"
#include "plugins/common/DecodedValue.h"
#include "plugins/common/PluginAbi.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace plugin {

// How FillRequestRead builds a kind's frame.
enum class ReadFrame : std::uint8_t {
    NONE,          // not read: PLUGIN_ERR_UNSUPPORTED
    HOLDING,       // 03 address, Registers
    INPUT,         // 04 address, Registers
    HOLDING_COUNT, // 03 address, RegisterCount
    IDENTIFY,      // 11
    BY_DATE,       // 41 address 00 01 01 + record date, after the counter rules
    BY_INDEX,      // 41 address 00 01 00 + RecordIndex, after the counter rules
    MULTI_PART,    // 41 00 X 00 01 01 + record date, X from Family::PartAddress
};

// How FillRequestWrite builds a kind's frame and how the write's echo reads.
enum class WriteFrame : std::uint8_t {
    NONE,        // PLUGIN_ERR_WRITE_KIND
    UINT32,      // 10 a 00 02 04 + "%u"
    FLOAT,       // 10 a 00 02 04 + float; the two-step write at DeviceCode 1016..1024
    BYTE,        // 06 a 00 + low byte of "%u"
    SIGNED_BYTE, // 06 a 00 + low byte of "%d"
    UINT16,      // 06 a + low 16 bits of "%u"
    INT16,       // 06 a + low 16 bits of "%d"
    DATE_TIME,   // 10 a 00 02 04 + seconds of a date text
    COUNTER,     // 10 a 00 04 08 + float + 4 zero bytes
};

// How UnpackAnswer checks a kind's answer before taking it apart.
enum class AnswerCheck : std::uint8_t {
    FUNCTION, // the function code of the frame (ReadFunction, or the write's)
    ARCHIVE,  // 41 once the counters are set, 11 for the identification
    REFUSED,  // checked for length only, then PLUGIN_ERR_UNSUPPORTED
    NONE,     // straight to the family's archive code
};

// Where a checked answer goes.
enum class AnswerPath : std::uint8_t {
    VALUE,   // one value: decoded by Type (or Decode), formatted, with its unit
    ARCHIVE, // Family::UnpackArchive
};

using DecodeFunction = std::int32_t (*)(Bytes answer, DecodedValue& value);

struct KindRow {
    std::int32_t Kind = 0;
    ReadFrame Read = ReadFrame::NONE;
    std::uint32_t Registers = 0;
    WriteFrame Write = WriteFrame::NONE;
    ValueType Type = VALUE_NONE; // of a read answer
    AnswerCheck Check = AnswerCheck::FUNCTION;
    std::uint8_t ReadFunction = 0; // answer function code of a read
    AnswerPath Path = AnswerPath::VALUE;
    DecodeFunction Decode = nullptr; // the family's own read decoder instead of Type's
    // Answer function code of a write where the kind is not written (0: ReadFunction).
    std::uint8_t WriteFunction = 0;
};

// A value kind: read with `read` and `registers`, written with `write`, its
// read answer of function `function` holding a value of `type`.
constexpr KindRow ValueKind(std::int32_t kind, ReadFrame read, std::uint32_t registers,
                            WriteFrame write, ValueType type, std::uint8_t function) {
    return {.Kind = kind,
            .Read = read,
            .Registers = registers,
            .Write = write,
            .Type = type,
            .ReadFunction = function};
}

// An archive or log kind: its frame, and how its answer is checked before
// the family's archive code takes it.
constexpr KindRow ArchiveKind(std::int32_t kind, ReadFrame read, AnswerCheck check) {
    return {.Kind = kind, .Read = read, .Check = check, .Path = AnswerPath::ARCHIVE};
}

// A value format: the value type it takes its number from, and its text.
struct FormatRow {
    std::int32_t Format = 0;
    ValueType Slot = VALUE_NONE;
    void (*Append)(std::string& text, const DecodedValue& value) = nullptr;
};

// A value ready for its cell, for the family's PlaceValue hook.
struct ValueText {
    DecodedValue Value; // after the quantity conversion
    std::string Text;
    std::string Unit;
};

// The value kinds every family reads and writes alike: 1 to 14 and 17. A
// family's own row of the same kind takes its place.
extern const std::array<KindRow, 15> kValueKinds;

struct Family {
    // The family's own kinds, looked up before kValueKinds.
    std::span<const KindRow> Kinds;
    // Exception codes of an answer that mean "no such register".
    std::span<const std::uint8_t> AddressExceptions;
    // A write answer of a kind that is not written is decoded as a read answer
    // (else PLUGIN_ERR_UNSUPPORTED).
    bool ReadKindsDecodeOnWrite = false;

    // The address byte X of a multi-part frame.
    std::uint8_t (*PartAddress)(const RequestDescriptor& request) = nullptr;
    // The register count of a read frame where it is not the row's (null: the row's).
    std::uint32_t (*ReadRegisters)(const RequestDescriptor& request, const KindRow& row) = nullptr;
    // Converts the value text by ValueFormat before a write frame is built.
    std::int32_t (*ConvertWriteText)(std::int32_t format, std::string& text) = nullptr;
    // The archive answers: identification, records, parts, logs.
    std::int32_t (*UnpackArchive)(RequestDescriptor& request, Bytes answer, bool isWrite,
                                  std::int32_t* moreParts) = nullptr;
    // An answer naming no such register: PLUGIN_OK with its own text, or -1
    // for the engine's refusal (null: always the refusal).
    std::int32_t (*AddressRefusal)(RequestDescriptor& request) = nullptr;
    // PARAM_UNIT_CONVERTED: value and unit text by DeviceCode and the unit choices.
    std::int32_t (*ConvertQuantity)(DecodedValue& value, const RequestDescriptor& request,
                                    const UnitSelection& units, std::string& text,
                                    std::string& unit) = nullptr;
    // The family's own value formats, looked up before the common ones.
    std::span<const FormatRow> OwnFormats{};
    // Writes the value into OutputText (null: the cell of PlaceValueCell).
    std::int32_t (*PlaceValue)(RequestDescriptor& request, const ValueText& value, bool isWrite,
                               std::int32_t* moreParts) = nullptr;
};

// The row of a kind: the family's own, else the common one; null for a kind
// the family does not know.
const KindRow* FindKind(const Family& family, std::int32_t kind);

// The three exports of a plug-in over `family` (a function returning its
// Family record).
#define PLUGIN_ENGINE_EXPORTS(family)                                                              \
    extern "C" {                                                                                   \
    PLUGIN_EXPORT std::int32_t FillRequestRead(RequestDescriptor* request, void*,                  \
                                               PluginByteArray* frame, void*) {                    \
        return plugin::ExportFillRequestRead(family(), request, frame);                            \
    }                                                                                              \
    PLUGIN_EXPORT std::int32_t FillRequestWrite(RequestDescriptor* request, void*,                 \
                                                PluginByteArray* frame, void*, char** valueText) { \
        return plugin::ExportFillRequestWrite(family(), request, frame, valueText);                \
    }                                                                                              \
    PLUGIN_EXPORT std::int32_t UnpackAnswer(RequestDescriptor* request,                            \
                                            const UnitSelection* units,                            \
                                            const PluginByteArray* answer,                         \
                                            const ParameterList* parameters, std::int32_t isWrite, \
                                            std::int32_t* moreParts) {                             \
        return plugin::ExportUnpackAnswer(family(), request, units, answer, parameters,            \
                                          isWrite != 0, moreParts);                                \
    }                                                                                              \
    }

// The bodies of the three exports.
std::int32_t ExportFillRequestRead(const Family& family, RequestDescriptor* request,
                                   PluginByteArray* frame) noexcept;
std::int32_t ExportFillRequestWrite(const Family& family, RequestDescriptor* request,
                                    PluginByteArray* frame, char** valueText) noexcept;
std::int32_t ExportUnpackAnswer(const Family& family, RequestDescriptor* request,
                                const UnitSelection* units, const PluginByteArray* answer,
                                const ParameterList* parameters, bool isWrite,
                                std::int32_t* moreParts) noexcept;

// Pieces the families' own code uses.

// "\t<value>\t<unit>\f" into OutputText, MorePartsFlag 0.
std::int32_t PlaceValueCell(RequestDescriptor& request, const ValueText& value);
// The text of a value by ValueFormat: the common formats, the family's own,
// else by type. A format whose number the decoded value cannot give is
// PLUGIN_ERR_VALUE_TYPE.
std::int32_t FormatValue(const Family& family, const DecodedValue& value,
                         const RequestDescriptor& request, std::string& text);
// The register address a write's frame went to (RegisterCount for the
// zeroing step of the two-step write).
std::int32_t WrittenAddress(const RequestDescriptor& request);
bool IsTwoStepDevice(std::int32_t deviceCode);
// The low bytes of the first `registers` registers of a read answer as a
// text, each "%u,"; PLUGIN_ERR_SHORT when the answer does not hold them.
std::int32_t DecodeLowBytes(Bytes answer, std::size_t registers, DecodedValue& value);

} // namespace plugin
