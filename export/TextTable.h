#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// Results of WriteTextTable; the numbers are those the callers and tests know.
enum TextTableResult : int {
    TEXT_TABLE_WRITTEN = 0,
    TEXT_TABLE_TOO_SHORT = 1,
    TEXT_TABLE_WRITE_FAILED = 3,
};

// Tells, by record cell index, which columns hold numbers and so take the
// user's decimal separator. Without one every column but the first does.
using NumericCellTest = bool (*)(std::size_t cellIndex);

// The text table of report lines (line 0 ignored, line 1 the titles, then the
// records; cells end with a form feed) as the file's lines, in UTF-8 and
// without line ends. Empty when the table has fewer than three lines. Reads
// g_Meter.ModelCode for the columns and the user's locale for dates and
// decimal separators.
std::vector<std::string> FormatTextTable(const std::vector<std::string>& table,
                                         NumericCellTest numericCells = nullptr);

// Writes the text table into `file` (code page 1251, CR LF), replacing it
// atomically: after a failure an earlier file of that name stays whole.
TextTableResult WriteTextTable(const std::filesystem::path& file,
                               const std::vector<std::string>& table,
                               NumericCellTest numericCells = nullptr);

// A date in the user's short date pattern: d, dd, M, MM, yy, yyyy and quoted
// text; day and month names are written as numbers.
std::string FormatShortDate(int year, int month, int day, std::string_view pattern);
