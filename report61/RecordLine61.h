#pragma once

#include "report/BuilderFrame.h"

#include <string>
#include <string_view>
#include <vector>

// How the ЭНРИ-61 family reads its record lines: a cell ends with a form feed
// (text after the last one belongs to no cell), a cell's parts are its
// non-empty pieces between tabs.

std::vector<std::string_view> CellsOf(std::string_view line);
std::vector<std::string_view> CutParts(std::string_view cell);

// The stamp from cell 0 and, when that had fewer than six parts, from cell 1
// as its continuation: parts 1 to 5 give dd.mm.yyyy hh:mm, a sixth part
// completes the stamp.
report::TimeStamp ReadStamp61(std::string_view line);

// The stamp text, then the line without its stamp cell and without the text
// of its cell 1 (which keeps its form feed). A missing form feed removes
// nothing.
std::string RewriteRecordLine(std::string_view line, std::string_view stampText);

// The text before the first form feed; empty when there is none.
std::string_view StampOfRow(std::string_view line);

// The date cell of a line for the Access tables: every tab removed, cut after
// the first form feed (kept); a line without one is taken whole.
std::string AccessDateCell(std::string_view line);
