/*
 * Supplies the value side of the ENRI62: the decoder of the register text, the formats with their
 * append functions, and the unit conversion. The kind rows and the family table refer to them, and
 * the only shared state is constant tables.
 */
#include "plugins/enri62/Enri62Values.h"

#include "plugins/common/Engine.h"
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

// Each quantity takes its unit choice from the field of the same name, which the ENRI63 family
// does not do.
const std::array<QuantityRow, 8> kQuantities = plugin::StandardQuantities({
    .Energy = &UnitSelection::EnergyUnit,
    .Power = &UnitSelection::PowerUnit,
    .VolumeFlow = &UnitSelection::VolumeFlowUnit,
    .MassFlow = &UnitSelection::MassFlowUnit,
    .Volume = &UnitSelection::VolumeUnit,
    .Pressure = &UnitSelection::PressureUnit,
    .Mass = &UnitSelection::MassUnit,
});

} // namespace

std::int32_t DecodeRegisters(Bytes answer, DecodedValue& value) {
    return plugin::DecodeLowBytes(answer, 8, value);
}

const std::array<plugin::FormatRow, 3> kOwnFormats{{
    {ENRI62_FORMAT_FLOAT_HUNDREDTHS, VALUE_FLOAT, plugin::AppendFloatHundredths},
    {ENRI62_FORMAT_HOURS, VALUE_UINT32, plugin::AppendSecondsAsHours},
    {ENRI62_FORMAT_HOUR_DAY_MONTH, VALUE_UINT32,
     [](std::string& text, const DecodedValue& value) {
         // Hour, day and month are written in the order ConvertWriteText reads them; hour 5 on 1
         // February gives 05.01.02, and the year is lost.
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
    return plugin::ConvertByQuantity(kQuantities, value, request.DeviceCode, units, text, unit);
}

} // namespace enri62
