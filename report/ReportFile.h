#pragma once

#include "state/ReportState.h"

#include <filesystem>
#include <string>
#include <vector>

class ReportWindow;

// The header file (.hdr, 14 lines) and the report file (.rpt: the header
// lines, the report kind, then the archive lines with the meta line first).
// Both are code page 1251 with CR LF; writers replace the file atomically.

constexpr std::size_t kHeaderFileLines = 14;

// The 14 header lines of g_Header.
std::vector<std::string> HeaderFileLines();
// Archive kind and units, form name, period title, identification, number.
std::string MetaLine();
// Header lines, then, when ArchiveLines exists, the kind and the archive
// lines with the meta line in place of line 0.
std::vector<std::string> ReportFileLines();
// Those lines as the file holds them.
std::string ReportFileBytes();

// Stores the lines present (at most 14) into `header`; true when line 14 was
// read (then the caller runs the form rule).
bool ApplyHeaderLines(const std::vector<std::string>& lines, ReportHeader& header);

// 2 when the file is null or cannot be read, else 0.
int ReadHeaderFile(ReportWindow* window, const std::filesystem::path* file);
// 1 when the file is null or cannot be written, else 0.
int WriteHeaderFile(const std::filesystem::path* file);
int WriteReportFile(const std::filesystem::path* file);

// RootDir / "LastRep.rpt".
std::filesystem::path LastReportPath();
// 1 when LastRep.rpt cannot be written (the previous file stays whole), else 0.
int SaveLastReport(ReportWindow* window);
// Whether the latest SaveLastReport wrote the file: a build saves on its own,
// and the road that started it tells the user when the report was not kept.
bool LastReportKept();

constexpr const char* kLastReportNotKeptMessage =
    "Не удалось записать файл LastRep.rpt.\nПри следующем запуске программы этот отчет не "
    "будет показан";
