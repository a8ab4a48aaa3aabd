#include "plugins/enri62/Enri62Values.h"

#include "plugins/common/AbiAccess.h"
#include "plugins/common/AnswerCheck.h"
#include "plugins/common/Cp1251Literal.h"
#include "plugins/common/MeterDates.h"
#include "plugins/common/NumberText.h"
#include "plugins/common/TextScan.h"
#include "plugins/enri62/Enri62Codes.h"

#include "platform/TextCodec.h"

#include <array>
#include <optional>
#include <string_view>

namespace enri62 {
namespace {

using plugin::Bytes;
using plugin::ReadU16be;
using plugin::ReadU32be;
using enum plugin::ValueType;

// One unit a quantity can be shown in: its text and the factor applied.
struct UnitRow {
    std::string_view Text;
    double Factor = 1.0;
    bool Divides = false;
};

// The quantities of a converted value. Units are chosen by 1, 2 or 3 in
// the named field of the caller's UnitSelection.
struct QuantityRow {
    std::int32_t Code = 0;
    std::int32_t UnitSelection::*Field = nullptr;
    std::array<UnitRow, 3> Units;
    int Decimals = 3;
    bool TakesCounter = false; // a counter value is converted too
};

constexpr auto kGcal = plugin::Cp1251("Гкал");
constexpr auto kGj = plugin::Cp1251("ГДж");
constexpr auto kMwh = plugin::Cp1251("МВт*ч");
constexpr auto kGcalPerHour = plugin::Cp1251("Гкал/ч");
constexpr auto kGjPerHour = plugin::Cp1251("ГДж/ч");
constexpr auto kMw = plugin::Cp1251("МВт");
constexpr auto kCubicPerHour = plugin::Cp1251("м3/ч");
constexpr auto kLitrePerMinute = plugin::Cp1251("л/мин");
constexpr auto kTonnePerHour = plugin::Cp1251("т/ч");
constexpr auto kKgPerHour = plugin::Cp1251("кг/ч");
constexpr auto kCubic = plugin::Cp1251("м3");
constexpr auto kLitre = plugin::Cp1251("л");
constexpr auto kMpa = plugin::Cp1251("МПа");
constexpr auto kKgfPerCm2 = plugin::Cp1251("кгс/см2");
constexpr auto kBar = plugin::Cp1251("бар");
constexpr auto kTonne = plugin::Cp1251("т");
constexpr auto kKg = plugin::Cp1251("кг");

const std::array<QuantityRow, 8> kQuantities{{
    {.Code = QUANTITY_ENERGY_GJ,
     .Field = &UnitSelection::EnergyUnit,
     .Units = {{{.Text = kGcal, .Factor = 4.1868, .Divides = true},
                {.Text = kGj},
                {.Text = kMwh, .Factor = 0.278}}},
     .Decimals = 3,
     .TakesCounter = true},
    {.Code = QUANTITY_ENERGY_GCAL,
     .Field = &UnitSelection::EnergyUnit,
     .Units = {{{.Text = kGcal}, {.Text = kGj, .Factor = 4.1868}, {.Text = kMwh, .Factor = 1.163}}},
     .Decimals = 3,
     .TakesCounter = true},
    {.Code = QUANTITY_POWER,
     .Field = &UnitSelection::PowerUnit,
     .Units = {{{.Text = kGcalPerHour},
                {.Text = kGjPerHour, .Factor = 4.1868},
                {.Text = kMw, .Factor = 1.163}}},
     .Decimals = 4},
    {.Code = QUANTITY_VOLUME_FLOW,
     .Field = &UnitSelection::VolumeFlowUnit,
     .Units = {{{.Text = kCubicPerHour}, {.Text = kLitrePerMinute, .Factor = 16.666667}}},
     .Decimals = 4},
    {.Code = QUANTITY_MASS_FLOW,
     .Field = &UnitSelection::MassFlowUnit,
     .Units = {{{.Text = kTonnePerHour}, {.Text = kKgPerHour, .Factor = 1000}}},
     .Decimals = 4},
    {.Code = QUANTITY_VOLUME,
     .Field = &UnitSelection::VolumeUnit,
     .Units = {{{.Text = kCubic}, {.Text = kLitre, .Factor = 1000}}},
     .Decimals = 3,
     .TakesCounter = true},
    {.Code = QUANTITY_PRESSURE,
     .Field = &UnitSelection::PressureUnit,
     .Units =
         {{{.Text = kMpa}, {.Text = kKgfPerCm2, .Factor = 10.197}, {.Text = kBar, .Factor = 10}}},
     .Decimals = 3},
    {.Code = QUANTITY_MASS,
     .Field = &UnitSelection::MassUnit,
     .Units = {{{.Text = kTonne}, {.Text = kKg, .Factor = 1000}}},
     .Decimals = 3,
     .TakesCounter = true},
}};

// Least length of a read answer and how its value is taken, by kind.
std::int32_t DecodeRead(Bytes answer, std::int32_t kind, DecodedValue& value) {
    const auto needs = [&](std::size_t least) { return answer.size() >= least; };
    const auto oneRegister = [&]() -> std::int32_t {
        if (!needs(4))
            return PLUGIN_ERR_SHORT;
        return answer[1] == 2 ? PLUGIN_OK : PLUGIN_ERR_BYTE_COUNT;
    };
    switch (kind) {
    case 1:
    case 2:
    case KIND_DATE_TIME:
        if (!needs(6))
            return PLUGIN_ERR_SHORT;
        value.Type = VALUE_UINT32;
        value.Uint32 = ReadU32be(answer, 2);
        return PLUGIN_OK;
    case 3:
    case 4:
        if (!needs(6))
            return PLUGIN_ERR_SHORT;
        value.Type = VALUE_FLOAT;
        value.Float = plugin::ReadFloatBe(answer, 2);
        return PLUGIN_OK;
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
    case 12: {
        if (const std::int32_t rc = oneRegister(); rc != PLUGIN_OK)
            return rc;
        if (kind <= 6) {
            value.Type = VALUE_BYTE;
            value.Byte = answer[3];
        } else if (kind <= 8) {
            value.Type = VALUE_SIGNED_BYTE;
            value.SignedByte = static_cast<std::int8_t>(answer[3]);
        } else if (kind <= 10) {
            value.Type = VALUE_UINT16;
            value.Uint16 = ReadU16be(answer, 2);
        } else {
            value.Type = VALUE_INT16;
            value.Int16 = plugin::ReadI16be(answer, 2);
        }
        return PLUGIN_OK;
    }
    case KIND_IDENTIFICATION: {
        std::size_t end = 2;
        while (end < answer.size() && answer[end] != 0)
            ++end;
        value.Type = VALUE_TEXT;
        value.Text = platform::Cp1251FromCp866(std::string_view(
            reinterpret_cast<const char*>(answer.data()) + 2, end > 2 ? end - 2 : 0));
        return PLUGIN_OK;
    }
    case KIND_COUNTER:
        if (!needs(10))
            return PLUGIN_ERR_SHORT;
        value.Type = VALUE_COUNTER;
        value.Counter = static_cast<double>(ReadU32be(answer, 2)) + plugin::ReadFloatBe(answer, 6);
        return PLUGIN_OK;
    case KIND_REGISTERS:
        if (!needs(18))
            return PLUGIN_ERR_SHORT;
        value.Type = VALUE_TEXT;
        for (std::size_t at = 3; at <= 17; at += 2) {
            plugin::AppendUnsigned(value.Text, answer[at]);
            value.Text += ',';
        }
        return PLUGIN_OK;
    default:
        return PLUGIN_ERR_UNSUPPORTED;
    }
}

// The register address the write's frame went to.
std::int32_t WrittenAddress(const RequestDescriptor& request) {
    return IsTwoStepWrite(request.RequestKind, request.DeviceCode, request.PartIndex)
               ? request.RegisterCount
               : request.RegisterAddress;
}

std::int32_t DecodeWrite(Bytes answer, const RequestDescriptor& request, DecodedValue& value) {
    const std::int32_t kind = request.RequestKind;
    const bool known = kind == 1 || kind == 3 || kind == 5 || kind == 7 || kind == 9 ||
                       kind == 11 || kind == KIND_DATE_TIME || kind == KIND_COUNTER;
    if (!known)
        return PLUGIN_ERR_UNSUPPORTED;
    if (answer.size() < 5)
        return PLUGIN_ERR_SHORT;
    if (ReadU16be(answer, 1) != static_cast<std::uint16_t>(WrittenAddress(request)))
        return PLUGIN_ERR_ECHO_ADDRESS;
    const std::uint16_t echo = ReadU16be(answer, 3);
    plugin::TextScanner written(plugin::TextOf(request.OutputText));
    switch (kind) {
    case 1:
    case KIND_DATE_TIME:
        if (echo != 2)
            return PLUGIN_ERR_ECHO_COUNT;
        value.Type = VALUE_UINT32;
        return written.Unsigned(value.Uint32) ? PLUGIN_OK : PLUGIN_ERR_ECHO_VALUE;
    case 3: {
        if (echo != 2)
            return PLUGIN_ERR_ECHO_COUNT;
        double read = 0;
        if (!written.Float(read))
            return PLUGIN_ERR_ECHO_VALUE;
        value.Type = VALUE_FLOAT;
        value.Float = plugin::ToSingle(read);
        return PLUGIN_OK;
    }
    case 5:
        value.Type = VALUE_BYTE;
        value.Byte = answer[4];
        return PLUGIN_OK;
    case 7:
        value.Type = VALUE_SIGNED_BYTE;
        value.SignedByte = static_cast<std::int8_t>(answer[4]);
        return PLUGIN_OK;
    case 9:
        value.Type = VALUE_UINT16;
        value.Uint16 = echo;
        return PLUGIN_OK;
    case 11:
        value.Type = VALUE_INT16;
        value.Int16 = static_cast<std::int16_t>(echo);
        return PLUGIN_OK;
    default: // KIND_COUNTER
        if (echo != 4)
            return PLUGIN_ERR_ECHO_COUNT;
        value.Type = VALUE_COUNTER;
        return written.Float(value.Counter) ? PLUGIN_OK : PLUGIN_ERR_ECHO_VALUE;
    }
}

const QuantityRow* FindQuantity(std::int32_t code) {
    for (const QuantityRow& row : kQuantities)
        if (row.Code == code)
            return &row;
    return nullptr;
}

const ParameterRecord* FindParameter(const ParameterList* parameters, std::int32_t code) {
    if (parameters == nullptr || parameters->Items == nullptr)
        return nullptr;
    for (std::size_t i = 0; i < parameters->Count; ++i) {
        const ParameterRecord* record = parameters->Items[i];
        if (record != nullptr && record->Code == code)
            return record;
    }
    return nullptr;
}

} // namespace

std::int32_t DecodeValue(Bytes answer, const RequestDescriptor& request, bool isWrite,
                         DecodedValue& value) {
    value = {};
    return isWrite ? DecodeWrite(answer, request, value)
                   : DecodeRead(answer, request.RequestKind, value);
}

std::int32_t FormatValue(const DecodedValue& value, const RequestDescriptor& request,
                         std::string& text) {
    text.clear();
    switch (request.ValueFormat) {
    case 1:
        plugin::AppendBinary(text, value.Byte, 8);
        break;
    case 2:
        plugin::AppendFixed(text, static_cast<float>(value.Int16) / 100.0F, 2);
        break;
    case 3:
        plugin::AppendFixed(text, static_cast<float>(value.SignedByte) / 10.0F, 1);
        break;
    case 4:
        plugin::AppendBinary(text, value.Uint16, 16);
        break;
    case 5:
        plugin::AppendDateTimeText(text, plugin::DateFromSeconds(value.Uint32));
        break;
    case 6:
        plugin::AppendFixedNoNegativeZero(text, value.Float, 2);
        break;
    case 7:
        plugin::AppendFixedNoNegativeZero(text, value.Float, 3);
        break;
    case 8:
        plugin::AppendBinary(text, value.Uint32, 32);
        break;
    case 9:
        plugin::AppendFixed(text, value.Uint32 / 1000.0, 3);
        break;
    case 10:
        plugin::AppendFixed(text, value.Float / 100.0F, 2);
        break;
    case 11:
        plugin::AppendFixed(text, value.Uint32 / 3600.0, 2);
        break;
    case 12:
        text += "00-00-";
        plugin::AppendHexByte(text, value.Uint16 >> 8);
        text += '-';
        plugin::AppendHexByte(text, value.Uint16 & 0xFF);
        break;
    case 13: {
        const plugin::MeterTime time = plugin::DateFromSeconds(value.Uint32);
        plugin::AppendZeroPadded(text, time.Hour, 2);
        text += '.';
        plugin::AppendZeroPadded(text, time.Day, 2);
        text += '.';
        plugin::AppendZeroPadded(text, time.Month, 2);
        break;
    }
    default:
        return plugin::AppendByValueType(text, value);
    }
    return PLUGIN_OK;
}

std::int32_t ConvertQuantity(const DecodedValue& value, const RequestDescriptor& request,
                             const UnitSelection& units, std::string& text, std::string& unit) {
    const QuantityRow* quantity = FindQuantity(request.DeviceCode);
    if (quantity == nullptr)
        return PLUGIN_ERR_QUANTITY;
    const std::int32_t selection = units.*(quantity->Field);
    if (selection < 1 || selection > 3 || quantity->Units[selection - 1].Text.empty())
        return PLUGIN_ERR_UNIT;
    // Only a float, or a counter where the quantity counts, has a value to convert.
    double input = 0;
    if (value.Type == VALUE_FLOAT)
        input = value.Float;
    else if (value.Type == VALUE_COUNTER && quantity->TakesCounter)
        input = value.Counter;
    else
        return PLUGIN_ERR_VALUE_TYPE;
    const UnitRow& row = quantity->Units[selection - 1];
    const auto converted = plugin::ToSingle(row.Divides ? input / row.Factor : input * row.Factor);
    text.clear();
    plugin::AppendFixed(text, converted, quantity->Decimals);
    unit = row.Text;
    return PLUGIN_OK;
}

std::int32_t UnpackSingleValue(RequestDescriptor& request, const UnitSelection* units, Bytes answer,
                               const ParameterList* parameters, bool isWrite) {
    DecodedValue value;
    const std::int32_t decoded = DecodeValue(answer, request, isWrite, value);
    if (decoded == PLUGIN_ERR_ECHO_COUNT)
        return plugin::ReportRefusal(request, true);
    if (decoded != PLUGIN_OK)
        return decoded;
    std::string text;
    std::string unit;
    if (request.ParameterCode == PARAM_UNIT_CONVERTED) {
        if (units == nullptr)
            return PLUGIN_ERR_ARGUMENT;
        if (const std::int32_t rc = ConvertQuantity(value, request, *units, text, unit);
            rc != PLUGIN_OK)
            return rc;
    } else {
        const ParameterRecord* parameter = FindParameter(parameters, request.ParameterCode);
        if (parameter == nullptr)
            return PLUGIN_ERR_NO_PARAMETER;
        unit = plugin::TextOf(parameter->UnitText);
        if (const std::int32_t rc = FormatValue(value, request, text); rc != PLUGIN_OK)
            return rc;
    }
    std::string cell;
    cell.reserve(text.size() + unit.size() + 3);
    cell += '\t';
    cell += text;
    cell += '\t';
    cell += unit;
    cell += '\f';
    plugin::SetText(request.OutputText, cell);
    request.MorePartsFlag = 0;
    return PLUGIN_OK;
}

} // namespace enri62
