/*
 * Turns two readings of the meter into the interval between them, column by column, as the
 * Interval setting of each column's rule directs.
 */
#include "report/enri61/Record61Plus.h"

#include "report/enri61/ColumnTable61Plus.h"

IntervalRecord61Plus ComputeInterval(const IntervalRecord61Plus& end,
                                     const IntervalRecord61Plus& start) {
    IntervalRecord61Plus interval;
    if (!end.Valid || !start.Valid) {
        // Columns stays empty on this path, so BuildRow writes the missing-value text in every
        // cell, the status cells included.
        for (int id = 0; id < kColumnCount61Plus; ++id)
            if (ColumnRule61Plus(id).Kind == CellKind::Integer)
                interval.Integers[IntervalRecord61Plus::Slot(id)] = end.Integer(id);
        return interval;
    }
    interval.Valid = true;
    for (int id = 0; id < kColumnCount61Plus; ++id) {
        const std::size_t at = IntervalRecord61Plus::Slot(id);
        switch (ColumnRule61Plus(id).Interval) {
        case IntervalRule::TimeDifference:
            // Minutes become hours here: 660 - 600 gives 1.0.
            interval.Numbers[at] = (end.Numbers[at] - start.Numbers[at]) / 60.0;
            break;
        case IntervalRule::Difference:
            interval.Numbers[at] = end.Numbers[at] - start.Numbers[at];
            break;
        case IntervalRule::Latest:
            // The column's kind decides which of the two arrays holds its value, so both are
            // copied.
            interval.Numbers[at] = end.Numbers[at];
            interval.Integers[at] = end.Integers[at];
            break;
        case IntervalRule::None:
            break;
        }
    }
    // The later reading alone decides which cells the row fills.
    interval.Columns = end.Columns;
    return interval;
}
