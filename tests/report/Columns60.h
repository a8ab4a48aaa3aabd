#pragma once

// The archive columns of an ЭНРИ-60, for the tests and the benchmark.

#include <string>
#include <vector>

namespace testing_archive {

// The 56 archive columns of an ЭНРИ-60, in the meter's order.
inline std::vector<std::string> Names60() {
    std::vector<std::string> names;
    for (int k = 1; k <= 3; ++k)
        for (const char* field : {"W1", "W2", "W3", "Tраб", "Tотк", "TНС1", "TНС2", "TНС3"})
            names.push_back(field + std::to_string(k));
    for (int n = 0; n <= 6; ++n)
        for (const char* field : {"m", "t", "P", "СС"})
            names.push_back(field + std::to_string(n));
    for (int k = 1; k <= 3; ++k)
        names.push_back("СС_ТС" + std::to_string(k));
    names.push_back("Wсум");
    return names;
}

} // namespace testing_archive
