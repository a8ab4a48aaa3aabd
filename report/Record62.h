#pragma once

// One ЭНРИ-62 archive record, column by column: a reading as the meter stored
// it, or the interval between two readings. Time counters hold seconds in a
// reading and hours in an interval.
struct IntervalRecord62 {
    bool Valid = false;
    int Hour = 0;
    int Minute = 0;
    int Second = 0;

    double Tнар = 0, Tпр = 0, Tотк = 0, Tнс = 0, Tреж = 0, Tнс1 = 0, Tнс4 = 0, TGнп = 0, TGвп = 0;
    int СтатусТС = 0, Отказы_1 = 0, Отказы_2 = 0, НС_1 = 0, НС_2 = 0;
    double W1тс = 0, W2тс = 0, W3тс = 0;
    double M1тс = 0, M2тс = 0, M3тс = 0;
    double V1тс = 0, V2тс = 0, V3тс = 0;
    double M_1 = 0, M_2 = 0, M_3 = 0, M_4 = 0, M_5 = 0, M_6 = 0;
    double V_1 = 0, V_2 = 0, V_3 = 0, V_4 = 0, V_5 = 0, V_6 = 0;
    int tвз_1 = 0, tвз_2 = 0, tвз_3 = 0, tвз_4 = 0, tвз_5 = 0, tвз_6 = 0;
    int t_1 = 0, t_2 = 0, t_3 = 0, t_4 = 0, t_5 = 0, t_6 = 0;
    double P_1 = 0, P_2 = 0, P_3 = 0, P_4 = 0, P_5 = 0, P_6 = 0;
    int tхв = 0;
    double Pхв = 0;
    double Vхв = 0;
    int tнв = 0;
    double M1 = 0, M2 = 0, M3 = 0, M4 = 0, M5 = 0, M6 = 0;
    double V1 = 0, V2 = 0, V3 = 0, V4 = 0, V5 = 0, V6 = 0;
    int tвз1 = 0, tвз2 = 0, tвз3 = 0, tвз4 = 0, tвз5 = 0, tвз6 = 0;
    int t1 = 0, t2 = 0, t3 = 0, t4 = 0, t5 = 0, t6 = 0;
    double P1 = 0, P2 = 0, P3 = 0, P4 = 0, P5 = 0, P6 = 0;
    double TоткГВС = 0;
    double M1гвс = 0, M2гвс = 0, M3гвс = 0;
    double V1гвс = 0, V2гвс = 0, V3гвс = 0;
    int tгвс = 0;
    double Pгвс = 0;
    double Wраб = 0, WGmin = 0, WGmax = 0, Wdt = 0, Wотк = 0;
};

void ClearRecord62(IntervalRecord62& record);

// The interval from `earlier` to `later`, written into `out` and returned;
// `out` may be one of the inputs. Roll-over is the builder's.
IntervalRecord62& MakeInterval62(IntervalRecord62& out, const IntervalRecord62& later,
                                 const IntervalRecord62& earlier);
