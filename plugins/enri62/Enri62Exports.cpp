// The three exports of the ENRI62 plug-in.
#include "plugins/common/AbiAccess.h"
#include "plugins/common/AnswerCheck.h"
#include "plugins/common/Modbus.h"
#include "plugins/common/PluginAbi.h"
#include "plugins/enri62/Enri62Archive.h"
#include "plugins/enri62/Enri62Codes.h"
#include "plugins/enri62/Enri62Frames.h"
#include "plugins/enri62/Enri62Values.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace enri62 {
namespace {

using plugin::FUNC_ARCHIVE_READ;
using plugin::FUNC_IDENTIFY;
using plugin::FUNC_READ_HOLDING;
using plugin::FUNC_READ_INPUT;
using plugin::FUNC_WRITE_MULTIPLE;
using plugin::FUNC_WRITE_SINGLE;

// Exception codes that mean "no such register": illegal address, illegal value.
constexpr std::array<std::uint8_t, 2> kAddressExceptions{2, 3};

std::optional<std::uint8_t> ExpectedFunction(std::int32_t kind, bool isWrite, bool counters) {
    switch (kind) {
    case 1:
    case 3:
    case 21:
    case KIND_DATE_TIME:
        return isWrite ? FUNC_WRITE_MULTIPLE : FUNC_READ_HOLDING;
    case 2:
    case 4:
    case 6:
    case 8:
    case 10:
    case 12:
        return FUNC_READ_INPUT;
    case 5:
    case 7:
    case 9:
    case 11:
        return isWrite ? FUNC_WRITE_SINGLE : FUNC_READ_HOLDING;
    case KIND_IDENTIFICATION:
        return FUNC_IDENTIFY;
    case KIND_BLOCK1:
    case 22:
    case 23:
    case 24:
    case 25:
    case 26:
    case 27:
        return counters ? FUNC_ARCHIVE_READ : FUNC_IDENTIFY;
    case KIND_COUNTER:
    case 32:
        return isWrite ? FUNC_WRITE_MULTIPLE : FUNC_READ_INPUT;
    default:
        return std::nullopt;
    }
}

bool SkipsAnswerCheck(std::int32_t kind) {
    return kind == KIND_BLOCK1 || kind == KIND_MULTI_PART || kind == KIND_BLOCK2 ||
           kind == KIND_BLOCK3;
}

std::int32_t Unpack(RequestDescriptor& request, const UnitSelection* units,
                    const PluginByteArray& answerArray, const ParameterList* parameters,
                    bool isWrite, std::int32_t* moreParts) {
    const plugin::Bytes answer = plugin::AnswerOf(answerArray);
    const std::int32_t kind = request.RequestKind;
    const bool counters = request.SecondCounter != 0 || request.RecordIndex != 0;
    if (!SkipsAnswerCheck(kind)) {
        const std::int32_t rc = plugin::CheckAnswer(
            answer, ExpectedFunction(kind, isWrite, counters), kAddressExceptions);
        if (rc == PLUGIN_ERR_EXCEPTION || rc == PLUGIN_ERR_EXCEPTION_ADDRESS)
            return plugin::ReportRefusal(request, isWrite);
        if (rc != PLUGIN_OK)
            return rc;
    }
    const bool archive = IsBlockRecord(kind) || kind == KIND_MULTI_PART || IsEventLog(kind);
    if (archive && !counters) {
        const std::int32_t rc = UnpackIdentification(request, answer);
        if (rc == PLUGIN_OK && kind == KIND_MULTI_PART && moreParts != nullptr)
            *moreParts = 0;
        return rc;
    }
    if (IsBlockRecord(kind))
        return UnpackBlockRecord(request, answer, isWrite);
    if (kind == KIND_MULTI_PART)
        return UnpackMultiPart(request, answer, moreParts);
    if (IsEventLog(kind))
        return UnpackEventLog(request, answer);
    return UnpackSingleValue(request, units, answer, parameters, isWrite);
}

} // namespace
} // namespace enri62

extern "C" {

PLUGIN_EXPORT std::int32_t FillRequestRead(RequestDescriptor* request, void*,
                                           PluginByteArray* frame, void*) {
    if (request == nullptr || frame == nullptr)
        return PLUGIN_ERR_ARGUMENT;
    return plugin::Guarded([&] {
        std::vector<std::uint8_t> bytes;
        const std::int32_t rc = enri62::BuildReadFrame(*request, bytes);
        plugin::AppendToFrame(*frame, bytes);
        return rc;
    });
}

PLUGIN_EXPORT std::int32_t FillRequestWrite(RequestDescriptor* request, void*,
                                            PluginByteArray* frame, void*, char** valueText) {
    if (request == nullptr || frame == nullptr || valueText == nullptr)
        return PLUGIN_ERR_ARGUMENT;
    return plugin::Guarded([&] {
        std::string text(plugin::TextOf(*valueText));
        std::vector<std::uint8_t> bytes;
        const std::int32_t rc = enri62::BuildWriteFrame(*request, text, bytes);
        plugin::SetText(*valueText, text);
        plugin::AppendToFrame(*frame, bytes);
        return rc;
    });
}

PLUGIN_EXPORT std::int32_t UnpackAnswer(RequestDescriptor* request, const UnitSelection* units,
                                        const PluginByteArray* answer,
                                        const ParameterList* parameters, std::int32_t isWrite,
                                        std::int32_t* moreParts) {
    if (request == nullptr || answer == nullptr)
        return PLUGIN_ERR_ARGUMENT;
    return plugin::Guarded([&] {
        return enri62::Unpack(*request, units, *answer, parameters, isWrite != 0, moreParts);
    });
}

} // extern "C"
