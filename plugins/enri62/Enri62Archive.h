#pragma once

#include "plugins/common/Bytes.h"
#include "plugins/common/PluginAbi.h"

#include <cstdint>

namespace enri62 {

// The archive answers: the identification with the header line of the kind,
// the block records, the multi-part record and the event logs.
std::int32_t UnpackArchive(RequestDescriptor& request, plugin::Bytes answer, bool isWrite,
                           std::int32_t* moreParts);

} // namespace enri62
