#pragma once

#include "report/Models.h"
#include "report/ValueColumns.h"
#include "state/ReportState.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The meter readings below a table: ReadingLines 0 and 1, each with its tabs
// removed and cut at "\f" (piece 0 its time), whose values the header line
// DisplayLines[1] places.

namespace view {

// The piece of a reading line that holds a column's value.
struct ReadingPlace {
    // Counted from the line's start, or back from its end (the header and
    // the line aligned at their ends: 1 is the last piece).
    enum class From { Start, End };
    From from = From::Start;
    std::size_t piece = 0;

    // The piece in a line of `pieces` pieces; none for the time piece or
    // past the line.
    std::optional<std::size_t> In(std::size_t pieces) const;
};
using ReadingPlaces = std::vector<std::optional<ReadingPlace>>;

// Places counted from the start, from a list of pieces.
ReadingPlaces FromStart(const std::vector<std::optional<std::size_t>>& pieces);

// The header's pieces (tabs removed) aligned with a reading line at their
// ends: the last piece that matches a name places its value, so names over
// the time-stamp cells shift nothing.
ReadingPlaces EndAlignedPlaces(std::string_view headerLine, const std::vector<std::string>& names,
                               report::NameMatch match);

// Calls visit(text) with each piece of `line` that a "\f" ends, its tabs
// removed, in order, until visit returns false; no list of the pieces is made.
template <class Visit> void VisitPiecesWithoutTabs(std::string_view line, Visit visit) {
    std::string text;
    for (std::size_t start = 0, end; (end = line.find('\f', start)) != std::string_view::npos;
         start = end + 1) {
        text.clear();
        for (const char c : line.substr(start, end - start))
            if (c != '\t')
                text += c;
        if (!visit(std::string_view(text)))
            return;
    }
}

// How a routine places its names through the header line.
using FindReadingPlaces = std::function<ReadingPlaces(std::string_view headerLine,
                                                      const std::vector<std::string>& names)>;

// A reading line as a paint draws it, from the line alone.
std::optional<ReadingRow> ReadReadingRow(std::string_view line, const ReadingPlaces& places,
                                         char separator);

// The readings of one routine with the values of `names`. The first paint
// of a build works them out and keeps them with its tables, so a header or
// reading line of very many cells costs a paint nothing; tables made by hand
// (no build) are read anew every time.
class ReadingValues {
public:
    ReadingValues(DrawingKind routine, const std::vector<std::string>& names,
                  const FindReadingPlaces& find, char separator);

    // Reading line r (0 or 1); null when there is none or it has no piece.
    const ReadingRow* Row(std::size_t r) const;
    // The value of `name` in a row; none when the header lacks the name or
    // the row the piece.
    std::optional<double> Value(const ReadingRow& row, std::string_view name) const;

private:
    const ReadingsMemo& memo_;
};

} // namespace view
