/*
 * Filters a header line down to the names found in a model's table, copied so that they do not
 * depend on the header's storage.
 */
#include "report/ValueColumns.h"

#include "report/BuilderFrame.h"

#include <algorithm>

namespace report {

std::vector<std::string> ValueColumnNames(const std::string& headerLine,
                                          std::span<const std::string_view> table) {
    std::vector<std::string> names;
    for (const std::string_view cell : CutCells(headerLine)) {
        const std::string_view name = CellText(cell);
        // A repeated name is kept each time, so list positions still match the value cells.
        if (std::find(table.begin(), table.end(), name) != table.end())
            names.emplace_back(name);
    }
    return names;
}

} // namespace report
