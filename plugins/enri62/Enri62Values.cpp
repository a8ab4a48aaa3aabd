#include "plugins/enri62/Enri62Values.h"

#include "plugins/common/Cp1251Literal.h"
#include "plugins/common/MeterDates.h"
#include "plugins/common/NumberText.h"
#include "plugins/common/Quantities.h"
#include "plugins/enri62/Enri62Codes.h"

#include <array>
#include <string_view>

namespace enri62 {
namespace {

using plugin::Bytes;
using enum plugin::ValueType;

using plugin::QuantityRow;
using plugin::UnitRow;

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

} // namespace

std::int32_t DecodeRegisters(Bytes answer, DecodedValue& value) {
    if (answer.size() < 18)
        return PLUGIN_ERR_SHORT;
    value.Type = VALUE_TEXT;
    for (std::size_t at = 3; at <= 17; at += 2) {
        plugin::AppendUnsigned(value.Text, answer[at]);
        value.Text += ',';
    }
    return PLUGIN_OK;
}

const std::array<plugin::FormatRow, 3> kOwnFormats{{
    {ENRI62_FORMAT_FLOAT_HUNDREDTHS, VALUE_FLOAT,
     [](std::string& text, const DecodedValue& value) {
         plugin::AppendFixed(text, value.Float / 100.0F, 2);
     }},
    {ENRI62_FORMAT_HOURS, VALUE_UINT32,
     [](std::string& text, const DecodedValue& value) {
         plugin::AppendFixed(text, value.Uint32 / 3600.0, 2);
     }},
    {ENRI62_FORMAT_HOUR_DAY_MONTH, VALUE_UINT32,
     [](std::string& text, const DecodedValue& value) {
         const plugin::MeterTime time = plugin::DateFromSeconds(value.Uint32);
         plugin::AppendZeroPadded(text, time.Hour, 2);
         text += '.';
         plugin::AppendZeroPadded(text, time.Day, 2);
         text += '.';
         plugin::AppendZeroPadded(text, time.Month, 2);
     }},
}};

std::int32_t ConvertQuantity(DecodedValue& value, const RequestDescriptor& request,
                             const UnitSelection& units, std::string& text, std::string& unit) {
    const QuantityRow* quantity = plugin::FindQuantity(kQuantities, request.DeviceCode);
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

} // namespace enri62
