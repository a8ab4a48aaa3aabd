// The ENRI61M, ENRI61 and ENRI61M_plus plug-ins: their request kinds as
// engine rows, and the three exports.
#include "plugins/common/Engine.h"
#include "plugins/enri61/Enri61Archive.h"
#include "plugins/enri61/Enri61Model.h"
#include "plugins/enri61/Enri61Values.h"

#include <array>

namespace enri61 {
namespace {

using plugin::AnswerCheck;
using plugin::ArchiveKind;
using plugin::KindRow;
using plugin::ReadFrame;

// With the common value kinds. The totals record comes last: the ЭНРИ-61
// has every row but that one.
constexpr std::array<KindRow, 10> kKinds{{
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

// Only exception code 2 means "no such register" here.
constexpr std::array<std::uint8_t, 1> kAddressExceptions{2};

const plugin::Family& ThisFamily() {
    static const plugin::Family family{
        .Kinds =
            ThisModel().HasTotals ? std::span(kKinds) : std::span(kKinds).first(kKinds.size() - 1),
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

PLUGIN_ENGINE_EXPORTS(enri61::ThisFamily)
