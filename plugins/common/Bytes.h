/*
 * Reads big-endian numbers from byte spans and appends them to frames. The readers do no length
 * check of their own, and the signed and float forms reinterpret the bits of the unsigned read.
 */
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace plugin {

// Answers and copies are read through these; callers check the length first.
using Bytes = std::span<const std::uint8_t>;

inline bool HasBytes(Bytes bytes, std::size_t offset, std::size_t width) {
    // The first test keeps the subtraction from wrapping, where offset + width could overflow.
    // With 10 bytes and offset 8, width 2 fits and 3 does not.
    return offset <= bytes.size() && width <= bytes.size() - offset;
}

inline std::uint16_t ReadU16be(Bytes bytes, std::size_t offset) {
    return static_cast<std::uint16_t>(bytes[offset] << 8 | bytes[offset + 1]);
}

inline std::int16_t ReadI16be(Bytes bytes, std::size_t offset) {
    return static_cast<std::int16_t>(ReadU16be(bytes, offset));
}

inline std::uint32_t ReadU32be(Bytes bytes, std::size_t offset) {
    // Each shifted byte is widened first; as a plain int, a high byte shifted by 24 would reach
    // the sign bit.
    return static_cast<std::uint32_t>(bytes[offset]) << 24 |
           static_cast<std::uint32_t>(bytes[offset + 1]) << 16 |
           static_cast<std::uint32_t>(bytes[offset + 2]) << 8 | bytes[offset + 3];
}

inline std::int32_t ReadI32be(Bytes bytes, std::size_t offset) {
    return static_cast<std::int32_t>(ReadU32be(bytes, offset));
}

inline float ReadFloatBe(Bytes bytes, std::size_t offset) {
    return std::bit_cast<float>(ReadU32be(bytes, offset));
}

// Only the low 16 bits are written, which AppendU32be relies on: 0x12345678 goes out as 12 34,
// then 56 78.
inline void AppendU16be(std::vector<std::uint8_t>& frame, std::uint32_t value) {
    frame.push_back(static_cast<std::uint8_t>(value >> 8));
    frame.push_back(static_cast<std::uint8_t>(value));
}

inline void AppendU32be(std::vector<std::uint8_t>& frame, std::uint32_t value) {
    AppendU16be(frame, value >> 16);
    AppendU16be(frame, value);
}

inline void AppendFloatBe(std::vector<std::uint8_t>& frame, float value) {
    AppendU32be(frame, std::bit_cast<std::uint32_t>(value));
}

} // namespace plugin
