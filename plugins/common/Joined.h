#pragma once

#include <algorithm>
#include <array>
#include <cstddef>

namespace plugin {

// Two constant tables as one, the first's rows first.
template <typename Row, std::size_t N, std::size_t M>
constexpr std::array<Row, N + M> Joined(const std::array<Row, N>& head,
                                        const std::array<Row, M>& tail) {
    std::array<Row, N + M> rows{};
    std::copy(head.begin(), head.end(), rows.begin());
    std::copy(tail.begin(), tail.end(), rows.begin() + N);
    return rows;
}

} // namespace plugin
