/*
 * Keeps a record's columns in three arrays behind a single column id, and builds intervals through
 * the same accessors. Ids 0 to 13 lead to Times, 14 to 17 to Codes and 18 to 52 to Values.
 */
#include "report/Record63.h"

#include "report/NumberHelpers.h"

namespace {

// Times and values by column id, for a const record or not.
template <class Record> auto& NumberField(Record& record, int column) {
    if (column < kTimeColumns63)
        return record.Times[static_cast<std::size_t>(column)];
    // Callers must keep ids 14 to 17 out, since they would give a negative index here; id 20 gives
    // Values[2].
    return record.Values[static_cast<std::size_t>(column - kFirstValue63)];
}

} // namespace

bool IsCodeColumn63(int column) {
    return column >= kFirstCode63 && column < kFirstCode63 + kCodeColumns63;
}

bool IsDifferenced63(int column) {
    return column >= kFirstValue63 && column < kFirstValue63 + 4;
}

double IntervalRecord63::Value(int column) const {
    if (column < 0 || column >= kColumns63)
        return 0.0;
    if (IsCodeColumn63(column))
        return Code(column);
    return NumberField(*this, column);
}

void IntervalRecord63::SetNumber(int column, double value) {
    if (column < 0 || column >= kColumns63)
        return;
    // A code loses its fraction toward zero. PresentColumns is not touched, so Has does not learn
    // of the column from this call.
    if (IsCodeColumn63(column))
        SetCode(column, static_cast<int>(value));
    else
        NumberField(*this, column) = value;
}

int IntervalRecord63::Code(int column) const {
    return IsCodeColumn63(column) ? Codes[static_cast<std::size_t>(column - kFirstCode63)] : 0;
}

void IntervalRecord63::SetCode(int column, int value) {
    if (IsCodeColumn63(column))
        Codes[static_cast<std::size_t>(column - kFirstCode63)] = value;
}

bool IntervalRecord63::Has(int column) const {
    return WordArrayContains(PresentColumns, column);
}

IntervalRecord63 MakeInterval63(const IntervalRecord63& later, const IntervalRecord63& earlier) {
    IntervalRecord63 interval;
    if (!later.Valid || !earlier.Valid)
        return interval;
    // The copy brings PresentColumns, times and codes along; the loop then replaces ids 18 to 21,
    // so 120 after 100 becomes 20.
    interval = later;
    interval.Hour = interval.Minute = interval.Second = 0;
    for (int column = kFirstValue63; column < kFirstValue63 + 4; ++column)
        interval.SetNumber(column, later.Value(column) - earlier.Value(column));
    return interval;
}
