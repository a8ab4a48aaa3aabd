#pragma once

#include "report/BuildScope.h"

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

class ReportWindow;

// Results of LoadReportFile; the numbers are those the callers and tests know.
enum LoadResult : int {
    LOAD_BUILT = 0,
    LOAD_NO_FILE = 1,
    LOAD_TOO_FEW_LINES = 2, // also a file that cannot be read as text
    LOAD_BAD_META_LINE = 3,
    LOAD_TOO_LARGE = 4,     // over the read limit of text files
    LOAD_OUT_OF_MEMORY = 5, // the memory ran out while the file was read or built
};

// Reads a report file, takes its header, kind, archive and identification
// over and builds the report with the model's builder. A refused file
// (2 or 3) leaves the shown report's state as it was; one that the memory
// does not hold (5) leaves the shown report whole, its tables included.
LoadResult LoadReportFile(ReportWindow* window, const std::filesystem::path* file);
// The same on the lines of a report file already in memory.
LoadResult LoadReportLines(ReportWindow* window, const std::vector<std::string>& fileLines);

// Calls the builder of g_Meter.ModelCode's row with `archiveLines`.
int BuildReportForModel(ReportWindow* window, const std::vector<std::string>& archiveLines,
                        BuildScope scope);

// A small "%d" scanner in the manner of sscanf: white space in `format`
// matches any run of white space (or none), "%d" a signed decimal, any other
// character itself. Returns how many values were stored.
int ScanInts(std::string_view text, std::string_view format, std::initializer_list<int*> values);
