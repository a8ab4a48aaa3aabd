/*
 * Turns the archive lines of two meter models into table rows, an averages row and a totals row,
 * driven by the ColumnNames63 table. BuilderFrame::Run calls the Builder63 overrides in a fixed
 * order: totals are cleared, AllocateRecords fixes model, units and report kind, ParseRecord63
 * fills the readings, intervals are made from them, MakeRow formats and accumulates, and the two
 * closing rows read what was accumulated. Operating hours and the other emergency totals live in
 * the global g_Totals63, while column sums and weighted sums are members of the builder. The
 * cumulative_ flag separates the model whose readings must be subtracted from the one that stores
 * finished intervals.
 */
#include "report/Builder63.h"

#include "platform/Format.h"
#include "report/BuilderFrame.h"
#include "report/BuilderHelpers.h"
#include "report/GapBridging.h"
#include "report/NumberHelpers.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

namespace {
using K = Cell63;
} // namespace

// The archive columns of the ЭНРИ-63 and ЭНРИ-63М; a name's index is its
// column id. Leading T, W, M, V, t and P are Latin, the rest Cyrillic.
const std::array<Column63, kColumns63> ColumnNames63{{
    {.Name = "Tнар", .Cell = K::RowHours, .Emergency = &EmergencyTotals63::Operating},
    {.Name = "Tпит", .Cell = K::Hours, .Emergency = &EmergencyTotals63::PowerOff},
    {.Name = "Tот", .Cell = K::Hours, .Emergency = &EmergencyTotals63::Failure},
    {.Name = "Tнс", .Cell = K::Hours, .Emergency = &EmergencyTotals63::Abnormal},
    {.Name = "Tреж", .Cell = K::Hours, .Emergency = &EmergencyTotals63::Mode},
    {.Name = "Tоткт", .Cell = K::HoursFull},
    {.Name = "Tоткг", .Cell = K::HoursFull},
    {.Name = "Tнс25", .Cell = K::HoursFull},
    {.Name = "Tнс26", .Cell = K::HoursFull},
    {.Name = "Tнс27", .Cell = K::HoursFull},
    {.Name = "Tнс28", .Cell = K::HoursFull},
    {.Name = "Tнс29", .Cell = K::HoursFull},
    {.Name = "Tнс30", .Cell = K::HoursFull},
    {.Name = "Tнс31", .Cell = K::HoursFull},
    {.Name = "СПзима", .Cell = K::Code},
    {.Name = "СПлето", .Cell = K::Code},
    {.Name = "ДопФлагиТС", .Cell = K::Code},
    {.Name = "НС", .Cell = K::Code},
    {.Name = "Wтс", .Cell = K::Heat, .Summed = true, .Averaged = true},
    {.Name = "Mтс", .Cell = K::Mass, .Summed = true, .Averaged = true},
    {.Name = "Wгв", .Cell = K::Heat, .Summed = true, .Averaged = true},
    {.Name = "Mгв", .Cell = K::Mass, .Summed = true, .Averaged = true},
    {.Name = "W1", .Cell = K::Heat, .Summed = true, .Averaged = true},
    {.Name = "W2", .Cell = K::Heat, .Summed = true, .Averaged = true},
    {.Name = "W3", .Cell = K::Heat, .Summed = true, .Averaged = true},
    {.Name = "W4", .Cell = K::Heat, .Summed = true, .Averaged = true},
    {.Name = "M1", .Cell = K::Mass, .Summed = true, .Averaged = true},
    {.Name = "M2", .Cell = K::Mass, .Summed = true, .Averaged = true},
    {.Name = "M3", .Cell = K::Mass, .Summed = true, .Averaged = true},
    {.Name = "M4", .Cell = K::Mass, .Summed = true, .Averaged = true},
    {.Name = "V1", .Cell = K::VolumeRaw},
    {.Name = "V2", .Cell = K::VolumeRaw},
    {.Name = "V3", .Cell = K::VolumeRaw},
    {.Name = "V4", .Cell = K::VolumeRaw},
    {.Name = "tвч1", .Cell = K::Temperature},
    {.Name = "tвч2", .Cell = K::Temperature},
    {.Name = "tвч3", .Cell = K::Temperature},
    {.Name = "tвч4", .Cell = K::Temperature},
    {.Name = "t1", .Cell = K::Temperature, .Averaged = true},
    {.Name = "t2", .Cell = K::Temperature, .Averaged = true},
    {.Name = "t3", .Cell = K::Temperature, .Averaged = true},
    {.Name = "t4", .Cell = K::Temperature, .Averaged = true},
    {.Name = "P1", .Cell = K::Pressure, .Averaged = true},
    {.Name = "P2", .Cell = K::Pressure, .Averaged = true},
    {.Name = "P3", .Cell = K::Pressure, .Averaged = true},
    {.Name = "P4", .Cell = K::Pressure, .Averaged = true},
    {.Name = "tхв", .Cell = K::Temperature, .Averaged = true},
    {.Name = "Pхв", .Cell = K::Pressure, .Averaged = true},
    {.Name = "Vхв", .Cell = K::Volume, .Summed = true, .Averaged = true},
    {.Name = "Mхв", .Cell = K::Mass, .Summed = true, .Averaged = true},
    {.Name = "tнв", .Cell = K::Temperature},
    {.Name = "t1_t2", .Cell = K::Temperature, .Averaged = true},
    {.Name = "t3_t4", .Cell = K::Temperature},
}};

