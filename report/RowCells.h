#pragma once

#include <string>
#include <string_view>
#include <vector>

// The rows of the report tables: cells each ended by a form feed, their
// parts apart by tabs.

namespace report {

// A row cut at each "\f"; a piece after the last "\f" belongs to no cell.
std::vector<std::string> SplitCells(std::string_view line);
// The text with every tab removed.
std::string WithoutTabs(std::string_view text);

} // namespace report
