#include "plugins/enri62/Enri62Frames.h"

#include "plugins/common/AbiAccess.h"
#include "plugins/common/Bytes.h"
#include "plugins/common/FrameBuilder.h"
#include "plugins/common/MeterDates.h"
#include "plugins/common/Modbus.h"
#include "plugins/common/NumberText.h"
#include "plugins/common/TextScan.h"
#include "plugins/common/WriteText.h"
#include "plugins/enri62/Enri62Codes.h"

#include <algorithm>
#include <optional>

namespace enri62 {
namespace {

using plugin::AppendU16be;
using plugin::AppendU32be;
using plugin::FUNC_ARCHIVE_READ;
using plugin::FUNC_IDENTIFY;
using plugin::FUNC_READ_HOLDING;
using plugin::FUNC_READ_INPUT;
using plugin::TextScanner;

constexpr int kLastPart = 3;
constexpr std::uint8_t kLastPartAddress = 9;

bool IsArchiveKind(std::int32_t kind) {
    return kind == KIND_BLOCK1 || kind == KIND_BY_INDEX || kind == KIND_MULTI_PART ||
           (kind >= KIND_BLOCK2 && kind <= KIND_BLOCK4);
}

std::int32_t BuildArchiveFrame(const RequestDescriptor& request, std::vector<std::uint8_t>& frame) {
    if (request.SecondCounter == -1)
        return PLUGIN_ERR_COUNTER;
    if (request.SecondCounter == 0 && request.RecordIndex == 0) {
        frame.push_back(FUNC_IDENTIFY);
        return PLUGIN_OK;
    }
    frame.push_back(FUNC_ARCHIVE_READ);
    const std::int32_t kind = request.RequestKind;
    if (kind == KIND_MULTI_PART) {
        const auto part = static_cast<std::uint8_t>(request.PartIndex);
        frame.push_back(0);
        frame.push_back(request.PartIndex == kLastPart
                            ? kLastPartAddress
                            : static_cast<std::uint8_t>(
                                  part * 3 + static_cast<std::uint8_t>(request.RegisterAddress)));
    } else {
        AppendU16be(frame, static_cast<std::uint32_t>(request.RegisterAddress));
    }
    AppendU16be(frame, 1);
    if (kind == KIND_BY_INDEX || IsEventLog(kind)) {
        frame.push_back(0);
        AppendU16be(frame, static_cast<std::uint32_t>(request.RecordIndex));
        return PLUGIN_OK;
    }
    frame.push_back(1);
    return plugin::AppendRecordDate(frame, request.RecordTime);
}

// "%u.%u.%u" as hour, day and month of 1970.
std::optional<std::uint32_t> HourDayMonth(std::string_view text) {
    TextScanner scan(text);
    std::uint32_t hour = 0, day = 0, month = 0;
    if (!(scan.Unsigned(hour) && scan.Literal('.') && scan.Unsigned(day) && scan.Literal('.') &&
          scan.Unsigned(month)))
        return std::nullopt;
    if (month < 1 || month > 12 || day < 1 ||
        day > static_cast<std::uint32_t>(plugin::MeterDaysInMonth(1970, static_cast<int>(month))) ||
        hour > 23)
        return std::nullopt;
    return plugin::SecondsSince1970(platform::OleDate(
        1970, static_cast<int>(month), static_cast<int>(day), static_cast<int>(hour), 0, 0));
}

std::string FloatText(float value) {
    return plugin::FixedText(value, 6);
}

std::int32_t ConvertValueText(std::int32_t format, std::string& text) {
    std::optional<std::uint32_t> value;
    switch (format) {
    case 1:
        value = plugin::BinaryByteValue(text);
        break;
    case 2:
        value = plugin::ScaledValue(text, 2);
        break;
    case 3:
        value = plugin::ScaledValue(text, 1);
        break;
    case 5: {
        std::uint32_t seconds = 0;
        if (const std::int32_t rc = plugin::DateTimeSeconds(text, seconds); rc != PLUGIN_OK)
            return rc;
        value = seconds;
        break;
    }
    case 13:
        value = HourDayMonth(text);
        break;
    default:
        return PLUGIN_OK;
    }
    if (!value)
        return PLUGIN_ERR_VALUE_TEXT;
    text = plugin::UnsignedText(*value);
    return PLUGIN_OK;
}

std::int32_t BuildFloatWrite(RequestDescriptor& request, std::string_view text,
                             std::vector<std::uint8_t>& frame, std::uint32_t registers) {
    plugin::AppendMultipleWriteHeader(frame, request.RegisterAddress, registers);
    double read = 0;
    if (!TextScanner(text).Float(read))
        return PLUGIN_ERR_VALUE_TEXT;
    const float value = plugin::ToSingle(read);
    plugin::AppendFloatBe(frame, value);
    if (registers == 4)
        AppendU32be(frame, 0);
    plugin::SetText(request.OutputText, FloatText(value));
    return PLUGIN_OK;
}

} // namespace

std::int32_t BuildReadFrame(const RequestDescriptor& request, std::vector<std::uint8_t>& frame) {
    const std::int32_t kind = request.RequestKind;
    const std::int32_t address = request.RegisterAddress;
    switch (kind) {
    case 1:
    case 3:
        plugin::AppendRegisterRead(frame, FUNC_READ_HOLDING, address, 2);
        return PLUGIN_OK;
    case 2:
    case 4:
        plugin::AppendRegisterRead(frame, FUNC_READ_INPUT, address, 2);
        return PLUGIN_OK;
    case 5:
    case 7:
    case 9:
    case 11:
        plugin::AppendRegisterRead(frame, FUNC_READ_HOLDING, address, 1);
        return PLUGIN_OK;
    case 6:
    case 8:
    case 10:
    case 12:
        plugin::AppendRegisterRead(frame, FUNC_READ_INPUT, address, 1);
        return PLUGIN_OK;
    case KIND_IDENTIFICATION:
        frame.push_back(FUNC_IDENTIFY);
        return PLUGIN_OK;
    case KIND_COUNTER:
        plugin::AppendRegisterRead(frame, FUNC_READ_INPUT, address, 4);
        return PLUGIN_OK;
    case KIND_REGISTERS:
        plugin::AppendRegisterRead(frame, FUNC_READ_HOLDING, address,
                                   static_cast<std::uint32_t>(request.RegisterCount));
        return PLUGIN_OK;
    default:
        return IsArchiveKind(kind) ? BuildArchiveFrame(request, frame) : PLUGIN_ERR_UNSUPPORTED;
    }
}

std::int32_t BuildWriteFrame(RequestDescriptor& request, std::string& valueText,
                             std::vector<std::uint8_t>& frame) {
    std::replace(valueText.begin(), valueText.end(), ',', '.');
    if (const std::int32_t rc = ConvertValueText(request.ValueFormat, valueText); rc != PLUGIN_OK)
        return rc;

    const std::int32_t kind = request.RequestKind;
    const std::int32_t address = request.RegisterAddress;
    TextScanner scan(valueText);
    std::uint32_t unsignedValue = 0;
    std::int32_t signedValue = 0;
    switch (kind) {
    case 1:
        plugin::AppendMultipleWriteHeader(frame, address, 2);
        if (!scan.Unsigned(unsignedValue))
            return PLUGIN_ERR_VALUE_TEXT;
        AppendU32be(frame, unsignedValue);
        plugin::SetText(request.OutputText, plugin::UnsignedText(unsignedValue));
        return PLUGIN_OK;
    case KIND_FLOAT_HOLDING:
        if (IsTwoStepWrite(kind, request.DeviceCode, request.PartIndex)) {
            plugin::AppendMultipleWriteHeader(frame, request.RegisterCount, 2);
            AppendU32be(frame, 0);
            plugin::SetText(request.OutputText, FloatText(0.0F));
            return PLUGIN_OK;
        }
        return BuildFloatWrite(request, valueText, frame, 2);
    case 5:
    case 7:
        plugin::AppendSingleWriteHeader(frame, address);
        frame.push_back(0);
        if (kind == 5 ? !scan.Unsigned(unsignedValue) : !scan.Signed(signedValue))
            return PLUGIN_ERR_VALUE_TEXT;
        frame.push_back(static_cast<std::uint8_t>(
            kind == 5 ? unsignedValue : static_cast<std::uint32_t>(signedValue)));
        return PLUGIN_OK;
    case 9:
    case 11:
        plugin::AppendSingleWriteHeader(frame, address);
        if (kind == 9 ? !scan.Unsigned(unsignedValue) : !scan.Signed(signedValue))
            return PLUGIN_ERR_VALUE_TEXT;
        AppendU16be(frame, kind == 9 ? unsignedValue : static_cast<std::uint32_t>(signedValue));
        return PLUGIN_OK;
    case KIND_DATE_TIME: {
        plugin::AppendMultipleWriteHeader(frame, address, 2);
        std::uint32_t seconds = 0;
        if (const std::int32_t rc = plugin::DateTimeSeconds(valueText, seconds); rc != PLUGIN_OK)
            return rc;
        AppendU32be(frame, seconds);
        plugin::SetText(request.OutputText, plugin::UnsignedText(seconds));
        return PLUGIN_OK;
    }
    case KIND_COUNTER:
        return BuildFloatWrite(request, valueText, frame, 4);
    default:
        return PLUGIN_ERR_WRITE_KIND;
    }
}

} // namespace enri62
