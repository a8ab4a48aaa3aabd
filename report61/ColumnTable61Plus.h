#pragma once

#include "report61/Record61Plus.h"
#include "report61/ReportRows61.h"

#include <array>
#include <string>
#include <string_view>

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

// The column id of a name, compared exactly; -1 when the table lacks it.
int FindColumn61Plus(std::string_view name);

// The column ids of the header cells whose names the table holds, in header
// order; value cell c of a record line (from the line's third cell) takes
// entry c.
WordList ReadHeaderColumnIds61Plus(std::string_view headerLine);

// Fills the reading from one record line and returns its stamp text.
std::string ParseRecordLine61Plus(std::string_view line, const WordList& headerIds,
                                  IntervalRecord61Plus& record, char separator);
