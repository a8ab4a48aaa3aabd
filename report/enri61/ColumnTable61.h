#pragma once

#include "report/enri61/Record61.h"
#include "report/enri61/RecordLine61.h"
#include "report/enri61/ReportRows61.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The column order of the ЭНРИ-61 and ЭНРИ-61М archives and their row parser.
// Values go to columns by their position in the line alone; the names of
// the column header line play no part.

constexpr int kColumnCount61 = 208;
// ЭНРИ-61М only, and never read.
constexpr int kDateTime4Column61 = 208;
constexpr int kFirstTotalColumn61 = 209;

extern const std::array<std::string_view, kColumnCount61> ColumnTable61;
// The meter's running totals of an ЭНРИ-61М line, ids 209 .. 217.
extern const std::array<std::string_view, 9> TotalColumns61;

// The rule of a column of the report rows (ids 0 .. 207).
const ColumnRule& ColumnRule61(int columnId);
// Heat system 0 .. 2 of a column; -1 for Wсум, Mсум, Статус and tнв.
int HeatSystem61(int columnId);
const RowLayout& RowLayout61();

// How a value cell is read; none for ДатаВремя4 and every cell from id 218 on.
std::optional<CellKind> ParseKind61(int columnId);

// Fills the record from the value cells of one record line (from its third
// cell on), by position.
void ParseRecordLine61(std::span<const std::string_view> cells, IntervalRecord61& record);
inline void ParseRecordLine61(std::string_view line, IntervalRecord61& record) {
    ParseRecordLine61(report::CutCells(line), record);
}
