#pragma once

#include "plugins/common/Bytes.h"
#include "plugins/common/PluginAbi.h"

#include "platform/OleDate.h"

#include <cstdint>
#include <string>

namespace enri62 {

// The header line of an archive or log kind.
void HeaderText(RequestDescriptor& request);

// The time-stamp cell(s) of a record copy or a part's area; `type` 0 and the
// block kinds give the six numbers and "DopUkazatel", the parts 1 to 3 one
// date-time cell. `matched` tells whether the record is the requested one.
std::string RecordHeader(plugin::Bytes copy, const RequestDescriptor& request, int type,
                         bool& matched);

// The line of a record the meter does not have.
std::string NoDataLine(const platform::OleDate& date, std::int32_t period);

// The answer paths of the archive kinds (after the answer check, where they
// pass through it).
std::int32_t UnpackIdentification(RequestDescriptor& request, plugin::Bytes answer);
std::int32_t UnpackBlockRecord(RequestDescriptor& request, plugin::Bytes answer, bool isWrite);
std::int32_t UnpackMultiPart(RequestDescriptor& request, plugin::Bytes answer,
                             std::int32_t* moreParts);
std::int32_t UnpackEventLog(RequestDescriptor& request, plugin::Bytes answer);

} // namespace enri62
