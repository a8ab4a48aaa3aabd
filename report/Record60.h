#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// One ЭНРИ-60 record, as a reading (the values as the meter stored them) or
// as an interval (what happened between two readings).
//
// The fields of heat system k sit in Systems[k - 1], indexed as the column
// ids of the system's block: W1k, W2k, W3k, Tрабk, Tоткk, TНС1k, TНС2k, TНС3k.
enum SystemField60 : std::size_t {
    kW1,
    kW2,
    kW3,
    kOperating, // Tраб: seconds in a reading, minutes in an interval
    kFailure,   // Tотк: seconds in a reading, hours in an interval
    kAbnormal1, // TНС1k .. TНС3k: seconds in a reading, hours in an interval
    kAbnormal2,
    kAbnormal3,
    kSystemFields
};

constexpr std::size_t kSystems60 = 3;
constexpr std::size_t kChannels60 = 7;
constexpr std::size_t kEnergyCounters60 = 3; // W1k, W2k, W3k

struct IntervalRecord60 {
    std::uint8_t Valid = 0;
    std::uint8_t GapFilled = 0;
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
    std::array<std::array<double, kSystemFields>, kSystems60> Systems{};
    std::array<double, kChannels60> m{}; // mass counters
    std::array<int, kChannels60> t{};    // hundredths of a degree
    std::array<double, kChannels60> P{}; // hundredths of the pressure unit
    std::array<int, kChannels60> CC{};   // СС0 .. СС6, status bits 0 .. 7
    std::array<int, kSystems60> CC_TC{}; // СС_ТС1 .. СС_ТС3
    double Wsum = 0.0;
};

void ClearRecord60(IntervalRecord60& record);

// The interval from `earlier` to `later`; reads g_Meter.ArchiveKind. Counter
// roll-over is the builder's.
IntervalRecord60& MakeInterval60(IntervalRecord60& out, const IntervalRecord60& later,
                                 const IntervalRecord60& earlier);
