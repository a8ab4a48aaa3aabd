/*
 * Turns two ЭНРИ-62 readings into the interval between them by walking ColumnNames62, whose member
 * pointers name the field to fill and whose class decides how the value is derived.
 */
#include "report/Record62.h"

IntervalRecord62& MakeInterval62(IntervalRecord62& out, const IntervalRecord62& later,
                                 const IntervalRecord62& earlier) {
    // Built aside, so that `out` may be one of the inputs.
    IntervalRecord62 interval;
    interval.Valid = later.Valid && earlier.Valid;
    for (const Column62& column : ColumnNames62) {
        if (column.Integer) {
            // Status words stay the later reading's even without data.
            if (interval.Valid || column.Class == Column62Class::StatusWord)
                interval.*column.Integer = later.*column.Integer;
            continue;
        }
        // Date columns have neither pointer, and without two valid readings the numbers keep their
        // initial 0.
        if (!column.Number || !interval.Valid)
            continue;
        const double a = later.*column.Number;
        const double b = earlier.*column.Number;
        // Seconds become hours here: readings of 9000 and 5400 give 1.0.
        if (column.Class == Column62Class::TimeCounter)
            interval.*column.Number = (a - b) / 3600.0;
        else if (IsDifferenced62(column.Class))
            interval.*column.Number = a - b;
        else
            interval.*column.Number = a;
    }
    out = interval;
    return out;
}

bool IsDifferenced62(Column62Class kind) {
    // Any class not listed here, such as a temperature, keeps the later reading's value.
    return kind == Column62Class::EnergyCounter || kind == Column62Class::MassCounter ||
           kind == Column62Class::VolumeCounter;
}
