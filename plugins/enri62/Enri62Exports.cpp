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
using plugin::AnswerPath;
using plugin::FUNC_READ_HOLDING;
using plugin::FUNC_READ_INPUT;
using plugin::KindRow;
using plugin::ReadFrame;
using plugin::WriteFrame;
using enum plugin::ValueType;

using plugin::ArchiveKind;
using plugin::ValueKind;

constexpr std::array<KindRow, 26> kKinds{{
    ValueKind(REQUEST_UINT32_HOLDING, ReadFrame::HOLDING, 2, WriteFrame::UINT32, VALUE_UINT32,
              FUNC_READ_HOLDING),
    ValueKind(REQUEST_UINT32_INPUT, ReadFrame::INPUT, 2, WriteFrame::NONE, VALUE_UINT32,
              FUNC_READ_INPUT),
    ValueKind(REQUEST_FLOAT_HOLDING, ReadFrame::HOLDING, 2, WriteFrame::FLOAT, VALUE_FLOAT,
              FUNC_READ_HOLDING),
    ValueKind(REQUEST_FLOAT_INPUT, ReadFrame::INPUT, 2, WriteFrame::NONE, VALUE_FLOAT,
              FUNC_READ_INPUT),
    ValueKind(REQUEST_BYTE_HOLDING, ReadFrame::HOLDING, 1, WriteFrame::BYTE, VALUE_BYTE,
              FUNC_READ_HOLDING),
    ValueKind(REQUEST_BYTE_INPUT, ReadFrame::INPUT, 1, WriteFrame::NONE, VALUE_BYTE,
              FUNC_READ_INPUT),
    ValueKind(REQUEST_SIGNED_BYTE_HOLDING, ReadFrame::HOLDING, 1, WriteFrame::SIGNED_BYTE,
              VALUE_SIGNED_BYTE, FUNC_READ_HOLDING),
    ValueKind(REQUEST_SIGNED_BYTE_INPUT, ReadFrame::INPUT, 1, WriteFrame::NONE, VALUE_SIGNED_BYTE,
              FUNC_READ_INPUT),
    ValueKind(REQUEST_UINT16_HOLDING, ReadFrame::HOLDING, 1, WriteFrame::UINT16, VALUE_UINT16,
              FUNC_READ_HOLDING),
    ValueKind(REQUEST_UINT16_INPUT, ReadFrame::INPUT, 1, WriteFrame::NONE, VALUE_UINT16,
              FUNC_READ_INPUT),
    ValueKind(REQUEST_INT16_HOLDING, ReadFrame::HOLDING, 1, WriteFrame::INT16, VALUE_INT16,
              FUNC_READ_HOLDING),
    ValueKind(REQUEST_INT16_INPUT, ReadFrame::INPUT, 1, WriteFrame::NONE, VALUE_INT16,
              FUNC_READ_INPUT),
    ValueKind(REQUEST_IDENTIFICATION, ReadFrame::IDENTIFY, 0, WriteFrame::NONE, VALUE_TEXT,
              plugin::FUNC_IDENTIFY),
    // Written and unpacked, but never read.
    ValueKind(REQUEST_DATE_TIME, ReadFrame::NONE, 0, WriteFrame::DATE_TIME, VALUE_UINT32,
              FUNC_READ_HOLDING),
    ValueKind(REQUEST_COUNTER, ReadFrame::INPUT, 4, WriteFrame::COUNTER, VALUE_COUNTER,
              FUNC_READ_INPUT),
    {.Kind = ENRI62_REQUEST_REGISTERS,
     .Read = ReadFrame::HOLDING_COUNT,
     .Type = VALUE_TEXT,
     .ReadFunction = FUNC_READ_HOLDING,
     .Decode = DecodeRegisters},
    // Checked as an input read or a multiple write, but it has no value.
    {.Kind = ENRI62_REQUEST_INPUT_PAIR,
     .ReadFunction = FUNC_READ_INPUT,
     .WriteFunction = plugin::FUNC_WRITE_MULTIPLE},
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

const plugin::Family kEnri62{
    .Kinds = kKinds,
    .AddressExceptions = kAddressExceptions,
    .PartAddress = PartAddress,
    .ConvertWriteText = ConvertWriteText,
    .UnpackArchive = UnpackArchive,
    .ConvertQuantity = ConvertQuantity,
    .OwnFormats = kOwnFormats,
};

} // namespace
} // namespace enri62

extern "C" {

PLUGIN_EXPORT std::int32_t FillRequestRead(RequestDescriptor* request, void*,
                                           PluginByteArray* frame, void*) {
    return plugin::ExportFillRequestRead(enri62::kEnri62, request, frame);
}

PLUGIN_EXPORT std::int32_t FillRequestWrite(RequestDescriptor* request, void*,
                                            PluginByteArray* frame, void*, char** valueText) {
    return plugin::ExportFillRequestWrite(enri62::kEnri62, request, frame, valueText);
}

PLUGIN_EXPORT std::int32_t UnpackAnswer(RequestDescriptor* request, const UnitSelection* units,
                                        const PluginByteArray* answer,
                                        const ParameterList* parameters, std::int32_t isWrite,
                                        std::int32_t* moreParts) {
    return plugin::ExportUnpackAnswer(enri62::kEnri62, request, units, answer, parameters,
                                      isWrite != 0, moreParts);
}

} // extern "C"
