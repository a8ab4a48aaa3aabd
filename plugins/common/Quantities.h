#pragma once

#include "plugins/common/DecodedValue.h"
#include "plugins/common/PluginAbi.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace plugin {

// One unit a quantity can be shown in: its text (1251) and the factor applied.
struct UnitRow {
    std::string_view Text;
    double Factor = 1.0;
    bool Divides = false;
};

// A quantity of a converted value (DeviceCode with PARAM_UNIT_CONVERTED):
// its units, chosen by the named field of the caller's UnitSelection.
struct QuantityRow {
    std::int32_t Code = 0;
    std::int32_t UnitSelection::*Field = nullptr;
    std::array<UnitRow, 3> Units;
    int Decimals = 3;
    bool TakesCounter = false; // a counter value is converted too
};

inline const QuantityRow* FindQuantity(std::span<const QuantityRow> rows, std::int32_t code) {
    for (const QuantityRow& row : rows)
        if (row.Code == code)
            return &row;
    return nullptr;
}

// DeviceCode of a converted value in the ENRI62 and ENRI63 families: the quantity.
inline constexpr std::int32_t QUANTITY_ENERGY_GJ = 1001;
inline constexpr std::int32_t QUANTITY_ENERGY_GCAL = 1002;
inline constexpr std::int32_t QUANTITY_POWER = 1003;
inline constexpr std::int32_t QUANTITY_VOLUME_FLOW = 1004;
inline constexpr std::int32_t QUANTITY_MASS_FLOW = 1005;
inline constexpr std::int32_t QUANTITY_VOLUME = 1006;
inline constexpr std::int32_t QUANTITY_PRESSURE = 1007;
inline constexpr std::int32_t QUANTITY_MASS = 1008;

// The UnitSelection field each quantity's unit is chosen by; the families
// read the same units from different fields.
struct QuantityFields {
    std::int32_t UnitSelection::*Energy = nullptr;
    std::int32_t UnitSelection::*Power = nullptr;
    std::int32_t UnitSelection::*VolumeFlow = nullptr;
    std::int32_t UnitSelection::*MassFlow = nullptr;
    std::int32_t UnitSelection::*Volume = nullptr;
    std::int32_t UnitSelection::*Pressure = nullptr;
    std::int32_t UnitSelection::*Mass = nullptr;
};

// QUANTITY_ENERGY_GJ to QUANTITY_MASS with their units and factors.
std::array<QuantityRow, 8> StandardQuantities(const QuantityFields& fields);

// The value converted to the chosen unit and printed with the quantity's
// decimals: PLUGIN_ERR_QUANTITY for a DeviceCode without a row,
// PLUGIN_ERR_UNIT for a choice without a unit, PLUGIN_ERR_VALUE_TYPE for a
// value that is neither a float nor a counter of a counted quantity.
std::int32_t ConvertByQuantity(std::span<const QuantityRow> rows, const DecodedValue& value,
                               std::int32_t deviceCode, const UnitSelection& units,
                               std::string& text, std::string& unit);

} // namespace plugin
