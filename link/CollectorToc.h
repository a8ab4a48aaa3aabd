#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// The table of contents at the start of the collector's memory: entry 0 and
// N further entries of 12 bytes, each closed by the CRC of its first ten
// bytes (high byte first), so that the CRC over the whole entry is 0.

inline constexpr std::size_t kTocEntrySize = 12;

struct TocWalk {
    bool entry0Valid = false;
    int validEntries = 0;         // entries after entry 0 that passed
    std::uint32_t lastOffset = 0; // bytes 0-3 of the last valid entry: the area's last byte
};

// An entry passes when its CRC is 0 and it is not all zeros: a zero-filled
// short read is no table. Entries are walked while they lie wholly within
// `bytes`; the first that fails ends the walk.
bool TocEntryValid(std::span<const std::uint8_t> entry);
TocWalk WalkTableOfContents(std::span<const std::uint8_t> bytes);