namespace {

// The column's Cell picks scale, unit factor and decimals together. The scaling here must match
// CellValue, or the sums and means would no longer agree with the cells printed above them.
std::string CellText(const Column63& column, double value, const UnitFactors63& factors) {
    constexpr int kPrintfDecimals = 6; // what "%f" gives
    switch (column.Cell) {
    case K::RowHours:
        // MakeRow has already turned column 0 into snapped hours, so there is no division by 60
        // here, unlike the Hours case: 90 raw minutes in an Hours column print as 1.50.
        return platform::FixedText(value, 2);
    case K::Hours:
        return platform::FixedText(value / 60.0, 2);
    case K::HoursFull:
        return platform::FixedText(value / 60.0, kPrintfDecimals);
    case K::Code:
        return platform::Format("%d", static_cast<int>(value));
    case K::Heat:
        return platform::FixedText(value * factors.Heat, 3);
    case K::Mass:
        return platform::FixedText(value * factors.Mass, 3);
    case K::Volume:
        return platform::FixedText(value * factors.Volume, 3);
    case K::VolumeRaw:
        return platform::FixedText(value, kPrintfDecimals);
    case K::Temperature:
        return platform::FixedText(value / 100.0, 2);
    // A raw 600 prints as 0.60 with factor 1 and as 6.00 with factor 10.
    case K::Pressure:
        return platform::FixedText(value * factors.Pressure / 1000.0, 2);
    }
    return {};
}

// The value a sum or mean adds: the cell's number before formatting.
double CellValue(const Column63& column, double value, const UnitFactors63& factors) {
    // RowHours, Code and VolumeRaw take the default branch and pass unchanged; for RowHours this
    // is right because MakeRow hands in hours, not minutes.
    switch (column.Cell) {
    case K::Heat:
        return value * factors.Heat;
    case K::Mass:
        return value * factors.Mass;
    case K::Volume:
        return value * factors.Volume;
    case K::Temperature:
        return value / 100.0;
    case K::Pressure:
        return value * factors.Pressure / 1000.0;
    case K::Hours:
    case K::HoursFull:
        return value / 60.0;
    default:
        return value;
    }
}

// Keeps an average at the same number of decimals as the cells of its column: two for temperature
// and pressure, three for the heat, mass and volume columns that are averaged.
const char* TotalFormat(const Column63& column) {
    return column.Cell == K::Temperature || column.Cell == K::Pressure ? "%.2f" : "%.3f";
}

class Builder63 : public report::RecordBuilder<IntervalRecord63> {
protected:
    // DeferRest stores this object in the completion that fills the long tables later. It has to
    // be a separate heap object, since the builder in BuildReport63 is a local that is gone by
    // then.
    std::unique_ptr<report::BuilderFrame> Fresh() const override {
        return std::make_unique<Builder63>();
    }
    using Record = IntervalRecord63;

    // The frame's Parse takes a header name's position in this list as its column id and skips a
    // header cell whose name is not found.
    std::span<const std::string_view> ColumnNames() const override { return ColumnNameList63(); }

    // SetUp calls this at the start of the shown pass and again for the rest pass, so neither adds
    // to hours left in the global by an earlier one.
    void ClearTotals() override { g_Totals63 = {}; }

    // The ЭНРИ-63 archive holds interval values: no readings to keep.
    bool KeepsReadingLines() const override { return cumulative_; }

