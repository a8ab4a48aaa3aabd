#pragma once

#include "plugins/common/PluginAbi.h"

#include <array>
#include <cstdint>
#include <span>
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

} // namespace plugin
