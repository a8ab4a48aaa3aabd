#pragma once

#include "plugins/common/PluginAbi.h"

#include <cstdint>
#include <string>
#include <vector>

namespace enri62 {

// The request frames of the ЭНРИ-62. Both append to `frame` what they built,
// also on the errors that keep the bytes built so far.
std::int32_t BuildReadFrame(const RequestDescriptor& request, std::vector<std::uint8_t>& frame);
// Converts `valueText` in place and may set OutputText.
std::int32_t BuildWriteFrame(RequestDescriptor& request, std::string& valueText,
                             std::vector<std::uint8_t>& frame);

} // namespace enri62
