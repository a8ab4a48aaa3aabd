// libFuzzer target: any bytes as what the collector road takes from the
// outside libraries: the memory image through the table-of-contents walk and
// the sizes it gives, a served-meter list through the meter list's rules,
// an identification through the meter it names, and the archive decoder's
// lines through what the builder gets.

#include "fuzz/FuzzSupport.h"
#include "link/CollectorReport.h"
#include "link/CollectorToc.h"
#include "link/NakoTransApi.h"
#include "link/ServedMeters.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <set>
#include <span>
#include <string>
#include <utility>

namespace {

// Copies the bytes because `at` need not be aligned for a 32-bit read. The caller must make sure
// that four bytes remain from `at` on.
std::uint32_t U32At(std::span<const std::uint8_t> bytes, std::size_t at) {
    std::uint32_t value = 0;
    std::memcpy(&value, bytes.data() + at, sizeof value);
    return value;
}

void WalkTheImage(std::span<const std::uint8_t> bytes) {
    const TocWalk walk = WalkTableOfContents(bytes);
    // Entry 0 is counted besides the valid ones, so validEntries = 3 means four entries. The cast
    // comes before the addition to keep the sum from overflowing an int.
    const std::size_t walked = kTocEntrySize * (static_cast<std::size_t>(walk.validEntries) + 1);
    fuzz::Expect(!walk.entry0Valid || walked <= bytes.size(), "the walk stays within the bytes");
    // lastOffset is the offset of the last byte, hence the one added: 99 means an area of 100
    // bytes.
    if (const auto area = AreaSize(walk))
        fuzz::Expect(*area >= walked && *area == walk.lastOffset + std::size_t{1},
                     "an area holds its table");
    // The first four bytes also serve as a signed entry count, which brings in negative and huge
    // counts.
    if (bytes.size() >= 4) {
        const auto entries = static_cast<std::int32_t>(U32At(bytes, 0));
        if (const auto table = TableOfContentsSize(entries))
            fuzz::Expect(*table <= kLargestArea && *table % kTocEntrySize == 0,
                         "a table no collector holds is refused");
    }
}

void ListTheMeters(std::span<const std::uint8_t> bytes) {
    ServedMeterList list;
    // Eight bytes make one meter, number first and type code second; 20 bytes give two meters and
    // the last four are ignored.
    for (std::size_t at = 0; at + 8 <= bytes.size(); at += 8)
        list.push_back(
            new ServedMeter(U32At(bytes, at), static_cast<std::int32_t>(U32At(bytes, at + 4))));
    const std::size_t served = list.size();
    // Deletes the meters allocated above, so the count had to be taken before.
    const std::vector<DeviceItem> items = TakeDeviceItems(list);
    fuzz::Expect(list.empty(), "every served meter is taken");
    fuzz::Expect(items.size() <= served, "no meter is added");
    std::set<std::pair<std::string, int>> seen;
    for (const DeviceItem& item : items) {
        fuzz::Expect(IsListedType(item.typeCode), "only listed types");
        // The key is number and type together: one number under two types is no duplicate.
        fuzz::Expect(seen.emplace(item.text, item.typeCode).second, "each meter once");
    }
}

void IdentifyTheMeter(std::span<const std::uint8_t> bytes) {
    PriyomWords units;
    // Low byte first: 0x34, 0x12 gives 0x1234. At most ten words are made, as many as
    // ReadDeviceUnits provides.
    for (std::size_t at = 0; at + 2 <= bytes.size() && units.size() < 10; at += 2)
        units.push_back(static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8));
    // Built with an explicit length, so zero bytes stay inside the text.
    const std::string ident(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const MeterIdentity meter = CollectorMeter(bytes.empty() ? 0 : bytes[0], units, ident);
    fuzz::Expect(FindModel(meter.ModelCode) != nullptr, "the identification names a listed model");
}

void BuildTheArchive(std::span<const std::uint8_t> bytes) {
    // Starts with one line so that back() is valid; empty input gives a single empty line.
    PriyomTexts lines(1);
    for (const std::uint8_t byte : bytes) {
        if (byte == '\n')
            lines.emplace_back();
        else
            lines.back().push_back(static_cast<char>(byte));
    }
    CollectorPeriod period;
    for (const bool same : {false, true}) {
        period.samePickers = same;
        const std::vector<std::string> archive =
            CollectorArchive(lines, period, FindModel(MODEL_61M)->collector);
        // With equal pickers one line goes, but only from more than two: three lines become two,
        // and two stay two.
        const std::size_t dropped = same && lines.size() > 2 ? 1 : 0;
        fuzz::Expect(archive.size() + dropped == lines.size(), "every other line is kept");
    }
}

} // namespace

// Each part builds its own objects from the same bytes, so none depends on what another left.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    WalkTheImage(bytes);
    ListTheMeters(bytes);
    IdentifyTheMeter(bytes);
    BuildTheArchive(bytes);
    return 0;
}
