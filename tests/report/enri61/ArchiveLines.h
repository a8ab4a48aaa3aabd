#pragma once

#include <map>
#include <string>
#include <string_view>

// Archive text as the meter delivers it, for the family's tests.
namespace archive {

inline std::string Cell(std::string_view text) {
    return "\t" + std::string(text) + "\f";
}

inline std::string Stamp(int day, int month, int year, int hour, int minute, int second = 0) {
    return "\t" + std::to_string(day) + "\t" + std::to_string(month) + "\t" + std::to_string(year) +
           "\t" + std::to_string(hour) + "\t" + std::to_string(minute) + "\t" +
           std::to_string(second) + "\f";
}

// A record line: the stamp, cell 1, then `cellCount` value cells; value cell
// c holds values[c] or stays empty.
inline std::string Record(const std::string& stamp, const std::map<int, std::string>& values,
                          int cellCount) {
    std::string line = stamp + Cell("");
    for (int c = 0; c < cellCount; ++c) {
        const auto found = values.find(c);
        line += Cell(found == values.end() ? "" : found->second);
    }
    return line;
}

// The header line of the given names.
template <class Names> std::string Header(const Names& names, std::string_view before = {}) {
    std::string line(before);
    for (const auto& name : names)
        line += Cell(name);
    return line;
}

} // namespace archive
