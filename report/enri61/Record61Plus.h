#pragma once

#include "report/NumberHelpers.h"
#include "report/enri61/ColumnSet.h"
#include "state/ReportState.h"

#include <array>
#include <cstdint>
#include <string>

constexpr int kColumnCount61Plus = 143;

// One reading of an ЭНРИ-61М плюс, or the interval between two readings, by
// column id of the model's column table. A reading holds the archive's
// numbers (time counters in minutes); an interval holds time counters in
// hours. The record owns its column list.
struct IntervalRecord61Plus {
    // Column ids of the non-empty value cells.
    ColumnSet<kColumnCount61Plus> Columns;
    // A reading: its Tнар1 cell was parsed and holds no "Нет"; an interval:
    // both readings were valid.
    bool Valid = false;
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
    std::array<double, kColumnCount61Plus> Numbers{};
    std::array<int, kColumnCount61Plus> Integers{};
    // ДатаВремя2 and ДатаВремя3.
    std::array<std::string, 2> DateTimes;

    bool Has(int id) const { return Columns.Has(id); }
    double Number(int id) const { return Numbers[Slot(id)]; }
    int Integer(int id) const { return Integers[Slot(id)]; }
    const std::string& Text(int id) const { return DateTimes[id == kDateTime3 ? 1 : 0]; }
    std::string& Text(int id) { return DateTimes[id == kDateTime3 ? 1 : 0]; }

    static constexpr int kDateTime2 = 47;
    static constexpr int kDateTime3 = 95;
    static std::size_t Slot(int id) {
        return id >= 0 && id < kColumnCount61Plus ? static_cast<std::size_t>(id) : 0;
    }
};

// The interval from `start` to `end` (the later reading). Without two valid
// readings it is invalid, without columns, and keeps only end's status values.
IntervalRecord61Plus ComputeInterval(const IntervalRecord61Plus& end,
                                     const IntervalRecord61Plus& start);
