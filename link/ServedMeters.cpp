/*
 * Turns the collector library's raw meter pointers into display items, taking ownership first so
 * that each object is deleted on return, then dropping repeats and unlisted types in one ordered
 * pass.
 */
#include "link/ServedMeters.h"

#include <algorithm>
#include <array>
#include <memory>
#include <set>
#include <utility>

bool IsListedType(int typeCode) {
    static constexpr std::array kListed{9, 23, 33, 44, 45, 49, 50, 63, 64};
    return std::find(kListed.begin(), kListed.end(), typeCode) != kListed.end();
}

std::vector<DeviceItem> TakeDeviceItems(ServedMeterList& list) {
    std::vector<std::unique_ptr<ServedMeter>> owned;
    // Reserved up front so that no emplace_back allocates and throws halfway through the handover.
    owned.reserve(list.size());
    for (ServedMeter* meter : list)
        if (meter)
            owned.emplace_back(meter);
    list.clear();

    std::vector<DeviceItem> items;
    std::set<std::pair<std::uint32_t, std::int32_t>> seen;
    for (const auto& meter : owned) {
        const bool first = seen.emplace(meter->Number, meter->TypeCode).second;
        if (first && IsListedType(meter->TypeCode))
            items.push_back({.text = std::to_string(meter->Number), .typeCode = meter->TypeCode});
    }
    return items;
}
