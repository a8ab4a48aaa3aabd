#pragma once

#include <string>

// Results of SaveReportFiles.
constexpr int SAVE_DONE = 0;
constexpr int SAVE_NO_TYPES = 1;
constexpr int SAVE_NO_REPORT = 2;
constexpr int SAVE_CANCELLED = 3;
constexpr int SAVE_BAD_NUMBER = 4;
constexpr int SAVE_NOT_OPENED = 5;
constexpr int SAVE_REPORT_FAILED = 6;
constexpr int SAVE_HEADER_FAILED = 7;
constexpr int SAVE_TEXT_FAILED = 8;

inline constexpr const char* kSaveFolderTitle = "Выберете папку для сохранения";

// Asks for a folder (kept in InitDir) and writes the chosen file types
// there under the meter number, in the order .rpt, .hdr, .txt; the first
// failure ends the save.
int SaveReportFiles();

// The message for a result of SaveReportFiles; empty when none is shown.
std::string SaveMessage(int result);
