#pragma once

#include <cstdint>

namespace enri62 {

// DeviceCode of the archive kinds: the archive period.
inline constexpr std::int32_t PERIOD_HOURLY = 1500;
inline constexpr std::int32_t PERIOD_DAILY = 1501;
inline constexpr std::int32_t PERIOD_MONTHLY = 1502;

// DeviceCode of a value converted with PARAM_UNIT_CONVERTED: the quantity.
inline constexpr std::int32_t QUANTITY_ENERGY_GJ = 1001;
inline constexpr std::int32_t QUANTITY_ENERGY_GCAL = 1002;
inline constexpr std::int32_t QUANTITY_POWER = 1003;
inline constexpr std::int32_t QUANTITY_VOLUME_FLOW = 1004;
inline constexpr std::int32_t QUANTITY_MASS_FLOW = 1005;
inline constexpr std::int32_t QUANTITY_VOLUME = 1006;
inline constexpr std::int32_t QUANTITY_PRESSURE = 1007;
inline constexpr std::int32_t QUANTITY_MASS = 1008;

// DeviceCode range of the two-step write of kind 3.
inline constexpr std::int32_t TWO_STEP_FIRST = 1016;
inline constexpr std::int32_t TWO_STEP_LAST = 1024;

// Request kinds with their own paths.
inline constexpr std::int32_t KIND_FLOAT_HOLDING = 3;
inline constexpr std::int32_t KIND_IDENTIFICATION = 13;
inline constexpr std::int32_t KIND_DATE_TIME = 14;
inline constexpr std::int32_t KIND_BLOCK1 = 15;
inline constexpr std::int32_t KIND_BY_INDEX = 16;
inline constexpr std::int32_t KIND_COUNTER = 17;
inline constexpr std::int32_t KIND_MULTI_PART = 18;
inline constexpr std::int32_t KIND_REGISTERS = 21;
inline constexpr std::int32_t KIND_BLOCK2 = 22;
inline constexpr std::int32_t KIND_BLOCK3 = 23;
inline constexpr std::int32_t KIND_LOG1 = 24;
inline constexpr std::int32_t KIND_LOG2 = 25;
inline constexpr std::int32_t KIND_LOG3 = 26;
inline constexpr std::int32_t KIND_BLOCK4 = 27;

inline bool IsTwoStepWrite(std::int32_t kind, std::int32_t deviceCode, std::int32_t partIndex) {
    return kind == KIND_FLOAT_HOLDING && deviceCode >= TWO_STEP_FIRST &&
           deviceCode <= TWO_STEP_LAST && partIndex == 0;
}

inline bool IsEventLog(std::int32_t kind) {
    return kind == KIND_LOG1 || kind == KIND_LOG2 || kind == KIND_LOG3;
}

inline bool IsBlockRecord(std::int32_t kind) {
    return kind == KIND_BLOCK1 || kind == KIND_BLOCK2 || kind == KIND_BLOCK3 || kind == KIND_BLOCK4;
}

} // namespace enri62
