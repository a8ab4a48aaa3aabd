#pragma once

#include "plugins/common/Bytes.h"
#include "plugins/common/DecodedValue.h"
#include "plugins/common/PluginAbi.h"

#include <cstdint>
#include <string>

namespace enri62 {

using plugin::DecodedValue;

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
