#pragma once

#include "report/BuilderFrame.h"
#include "report/NumberHelpers.h"
#include "report/enri61/ReportRows61.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// How the ЭНРИ-61 family reads its record lines: the cells as report::CutCells
// cuts them, a cell's parts its non-empty pieces between tabs.

std::vector<std::string_view> CutParts(std::string_view cell);
// The first of the parts, without cutting the others.
std::optional<std::string_view> FirstPartOf(std::string_view cell);

// The stamp from cell 0 and, when that had fewer than six parts, from cell 1
// as its continuation: parts 1 to 5 give dd.mm.yyyy hh:mm, a sixth part
// completes the stamp.
report::TimeStamp ReadStamp61(std::span<const std::string_view> cells);
inline report::TimeStamp ReadStamp61(std::string_view line) {
    return ReadStamp61(report::CutCells(line));
}

// The stamp text, then the line without its stamp cell and without the text
// of its cell 1 (which keeps its form feed). A missing form feed removes
// nothing.
std::string RewriteRecordLine(std::string_view line, std::string_view stampText);

// The text before the first form feed; empty when there is none.
std::string_view StampOfRow(std::string_view line);

// The date cell of a line for the Access tables: every tab removed, cut after
// the first form feed (kept); a line without one is taken whole.
std::string AccessDateCell(std::string_view line);

// A cell's first part into the record as the column's kind reads it.
template <class Record>
void StoreCellPart(Record& record, int id, CellKind kind, std::string_view part) {
    if (kind == CellKind::Text) {
        record.Text(id) = std::string(part);
    } else if (kind == CellKind::Integer) {
        report::ParseInt(part, record.Integers[Record::Slot(id)]);
    } else {
        ReadNumber(part, record.Numbers[Record::Slot(id)]);
    }
}
