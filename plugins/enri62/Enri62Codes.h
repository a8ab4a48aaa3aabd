#pragma once

#include "plugins/common/PluginAbi.h"

#include <cstdint>

namespace enri62 {

// DeviceCode of a value converted with PARAM_UNIT_CONVERTED: the quantity.
inline constexpr std::int32_t QUANTITY_ENERGY_GJ = 1001;
inline constexpr std::int32_t QUANTITY_ENERGY_GCAL = 1002;
inline constexpr std::int32_t QUANTITY_POWER = 1003;
inline constexpr std::int32_t QUANTITY_VOLUME_FLOW = 1004;
inline constexpr std::int32_t QUANTITY_MASS_FLOW = 1005;
inline constexpr std::int32_t QUANTITY_VOLUME = 1006;
inline constexpr std::int32_t QUANTITY_PRESSURE = 1007;
inline constexpr std::int32_t QUANTITY_MASS = 1008;

inline bool IsEventLog(std::int32_t kind) {
    return kind == ENRI62_REQUEST_LOG1 || kind == ENRI62_REQUEST_LOG2 ||
           kind == ENRI62_REQUEST_LOG3;
}

inline bool IsBlockRecord(std::int32_t kind) {
    return kind == ENRI62_REQUEST_BLOCK1 || kind == ENRI62_REQUEST_BLOCK2 ||
           kind == ENRI62_REQUEST_BLOCK3 || kind == ENRI62_REQUEST_BLOCK4;
}

} // namespace enri62
