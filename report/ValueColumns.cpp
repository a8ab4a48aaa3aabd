#include "report/ValueColumns.h"

#include "report/BuilderFrame.h"

#include <algorithm>

namespace report {

bool NameMatches(std::string_view column, std::string_view name, NameMatch match) {
    return match == NameMatch::Equals ? column == name
                                      : column.find(name) != std::string_view::npos;
}

std::vector<std::optional<std::size_t>> ValueColumnPieces(std::string_view headerLine,
                                                          std::span<const std::string_view> table,
                                                          const std::vector<std::string>& names,
                                                          NameMatch match) {
    // A header may hold millions of cells: its names are looked up sorted.
    std::vector<std::string_view> known(table.begin(), table.end());
    std::sort(known.begin(), known.end());
    std::vector<std::optional<std::size_t>> pieces(names.size());
    std::size_t values = 0;
    for (std::size_t start = 0, end; (end = headerLine.find('\f', start)) != std::string_view::npos;
         start = end + 1) {
        const std::string_view column = CellText(headerLine.substr(start, end - start));
        if (!std::binary_search(known.begin(), known.end(), column))
            continue;
        ++values;
        for (std::size_t i = 0; i < names.size(); ++i)
            if (NameMatches(column, names[i], match))
                pieces[i] = values;
    }
    return pieces;
}

} // namespace report
