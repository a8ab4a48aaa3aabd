#pragma once

#include <cstdint>

namespace plugin {

// Function codes of the frames; an exception answer sets the high bit.
inline constexpr std::uint8_t FUNC_READ_HOLDING = 0x03;
inline constexpr std::uint8_t FUNC_READ_INPUT = 0x04;
inline constexpr std::uint8_t FUNC_WRITE_SINGLE = 0x06;
inline constexpr std::uint8_t FUNC_WRITE_MULTIPLE = 0x10;
inline constexpr std::uint8_t FUNC_IDENTIFY = 0x11;
inline constexpr std::uint8_t FUNC_ARCHIVE_READ = 0x41;
inline constexpr std::uint8_t FUNC_EXCEPTION_BIT = 0x80;

} // namespace plugin
