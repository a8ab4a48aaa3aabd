#pragma once

#include "report/NumberHelpers.h"
#include "report/enri61/ColumnSet.h"
#include "state/ReportState.h"

#include <array>
#include <cstdint>
#include <string>

// Value cells of an ЭНРИ-61М line that carry columns: the 208 names of the
// column table, ДатаВремя4 (not read) and the nine totals.
constexpr int kRecordColumns61 = 218;

// The values of one archive record of an ЭНРИ-61 or ЭНРИ-61М, by column id,
// on the scale of the archive line. The record owns its column list.
struct IntervalRecord61 {
    // Column ids of the non-empty value cells.
    ColumnSet<kRecordColumns61> Columns;
    std::array<double, kRecordColumns61> Numbers{};
    std::array<int, kRecordColumns61> Integers{};
    // ДатаВремя1 .. ДатаВремя3, as received.
    std::array<std::string, 3> DateTimes;

    bool Has(int id) const { return Columns.Has(id); }
    double Number(int id) const { return Numbers[Slot(id)]; }
    int Integer(int id) const { return Integers[Slot(id)]; }
    const std::string& Text(int id) const { return DateTimes[DateTimeSlot(id)]; }
    std::string& Text(int id) { return DateTimes[DateTimeSlot(id)]; }

    static std::size_t Slot(int id) {
        return id >= 0 && id < kRecordColumns61 ? static_cast<std::size_t>(id) : 0;
    }
    // ДатаВремяk stands first in the 68 columns of heat system k, from id 4 on.
    static std::size_t DateTimeSlot(int id) {
        const int system = (id - 4) / 68;
        return system >= 0 && system < 3 ? static_cast<std::size_t>(system) : 0;
    }
};
