#pragma once

#include "plugins/common/Bytes.h"
#include "plugins/common/PluginAbi.h"

#include <cstdint>

namespace enri61 {

// The archive answers: the identification with the header line of the kind,
// the records by date, the multi-part record and the event logs.
std::int32_t UnpackArchive(RequestDescriptor& request, plugin::Bytes answer, bool isWrite,
                           std::int32_t* moreParts);

// The address byte of part PartIndex of the multi-part record.
std::uint8_t PartAddress(const RequestDescriptor& request);

} // namespace enri61
