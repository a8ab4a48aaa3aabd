/*
 * Converts decoded readings to the unit the caller chose and places finished values in the
 * request's output text. ConvertQuantity finds the quantity by DeviceCode, picks the unit from the
 * caller's selection and writes the number and the unit to separate strings. PlaceValue puts a
 * finished value into one cell, or spreads a two-step value over two calls that share OutputText
 * and PartIndex, so the first call must come before the second. AddressRefusal and ReadRegisters
 * handle two special cases, one of a refused record and one of a wider read.
 */
#include "plugins/enri61/Enri61Values.h"

#include "plugins/common/AbiAccess.h"
#include "plugins/common/ArchiveRecord.h"
#include "plugins/common/Cp1251Literal.h"
#include "plugins/common/NumberText.h"
#include "plugins/common/Quantities.h"
#include "plugins/common/TextScan.h"

namespace enri61 {
namespace {

using plugin::QuantityRow;
using enum plugin::ValueType;

// DeviceCode of a converted value: the quantity.
constexpr std::int32_t QUANTITY_PRESSURE = 1001;
constexpr std::int32_t QUANTITY_VOLUME_FLOW = 1002;
constexpr std::int32_t QUANTITY_VOLUME = 1003;
constexpr std::int32_t QUANTITY_ENERGY = 1004;
constexpr std::int32_t QUANTITY_POWER = 1005;

// DeviceCode with which kinds 1 and 3 read four registers.
constexpr std::int32_t WIDE_READ_DEVICE = 1017;
// Takes the place of the register count in the kind's own row, see ReadRegisters.
constexpr std::uint32_t kWideReadRegisters = 4;

// Digits that TrimDecimals leaves after the point; the rest is cut off, not rounded.
constexpr std::size_t kDecimalsKept = 7;

constexpr auto kMpa = plugin::Cp1251("МПа");
constexpr auto kKgfPerCm2 = plugin::Cp1251("кгс/см2");
constexpr auto kBar = plugin::Cp1251("Bar");
constexpr auto kCubicPerHour = plugin::Cp1251("м3/ч");
constexpr auto kLitrePerMinute = plugin::Cp1251("л/мин");
constexpr auto kCubic = plugin::Cp1251("м3");
constexpr auto kLitre = plugin::Cp1251("л");
constexpr auto kGcal = plugin::Cp1251("Гкал");
constexpr auto kGj = plugin::Cp1251("ГДж");
constexpr auto kMwh = plugin::Cp1251("МВтч");
constexpr auto kGcalPerHour = plugin::Cp1251("Гкал/ч");
constexpr auto kGjPerHour = plugin::Cp1251("ГДж/ч");
constexpr auto kMw = plugin::Cp1251("МВт");

// Energy and power take their unit from the energy and power choices of the
// caller, as the ENRI62 does, not from the pressure unit.
const std::array<QuantityRow, 5> kQuantities{{
    {.Code = QUANTITY_PRESSURE,
     .Field = &UnitSelection::PressureUnit,
     .Units =
         {{{.Text = kMpa}, {.Text = kKgfPerCm2, .Factor = 10.197}, {.Text = kBar, .Factor = 10}}}},
    {.Code = QUANTITY_VOLUME_FLOW,
     .Field = &UnitSelection::VolumeFlowUnit,
     .Units = {{{.Text = kCubicPerHour}, {.Text = kLitrePerMinute, .Factor = 16.666667}}}},
    {.Code = QUANTITY_VOLUME,
     .Field = &UnitSelection::VolumeFlowUnit,
     .Units = {{{.Text = kCubic}, {.Text = kLitre, .Factor = 1000}}},
     .TakesCounter = true},
    {.Code = QUANTITY_ENERGY,
     .Field = &UnitSelection::EnergyUnit,
     .Units = {{{.Text = kGcal}, {.Text = kGj, .Factor = 4.1868}, {.Text = kMwh, .Factor = 1.163}}},
     .TakesCounter = true},
    {.Code = QUANTITY_POWER,
     .Field = &UnitSelection::PowerUnit,
     .Units = {{{.Text = kGcalPerHour},
                {.Text = kGjPerHour, .Factor = 4.1868},
                {.Text = kMw, .Factor = 1.163}}}},
}};

// 1 the first unit, 2 the second, anything else the third where there is one.
const plugin::UnitRow& ChosenUnit(const QuantityRow& quantity, std::int32_t selection) {
    // A selection outside 1 to 3, such as 0, is not refused: pressure, with three units, then
    // shows as Bar, and volume flow, with two, as л/мин.
    if (selection == 1)
        return quantity.Units[0];
    if (selection == 2 || quantity.Units[2].Text.empty())
        return quantity.Units[1];
    return quantity.Units[2];
}

} // namespace

const std::array<plugin::FormatRow, 1> kOwnFormats{{
    {ENRI61_FORMAT_HOURS, VALUE_UINT32, plugin::AppendSecondsAsHours},
}};

// "1.23456789012E+20" has 11 digits between the point and the E; the last 4 are erased and
// "1.2345678E+20" is left. A text without a point, or with 7 decimals or fewer, stays as it is and
// gives false.
bool TrimDecimals(std::string& text) {
    const std::size_t point = text.find('.');
    if (point == std::string::npos)
        return false;
    const std::size_t exponent = text.find('E', point);
    const std::size_t digitsEnd = exponent == std::string::npos ? text.size() : exponent;
    if (digitsEnd - point - 1 <= kDecimalsKept)
        return false;
    text.erase(point + 1 + kDecimalsKept, digitsEnd - point - 1 - kDecimalsKept);
    return true;
}

// The device code picks the row, and the row names the member of `units` that holds the selection.
// Both refusals come before anything is written, so a failed call leaves value, text and unit as
// they were.
std::int32_t ConvertQuantity(DecodedValue& value, const RequestDescriptor& request,
                             const UnitSelection& units, std::string& text, std::string& unit) {
    const QuantityRow* quantity = plugin::FindQuantity(kQuantities, request.DeviceCode);
    if (quantity == nullptr)
        return PLUGIN_ERR_QUANTITY;
    // A value of another type would show as 0.
    if (value.Type != (quantity->TakesCounter ? VALUE_COUNTER : VALUE_FLOAT))
        return PLUGIN_ERR_VALUE_TYPE;
    const plugin::UnitRow& row = ChosenUnit(*quantity, units.*(quantity->Field));
    text.clear();
    if (quantity->TakesCounter) {
        // The value is scaled in place, so a second call on it would convert it twice. An energy
        // of 2 with selection 2 becomes 2 * 4.1868 = 8.3736 ГДж.
        value.Counter *= row.Factor;
        plugin::AppendGeneral(text, value.Counter, 14);
        TrimDecimals(text);
    } else {
        // The factor is narrowed first, so that the product is formed from two floats; 7
        // significant digits are then written and no trimming is needed.
        value.Float *= static_cast<float>(row.Factor);
        plugin::AppendGeneral(text, value.Float, 7);
    }
    unit = row.Text;
    return PLUGIN_OK;
}

std::int32_t PlaceValue(RequestDescriptor& request, const plugin::ValueText& value, bool isWrite,
                        std::int32_t* moreParts) {
    // A write goes in two steps only while PartIndex is 0; with any other index it gets the
    // ordinary cell.
    if (!plugin::IsTwoStepDevice(request.DeviceCode) || (isWrite && request.PartIndex != 0))
        return plugin::PlaceValueCell(request, value);
    if (request.PartIndex == 0) {
        // The first part: a read keeps its bare value for the second.
        if (!isWrite)
            plugin::SetText(request.OutputText, value.Text);
        // PartIndex must move to 1 here, or the next call would take this branch again and never
        // add the counter.
        plugin::SetMoreParts(request, moreParts, 1);
        request.PartIndex = 1;
        return PLUGIN_OK;
    }
    // The first part is read back as a float, as "%f" reads it: past 2^24
    // that moves its last digits before the counter is added.
    double read = 0;
    if (!plugin::TextScanner(plugin::TextOf(request.OutputText)).Float(read))
        return PLUGIN_ERR_ECHO_VALUE;
    // Rounded to single precision before the sum: 16777217 becomes 16777216.
    const double first = plugin::ToSingle(read);
    // A second part that is not a counter adds nothing, so the cell then shows the first part
    // alone.
    const double second = value.Value.Type == VALUE_COUNTER ? value.Value.Counter : 0.0;
    std::string cell = "\t";
    plugin::AppendGeneral(cell, plugin::ToSingle(first + second), 7);
    cell += '\t';
    cell += value.Unit;
    cell += '\f';
    plugin::SetText(request.OutputText, cell);
    plugin::SetMoreParts(request, moreParts, 0);
    return PLUGIN_OK;
}

// Kinds other than the indexed record get -1 and the request is left untouched. The line carries
// RecordTime as it stands, not moved to the end of its hour or day.
std::int32_t AddressRefusal(RequestDescriptor& request) {
    if (request.RequestKind != ENRI61_REQUEST_BY_INDEX)
        return -1;
    return plugin::PlaceFinalText(
        request, plugin::NoDataLine(plugin::PartsOf(plugin::OleDateOf(request.RecordTime))));
}

std::uint32_t ReadRegisters(const RequestDescriptor& request, const plugin::KindRow& row) {
    // Both conditions are needed: another kind with this device code still reads the count of its
    // own row.
    const bool wide = (row.Kind == REQUEST_UINT32_HOLDING || row.Kind == REQUEST_FLOAT_HOLDING) &&
                      request.DeviceCode == WIDE_READ_DEVICE;
    return wide ? kWideReadRegisters : row.Registers;
}

} // namespace enri61
