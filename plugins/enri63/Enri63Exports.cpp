// The three exports of the ENRI63M and ENRI63 plug-ins.
#include "plugins/common/AbiAccess.h"
#include "plugins/common/AnswerCheck.h"
#include "plugins/common/FrameBuilder.h"
#include "plugins/common/Modbus.h"
#include "plugins/enri63/Enri63.h"

#include <array>
#include <optional>
#include <vector>

namespace enri63 {
namespace {

// Modbus exception codes 2 (illegal data address) and 3 (illegal data value), which Unpack has to
// tell apart from the other refusals.
constexpr std::array<std::uint8_t, 2> kAddressExceptions{2, 3};

bool IsArchiveKind(std::int32_t kind) {
    return kind == 15 || kind == 16;
}

// Archive requests expect the identification function until a counter or index is set, then the
// archive read; other kinds get no expected function.
std::optional<std::uint8_t> ExpectedFunction(std::int32_t kind, bool counters) {
    if (IsArchiveKind(kind))
        return counters ? plugin::FUNC_ARCHIVE_READ : plugin::FUNC_IDENTIFY;
    return std::nullopt;
}

// Only an answer that passed the check reaches UnpackArchive; errors that are not refusals go back
// to the caller unchanged.
std::int32_t Unpack(RequestDescriptor& request, const PluginByteArray& answerArray, bool isWrite) {
    const plugin::Bytes answer = plugin::AnswerOf(answerArray);
    const std::int32_t kind = request.RequestKind;
    // One nonzero value is enough: index 0 with a nonzero second counter still means an archive
    // read.
    const bool counters = request.SecondCounter != 0 || request.RecordIndex != 0;
    const std::int32_t rc =
        plugin::CheckAnswer(answer, ExpectedFunction(kind, counters), kAddressExceptions);
    // This test must come before the next one, which also accepts the address code and would
    // report a missing record as a refusal.
    if (rc == PLUGIN_ERR_EXCEPTION_ADDRESS && IsArchiveKind(kind))
        return UnpackMissingRecord(request, ThisModel());
    if (rc == PLUGIN_ERR_EXCEPTION || rc == PLUGIN_ERR_EXCEPTION_ADDRESS)
        return plugin::ReportRefusal(request, isWrite);
    if (rc != PLUGIN_OK)
        return rc;
    return UnpackArchive(request, answer, ThisModel());
}

} // namespace
} // namespace enri63

extern "C" {

// Builds no frame: even with valid pointers the result is an error code.
PLUGIN_EXPORT std::int32_t FillRequestRead(RequestDescriptor* request, void*,
                                           PluginByteArray* frame, void*) {
    if (request == nullptr || frame == nullptr)
        return PLUGIN_ERR_ARGUMENT;
    return PLUGIN_ERR_UNSUPPORTED;
}

PLUGIN_EXPORT std::int32_t FillRequestWrite(RequestDescriptor* request, void*,
                                            PluginByteArray* frame, void*, char** valueText) {
    if (request == nullptr || frame == nullptr || valueText == nullptr)
        return PLUGIN_ERR_ARGUMENT;
    return PLUGIN_ERR_WRITE_KIND;
}

PLUGIN_EXPORT std::int32_t UnpackAnswer(RequestDescriptor* request, const UnitSelection*,
                                        const PluginByteArray* answer, const ParameterList*,
                                        std::int32_t isWrite, std::int32_t*) {
    if (request == nullptr || answer == nullptr)
        return PLUGIN_ERR_ARGUMENT;
    // The lambda dereferences both pointers, so the null test has to come first.
    return plugin::Guarded([&] { return enri63::Unpack(*request, *answer, isWrite != 0); });
}

} // extern "C"
