/*
 * Builds the table of units that a measured quantity can be shown in, and uses such a table to
 * turn a decoded number into a text and a unit name. The caller names the UnitSelection fields
 * when the table is built; a conversion then follows the row's member pointer into the selection
 * it is given. Factors belong to rows, so the same unit text can carry a different factor under
 * another quantity. Nothing is kept between calls.
 */
#include "plugins/common/Quantities.h"

#include "plugins/common/Cp1251Literal.h"
#include "plugins/common/NumberText.h"

namespace plugin {
namespace {

// The Text views in the table point into these constants, whose static storage keeps them valid
// after StandardQuantities returns.
constexpr auto kGcal = Cp1251("Гкал");
constexpr auto kGj = Cp1251("ГДж");
constexpr auto kMwh = Cp1251("МВт*ч");
constexpr auto kGcalPerHour = Cp1251("Гкал/ч");
constexpr auto kGjPerHour = Cp1251("ГДж/ч");
constexpr auto kMw = Cp1251("МВт");
constexpr auto kCubicPerHour = Cp1251("м3/ч");
constexpr auto kLitrePerMinute = Cp1251("л/мин");
constexpr auto kTonnePerHour = Cp1251("т/ч");
constexpr auto kKgPerHour = Cp1251("кг/ч");
constexpr auto kCubic = Cp1251("м3");
constexpr auto kLitre = Cp1251("л");
constexpr auto kMpa = Cp1251("МПа");
constexpr auto kKgfPerCm2 = Cp1251("кгс/см2");
constexpr auto kBar = Cp1251("бар");
constexpr auto kTonne = Cp1251("т");
constexpr auto kKg = Cp1251("кг");

} // namespace

std::array<QuantityRow, 8> StandardQuantities(const QuantityFields& fields) {
    // Units stand in selection order, and their factors start from the unit the value arrives in,
    // which has factor 1. For QUANTITY_ENERGY_GJ that is the second unit, so 41.868 is divided by
    // 4.1868 to give 10 in the first. Where two units are listed, the third keeps an empty Text,
    // which ConvertByQuantity refuses.
    return {{
        {.Code = QUANTITY_ENERGY_GJ,
         .Field = fields.Energy,
         .Units = {{{.Text = kGcal, .Factor = 4.1868, .Divides = true},
                    {.Text = kGj},
                    {.Text = kMwh, .Factor = 0.278}}},
         .Decimals = 3,
         .TakesCounter = true},
        {.Code = QUANTITY_ENERGY_GCAL,
         .Field = fields.Energy,
         .Units =
             {{{.Text = kGcal}, {.Text = kGj, .Factor = 4.1868}, {.Text = kMwh, .Factor = 1.163}}},
         .Decimals = 3,
         .TakesCounter = true},
        {.Code = QUANTITY_POWER,
         .Field = fields.Power,
         .Units = {{{.Text = kGcalPerHour},
                    {.Text = kGjPerHour, .Factor = 4.1868},
                    {.Text = kMw, .Factor = 1.163}}},
         .Decimals = 4},
        {.Code = QUANTITY_VOLUME_FLOW,
         .Field = fields.VolumeFlow,
         .Units = {{{.Text = kCubicPerHour}, {.Text = kLitrePerMinute, .Factor = 16.666667}}},
         .Decimals = 4},
        {.Code = QUANTITY_MASS_FLOW,
         .Field = fields.MassFlow,
         .Units = {{{.Text = kTonnePerHour}, {.Text = kKgPerHour, .Factor = 1000}}},
         .Decimals = 4},
        {.Code = QUANTITY_VOLUME,
         .Field = fields.Volume,
         .Units = {{{.Text = kCubic}, {.Text = kLitre, .Factor = 1000}}},
         .Decimals = 3,
         .TakesCounter = true},
        {.Code = QUANTITY_PRESSURE,
         .Field = fields.Pressure,
         .Units = {{{.Text = kMpa},
                    {.Text = kKgfPerCm2, .Factor = 10.197},
                    {.Text = kBar, .Factor = 10}}},
         .Decimals = 3},
        {.Code = QUANTITY_MASS,
         .Field = fields.Mass,
         .Units = {{{.Text = kTonne}, {.Text = kKg, .Factor = 1000}}},
         .Decimals = 3,
         .TakesCounter = true},
    }};
}

// Refusals return before text or unit is written, so the caller's strings survive an error.
std::int32_t ConvertByQuantity(std::span<const QuantityRow> rows, const DecodedValue& value,
                               std::int32_t deviceCode, const UnitSelection& units,
                               std::string& text, std::string& unit) {
    const QuantityRow* quantity = FindQuantity(rows, deviceCode);
    if (quantity == nullptr)
        return PLUGIN_ERR_QUANTITY;
    // The row's Field must be set: a QuantityFields member left null would be followed here.
    const std::int32_t selection = units.*(quantity->Field);
    // Selections count from 1, and the range test has to come before the array is indexed.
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
    // The result is a float before it is printed, so the text shows single precision. A volume of
    // 2.5 with selection 2 gives 2.5 * 1000 = 2500.
    const float converted = ToSingle(row.Divides ? input / row.Factor : input * row.Factor);
    text.clear();
    AppendFixed(text, converted, quantity->Decimals);
    unit = row.Text;
    return PLUGIN_OK;
}

} // namespace plugin
