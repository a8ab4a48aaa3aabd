/*
 * Turns a collector image into bytes and back. WriteImage encodes the directory and each record as
 * a block, then puts a table of byte ranges in front. ReadImage goes the other way: ReadTable
 * checks the table and its ranges first, and only then are the blocks cut out and parsed. The
 * small Put and Read helpers fix the byte order for both directions, so a layout change has to be
 * made on both sides. The payload functions at the end deal with the content of a record, which
 * the image functions carry without looking inside.
 */
#include "Image.h"

#include "link/Crc16.h"

namespace nako {
namespace {

// Four 4-byte fields: type code, number, selector and payload size. ParseRecord reads them at
// offsets 0, 4, 8 and 12.
constexpr std::size_t kRecordHeader = 16;
constexpr std::size_t kCrcSize = 2;
constexpr std::size_t kDirectoryItem = 8;

void PutU16be(std::vector<std::uint8_t>& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value >> 8));
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
}

void PutU16(std::vector<std::uint8_t>& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<std::uint8_t>((value >> shift) & 0xFF));
}

// The three readers do no bounds check of their own; callers must have tested the length first.
std::uint16_t ReadU16be(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] << 8 | bytes[at + 1]);
}

std::uint16_t ReadU16(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

std::uint32_t ReadU32(std::span<const std::uint8_t> bytes, std::size_t at) {
    std::uint32_t value = 0;
    // The cast comes before the shift because a byte of 0x80 or more, promoted to int and shifted
    // by 24, would not fit a signed int.
    for (std::size_t i = 0; i < 4; ++i)
        value |= static_cast<std::uint32_t>(bytes[at + i]) << (8 * i);
    return value;
}

void AppendCrc(std::vector<std::uint8_t>& bytes, std::size_t from) {
    // The CRC is computed before PutU16be grows the vector, so it covers the bytes from the given
    // offset up to the old end and not itself.
    PutU16be(bytes, Crc16(std::span(bytes).subspan(from)));
}

std::vector<std::uint8_t> Entry(std::size_t first, std::size_t last, std::uint16_t kind) {
    std::vector<std::uint8_t> entry;
    // The last byte goes in before the first, the reverse of the parameter order. With kind and
    // CRC this makes 4 + 4 + 2 + 2 = kEntrySize bytes.
    PutU32(entry, static_cast<std::uint32_t>(last));
    PutU32(entry, static_cast<std::uint32_t>(first));
    PutU16(entry, kind);
    AppendCrc(entry, 0);
    return entry;
}

std::vector<std::uint8_t> DirectoryBytes(const std::vector<DirectoryEntry>& directory) {
    std::vector<std::uint8_t> bytes;
    PutU32(bytes, static_cast<std::uint32_t>(directory.size()));
    for (const DirectoryEntry& entry : directory) {
        PutU32(bytes, entry.number);
        PutU32(bytes, static_cast<std::uint32_t>(entry.typeCode));
    }
    return bytes;
}

std::optional<std::vector<DirectoryEntry>> ParseDirectory(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 4)
        return std::nullopt;
    const std::uint32_t count = ReadU32(bytes, 0);
    // Dividing the space left, rather than multiplying the count, keeps a huge count from
    // overflowing and from reaching the allocation below. With 20 bytes, (20 - 4) / 8 allows 2
    // items.
    if (count > (bytes.size() - 4) / kDirectoryItem)
        return std::nullopt;
    std::vector<DirectoryEntry> directory(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = 4 + i * kDirectoryItem;
        directory[i] = {.number = ReadU32(bytes, at),
                        .typeCode = static_cast<std::int32_t>(ReadU32(bytes, at + 4))};
    }
    return directory;
}

} // namespace

std::vector<std::uint8_t> RecordBytes(const StoredRecord& record) {
    std::vector<std::uint8_t> bytes;
    PutU32(bytes, static_cast<std::uint32_t>(record.typeCode));
    PutU32(bytes, record.number);
    PutU32(bytes, static_cast<std::uint32_t>(record.selector));
    PutU32(bytes, static_cast<std::uint32_t>(record.payload.size()));
    bytes.insert(bytes.end(), record.payload.begin(), record.payload.end());
    AppendCrc(bytes, 0);
    return bytes;
}

std::optional<StoredRecord> ParseRecord(std::span<const std::uint8_t> bytes) {
    // Without this test the subtraction in the size check below could wrap below zero.
    if (bytes.size() < kRecordHeader + kCrcSize)
        return std::nullopt;
    const std::uint32_t size = ReadU32(bytes, 12);
    // The size must match exactly, neither short nor with bytes to spare: a record of 30 bytes
    // must name a payload of 12.
    if (size != bytes.size() - kRecordHeader - kCrcSize)
        return std::nullopt;
    if (Crc16(bytes.first(bytes.size() - kCrcSize)) != ReadU16be(bytes, bytes.size() - kCrcSize))
        return std::nullopt;
    StoredRecord record{.typeCode = static_cast<std::int32_t>(ReadU32(bytes, 0)),
                        .number = ReadU32(bytes, 4),
                        .selector = static_cast<std::int32_t>(ReadU32(bytes, 8)),
                        .payload = {}};
    const auto payload = bytes.subspan(kRecordHeader, size);
    record.payload.assign(payload.begin(), payload.end());
    return record;
}

