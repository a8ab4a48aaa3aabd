#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace report {

// How a column name is looked for among the header's names.
enum class NameMatch { Contains, Equals };

bool NameMatches(std::string_view column, std::string_view name, NameMatch match);

// The header's names that the model's table knows stand, in header order,
// over the value cells of every record: the i-th of them over value cell i,
// which is piece i + 1 of a rebuilt record line. Names over the time-stamp
// cells are not among them. For each of `names`, the piece that holds the
// last such column matching it; none when no column does. One pass over the
// header, of which nothing is copied.
std::vector<std::optional<std::size_t>> ValueColumnPieces(std::string_view headerLine,
                                                          std::span<const std::string_view> table,
                                                          const std::vector<std::string>& names,
                                                          NameMatch match);

} // namespace report
