#pragma once

#include "plugins/common/Bytes.h"
#include "plugins/common/PluginAbi.h"

#include <cstdint>
#include <optional>
#include <span>

namespace plugin {

// Checks an answer in one fixed order: length, then the function code the
// request expects (nothing: the kind is unknown), then its exception form.
// An exception code listed in addressCodes gives PLUGIN_ERR_EXCEPTION_ADDRESS,
// any other PLUGIN_ERR_EXCEPTION.
std::int32_t CheckAnswer(Bytes answer, std::optional<std::uint8_t> expected,
                         std::span<const std::uint8_t> addressCodes);

// The meter refused the request: the rejection text and its result code.
std::int32_t ReportRefusal(RequestDescriptor& request, bool isWrite);

} // namespace plugin
