#pragma once

#include <string>

// Results of SaveReportFiles; the numbers are those the callers and tests know.
enum SaveResult : int {
    SAVE_DONE = 0,
    SAVE_NO_TYPES = 1,
    SAVE_NO_REPORT = 2,
    SAVE_CANCELLED = 3,
    SAVE_BAD_NUMBER = 4,
    SAVE_NOT_OPENED = 5,
    SAVE_REPORT_FAILED = 6,
    SAVE_HEADER_FAILED = 7,
    SAVE_TEXT_FAILED = 8,
};

inline constexpr const char* kSaveFolderTitle = "Выберете папку для сохранения";

// Asks for a folder (kept in InitDir) and writes the chosen file types
// there under the meter number, in the order .rpt, .hdr, .txt; the first
// failure ends the save.
SaveResult SaveReportFiles();

// The message for a result of SaveReportFiles; empty when none is shown.
std::string SaveMessage(int result);
