/*
 * Turns archive lines into a report through one table, in which a column's class and record member
 * decide how its cell is parsed, scaled, printed and totalled. BuildReport62 runs a local
 * Builder62, whose overrides parse lines into readings, subtract readings to get intervals, and
 * format the intervals as rows. MakeRow also feeds the accumulators that AveragesRow and TotalsRow
 * print, so those two rows cover only what earlier MakeRow calls added. Time totals go to the
 * shared g_Totals62, the other sums to members of the builder. AllocateRecords has to run before a
 * row is made, because it fixes the unit factors and empties the member sums.
 */
#include "report/Builder62.h"

#include "platform/Format.h"
#include "report/BuilderFrame.h"
#include "report/BuilderHelpers.h"
#include "report/GapBridging.h"
#include "report/NumberHelpers.h"
#include "state/ReportState.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

namespace {
using C = Column62Class;
using R = IntervalRecord62;
} // namespace

// The archive columns of the ЭНРИ-62; a name's index is its column id. The
// letters before the first digit, "_" or Cyrillic letter are Latin.
const std::array<Column62, kColumns62> ColumnNames62{{
    {.Name = "Tнар", .Class = C::TimeCounter, .Number = &R::TNar, .TotalsEntry = 7},
    {.Name = "Tпр", .Class = C::TimeCounter, .Number = &R::TPr, .TotalsEntry = 6},
    {.Name = "Tотк", .Class = C::TimeCounter, .Number = &R::TOtk, .TotalsEntry = 5},
    {.Name = "Tнс", .Class = C::TimeCounter, .Number = &R::TNs, .TotalsEntry = 8},
    {.Name = "Tреж", .Class = C::TimeCounter, .Number = &R::TRezh, .TotalsEntry = 4},
    {.Name = "Tнс1", .Class = C::TimeCounter, .Number = &R::TNs1, .TotalsEntry = 3},
    {.Name = "Tнс4", .Class = C::TimeCounter, .Number = &R::TNs4, .TotalsEntry = 0},
    {.Name = "TGнп", .Class = C::TimeCounter, .Number = &R::TGnp, .TotalsEntry = 1},
    {.Name = "TGвп", .Class = C::TimeCounter, .Number = &R::TGvp, .TotalsEntry = 2},
    {.Name = "СтатусТС", .Class = C::StatusWord, .Integer = &R::StatusTS, .StatusBits = 32},
    {.Name = "Отказы_1", .Class = C::StatusWord, .Integer = &R::Otkazy_1, .StatusBits = 32},
    {.Name = "Отказы_2", .Class = C::StatusWord, .Integer = &R::Otkazy_2, .StatusBits = 5},
    {.Name = "НС_1", .Class = C::StatusWord, .Integer = &R::NS_1, .StatusBits = 32},
    {.Name = "НС_2", .Class = C::StatusWord, .Integer = &R::NS_2, .StatusBits = 1},
    {.Name = "W1тс", .Class = C::EnergyCounter, .Number = &R::W1ts},
    {.Name = "W2тс", .Class = C::EnergyCounter, .Number = &R::W2ts},
    {.Name = "W3тс", .Class = C::EnergyCounter, .Number = &R::W3ts},
    {.Name = "M1тс", .Class = C::MassCounter, .Number = &R::M1ts},
    {.Name = "M2тс", .Class = C::MassCounter, .Number = &R::M2ts},
    {.Name = "M3тс", .Class = C::MassCounter, .Number = &R::M3ts},
    {.Name = "V1тс", .Class = C::VolumeCounter, .Number = &R::V1ts},
    {.Name = "V2тс", .Class = C::VolumeCounter, .Number = &R::V2ts},
    {.Name = "V3тс", .Class = C::VolumeCounter, .Number = &R::V3ts},
    {.Name = "M_1", .Class = C::MassValue, .Number = &R::M_1},
    {.Name = "M_2", .Class = C::MassValue, .Number = &R::M_2},
    {.Name = "M_3", .Class = C::MassValue, .Number = &R::M_3},
    {.Name = "M_4", .Class = C::MassValue, .Number = &R::M_4},
    {.Name = "M_5", .Class = C::MassValue, .Number = &R::M_5},
    {.Name = "M_6", .Class = C::MassValue, .Number = &R::M_6},
    {.Name = "V_1", .Class = C::VolumeValue, .Number = &R::V_1},
    {.Name = "V_2", .Class = C::VolumeValue, .Number = &R::V_2},
    {.Name = "V_3", .Class = C::VolumeValue, .Number = &R::V_3},
    {.Name = "V_4", .Class = C::VolumeValue, .Number = &R::V_4},
    {.Name = "V_5", .Class = C::VolumeValue, .Number = &R::V_5},
    {.Name = "V_6", .Class = C::VolumeValue, .Number = &R::V_6},
    {.Name = "tвз_1", .Class = C::Temperature, .Integer = &R::tVz_1},
    {.Name = "tвз_2", .Class = C::Temperature, .Integer = &R::tVz_2},
    {.Name = "tвз_3", .Class = C::Temperature, .Integer = &R::tVz_3},
    {.Name = "tвз_4", .Class = C::Temperature, .Integer = &R::tVz_4},
    {.Name = "tвз_5", .Class = C::Temperature, .Integer = &R::tVz_5},
    {.Name = "tвз_6", .Class = C::Temperature, .Integer = &R::tVz_6},
    {.Name = "t_1", .Class = C::Temperature, .Integer = &R::t_1},
    {.Name = "t_2", .Class = C::Temperature, .Integer = &R::t_2},
    {.Name = "t_3", .Class = C::Temperature, .Integer = &R::t_3},
    {.Name = "t_4", .Class = C::Temperature, .Integer = &R::t_4},
    {.Name = "t_5", .Class = C::Temperature, .Integer = &R::t_5},
    {.Name = "t_6", .Class = C::Temperature, .Integer = &R::t_6},
    {.Name = "P_1", .Class = C::Pressure, .Number = &R::P_1},
    {.Name = "P_2", .Class = C::Pressure, .Number = &R::P_2},
    {.Name = "P_3", .Class = C::Pressure, .Number = &R::P_3},
    {.Name = "P_4", .Class = C::Pressure, .Number = &R::P_4},
    {.Name = "P_5", .Class = C::Pressure, .Number = &R::P_5},
    {.Name = "P_6", .Class = C::Pressure, .Number = &R::P_6},
    {.Name = "tхв", .Class = C::Temperature, .Integer = &R::tKhv},
    {.Name = "Pхв", .Class = C::Pressure, .Number = &R::PKhv},
    {.Name = "Vхв", .Class = C::VolumeCounter, .Number = &R::VKhv},
    {.Name = "tнв", .Class = C::Temperature, .Integer = &R::tNv},
    {.Name = "ДатаВремя1", .Class = C::Date},
    {.Name = "M1", .Class = C::MassCounter, .Number = &R::M1},
    {.Name = "M2", .Class = C::MassCounter, .Number = &R::M2},
    {.Name = "M3", .Class = C::MassCounter, .Number = &R::M3},
    {.Name = "M4", .Class = C::MassCounter, .Number = &R::M4},
    {.Name = "M5", .Class = C::MassCounter, .Number = &R::M5},
    {.Name = "M6", .Class = C::MassCounter, .Number = &R::M6},
    {.Name = "V1", .Class = C::VolumeCounter, .Number = &R::V1},
    {.Name = "V2", .Class = C::VolumeCounter, .Number = &R::V2},
    {.Name = "V3", .Class = C::VolumeCounter, .Number = &R::V3},
    {.Name = "V4", .Class = C::VolumeCounter, .Number = &R::V4},
    {.Name = "V5", .Class = C::VolumeCounter, .Number = &R::V5},
    {.Name = "V6", .Class = C::VolumeCounter, .Number = &R::V6},
    {.Name = "tвз1", .Class = C::Temperature, .Integer = &R::tVz1},
    {.Name = "tвз2", .Class = C::Temperature, .Integer = &R::tVz2},
    {.Name = "tвз3", .Class = C::Temperature, .Integer = &R::tVz3},
    {.Name = "tвз4", .Class = C::Temperature, .Integer = &R::tVz4},
    {.Name = "tвз5", .Class = C::Temperature, .Integer = &R::tVz5},
    {.Name = "tвз6", .Class = C::Temperature, .Integer = &R::tVz6},
    {.Name = "t1", .Class = C::Temperature, .Integer = &R::t1},
    {.Name = "t2", .Class = C::Temperature, .Integer = &R::t2},
    {.Name = "t3", .Class = C::Temperature, .Integer = &R::t3},
    {.Name = "t4", .Class = C::Temperature, .Integer = &R::t4},
    {.Name = "t5", .Class = C::Temperature, .Integer = &R::t5},
    {.Name = "t6", .Class = C::Temperature, .Integer = &R::t6},
    {.Name = "P1", .Class = C::Pressure, .Number = &R::P1},
    {.Name = "P2", .Class = C::Pressure, .Number = &R::P2},
    {.Name = "P3", .Class = C::Pressure, .Number = &R::P3},
    {.Name = "P4", .Class = C::Pressure, .Number = &R::P4},
    {.Name = "P5", .Class = C::Pressure, .Number = &R::P5},
    {.Name = "P6", .Class = C::Pressure, .Number = &R::P6},
    {.Name = "ДатаВремя2", .Class = C::Date},
    {.Name = "TоткГВС", .Class = C::TimeCounter, .Number = &R::TOtkGVS, .TotalsEntry = 9},
    {.Name = "M1гвс", .Class = C::MassCounter, .Number = &R::M1gvs},
    {.Name = "M2гвс", .Class = C::MassCounter, .Number = &R::M2gvs},
    {.Name = "M3гвс", .Class = C::MassCounter, .Number = &R::M3gvs},
    {.Name = "V1гвс", .Class = C::VolumeCounter, .Number = &R::V1gvs},
    {.Name = "V2гвс", .Class = C::VolumeCounter, .Number = &R::V2gvs},
    {.Name = "V3гвс", .Class = C::VolumeCounter, .Number = &R::V3gvs},
    {.Name = "tгвс", .Class = C::Temperature, .Integer = &R::tGvs},
    {.Name = "Pгвс", .Class = C::Pressure, .Number = &R::PGvs},
    {.Name = "ДатаВремя3", .Class = C::Date},
    {.Name = "Wраб", .Class = C::EnergyValue, .Number = &R::WRab},
    {.Name = "WGmin", .Class = C::EnergyValue, .Number = &R::WGmin},
    {.Name = "WGmax", .Class = C::EnergyValue, .Number = &R::WGmax},
    {.Name = "Wdt", .Class = C::EnergyValue, .Number = &R::Wdt},
    {.Name = "Wотк", .Class = C::EnergyValue, .Number = &R::WOtk},
}};

