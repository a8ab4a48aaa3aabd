#pragma once

#include <cstdint>
#include <string>

namespace plugin {

// Which slot of a decoded single value is filled.
enum ValueType : std::int32_t {
    VALUE_NONE = 0,
    VALUE_UINT32 = 1,
    VALUE_FLOAT = 2,
    VALUE_BYTE = 3,
    VALUE_SIGNED_BYTE = 4,
    VALUE_UINT16 = 5,
    VALUE_INT16 = 6,
    VALUE_TEXT = 7,
    VALUE_COUNTER = 8,
};

// A value taken out of an answer: one typed slot filled, the others 0.
struct DecodedValue {
    ValueType Type = VALUE_NONE;
    std::uint32_t Uint32 = 0;
    float Float = 0;
    std::uint8_t Byte = 0;
    std::int8_t SignedByte = 0;
    std::uint16_t Uint16 = 0;
    std::int16_t Int16 = 0;
    std::string Text;
    double Counter = 0;
};

// The text of a value by its type: PLUGIN_ERR_VALUE_TYPE for a type without one.
std::int32_t AppendByValueType(std::string& text, const DecodedValue& value);

// The float slot / 100 in single precision, "%.2f".
void AppendFloatHundredths(std::string& text, const DecodedValue& value);
// The 32-bit slot as seconds shown in hours, "%.2f".
void AppendSecondsAsHours(std::string& text, const DecodedValue& value);

// "%.<decimals>f" where a negative zero shows as zero.
void AppendFixedNoNegativeZero(std::string& text, double value, int decimals);

} // namespace plugin
