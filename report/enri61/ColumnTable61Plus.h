#pragma once

#include "report/enri61/Record61Plus.h"
#include "report/enri61/RecordLine61.h"
#include "report/enri61/ReportRows61.h"

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The ЭНРИ-61М плюс column table: a name's position is its column id, the
// position of its field in the record and of its cell in the report rows.
extern const std::array<std::string_view, kColumnCount61Plus> ColumnTable61Plus;

// Tнар1: its cell decides whether a reading is valid.
constexpr int kOperatingTimeColumn61Plus = 0;

const ColumnRule& ColumnRule61Plus(int columnId);
// Heat system 0 .. 2 of a column (ДатаВремя2 and ДатаВремя3 count to the
// system before them).
int HeatSystem61Plus(int columnId);
const RowLayout& RowLayout61Plus();

// Fills the reading from the value cells of one record line (from its third
// cell on): value cell c holds the column headerIds[c], cells beyond the
// header's names the last one.
void ParseRecordLine61Plus(std::span<const std::string_view> cells,
                           const std::vector<int>& headerIds, IntervalRecord61Plus& record);
inline void ParseRecordLine61Plus(std::string_view line, const std::vector<int>& headerIds,
                                  IntervalRecord61Plus& record) {
    ParseRecordLine61Plus(report::CutCells(line), headerIds, record);
}
