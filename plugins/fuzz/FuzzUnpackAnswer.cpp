// Random answers and descriptors for the entry points of the plug-in it is
// linked with (one target per family). The first
// bytes of an input set up the descriptor, the rest is the answer (or the
// value text of a write).
#include "plugins/common/Bytes.h"
#include "plugins/common/PluginAbi.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

constexpr std::size_t kSetupBytes = 13;
constexpr double kDaysTo1970 = 25569.0;
constexpr std::array<std::int32_t, 16> kDeviceCodes{1500, 1501, 1502, 1001, 1002, 1003, 1004, 1005,
                                                    1006, 1007, 1008, 1016, 1017, 1020, 1024, 0};

enum Flags : std::uint8_t {
    WRITE_ANSWER = 1,
    COUNTERS = 2,
    CONVERTED = 4,
    NO_COPY_SLOT = 8,
    OWN_BLOCK = 16,
    FILL_WRITE = 32,
    FILL_READ = 64,
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < kSetupBytes)
        return 0;
    const std::uint8_t flags = data[1];
    RequestDescriptor request{};
    request.RequestKind = data[0];
    request.SecondCounter = (flags & COUNTERS) != 0 ? 1 : 0;
    request.RecordIndex = (flags & COUNTERS) != 0 ? data[2] : 0;
    request.DeviceCode = kDeviceCodes[data[2] % kDeviceCodes.size()];
    request.PartIndex = static_cast<std::int8_t>(data[3]);
    request.ValueFormat = data[4] % 16;
    request.ParameterCode = (flags & CONVERTED) != 0 ? PARAM_UNIT_CONVERTED : 1;
    request.FirmwareVersion[0] = 76;
    request.FirmwareVersion[1] = 90;
    request.FirmwareVersion[2] = 1;
    request.FirmwareVersion[3] = data[5];
    request.RegisterAddress = data[7] << 8 | data[8];
    request.RegisterCount = data[8];
    request.RecordTime.Days = kDaysTo1970 + plugin::ReadU32be({data, size}, 9) / 86400.0;
    request.RecordTime.Status = data[6] == 0xFF ? OLE_DATE_INVALID : OLE_DATE_VALID;

    // The caller's own block, not one of the pair: only its Size may be trusted.
    PluginByteArray copy{};
    if ((flags & OWN_BLOCK) != 0)
        copy = {.Data = new std::uint8_t[data[6] * 8 + 1], .Size = data[6] * 8U};
    std::uint8_t* const initialCopy = copy.Data;
    request.AnswerCopySlot = (flags & NO_COPY_SLOT) != 0 ? nullptr : &copy;

    UnitSelection units{};
    units.EnergyUnit = units.MassUnit = units.VolumeUnit = units.PressureUnit =
        units.VolumeFlowUnit = units.MassFlowUnit = units.PowerUnit = data[6] % 5;
    const char unit[] = "u";
    const ParameterRecord record{.Reserved = 0, .Code = 1, .UnitText = unit};
    const ParameterRecord* items[] = {&record};
    const ParameterList parameters{.Items = items, .Count = 1};

    const std::uint8_t* rest = data + kSetupBytes;
    const std::size_t restSize = size - kSetupBytes;
    PluginByteArray frame{};
    if ((flags & FILL_WRITE) != 0) {
        char* text = static_cast<char*>(PluginAlloc(restSize + 1));
        std::memcpy(text, rest, restSize);
        FillRequestWrite(&request, nullptr, &frame, nullptr, &text);
        PluginFree(text);
    } else if ((flags & FILL_READ) != 0) {
        FillRequestRead(&request, nullptr, &frame, nullptr);
    }
    PluginFree(frame.Data);

    // The answer in a block of exactly its size, so that any overread shows.
    std::uint8_t* answerBytes = new std::uint8_t[restSize == 0 ? 1 : restSize];
    std::memcpy(answerBytes, rest, restSize);
    const PluginByteArray answer{.Data = restSize == 0 ? nullptr : answerBytes, .Size = restSize};
    std::int32_t more = 0;
    // The whole multi-part sequence runs on one answer.
    for (int call = 0; call < 5; ++call) {
        std::uint8_t* before = copy.Data;
        UnpackAnswer(&request, &units, &answer, &parameters, flags & WRITE_ANSWER, &more);
        if (copy.Data != before && before != initialCopy)
            PluginFree(before); // the caller takes over each copy
        if (request.MorePartsFlag != 1)
            break;
    }
    delete[] answerBytes;
    if (copy.Data != initialCopy)
        PluginFree(copy.Data);
    delete[] initialCopy;
    PluginFree(request.OutputText);
    PluginFree(request.IdentificationText);
    return 0;
}
