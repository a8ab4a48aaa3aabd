/*
 * Extracts the time and the named values from the reading lines and keeps them in the global
 * tables between paints. Constructing a ReadingValues either reuses that memo or refills it: the
 * caller's function places the names through the header line, then each reading line is walked
 * once. Row and Value afterwards only look up the stored result. The object holds a reference to
 * the shared memo, so constructing another with different names, routine or separator replaces the
 * rows an earlier one shows.
 */
#include "view/Readings.h"

#include "report/NumberHelpers.h"

#include <algorithm>
#include <utility>

namespace view {

namespace {

// The order of the names counts too, because values are stored by position. The finder is not
// compared, so a routine has to place the same names the same way within a build.
bool Fresh(const ReadingsMemo& memo, int routine, const std::vector<std::string>& names,
           char separator) {
    return g_Tables.Build != 0 && memo.build == g_Tables.Build && memo.routine == routine &&
           memo.separator == separator && memo.names == names;
}

const ReadingsMemo& Memo(DrawingKind routine, const std::vector<std::string>& names,
                         const FindReadingPlaces& find, char separator) {
    ReadingsMemo& memo = g_Tables.Readings;
    const int kind = static_cast<int>(routine);
    if (Fresh(memo, kind, names, separator))
        return memo;
    static const std::string none;
    const Table::Lines* display = g_Tables.DisplayLines.get();
    const std::string& header = display && display->size() > 1 ? (*display)[1] : none;
    const ReadingPlaces places = find(header, names);
    const Table::Lines* readings = g_Tables.ReadingLines.get();
    // Emptied first, so a reading line that is absent now leaves no row from the previous build.
    memo.rows = {};
    for (std::size_t r = 0; readings && r < memo.rows.size() && r < readings->size(); ++r)
        memo.rows[r] = ReadReadingRow((*readings)[r], places, separator);
    memo.build = g_Tables.Build;
    memo.routine = kind;
    memo.separator = separator;
    memo.names = names;
    return memo;
}

} // namespace

std::optional<std::size_t> ReadingPlace::In(std::size_t pieces) const {
    // One check serves both directions: in a line of 5 pieces, 5 from the start is past the end,
    // and 5 from the end would be piece 0, the time.
    if (piece < 1 || piece >= pieces)
        return std::nullopt;
    return from == From::Start ? piece : pieces - piece;
}

ReadingPlaces FromStart(const std::vector<std::optional<std::size_t>>& pieces) {
    ReadingPlaces places(pieces.size());
    for (std::size_t i = 0; i < pieces.size(); ++i)
        if (pieces[i])
            places[i] = ReadingPlace{.from = ReadingPlace::From::Start, .piece = *pieces[i]};
    return places;
}

ReadingPlaces EndAlignedPlaces(std::string_view headerLine, const std::vector<std::string>& names,
                               report::NameMatch match) {
    std::vector<std::optional<std::size_t>> last(names.size());
    std::size_t count = 0;
    VisitPiecesWithoutTabs(headerLine, [&](std::string_view text) {
        for (std::size_t i = 0; i < names.size(); ++i)
            if (report::NameMatches(text, names[i], match))
                last[i] = count;
        ++count;
        return true;
    });
    // Distances from the end need the full count, hence the second pass: a match at piece 4 of 6
    // becomes 2, which in a reading line of 5 pieces is piece 3.
    ReadingPlaces places(names.size());
    for (std::size_t i = 0; i < names.size(); ++i)
        if (last[i])
            places[i] = ReadingPlace{.from = ReadingPlace::From::End, .piece = count - *last[i]};
    return places;
}

std::optional<ReadingRow> ReadReadingRow(std::string_view line, const ReadingPlaces& places,
                                         char separator) {
    // Counts the terminators, as VisitPiecesWithoutTabs does, so text after the last "\f" is no
    // piece here either.
    const auto pieces = static_cast<std::size_t>(std::count(line.begin(), line.end(), '\f'));
    if (pieces == 0)
        return std::nullopt;
    // (piece, name) in the order of the pieces: one walk along the line.
    std::vector<std::pair<std::size_t, std::size_t>> wanted;
    for (std::size_t i = 0; i < places.size(); ++i)
        if (places[i])
            if (const std::optional<std::size_t> piece = places[i]->In(pieces))
                wanted.emplace_back(*piece, i);
    // The walk moves forward only, so the wanted pieces must ascend; names that share a piece end
    // up side by side and are served together.
    std::sort(wanted.begin(), wanted.end());
    ReadingRow row;
    row.values.resize(places.size());
    auto next = wanted.begin();
    std::size_t piece = 0;
    VisitPiecesWithoutTabs(line, [&](std::string_view text) {
        if (piece == 0)
            row.time = text;
        for (; next != wanted.end() && next->first == piece; ++next) {
            std::string number(text);
            double value = 0.0;
            ParseNumber(number, &value, separator);
            row.values[next->second] = value;
        }
        ++piece;
        // Ends the walk after the last wanted piece. With nothing wanted it still visits piece 0,
        // so the time is set.
        return next != wanted.end();
    });
    return row;
}

ReadingValues::ReadingValues(DrawingKind routine, const std::vector<std::string>& names,
                             const FindReadingPlaces& find, char separator)
    : memo_(Memo(routine, names, find, separator)) {}

const ReadingRow* ReadingValues::Row(std::size_t r) const {
    // The pointer leads into the shared memo and lasts only until that is refilled.
    return r < memo_.rows.size() && memo_.rows[r] ? &*memo_.rows[r] : nullptr;
}

std::optional<double> ReadingValues::Value(const ReadingRow& row, std::string_view name) const {
    // The position in the names is the index into the values, so the row has to come from this
    // object's Row; a repeated name finds its first position.
    const auto at = std::find(memo_.names.begin(), memo_.names.end(), name);
    if (at == memo_.names.end())
        return std::nullopt;
    return row.values[static_cast<std::size_t>(at - memo_.names.begin())];
}

} // namespace view