std::vector<std::uint8_t> WriteImage(const Image& image) {
    std::vector<std::vector<std::uint8_t>> blocks{DirectoryBytes(image.directory)};
    for (const StoredRecord& record : image.records)
        blocks.push_back(RecordBytes(record));
    // The table has one entry more than there are blocks, as entry 0 describes the table itself.
    // With 3 blocks it takes 4 * 12 = 48 bytes, so entry 0 names 0 to 47 and the first block
    // starts at 48.
    std::vector<std::uint8_t> table = Entry(0, (blocks.size() + 1) * kEntrySize - 1, kKindTable);
    std::vector<std::uint8_t> data;
    std::size_t first = (blocks.size() + 1) * kEntrySize;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        // Ranges are inclusive. No block is empty, since a directory has at least 4 bytes and a
        // record at least 18, so last never falls below first.
        const std::size_t last = first + blocks[i].size() - 1;
        const auto entry = Entry(first, last, i == 0 ? kKindDirectory : kKindRecord);
        table.insert(table.end(), entry.begin(), entry.end());
        data.insert(data.end(), blocks[i].begin(), blocks[i].end());
        first = last + 1;
    }
    table.insert(table.end(), data.begin(), data.end());
    return table;
}

std::optional<std::vector<Block>> ReadTable(std::span<const std::uint8_t> bytes) {
    // Bytes followed by their own CRC, high byte first, are expected to give a CRC of 0. That
    // tests an entry without taking its CRC field out.
    if (bytes.size() < kEntrySize || Crc16(bytes.first(kEntrySize)) != 0)
        return std::nullopt;
    const std::size_t tableEnd = ReadU32(bytes, 0);
    std::vector<Block> blocks;
    // The table end is the number of its last byte, hence the <= test. With 47 the entry at 36 is
    // still read and the walk stops at 48.
    for (std::size_t at = kEntrySize; at + kEntrySize <= bytes.size() && at <= tableEnd;
         at += kEntrySize) {
        const auto entry = bytes.subspan(at, kEntrySize);
        if (Crc16(entry) != 0)
            break;
        const Block block{
            .first = ReadU32(entry, 4), .last = ReadU32(entry, 0), .kind = ReadU16(entry, 8)};
        if (block.first > block.last || block.last >= bytes.size())
            break;
        blocks.push_back(block);
    }
    return blocks;
}

std::optional<Image> ReadImage(std::span<const std::uint8_t> bytes, std::string& error) {
    const auto blocks = ReadTable(bytes);
    if (!blocks) {
        error = "the table of contents is damaged";
        return std::nullopt;
    }
    if (blocks->empty() || blocks->front().kind != kKindDirectory) {
        error = "the image holds no directory";
        return std::nullopt;
    }
    Image image;
    // ReadTable has already checked that first <= last and that last lies within the bytes, so
    // this cut stays in range.
    const auto blockBytes = [&](const Block& block) {
        return bytes.subspan(block.first, block.last - block.first + 1);
    };
    auto directory = ParseDirectory(blockBytes(blocks->front()));
    if (!directory) {
        error = "the directory is damaged";
        return std::nullopt;
    }
    image.directory = std::move(*directory);
    for (std::size_t i = 1; i < blocks->size(); ++i) {
        auto record = ParseRecord(blockBytes((*blocks)[i]));
        // Block 0 is the directory, so i also numbers the records from 1 in the message. One bad
        // record rejects the whole image.
        if ((*blocks)[i].kind != kKindRecord || !record) {
            error = "record " + std::to_string(i) + " is damaged";
            return std::nullopt;
        }
        image.records.push_back(std::move(*record));
    }
    return image;
}

std::vector<std::uint8_t> IdentificationPayload(const std::vector<std::uint16_t>& units,
                                                const std::string& identText) {
    std::vector<std::uint8_t> bytes;
    PutU16(bytes, static_cast<std::uint16_t>(units.size()));
    for (const std::uint16_t word : units)
        PutU16(bytes, word);
    bytes.insert(bytes.end(), identText.begin(), identText.end());
    return bytes;
}

bool ParseIdentification(std::span<const std::uint8_t> payload, std::vector<std::uint16_t>& units,
                         std::string& identText) {
    if (payload.size() < 2)
        return false;
    const std::size_t count = ReadU16(payload, 0);
    // The words must fit into what follows the count: a payload of 9 bytes has room for (9 - 2) /
    // 2 = 3. Both outputs are still untouched when this fails.
    if (count > (payload.size() - 2) / 2)
        return false;
    units.assign(count, 0);
    for (std::size_t i = 0; i < count; ++i)
        units[i] = ReadU16(payload, 2 + 2 * i);
    const auto text = payload.subspan(2 + 2 * count);
    identText.assign(text.begin(), text.end());
    return true;
}

std::vector<std::uint8_t> ArchivePayload(const std::vector<std::string>& lines) {
    std::vector<std::uint8_t> bytes;
    for (const std::string& line : lines) {
        // A line must not contain '\n' itself, or ArchiveLinesOf would read it back as two.
        bytes.insert(bytes.end(), line.begin(), line.end());
        bytes.push_back('\n');
    }
    return bytes;
}

std::vector<std::string> ArchiveLinesOf(std::span<const std::uint8_t> payload) {
    std::vector<std::string> lines;
    std::string line;
    for (const std::uint8_t byte : payload) {
        if (byte == '\n') {
            lines.push_back(std::move(line));
            // A moved-from string has no guaranteed content, so it is emptied before the next line
            // is gathered.
            line.clear();
        } else
            line.push_back(static_cast<char>(byte));
    }
    // A last line without its '\n' is kept, while a payload that ends in '\n' gives no extra empty
    // line. Empty lines in between survive.
    if (!line.empty())
        lines.push_back(std::move(line));
    return lines;
}

} // namespace nako
