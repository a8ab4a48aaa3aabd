#pragma once

#include "plugins/common/Bytes.h"
#include "plugins/common/PluginAbi.h"

#include <cstdint>
#include <string>

namespace enri62 {

// Which slot of a decoded value is filled.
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

std::int32_t DecodeValue(plugin::Bytes answer, const RequestDescriptor& request, bool isWrite,
                         DecodedValue& value);
std::int32_t FormatValue(const DecodedValue& value, const RequestDescriptor& request,
                         std::string& text);
std::int32_t ConvertQuantity(const DecodedValue& value, const RequestDescriptor& request,
                             const UnitSelection& units, std::string& text, std::string& unit);

// The single-value answer: decode, then convert or format with the unit, into OutputText.
std::int32_t UnpackSingleValue(RequestDescriptor& request, const UnitSelection* units,
                               plugin::Bytes answer, const ParameterList* parameters, bool isWrite);

} // namespace enri62
