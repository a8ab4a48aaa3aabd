#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace report {

// The header's names that the model's table knows, in header order: the
// i-th of them names value cell i of every record, which is piece i + 1 of
// a rebuilt record line. Names over the time-stamp cells are not among them.
std::vector<std::string> ValueColumnNames(const std::string& headerLine,
                                          std::span<const std::string_view> table);

// The piece of a rebuilt record line that holds the last column whose name
// satisfies `matches`; -1 when none does.
template <class Match>
int ReadingPiece(const std::vector<std::string>& valueColumns, Match matches) {
    for (std::size_t i = valueColumns.size(); i-- > 0;)
        if (matches(valueColumns[i]))
            return static_cast<int>(i) + 1;
    return -1;
}

} // namespace report
