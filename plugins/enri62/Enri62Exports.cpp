// The ENRI62 plug-in: its request kinds as engine rows, and the three exports.
#include "plugins/common/Engine.h"
#include "plugins/common/Modbus.h"
#include "plugins/enri62/Enri62Archive.h"
#include "plugins/enri62/Enri62Frames.h"
#include "plugins/enri62/Enri62Values.h"

#include <array>

namespace enri62 {
namespace {

using plugin::AnswerCheck;
using plugin::ArchiveKind;
using plugin::FUNC_READ_HOLDING;
using plugin::FUNC_READ_INPUT;
using plugin::FUNC_WRITE_MULTIPLE;
using plugin::KindRow;
using plugin::ReadFrame;
using plugin::ValueKind;
using plugin::WriteFrame;
using enum plugin::ValueType;

// With the common value kinds.
constexpr std::array<KindRow, 12> kKinds{{
    // Written and unpacked, but never read.
    ValueKind(REQUEST_DATE_TIME, ReadFrame::NONE, 0, WriteFrame::DATE_TIME, VALUE_UINT32,
              FUNC_READ_HOLDING),
    // Never written, but a write answer is checked as a multiple write's.
    {.Kind = ENRI62_REQUEST_REGISTERS,
     .Read = ReadFrame::HOLDING_COUNT,
     .Type = VALUE_TEXT,
     .ReadFunction = FUNC_READ_HOLDING,
     .Decode = DecodeRegisters,
     .WriteFunction = FUNC_WRITE_MULTIPLE},
    // Checked as an input read or a multiple write, but it has no value.
    {.Kind = ENRI62_REQUEST_INPUT_PAIR,
     .ReadFunction = FUNC_READ_INPUT,
     .WriteFunction = FUNC_WRITE_MULTIPLE},
    // Its frame is built, its answer cannot be unpacked.
    {.Kind = ENRI62_REQUEST_BY_INDEX, .Read = ReadFrame::BY_INDEX, .Check = AnswerCheck::REFUSED},
    ArchiveKind(ENRI62_REQUEST_BLOCK1, ReadFrame::BY_DATE, AnswerCheck::NONE),
    ArchiveKind(REQUEST_MULTI_PART, ReadFrame::MULTI_PART, AnswerCheck::NONE),
    ArchiveKind(ENRI62_REQUEST_BLOCK2, ReadFrame::BY_DATE, AnswerCheck::NONE),
    ArchiveKind(ENRI62_REQUEST_BLOCK3, ReadFrame::BY_DATE, AnswerCheck::NONE),
    ArchiveKind(ENRI62_REQUEST_BLOCK4, ReadFrame::BY_DATE, AnswerCheck::ARCHIVE),
    ArchiveKind(ENRI62_REQUEST_LOG1, ReadFrame::BY_INDEX, AnswerCheck::ARCHIVE),
    ArchiveKind(ENRI62_REQUEST_LOG2, ReadFrame::BY_INDEX, AnswerCheck::ARCHIVE),
    ArchiveKind(ENRI62_REQUEST_LOG3, ReadFrame::BY_INDEX, AnswerCheck::ARCHIVE),
}};

// Exception codes that mean "no such register": illegal address, illegal value.
constexpr std::array<std::uint8_t, 2> kAddressExceptions{2, 3};

const plugin::Family& Enri62() {
    static const plugin::Family family{
        .Kinds = kKinds,
        .AddressExceptions = kAddressExceptions,
        .PartAddress = PartAddress,
        .ConvertWriteText = ConvertWriteText,
        .UnpackArchive = UnpackArchive,
        .ConvertQuantity = ConvertQuantity,
        .OwnFormats = kOwnFormats,
    };
    return family;
}

} // namespace
} // namespace enri62

PLUGIN_ENGINE_EXPORTS(enri62::Enri62)