namespace {

// The names of the Access readings: the time counters and the differenced
// counters, in column order.
bool IsAccessReading(const Column62& column) {
    // Both FillAccessTables and AccessReadingLine filter by this test while walking the same
    // table, which keeps the names and the values in step. A different filter in either one would
    // shift values under the wrong names.
    return column.Class == C::TimeCounter || IsDifferenced62(column.Class);
}

// Picks the classes that MakeRow adds into sums_ and TotalsRow prints from there. Time counters
// fall to the default because their totals are kept in g_Totals62; temperatures and pressures fall
// there because they get an average and no total.
bool IsSummed(Column62Class kind) {
    switch (kind) {
    case C::EnergyCounter:
    case C::EnergyValue:
    case C::MassCounter:
    case C::MassValue:
    case C::VolumeCounter:
    case C::VolumeValue:
        return true;
    default:
        return false;
    }
}

// Widens IsSummed by temperature and pressure, so an energy, mass or volume column gets both a
// total and an average, while a time counter gets a total only.
bool IsAveraged(Column62Class kind) {
    return IsSummed(kind) || kind == C::Temperature || kind == C::Pressure;
}

// Rows and the averages row both take their precision from here, so an average prints with as many
// decimals as the cells above it. TotalsRow sets its own precision.
int CellDecimals(Column62Class kind) {
    return kind == C::Temperature || kind == C::Pressure ? 2 : 3;
}

// At most one of the two member pointers is expected to be set for a column. Number is looked at
// first, and an integer member is widened to double, so callers handle one type.
double RawValue(const Column62& column, const R& record) {
    if (column.Number)
        return record.*column.Number;
    if (column.Integer)
        return record.*column.Integer;
    // Date columns have neither pointer, so dereferencing one without the tests above would be
    // undefined behaviour.
    return 0.0;
}

// A record value in the meter's display units.
double DisplayValue(const Column62& column, const R& record, const UnitFactors62& factors) {
    // The record itself keeps its stored units; scaling happens only on the returned copy, so
    // calling this twice for one field does not scale it twice.
    const double raw = RawValue(column, record);
    switch (column.Class) {
    case C::EnergyCounter:
    case C::EnergyValue:
        return raw * factors.Heat;
    case C::MassCounter:
    case C::MassValue:
        return raw * factors.Mass;
    case C::VolumeCounter:
    case C::VolumeValue:
        return raw * factors.Volume;
    case C::Temperature:
        // A stored 6543 becomes 65.43, which fits the two decimals of CellDecimals.
        return raw / 100.0;
    case C::Pressure:
        // The division comes before the unit factor: a stored 500 gives 0.5, and with the factor
        // 10.197 it gives 5.0985.
        return raw / 1000.0 * factors.Pressure;
    default:
        // Time counters pass through unscaled, so g_Totals62 adds them up as they stand in the
        // interval.
        return raw;
    }
}

// Holds the running sums of one report between the row calls and the two closing rows. The arrays
// are indexed by column id, the same index as in ColumnNames62.
class Builder62 : public report::RecordBuilder<R> {
protected:
    // The new builder starts with zeroed sums and takes over nothing from this one.
    std::unique_ptr<report::BuilderFrame> Fresh() const override {
        return std::make_unique<Builder62>();
    }
    std::span<const std::string_view> ColumnNames() const override { return ColumnNameList62(); }

