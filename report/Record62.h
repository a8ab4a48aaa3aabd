#pragma once

#include <array>

// One ЭНРИ-62 archive record, column by column: a reading as the meter stored
// it, or the interval between two readings. Time counters hold seconds in a
// reading and hours in an interval. The fields spell the meter's column names
// in Latin letters (TNar for "Tнар"); the names themselves are strings in the
// column table of Builder62.cpp.
struct IntervalRecord62 {
    bool Valid = false;
    int Hour = 0;
    int Minute = 0;
    int Second = 0;

    double TNar = 0, TPr = 0, TOtk = 0, TNs = 0, TRezh = 0, TNs1 = 0, TNs4 = 0, TGnp = 0, TGvp = 0;
    int StatusTS = 0, Otkazy_1 = 0, Otkazy_2 = 0, NS_1 = 0, NS_2 = 0;
    double W1ts = 0, W2ts = 0, W3ts = 0;
    double M1ts = 0, M2ts = 0, M3ts = 0;
    double V1ts = 0, V2ts = 0, V3ts = 0;
    double M_1 = 0, M_2 = 0, M_3 = 0, M_4 = 0, M_5 = 0, M_6 = 0;
    double V_1 = 0, V_2 = 0, V_3 = 0, V_4 = 0, V_5 = 0, V_6 = 0;
    int tVz_1 = 0, tVz_2 = 0, tVz_3 = 0, tVz_4 = 0, tVz_5 = 0, tVz_6 = 0;
    int t_1 = 0, t_2 = 0, t_3 = 0, t_4 = 0, t_5 = 0, t_6 = 0;
    double P_1 = 0, P_2 = 0, P_3 = 0, P_4 = 0, P_5 = 0, P_6 = 0;
    int tKhv = 0;
    double PKhv = 0;
    double VKhv = 0;
    int tNv = 0;
    double M1 = 0, M2 = 0, M3 = 0, M4 = 0, M5 = 0, M6 = 0;
    double V1 = 0, V2 = 0, V3 = 0, V4 = 0, V5 = 0, V6 = 0;
    int tVz1 = 0, tVz2 = 0, tVz3 = 0, tVz4 = 0, tVz5 = 0, tVz6 = 0;
    int t1 = 0, t2 = 0, t3 = 0, t4 = 0, t5 = 0, t6 = 0;
    double P1 = 0, P2 = 0, P3 = 0, P4 = 0, P5 = 0, P6 = 0;
    double TOtkGVS = 0;
    double M1gvs = 0, M2gvs = 0, M3gvs = 0;
    double V1gvs = 0, V2gvs = 0, V3gvs = 0;
    int tGvs = 0;
    double PGvs = 0;
    double WRab = 0, WGmin = 0, WGmax = 0, Wdt = 0, WOtk = 0;
};

// The interval from `earlier` to `later`, written into `out` and returned;
// `out` may be one of the inputs. Roll-over is the builder's.
IntervalRecord62& MakeInterval62(IntervalRecord62& out, const IntervalRecord62& later,
                                 const IntervalRecord62& earlier);

// What a column of the ЭНРИ-62 archive becomes in a record and in the rows.
enum class Column62Class {
    TimeCounter,
    StatusWord,
    EnergyCounter,
    MassCounter,
    VolumeCounter,
    EnergyValue,
    MassValue,
    VolumeValue,
    Temperature,
    Pressure,
    Date,
};

struct Column62 {
    const char* Name;
    Column62Class Class;
    // Exactly one of the two is set, except for the date columns.
    double IntervalRecord62::*Number = nullptr; // read as a decimal number
    int IntervalRecord62::*Integer = nullptr;   // read as an integer
    int TotalsEntry = -1;                       // time counters: entry of g_Totals62
    int StatusBits = 0;                         // status words: characters of the bit text
};

constexpr int kColumns62 = 104;

// The column table, at the top of Builder62.cpp; a name's index is its column id.
extern const std::array<Column62, kColumns62> ColumnNames62;

// Energy, mass and volume counters: an interval takes their difference.
bool IsDifferenced62(Column62Class kind);
