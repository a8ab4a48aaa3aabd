#pragma once

#include "plugins/common/Bytes.h"
#include "plugins/common/DecodedValue.h"
#include "plugins/common/Engine.h"
#include "plugins/common/PluginAbi.h"

#include <array>
#include <cstdint>
#include <string>

namespace enri62 {

using plugin::DecodedValue;

// Kind 21: the low bytes of eight registers as a text.
std::int32_t DecodeRegisters(plugin::Bytes answer, DecodedValue& value);
// The ENRI62's own value formats.
extern const std::array<plugin::FormatRow, 3> kOwnFormats;
std::int32_t ConvertQuantity(DecodedValue& value, const RequestDescriptor& request,
                             const UnitSelection& units, std::string& text, std::string& unit);

} // namespace enri62
