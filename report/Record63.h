#pragma once

#include <array>
#include <cstdint>
#include <vector>

// The column ids of the ЭНРИ-63 family: time counters 0 .. 13 (minutes),
// scheme codes and flags 14 .. 17 (integers), values 18 .. 52.
constexpr int kColumns63 = 53;
constexpr int kTimeColumns63 = 14;
constexpr int kCodeColumns63 = 4;
constexpr int kFirstCode63 = kTimeColumns63;
constexpr int kFirstValue63 = kFirstCode63 + kCodeColumns63;

// One ЭНРИ-63 archive record (a reading) or the interval between two.
struct IntervalRecord63 {
    // The ids of the columns that carry a value, in the order they were read.
    std::vector<std::uint16_t> PresentColumns;
    bool Valid = false;
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
    std::array<double, kTimeColumns63> Times{};
    std::array<int, kCodeColumns63> Codes{};
    std::array<double, kColumns63 - kFirstValue63> Values{};

    // The value of any column, codes as doubles; 0 for an id outside the
    // table, which is never stored.
    double Value(int column) const;
    int Code(int column) const;
    void SetNumber(int column, double value);
    void SetCode(int column, int value);
    bool Has(int column) const;
};

bool IsCodeColumn63(int column);
// "Wтс", "Mтс", "Wгв", "Mгв": the counters the ЭНРИ-63М archive accumulates.
bool IsDifferenced63(int column);

// Both readings with data: the counters differenced, everything else the
// later reading's. Otherwise an interval without data. Roll-over is the
// builder's.
IntervalRecord63 MakeInterval63(const IntervalRecord63& later, const IntervalRecord63& earlier);
