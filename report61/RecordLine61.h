#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Reading the record lines of the ЭНРИ-61 family's archives: cells end with a
// form feed, a cell's parts are its non-empty pieces between tabs.

// The cells of a line; text after the last form feed belongs to no cell.
std::vector<std::string_view> CutCells(std::string_view line);
// The non-empty pieces of a cell between its tabs.
std::vector<std::string_view> CutParts(std::string_view cell);

// "%d" of a text: the integer at its start. False, and `value` untouched,
// when the text does not begin with one (or it does not fit).
bool ScanInteger(std::string_view text, std::int32_t& value);

// Builds the stamp text dd.mm.yyyy hh:mm from the parts of one or two stamp
// cells: a sixth part completes the stamp.
class StampReader {
public:
    // Appends the cell's parts, numbered from 1 again for every cell.
    void ReadCell(std::string_view cell);
    bool Complete() const { return complete_; }
    const std::string& Text() const { return text_; }
    // Parts 4, 5 and 6 ("%d"); 0 when not given.
    std::int32_t Hour() const { return clock_[0]; }
    std::int32_t Minute() const { return clock_[1]; }
    std::int32_t Second() const { return clock_[2]; }

private:
    std::string text_;
    std::array<std::int32_t, 3> clock_{};
    bool complete_ = false;
};

// The stamp text, then the line without its stamp cell and without the text of
// its cell 1 (which keeps its form feed). A missing form feed removes nothing.
std::string RewriteRecordLine(std::string_view line, std::string_view stampText);

// "Нет" marks a record line without (complete) data.
bool HasNoData(std::string_view line);

// Indices of the first and the last line of lines[from, end) that hold data;
// both -1 when none does.
struct FirstLast {
    int first = -1;
    int last = -1;
    bool found() const { return first >= 0; }
};
FirstLast FindFirstAndLastWithData(const std::vector<std::string>& lines, int from);

// Appends the first and the last line with data, or two empty lines.
void AppendFirstAndLast(const std::vector<std::string>& lines, FirstLast found,
                        std::vector<std::string>& out);

// The date cell of a line for the Access tables: every tab removed, cut after
// the first form feed (kept); a line without one is taken whole.
std::string AccessDateCell(std::string_view line);

// The cell text of a value for the report tables (a value and a form feed).
std::string ValueCell(const char* format, double value);