    // Parse calls this before the first record is read, and the later overrides depend on the
    // settings taken here. Clearing the sums as well makes each run start from zero.
    void AllocateRecords(std::size_t count) override {
        report::RecordBuilder<Record>::AllocateRecords(count);
        cumulative_ = g_Meter.ModelCode != MODEL_63;
        factors_ = MakeUnitFactors63(g_Meter.Units);
        kind_ = g_Report.Kind;
        sums_ = {};
        weighted_ = {};
    }

    void ParseInto(Record& record, const report::RecordLine& line) override {
        ParseRecord63(record, line);
    }

    void FillAccessTables(std::optional<std::size_t> firstLine,
                          std::optional<std::size_t> lastLine) override {
        // Interval archives have no running counters to list, so the access tables stay as SetUp
        // recreated them.
        if (!cumulative_)
            return;
        // The four header names must stay in the order in which AccessReadingLine writes its four
        // columns, because nothing else ties a value to its title.
        report::FillAccessReadings(
            *g_Tables.AccessReadings, "\tWтс\f\tMтс\f\tWгв\f\tMгв\f", firstLine, lastLine,
            [this](std::size_t allLine, bool) { return AccessReadingLine(allLine); });
    }

    // ЭНРИ-63М: differences of successive readings, the interval after a gap
    // starting at the last reading before it. ЭНРИ-63: each reading is the
    // interval that ends at it.
    std::size_t EarlierReading(std::size_t k) const override {
        return cumulative_ ? report::BridgedEarlierReading(readings_, k) : k;
    }

    // An interval archive ignores the earlier reading: the later record already is the interval.
    Record MakeInterval(const Record& later, const Record& earlier) const override {
        return cumulative_ ? MakeInterval63(later, earlier) : later;
    }

    void RollOver(Record& interval) const override {
        // Values of an interval archive are not differences, so a range must not be added to them.
        if (!cumulative_)
            return;
        for (int column = 0; column < kColumns63; ++column)
            if (IsDifferenced63(column))
                interval.SetNumber(column, RollOver63(interval.Value(column)));
    }

    // The frame passes summed as false for the last displayed row, which the averages row
    // replaces, and for rows past the display. With 27 display lines, rows 0 to 23 are summed and
    // row 24 is not.
    Row MakeRow(std::size_t k, const std::string& stamp, bool summed) override {
        const Record& interval = intervals_[k];
        const double hours = RowHours63(interval.Value(0), kind_);
        report::RowText row(stamp);
        for (int id = 0; id < kColumns63; ++id) {
            const Column63& column = ColumnNames63[static_cast<std::size_t>(id)];
            // A missing value shows as a dash and adds nothing to the totals, which keeps it
            // distinct from a measured zero.
            if (!interval.Has(id)) {
                row.Cell("-");
                continue;
            }
            const double value = id == 0 ? hours : interval.Value(id);
            row.Cell(CellText(column, value, factors_));
            if (!summed)
                continue;
            // Sums take the unrounded number in display units, so rounding of the printed cells
            // does not build up in the totals.
            const double counted = CellValue(column, value, factors_);
            // Column 0 adds the snapped row hours to Operating, which AveragesRow divides by and
            // TotalsRow prints.
            if (column.Emergency)
                g_Totals63.*column.Emergency += counted;
            if (column.Summed)
                sums_[static_cast<std::size_t>(id)] += counted;
            // Weighting by hours lets a short row count for less: 70.50 over 24 h and 69.00 over
            // 12 h give 2520 / 36 = 70.00, not 69.75.
            if (column.Averaged)
                weighted_[static_cast<std::size_t>(id)] += counted * hours;
        }
        return {.all = std::move(row).Close(), .display = {}};
    }

    // Valid only after the rows are made, since Operating and weighted_ grow in MakeRow. With zero
    // operating hours the cells stay empty instead of dividing by zero.
    std::string AveragesRow() override {
        report::RowText row("Среднее:");
        const double operating = g_Totals63.Operating;
        for (std::size_t id = 0; id < ColumnNames63.size(); ++id) {
            const Column63& column = ColumnNames63[id];
            if (column.Averaged && operating > 0.0)
                row.Cell(platform::Format(TotalFormat(column), weighted_[id] / operating));
            else
                row.Empty();
        }
        // Text leaves the row without its closing form feed because Finish appends one; MakeRow
        // uses Close because its rows are stored as they are.
        return row.Text();
    }

