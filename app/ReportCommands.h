#pragma once

#include "link/MainWindow.h"

#include <filesystem>
#include <string>

// The report commands of the main frame over what they need of it, so the
// period checks and the load steps run without a display.
class ReportCommandHost : public virtual MainWindow {
public:
    // The collector's memory image is in the program.
    virtual bool HasCollectorImage() const = 0;
    virtual void BuildCollectorReport() = 0;
    virtual void OpenLink() = 0;
};

inline constexpr const char* kBadPeriodMessage = "Неверно задан отчетный период";
inline constexpr int kLongestPeriodDays = 30;

// Отчет/Посуточный: a row per day of the pickers' period.
void RunReportDays(ReportCommandHost& host);
// Отчет/Почасовой: a row per hour of the start picker's day.
void RunReportHourly(ReportCommandHost& host);

// Header file or report file: the last three characters of the name, letter
// case ignored ("X.HDR" is a header file).
bool IsHeaderFilePath(const std::filesystem::path& file);
// The question after a header file was loaded; names the meter number, the
// file name without its last four characters.
std::string HeaderLoadedQuestion(const std::filesystem::path& file);
// The folder of a chosen file, as InitDir keeps it.
std::string FolderOfFile(const std::filesystem::path& file);
