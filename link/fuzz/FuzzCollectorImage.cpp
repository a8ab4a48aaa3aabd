// libFuzzer target: any bytes as the collector's memory image, through the
// program's table-of-contents walk, the stand-in collector library's image
// reader and what the program makes of the meter list it yields.

#include "link/CollectorToc.h"
#include "link/ServedMeters.h"
#include "outside/nakotrans/Image.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const TocWalk walk = WalkTableOfContents(bytes);
    if (walk.entry0Valid && static_cast<std::size_t>(walk.validEntries) * kTocEntrySize > size)
        __builtin_trap();

    std::string error;
    const auto image = nako::ReadImage(bytes, error);
    if (!image)
        return 0;
    ServedMeterList list;
    for (const nako::DirectoryEntry& entry : image->directory)
        list.push_back(new ServedMeter(entry.number, entry.typeCode));
    const std::vector<DeviceItem> items = TakeDeviceItems(list);
    if (!list.empty() || items.size() > image->directory.size())
        __builtin_trap();
    for (const nako::StoredRecord& record : image->records) {
        std::vector<std::uint16_t> units;
        std::string ident;
        if (record.selector == -1)
            nako::ParseIdentification(record.payload, units, ident);
        else
            nako::ArchiveLinesOf(record.payload);
        const auto bytesOfRecord = nako::RecordBytes(record);
        if (!nako::ParseRecord(bytesOfRecord))
            __builtin_trap();
    }
    return 0;
}