    // Only operating hours and the Summed columns get a figure. The others still get an empty
    // cell, so the cells stay under their headers.
    std::string TotalsRow() override {
        report::RowText row("Итого:");
        for (std::size_t id = 0; id < ColumnNames63.size(); ++id) {
            const Column63& column = ColumnNames63[id];
            if (column.Cell == K::RowHours)
                row.Cell(platform::Format("%.2f", g_Totals63.Operating));
            else if (column.Summed)
                row.Cell(platform::Format("%.3f", sums_[id]));
            else
                row.Empty();
        }
        return row.Text();
    }

private:
    // The reading's time-stamp text, then its four counters in display units.
    std::string AccessReadingLine(std::size_t allLine) const {
        // AllLines still holds the rebuilt record line here; BuildRows later overwrites it with a
        // row, so the access tables must be filled before that.
        std::string line = report::StampCellsText((*g_Tables.AllLines)[allLine]);
        const Record& reading = readings_[allLine - 2];
        for (int column = kFirstValue63; column < kFirstValue63 + 4; ++column)
            line += platform::Format("%.3f\f",
                                     CellValue(ColumnNames63[static_cast<std::size_t>(column)],
                                               reading.Value(column), factors_));
        return line;
    }

    bool cumulative_ = true;
    // Taken from the meter's unit codes once per run, so rows, sums and access lines share the
    // same units.
    UnitFactors63 factors_;
    int kind_ = REPORT_DAILY;
    // Indexed by column id and held in display units, as is weighted_; only entries of columns
    // flagged Summed are added to.
    std::array<double, kColumns63> sums_{};
    // Sums of value times row hours; they become means only when AveragesRow divides them by the
    // operating hours.
    std::array<double, kColumns63> weighted_{};
};

} // namespace

std::span<const std::string_view> ColumnNameList63() {
    return report::ColumnNameList<ColumnNames63>();
}

// Unit codes without a case here fall back to 1.0 for mass, volume and pressure. With units[5]
// equal to 2, a mass of 2.5 is shown as 2500.000.
UnitFactors63 MakeUnitFactors63(const std::array<int, 8>& units) {
    UnitFactors63 factors;
    factors.Heat = report::HeatUnitFactor(units[0]);
    factors.Mass = units[5] == 2 ? 1000.0 : 1.0;
    factors.Volume = units[3] == 2 ? 1000.0 : 1.0;
    factors.Pressure = units[4] == 2 ? 10.197 : units[4] == 3 ? 10.0 : 1.0;
    return factors;
}

double RowHours63(double minutes, int reportKind) {
    return report::SnappedHours(minutes / 60.0, reportKind);
}

// Only a drop of more than half the range counts as a rollover. From 1999999990 to 15 the
// difference is -1999999975, which becomes 25, while a drop of 5 stays -5.
double RollOver63(double difference) {
    return report::RollOverCounter(difference, 2e9);
}

// The time is stored before the no-data check, so a record without a reading still keeps its place
// in time.
void ParseRecord63(IntervalRecord63& record, const report::RecordLine& line) {
    record.Hour = line.stamp.hour;
    record.Minute = line.stamp.minute;
    record.Second = line.stamp.second;
    // The archive's "Нет данных" record carries no reading, whatever else it holds.
    if (report::HoldsNo(line.line))
        return;
    // Value cell i belongs to the column id at position i of cellColumn, which the frame fills
    // from the archive header.
    for (std::size_t i = 0; i < line.cellColumn->size(); ++i) {
        const std::optional<std::string_view> cell = line.ValueCell(i);
        // A line shorter than the header ends here, and its remaining columns are not marked
        // present.
        if (!cell)
            break;
        // An empty cell is skipped rather than read as zero; a record whose cells are all empty is
        // never marked Valid here.
        if (cell->empty())
            continue;
        const int id = (*line.cellColumn)[i];
        record.PresentColumns.push_back(static_cast<std::uint16_t>(id));
        record.Valid = true;
        if (IsCodeColumn63(id)) {
            int value = 0;
            report::ParseInt(*cell, value);
            record.SetCode(id, value);
        } else {
            double value = 0.0;
            ReadNumber(*cell, value);
            record.SetNumber(id, value);
        }
    }
}

int BuildReport63(ReportWindow* window, const std::vector<std::string>& archiveLines,
                  BuildScope scope) {
    Builder63 builder;
    return builder.Build(window, archiveLines, scope);
}