    // Clears only the shared time totals; the member sums are reset in AllocateRecords. An
    // accumulator added later needs its reset in one of these two places.
    void ClearTotals() override { g_Totals62 = {}; }

    void AllocateRecords(std::size_t count) override {
        report::RecordBuilder<R>::AllocateRecords(count);
        // The units and the report kind are copied here, so g_Meter and g_Report must be set
        // before this call, and a later change to them does not reach rows already under way.
        factors_ = MakeUnitFactors62(g_Meter.Units);
        kind_ = g_Report.Kind;
        sums_ = {};
        weighted_ = {};
        // The weights must be cleared together with weighted_, since an average is the quotient of
        // the two.
        weights_ = 0.0;
    }

    // Cells are matched to fields through line.cellColumn, which gives the column id for a cell's
    // position, so the archive's column order need not follow the table.
    void ParseInto(R& record, const report::RecordLine& line) override {
        record.Hour = line.stamp.hour;
        record.Minute = line.stamp.minute;
        record.Second = line.stamp.second;
        for (std::size_t i = 0; i < line.cellColumn->size(); ++i) {
            const std::optional<std::string_view> cell = line.ValueCell(i);
            // A line with too few cells ends the loop here, and the fields of the remaining
            // columns keep the values they had before the call.
            if (!cell)
                break;
            const int id = (*line.cellColumn)[i];
            // The id is used as an index without a range check, so cellColumn must hold only ids
            // from 0 to kColumns62 - 1.
            const Column62& column = ColumnNames62[static_cast<std::size_t>(id)];
            // Column 0 does double duty: its cell decides whether the record is valid and is then
            // read as a number too. If the archive lacks that column, Valid keeps its earlier
            // value. Moving another column to the first place in the table would change what
            // validity depends on.
            if (id == 0)
                record.Valid = !report::HoldsNo(*cell);
            if (column.Number) {
                ReadNumber(*cell, record.*column.Number);
            } else if (column.Integer) {
                report::ParseInt(*cell, record.*column.Integer);
            }
        }
    }

