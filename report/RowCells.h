#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// The rows of the report tables: cells each ended by a form feed, their
// parts apart by tabs.

namespace report {

// A line's cells end with "\f", so the text after the last one belongs to no
// cell; only a count of a line's pieces keeps it as a last piece.
enum class AfterLastFeed { Drop, Keep };

// The pieces of `line` cut at each "\f" into `cells`, whose storage a loop
// over many lines reuses.
void CutCellsInto(std::string_view line, std::vector<std::string_view>& cells,
                  AfterLastFeed rest = AfterLastFeed::Drop);

// The same as a new list, of views into `line` or of copies
// (CutCells<std::string>) where the cells outlive it.
template <class Cell = std::string_view>
std::vector<Cell> CutCells(std::string_view line, AfterLastFeed rest = AfterLastFeed::Drop) {
    std::vector<std::string_view> cells;
    CutCellsInto(line, cells, rest);
    if constexpr (std::is_same_v<Cell, std::string_view>)
        return cells;
    else
        return std::vector<Cell>(cells.begin(), cells.end());
}
// The text with every tab removed.
std::string WithoutTabs(std::string_view text);

} // namespace report
