// libFuzzer target: any bytes as the collector's memory image, through the
// stand-in collector library's image reader and its record decoders.

#include "outside/nakotrans/Image.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    if (const auto blocks = nako::ReadTable(bytes))
        for (const nako::Block& block : *blocks)
            if (block.first > block.last || block.last >= size)
                __builtin_trap();

    std::string error;
    const auto image = nako::ReadImage(bytes, error);
    if (!image)
        return 0;
    for (const nako::StoredRecord& record : image->records) {
        std::vector<std::uint16_t> units;
        std::string ident;
        if (record.selector == -1)
            nako::ParseIdentification(record.payload, units, ident);
        else
            nako::ArchiveLinesOf(record.payload);
        if (!nako::ParseRecord(nako::RecordBytes(record)))
            __builtin_trap();
    }
    return 0;
}