    // Builds the heading by putting a tab before and a form feed after a name. HasColumn is not
    // consulted here or in AccessReadingLine, so a column absent from the archive still keeps its
    // place in both.
    void FillAccessTables(std::optional<std::size_t> firstLine,
                          std::optional<std::size_t> lastLine) override {
        std::string names;
        for (const Column62& column : ColumnNames62)
            if (IsAccessReading(column))
                names += std::string("\t") + column.Name + "\f";
        report::FillAccessReadings(
            *g_Tables.AccessReadings, std::move(names), firstLine, lastLine,
            [this](std::size_t allLine, bool first) { return AccessReadingLine(allLine, first); });
    }

    std::size_t EarlierReading(std::size_t k) const override {
        return report::BridgedEarlierReading(readings_, k);
    }

    // The later reading comes first in the argument list; swapping the two would reverse the sign
    // of the differences.
    R MakeInterval(const R& later, const R& earlier) const override {
        R out;
        return MakeInterval62(out, later, earlier);
    }

    // Works on the time counters and differenced counters in their stored units, before
    // DisplayValue applies a factor. The test of Number guards the member access, as integer and
    // date columns leave that pointer null.
    void RollOver(R& interval) const override {
        for (const Column62& column : ColumnNames62)
            if (column.Number && (column.Class == C::TimeCounter || IsDifferenced62(column.Class)))
                interval.*column.Number = RollOver62(interval.*column.Number);
    }

