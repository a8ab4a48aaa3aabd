#pragma once

#include "plugins/common/PluginAbi.h"

#include <cstdint>
#include <vector>

namespace plugin {

// Pieces of the request frames every family builds; 16-bit quantities high
// byte first, addresses and counts cut to their low 16 bits.

// function, address, register count
void AppendRegisterRead(std::vector<std::uint8_t>& frame, std::uint8_t function,
                        std::int32_t address, std::uint32_t count);
// 0x10, address, register count, byte count
void AppendMultipleWriteHeader(std::vector<std::uint8_t>& frame, std::int32_t address,
                               std::uint32_t registers);
// 0x06, address
void AppendSingleWriteHeader(std::vector<std::uint8_t>& frame, std::int32_t address);
// The record date: second, minute, hour, day, month and the year byte (the
// year less 1900 up to 1999, less 2000 from then on). Before 1970, and for a
// date that is not valid, the year byte is left out and the result is
// PLUGIN_ERR_YEAR.
std::int32_t AppendRecordDate(std::vector<std::uint8_t>& frame, const OleDateTime& time);

} // namespace plugin
