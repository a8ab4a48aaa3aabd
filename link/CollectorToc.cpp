#include "link/CollectorToc.h"

#include "link/Crc16.h"

#include <algorithm>

namespace {

std::uint32_t ReadU32le(std::span<const std::uint8_t> bytes) {
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

} // namespace

bool TocEntryValid(std::span<const std::uint8_t> entry) {
    if (entry.size() != kTocEntrySize || Crc16(entry) != 0)
        return false;
    // With start 0 and no final XOR, twelve zero bytes also give CRC 0, so they need this test of
    // their own.
    return std::any_of(entry.begin(), entry.end(), [](std::uint8_t byte) { return byte != 0; });
}

TocWalk WalkTableOfContents(std::span<const std::uint8_t> bytes) {
    TocWalk walk;
    if (bytes.size() < kTocEntrySize || !TocEntryValid(bytes.first(kTocEntrySize)))
        return walk;
    walk.entry0Valid = true;
    walk.lastOffset = ReadU32le(bytes);
    // With 40 bytes the entries at 12 and 24 are read; one at 36 would end at 48.
    for (std::size_t at = kTocEntrySize; at + kTocEntrySize <= bytes.size(); at += kTocEntrySize) {
        const auto entry = bytes.subspan(at, kTocEntrySize);
        if (!TocEntryValid(entry))
            break;
        ++walk.validEntries;
        walk.lastOffset = ReadU32le(entry);
    }
    return walk;
}

std::optional<std::size_t> TableOfContentsSize(long entries) {
    if (entries < 0 || static_cast<std::size_t>(entries) >= kLargestArea / kTocEntrySize)
        return std::nullopt;
    return kTocEntrySize * (static_cast<std::size_t>(entries) + 1);
}

std::optional<std::size_t> AreaSize(const TocWalk& walk) {
    const std::size_t size = static_cast<std::size_t>(walk.lastOffset) + 1;
    const std::size_t entries = kTocEntrySize * (static_cast<std::size_t>(walk.validEntries) + 1);
    if (!walk.entry0Valid || size < entries)
        return std::nullopt;
    return size;
}
