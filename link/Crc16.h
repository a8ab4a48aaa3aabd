#pragma once

#include <array>
#include <cstdint>
#include <span>

// CRC-16 with polynomial 0x1021, start 0, most significant bit first, no
// reflection and no final XOR: the checksum of the collector's table of
// contents. Like the libraries' contract headers it belongs to what the
// program and the libraries share: the stand-ins include it, so it includes
// nothing of the program.

namespace crc16_detail {
constexpr std::array<std::uint16_t, 256> MakeTable() {
    std::array<std::uint16_t, 256> table{};
    for (unsigned i = 0; i < 256; ++i) {
        unsigned value = i << 8;
        for (int bit = 0; bit < 8; ++bit)
            value = (value & 0x8000) ? (value << 1) ^ 0x1021 : value << 1;
        table[i] = static_cast<std::uint16_t>(value);
    }
    return table;
}
inline constexpr std::array<std::uint16_t, 256> kTable = MakeTable();
} // namespace crc16_detail

constexpr std::uint16_t Crc16Update(std::uint16_t crc, std::uint8_t byte) {
    return static_cast<std::uint16_t>((crc << 8) ^
                                      crc16_detail::kTable[((crc >> 8) ^ byte) & 0xFF]);
}

constexpr std::uint16_t Crc16(std::span<const std::uint8_t> bytes, std::uint16_t crc = 0) {
    for (const std::uint8_t byte : bytes)
        crc = Crc16Update(crc, byte);
    return crc;
}
