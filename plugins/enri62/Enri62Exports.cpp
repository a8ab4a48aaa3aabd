// The ENRI62 plug-in: its request kinds as engine rows, and the three exports.
#include "plugins/common/Engine.h"
#include "plugins/common/Joined.h"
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

constexpr std::array<KindRow, 13> kOwnKinds{{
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
constexpr auto kKinds = plugin::Joined(plugin::REGISTER_KINDS, kOwnKinds);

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