    // Formats interval k and, when summed is true, adds it to the totals as a side effect. A
    // second summed call for the same interval would count it twice.
    Row MakeRow(std::size_t k, const std::string& stamp, bool summed) override {
        const R& interval = intervals_[k];
        report::RowText row(stamp);
        // An invalid interval gets a hyphen in every column, even an absent one, and returns
        // before the weight is added, so it affects neither totals nor averages.
        if (!interval.Valid) {
            for (std::size_t id = 0; id < ColumnNames62.size(); ++id)
                row.Cell("-");
            return {.all = std::move(row).Close(), .display = {}};
        }
        // The interval's TNar sets its weight in the averages. With weights 24 and 12,
        // temperatures of 50 and 60 average (50 * 24 + 60 * 12) / 36 = 53.33, not 55.
        const double weight = report::SnappedHours(interval.TNar, kind_);
        if (summed)
            weights_ += weight;
        for (std::size_t id = 0; id < ColumnNames62.size(); ++id) {
            const Column62& column = ColumnNames62[id];
            const bool present = HasColumn(static_cast<int>(id));
            if (column.Class == C::StatusWord) {
                // An absent status column is printed as a word of zero, so it shows hyphens to its
                // full width, five of them for a 5-bit word, where other absent columns stay
                // empty.
                row.Cell(StatusBitText(present ? interval.*column.Integer : 0, column.StatusBits));
                continue;
            }
            if (!present || column.Class == C::Date) {
                row.Empty();
                continue;
            }
            const double value = DisplayValue(column, interval, factors_);
            row.Fixed(value, CellDecimals(column.Class));
            // The sums below take the unrounded value. Three rows of 0.0004 add up to 0.0012,
            // although a cell shows three decimals.
            if (!summed)
                continue;
            // TotalsEntry is the slot in g_Totals62, which differs from the column id: column 0
            // adds to slot 7. It is read only for time counters.
            if (column.Class == C::TimeCounter)
                g_Totals62[static_cast<std::size_t>(column.TotalsEntry)] += value;
            if (IsSummed(column.Class))
                sums_[id] += value;
            if (IsAveraged(column.Class))
                weighted_[id] += value * weight;
        }
        return {.all = std::move(row).Close(), .display = {}};
    }

    std::string AveragesRow() override {
        report::RowText row("Среднее:");
        for (std::size_t id = 0; id < ColumnNames62.size(); ++id) {
            const Column62& column = ColumnNames62[id];
            // The test for a positive weight keeps the division from running on zero when no valid
            // summed row was made; the cells are then left empty.
            if (HasColumn(static_cast<int>(id)) && IsAveraged(column.Class) && weights_ > 0.0)
                row.Fixed(weighted_[id] / weights_, CellDecimals(column.Class));
            else
                row.Empty();
        }
        return row.Text();
    }

