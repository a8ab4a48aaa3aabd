#pragma once

#include "plugins/common/PluginAbi.h"

#include <string>

namespace plugin {

// Takes the firmware version a.b.c.d out of an identification text into
// FirmwareVersion, and the text (cut 9 characters after its first point) into
// IdentificationText. A text without a version changes nothing.
void ParseMeterVersion(RequestDescriptor& request, std::string text);

} // namespace plugin
