// The ENRI61M, ENRI61 and ENRI61M_plus plug-ins: their request kinds as
// engine rows, and the three exports.
#include "plugins/common/Engine.h"
#include "plugins/common/Joined.h"
#include "plugins/common/Modbus.h"
#include "plugins/enri61/Enri61Archive.h"
#include "plugins/enri61/Enri61Model.h"
#include "plugins/enri61/Enri61Values.h"

#include <array>

namespace enri61 {
namespace {

using plugin::AnswerCheck;
using plugin::ArchiveKind;
using plugin::FUNC_READ_HOLDING;
using plugin::FUNC_READ_INPUT;
using plugin::KindRow;
using plugin::ReadFrame;
using plugin::ValueKind;
using plugin::WriteFrame;
using enum plugin::ValueType;

// The totals record comes last: the ЭНРИ-61 has every row but that one.
constexpr std::array<KindRow, 12> kOwnKinds{{
    ValueKind(REQUEST_DATE_TIME, ReadFrame::HOLDING, 2, WriteFrame::DATE_TIME, VALUE_UINT32,
              FUNC_READ_HOLDING),
    ValueKind(REQUEST_COUNTER, ReadFrame::INPUT, 4, WriteFrame::COUNTER, VALUE_COUNTER,
              FUNC_READ_INPUT),
    // Not read; its answer is checked, then refused, but for its "no record".
    {.Kind = ENRI61_REQUEST_BY_INDEX, .Check = AnswerCheck::ARCHIVE},
    ArchiveKind(ENRI61_REQUEST_SYSTEM_RECORD, ReadFrame::BY_DATE, AnswerCheck::NONE),
    ArchiveKind(REQUEST_MULTI_PART, ReadFrame::MULTI_PART, AnswerCheck::NONE),
    ArchiveKind(ENRI61_REQUEST_GENERAL_RECORD, ReadFrame::BY_DATE, AnswerCheck::NONE),
    ArchiveKind(ENRI61_REQUEST_LOG_ALARMS, ReadFrame::BY_INDEX, AnswerCheck::NONE),
    ArchiveKind(ENRI61_REQUEST_LOG_EVENTS, ReadFrame::BY_INDEX, AnswerCheck::NONE),
    ArchiveKind(ENRI61_REQUEST_LOG_FAILURES, ReadFrame::BY_INDEX, AnswerCheck::NONE),
    ArchiveKind(ENRI61_REQUEST_LOG_MODES, ReadFrame::BY_INDEX, AnswerCheck::NONE),
    ArchiveKind(ENRI61_REQUEST_LOG_ACTIONS, ReadFrame::BY_INDEX, AnswerCheck::NONE),
    ArchiveKind(ENRI61_REQUEST_TOTALS_RECORD, ReadFrame::BY_DATE, AnswerCheck::NONE),
}};
constexpr auto kKinds = plugin::Joined(plugin::REGISTER_KINDS, kOwnKinds);

// Only exception code 2 means "no such register" here.
constexpr std::array<std::uint8_t, 1> kAddressExceptions{2};

const plugin::Family& ThisFamily() {
    static const plugin::Family family{
        .Kinds = ThisModel().HasTotals ? std::span(kKinds) : std::span(kKinds).first(24),
        .AddressExceptions = kAddressExceptions,
        .ReadKindsDecodeOnWrite = true,
        .PartAddress = PartAddress,
        .ReadRegisters = ReadRegisters,
        .UnpackArchive = UnpackArchive,
        .AddressRefusal = AddressRefusal,
        .ConvertQuantity = ConvertQuantity,
        .OwnFormats = kOwnFormats,
        .PlaceValue = PlaceValue,
    };
    return family;
}

} // namespace
} // namespace enri61

extern "C" {

PLUGIN_EXPORT std::int32_t FillRequestRead(RequestDescriptor* request, void*,
                                           PluginByteArray* frame, void*) {
    return plugin::ExportFillRequestRead(enri61::ThisFamily(), request, frame);
}

PLUGIN_EXPORT std::int32_t FillRequestWrite(RequestDescriptor* request, void*,
                                            PluginByteArray* frame, void*, char** valueText) {
    return plugin::ExportFillRequestWrite(enri61::ThisFamily(), request, frame, valueText);
}

PLUGIN_EXPORT std::int32_t UnpackAnswer(RequestDescriptor* request, const UnitSelection* units,
                                        const PluginByteArray* answer,
                                        const ParameterList* parameters, std::int32_t isWrite,
                                        std::int32_t* moreParts) {
    return plugin::ExportUnpackAnswer(enri61::ThisFamily(), request, units, answer, parameters,
                                      isWrite != 0, moreParts);
}

} // extern "C"
