#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

// The table of contents at the start of the collector's memory: entry 0 and
// N further entries of 12 bytes, each closed by the CRC of its first ten
// bytes (high byte first), so that the CRC over the whole entry is 0.

inline constexpr std::size_t kTocEntrySize = 12;
// More than any collector holds: a size beyond it is a damaged answer.
inline constexpr std::size_t kLargestArea = 64u << 20;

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

// Bytes of a table of entry 0 and `entries` more; none for a count whose
// table no collector holds.
std::optional<std::size_t> TableOfContentsSize(long entries);

// Bytes of the whole area the walked table names (the last valid entry's
// number + 1); none when entry 0 failed or the area is shorter than the
// entries it holds.
std::optional<std::size_t> AreaSize(const TocWalk& walk);
