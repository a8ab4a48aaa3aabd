#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// Fills g_ColumnLayout with the fixed column and heading-rule positions (mm)
// that the drawing routines read. Replaces what the lists held, so a second
// view does not double them.
void FillColumnLayout();

// List `index` of g_ColumnLayout; empty for an index out of range.
std::span<const std::uint16_t> ColumnList(int index);
