/*
 * Tests the groundwork of a collector read on bytes and lists built by hand, without a link or a
 * library. Small helpers make twelve-byte entries with a matching CRC, join them into a table and
 * damage single entries. The walk over such a table yields the last valid entry and its offset,
 * and the area size is worked out from these two. The helpers sign entries with the same Crc16
 * that is under test, so the fixed check value is what ties both to the standard. The last tests
 * reduce the served meters to the items shown in the list.
 */
#include "link/CollectorToc.h"
#include "link/Crc16.h"
#include "link/ServedMeters.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// 0x31C3 is the published check value of the XMODEM variant of CRC-16, which starts from 0.
// Feeding the bytes one at a time from 0 must give the same value as one call over the whole span.
TEST(Crc16Test, CheckValueOfTheStandardString) {
    const char* text = "123456789";
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text);
    EXPECT_EQ(Crc16(std::span(bytes, std::strlen(text))), 0x31C3);
    std::uint16_t crc = 0;
    for (std::size_t i = 0; i < 9; ++i)
        crc = Crc16Update(crc, bytes[i]);
    EXPECT_EQ(crc, 0x31C3);
}

// An entry naming `offset`, with its CRC high byte first.
std::vector<std::uint8_t> Entry(std::uint32_t offset) {
    // The offset fills bytes 0 to 3, lowest byte first: 300 is 0x12C and becomes 2C 01 00 00. The
    // CRC covers the first ten bytes and is stored in the last two.
    std::vector<std::uint8_t> entry(12, 0);
    for (int i = 0; i < 4; ++i)
        entry[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(offset >> (8 * i));
    entry[4] = 0x11;
    const std::uint16_t crc = Crc16(std::span(entry).first(10));
    entry[10] = static_cast<std::uint8_t>(crc >> 8);
    entry[11] = static_cast<std::uint8_t>(crc & 0xFF);
    return entry;
}

std::vector<std::uint8_t> Table(const std::vector<std::vector<std::uint8_t>>& entries) {
    std::vector<std::uint8_t> bytes;
    for (const auto& entry : entries)
        bytes.insert(bytes.end(), entry.begin(), entry.end());
    return bytes;
}

std::vector<std::uint8_t> Damaged(std::vector<std::uint8_t> entry) {
    // The highest byte of the offset is inverted but the CRC is left as it was, so the entry no
    // longer matches. The parameter is a copy, and the caller's entry stays intact.
    entry[3] ^= 0xFF;
    return entry;
}

// validEntries is the index of the last good entry, so entry 0 alone gives 0, and entry0Valid
// tells that apart from a failed table. The walk ends at the first bad entry even if good ones
// follow. A CRC that starts from 0 is 0 over zero bytes, so an all-zero entry would pass and has
// to be refused separately.
TEST(TableOfContentsTest, WalkCases) {
    auto swapped = Entry(300);
    std::swap(swapped[10], swapped[11]);
    const struct {
        const char* why;
        std::vector<std::uint8_t> bytes;
        bool entry0Valid;
        int validEntries;
        std::uint32_t lastOffset;
    } cases[] = {
        {"N = 3, entries 0-2 valid",
         Table({Entry(47), Entry(100), Entry(200), Damaged(Entry(300))}), true, 2, 200},
        {"N = 3, only entry 0 valid",
         Table({Entry(47), Damaged(Entry(100)), Entry(200), Entry(300)}), true, 0, 47},
        {"CRC bytes swapped", Table({Entry(35), swapped}), true, 0, 35},
        {"entry 0 damaged", Table({Damaged(Entry(35)), Entry(100)}), false, 0, 0},
        {"all zeros pass the CRC but are no table", std::vector<std::uint8_t>(36, 0), false, 0, 0},
        {"an all-zero entry ends the walk", Table({Entry(35), std::vector<std::uint8_t>(12, 0)}),
         true, 0, 35},
        {"a partial last entry is not read",
         [] {
             auto bytes = Table({Entry(35), Entry(90)});
             bytes.resize(20);
             return bytes;
         }(),
         true, 0, 35},
        {"shorter than one entry", std::vector<std::uint8_t>(11, 1), false, 0, 0},
    };
    for (const auto& c : cases) {
        const TocWalk walk = WalkTableOfContents(c.bytes);
        EXPECT_EQ(walk.entry0Valid, c.entry0Valid) << c.why;
        EXPECT_EQ(walk.validEntries, c.validEntries) << c.why;
        EXPECT_EQ(walk.lastOffset, c.lastOffset) << c.why;
    }
}

TEST(TableOfContentsTest, TableAndAreaSizes) {
    // The size is one entry more than the count, times twelve: (3 + 1) * 12 = 48. A negative or
    // too large count gives no size at all, not a wrapped one.
    EXPECT_EQ(TableOfContentsSize(3), 48u);
    EXPECT_EQ(TableOfContentsSize(0), 12u);
    EXPECT_EQ(TableOfContentsSize(-1), std::nullopt);
    EXPECT_EQ(TableOfContentsSize(2000000000), std::nullopt);
    // No table beyond the largest area.
    const long most = static_cast<long>(kLargestArea / kTocEntrySize) - 1;
    ASSERT_TRUE(TableOfContentsSize(most));
    EXPECT_LE(*TableOfContentsSize(most), kLargestArea);
    EXPECT_EQ(TableOfContentsSize(most + 1), std::nullopt);

    const struct {
        const char* why;
        TocWalk walk;
        std::optional<std::size_t> area;
    } cases[] = {
        {"entries 0-2 valid, entry 2 names byte 199", {true, 2, 199}, 200},
        {"only entry 0, which names the table itself", {true, 0, 11}, 12},
        {"entry 0 failed", {false, 0, 199}, std::nullopt},
        {"an area shorter than its entries", {true, 2, 34}, std::nullopt},
        {"just as long as its entries", {true, 2, 35}, 36},
        {"the largest offset", {true, 0, 0xFFFFFFFFu}, std::size_t{1} << 32},
    };
    // The offset names the last byte, so the area is one byte longer: 199 gives 200. It must also
    // hold the entries already walked. Three entries need 36 bytes, so offset 35 is enough and 34
    // is not. The largest offset gives 2^32, so the sum needs more than 32 bits.
    for (const auto& c : cases)
        EXPECT_EQ(AreaSize(c.walk), c.area) << c.why;
}

ServedMeterList Served(std::initializer_list<std::pair<std::uint32_t, int>> meters) {
    // The elements are allocated here and handed over with the list; TakeDeviceItems leaves the
    // list empty, so don't keep pointers to them.
    ServedMeterList list;
    for (const auto& [number, type] : meters)
        list.push_back(new ServedMeter(number, type));
    return list;
}

TEST(ServedMetersTest, LaterCopiesAndUnlistedTypesLeaveTheList) {
    // A meter counts as a copy only when number and type both match. The second 1001 of type 49
    // goes, while 1001 of type 33 stays. The first occurrences keep their order.
    ServedMeterList list = Served({{1001, 49}, {1002, 49}, {1001, 49}, {1001, 33}, {7, 12}});
    EXPECT_EQ(TakeDeviceItems(list),
              (std::vector<DeviceItem>{{"1001", 49}, {"1002", 49}, {"1001", 33}}));
    EXPECT_TRUE(list.empty());

    ServedMeterList unknown = Served({{5, 12}});
    EXPECT_TRUE(TakeDeviceItems(unknown).empty());
}

TEST(ServedMetersTest, EveryListedTypeAndNoOther) {
    // The range includes a negative code and the gaps between listed types, so a type added to the
    // list has to be added here too.
    for (int type = -1; type < 100; ++type)
        EXPECT_EQ(IsListedType(type), type == 9 || type == 23 || type == 33 || type == 44 ||
                                          type == 45 || type == 49 || type == 50 || type == 63 ||
                                          type == 64)
            << type;
}

TEST(ServedMetersTest, ThousandsOfCopiesFoldIntoOne) {
    ServedMeterList list;
    for (int i = 0; i < 50000; ++i)
        list.push_back(new ServedMeter(4242, 9));
    EXPECT_EQ(TakeDeviceItems(list), (std::vector<DeviceItem>{{"4242", 9}}));
}

} // namespace
