/*
 * Cuts table rows into cells that are views into the line, which must therefore outlive them, and
 * strips tabs from texts.
 */
#include "report/RowCells.h"

namespace report {

void CutCellsInto(std::string_view line, std::vector<std::string_view>& cells, AfterLastFeed rest) {
    cells.clear();
    std::size_t start = 0;
    for (std::size_t end = line.find('\f'); end != std::string_view::npos;
         end = line.find('\f', start)) {
        cells.push_back(line.substr(start, end - start));
        start = end + 1;
    }
    // "a\fb" gives "a", and with Keep also "b"; with Keep a line ending in "\f" gets an empty last
    // piece.
    if (rest == AfterLastFeed::Keep)
        cells.push_back(line.substr(start));
}

std::string WithoutTabs(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text)
        if (c != '\t')
            out += c;
    return out;
}

} // namespace report
