#pragma once

#include "plugins/common/PluginAbi.h"

#include <cstdint>
#include <string>

namespace enri62 {

// The address byte of part PartIndex of the multi-part record.
std::uint8_t PartAddress(const RequestDescriptor& request);
// The value-text conversions of the ENRI62's own formats (the date forms).
std::int32_t ConvertWriteText(std::int32_t format, std::string& text);

} // namespace enri62
