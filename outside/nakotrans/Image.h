#pragma once

// The simulated НАКО-70 memory image, written by the communication library's
// stand-in and read by the collector library's stand-in.
//
// Layout (multi-byte numbers little-endian unless said otherwise):
//   table of contents: entry 0 and one entry per block, 12 bytes each:
//     0-3 last byte of the block (entry 0: of the table itself),
//     4-7 first byte of the block, 8-9 block kind,
//     10-11 CRC-16 of bytes 0-9, high byte first.
//   block 1, the directory: count (4), then count x (number 4, type code 4).
//   every further block, one stored record: type code (4), meter number (4),
//     selector (4: -1 identification, 0 hourly, 1 daily), payload size (4),
//     payload, CRC-16 of all that (2, high byte first).
//   identification payload: unit word count (2), the words (2 each), the
//     identification text (1251) to the end.
//   archive payload: the archive lines (1251), each ended by '\n'.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace nako {

inline constexpr std::size_t kEntrySize = 12;
inline constexpr std::uint16_t kKindTable = 0;
inline constexpr std::uint16_t kKindDirectory = 1;
inline constexpr std::uint16_t kKindRecord = 2;

struct DirectoryEntry {
    std::uint32_t number = 0;
    std::int32_t typeCode = 0;
};

struct StoredRecord {
    std::int32_t typeCode = 0;
    std::uint32_t number = 0;
    std::int32_t selector = 0;
    std::vector<std::uint8_t> payload;
};

struct Image {
    std::vector<DirectoryEntry> directory;
    std::vector<StoredRecord> records;
};

std::vector<std::uint8_t> WriteImage(const Image& image);

// The byte range of one block, as the table of contents names it.
struct Block {
    std::size_t first = 0;
    std::size_t last = 0;
    std::uint16_t kind = 0;
};

// The blocks of every entry after entry 0 whose CRC holds and whose range lies
// within the bytes; the walk ends at the first entry that fails. None when
// entry 0 itself fails.
std::optional<std::vector<Block>> ReadTable(std::span<const std::uint8_t> bytes);

// A whole image read back; none, with the reason, for anything malformed.
std::optional<Image> ReadImage(std::span<const std::uint8_t> bytes, std::string& error);

// One record's bytes as stored (header, payload, CRC) and back.
std::vector<std::uint8_t> RecordBytes(const StoredRecord& record);
std::optional<StoredRecord> ParseRecord(std::span<const std::uint8_t> bytes);

// Identification payload.
std::vector<std::uint8_t> IdentificationPayload(const std::vector<std::uint16_t>& units,
                                                const std::string& identText);
bool ParseIdentification(std::span<const std::uint8_t> payload, std::vector<std::uint16_t>& units,
                         std::string& identText);

// Archive payload.
std::vector<std::uint8_t> ArchivePayload(const std::vector<std::string>& lines);
std::vector<std::string> ArchiveLinesOf(std::span<const std::uint8_t> payload);

} // namespace nako
