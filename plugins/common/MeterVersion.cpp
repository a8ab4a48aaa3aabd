/*
 * Scans four numbers parted by points into a local array first, so a text that fails midway leaves
 * the request untouched.
 */
#include "plugins/common/MeterVersion.h"

#include "plugins/common/AbiAccess.h"
#include "plugins/common/TextScan.h"

#include <array>
#include <cstdint>

namespace plugin {

void ParseMeterVersion(RequestDescriptor& request, std::string text) {
    const std::size_t point = text.find('.');
    if (point == std::string::npos || point < 2)
        return;
    if (text.size() >= point + 9)
        text.resize(point + 9);
    TextScanner scan(std::string_view(text).substr(point - 2));
    std::array<std::int32_t, 4> version{};
    for (std::size_t i = 0; i < version.size(); ++i) {
        if ((i > 0 && !scan.Literal('.')) || !scan.Signed(version[i]))
            return;
    }
    SetText(request.IdentificationText, text);
    for (std::size_t i = 0; i < version.size(); ++i)
        request.FirmwareVersion[i] = version[i];
}

} // namespace plugin
