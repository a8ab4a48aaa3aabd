#pragma once

#include "plugins/common/DecodedValue.h"
#include "plugins/common/Engine.h"
#include "plugins/common/PluginAbi.h"

#include <array>
#include <cstdint>
#include <string>

namespace enri61 {

using plugin::DecodedValue;

// Value format 10: seconds as hours.
extern const std::array<plugin::FormatRow, 1> kOwnFormats;

std::int32_t ConvertQuantity(DecodedValue& value, const RequestDescriptor& request,
                             const UnitSelection& units, std::string& text, std::string& unit);
// Cuts a "%.14G" text to 7 decimals, keeping its exponent; true when it was cut.
bool TrimDecimals(std::string& text);

// The value cell, and the two parts of a two-step value (DeviceCode 1016 to 1024).
std::int32_t PlaceValue(RequestDescriptor& request, const plugin::ValueText& value, bool isWrite,
                        std::int32_t* moreParts);
// Kind 16 answered "no such record": the no-data line of RecordTime.
std::int32_t AddressRefusal(RequestDescriptor& request);
// Kinds 1 and 3 read four registers for DeviceCode 1017.
std::uint32_t ReadRegisters(const RequestDescriptor& request, const plugin::KindRow& row);

} // namespace enri61
