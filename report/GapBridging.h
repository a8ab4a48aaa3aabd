#pragma once

#include <cstddef>
#include <vector>

namespace report {

// The reading interval k starts from: reading k, except that the interval
// ending at the first reading with data after a gap starts at the last
// reading with data before it, so that it covers the whole gap. The first
// interval is never bridged.
template <class Record>
std::size_t BridgedEarlierReading(const std::vector<Record>& readings, std::size_t k) {
    if (k == 0 || k + 1 >= readings.size() || !readings[k + 1].Valid || readings[k].Valid)
        return k;
    for (std::size_t j = k; j-- > 0;)
        if (readings[j].Valid)
            return j;
    return k;
}

} // namespace report