    // Columns that are absent or have no total still get an empty cell, which keeps later totals
    // under their own columns. Time totals print with two decimals, the other sums with three.
    std::string TotalsRow() override {
        report::RowText row("Итого:");
        for (std::size_t id = 0; id < ColumnNames62.size(); ++id) {
            const Column62& column = ColumnNames62[id];
            if (!HasColumn(static_cast<int>(id)))
                row.Empty();
            else if (column.Class == C::TimeCounter)
                row.Cell(platform::Format(
                    "%.2f", g_Totals62[static_cast<std::size_t>(column.TotalsEntry)]));
            else if (IsSummed(column.Class))
                row.Fixed(sums_[id], 3);
            else
                row.Empty();
        }
        return row.Text();
    }

private:
    // The reading's time-stamp text, then its counters in the units of the
    // display; the Access database reads the hot-water failure time of the
    // first reading in hours and of the last in seconds.
    std::string AccessReadingLine(std::size_t allLine, bool first) const {
        std::string line = report::StampCellsText((*g_Tables.AllLines)[allLine]);
        // Index 2 of AllLines corresponds to reading 0. The subtraction is unsigned, so allLine
        // must be at least 2, or the index wraps to a huge value.
        const R& reading = readings_[allLine - 2];
        for (const Column62& column : ColumnNames62) {
            if (!IsAccessReading(column))
                continue;
            double value = column.Class == C::TimeCounter ? reading.*column.Number
                                                          : DisplayValue(column, reading, factors_);
            // The column is recognised by its member pointer, so renaming it in the table changes
            // nothing here. A value of 7200 is written as 2.000 when first is true and as 7200.000
            // otherwise.
            if (first && column.Number == &R::TOtkGVS)
                value /= 3600.0;
            line += platform::Format("%.3f\f", value);
        }
        return line;
    }

    // Filled by AllocateRecords and read by both MakeRow and AccessReadingLine, so report rows and
    // Access readings share one set of units.
    UnitFactors62 factors_;
    int kind_ = REPORT_DAILY;
    std::array<double, kColumns62> sums_{};
    std::array<double, kColumns62> weighted_{};
    double weights_ = 0.0;
};

} // namespace

// The names come from the same table as the classes and pointers, so a name's position matches the
// index used for its column elsewhere.
std::span<const std::string_view> ColumnNameList62() {
    return report::ColumnNameList<ColumnNames62>();
}

// Reads the first four unit codes, in the order heat, mass, volume, pressure, and ignores the
// other four. For mass, volume and pressure, a code not listed here, zero included, gives the
// factor 1 and leaves the value unscaled.
UnitFactors62 MakeUnitFactors62(const std::array<int, 8>& units) {
    UnitFactors62 factors;
    factors.Heat = report::HeatUnitFactor(units[0]);
    factors.Mass = units[1] == 2 ? 1000.0 : 1.0;
    factors.Volume = units[2] == 2 ? 1000.0 : 1.0;
    switch (units[3]) {
    case 2:
        factors.Pressure = 10.197;
        break;
    case 3:
        factors.Pressure = 10.0;
        break;
    case 4:
        factors.Pressure = 1000.0;
        break;
    default:
        factors.Pressure = 1.0;
    }
    return factors;
}

// Writes the highest of the requested bits first: word 5 with 5 bits gives --X-X. Higher bits are
// dropped, so word 33 with 5 bits gives ----X. A count of zero gives empty text, and the count
// must not exceed the 32 bits of unsigned, because a longer shift is undefined.
std::string StatusBitText(int word, int bits) {
    const auto value = static_cast<unsigned>(word);
    std::string text;
    for (int bit = bits - 1; bit >= 0; --bit)
        text += (value >> bit) & 1u ? 'X' : '-';
    return text;
}

// The limit is 2 to the power 31, which a double holds exactly. It applies to stored units, so a
// difference must be passed in before any display factor is applied.
double RollOver62(double difference) {
    return report::RollOverCounter(difference, 2147483648.0);
}

// The builder lives for this call only and its member sums go with it, whereas g_Totals62 is not
// part of it and remains after the return.
int BuildReport62(ReportWindow* window, const std::vector<std::string>& archiveLines,
                  BuildScope scope) {
    Builder62 builder;
    return builder.Build(window, archiveLines, scope);
}
