#include "report/enri61/Builder61Plus.h"

#include "platform/Format.h"
#include "platform/TextCodec.h"
#include "report/enri61/ColumnTable61Plus.h"
#include "report/enri61/FamilyBuilder61.h"

namespace {

// The meter's counters restart from 0 after 2^31.
constexpr double kCounterRange = 2147483648.0;

// Readings are differenced into intervals; the header names the columns.
class Builder61Plus final : public FamilyBuilder61<IntervalRecord61Plus> {
public:
    Builder61Plus()
        : FamilyBuilder61(RowLayout61Plus(), {.DisplayMissing = "-", .AllMissing = ""}) {}

protected:
    std::unique_ptr<report::BuilderFrame> Fresh() const override {
        return std::make_unique<Builder61Plus>();
    }
    std::span<const std::string_view> ColumnNames() const override { return ColumnTable61Plus; }

    // The cell without its first character, whatever that is; a cell that is
    // a name as it stands has lost its tab, and is that name.
    std::string_view HeaderName(std::string_view cell) const override {
        if (std::ranges::find(ColumnTable61Plus, cell) != ColumnTable61Plus.end())
            return cell;
        return cell.substr(std::min(cell.size(), platform::Utf8Left(cell, 1).size()));
    }

    void ParseInto(IntervalRecord61Plus& reading, const report::RecordLine& line) override {
        // The column map must be set by now, as it is dereferenced without a test.
        ParseRecordLine61Plus(line.cells, *line.cellColumn, reading);
        reading.Hour = line.stamp.hour;
        reading.Minute = line.stamp.minute;
        reading.Second = line.stamp.second;
    }

    void FillAccessTables(std::optional<std::size_t> firstLine,
                          std::optional<std::size_t> lastLine) override {
        std::vector<std::string>& readings = *g_Tables.AccessReadings;
        readings.push_back(ColumnList(true));
        // With firstLine set, lastLine must be set too. If both name the same line, its reading is
        // written twice.
        if (firstLine) {
            for (const std::size_t line : {*firstLine, *lastLine})
                readings.push_back(AccessLine(line, true));
        } else {
            // Starting from an empty list, two blank lines take the places of the readings, so it
            // has three lines either way.
            readings.resize(3);
        }
        std::vector<std::string>& records = *g_Tables.AccessRecords;
        records.push_back(ColumnList(false));
        for (std::size_t line = 2; line < lineCount_; ++line)
            records.push_back(AccessLine(line, false));
    }

    // A gap is bridged from the last valid reading before it, so the row after
    // the gap carries everything consumed across it.
    std::size_t EarlierReading(std::size_t k) const override {
        std::size_t earlier = k;
        // With reading 3 valid and 4 and 5 not, k = 5 gives 3. The walk stops at 0 even when that
        // reading is invalid.
        while (earlier > 0 && !readings_[earlier].Valid)
            --earlier;
        return earlier;
    }

    IntervalRecord61Plus MakeInterval(const IntervalRecord61Plus& later,
                                      const IntervalRecord61Plus& earlier) const override {
        return ComputeInterval(later, earlier);
    }

    // Works on differences, so it must follow MakeInterval. A counter going from 2147483640 to 5
    // differs by -2147483635; adding the range gives the 13 really counted.
    void RollOver(IntervalRecord61Plus& interval) const override {
        for (int id = 0; id < kColumnCount61Plus; ++id) {
            const IntervalRule rule = ColumnRule61Plus(id).Interval;
            if (rule == IntervalRule::Difference || rule == IntervalRule::TimeDifference) {
                double& value = interval.Numbers[IntervalRecord61Plus::Slot(id)];
                value = report::RollOverCounter(value, kCounterRange);
            }
        }
    }

private:
    // The readings list leaves out the status and date-time columns.
    static bool IsReadingColumn(int id) { return ColumnRule61Plus(id).Kind == CellKind::Number; }

    static std::string ColumnList(bool readingsOnly) {
        std::string list;
        // The same columns in the same order as in AccessLine, so that names stand over their
        // values.
        for (int id = 0; id < kColumnCount61Plus; ++id)
            if (!readingsOnly || IsReadingColumn(id))
                ((list += '\t') += ColumnTable61Plus[static_cast<std::size_t>(id)]) += '\f';
        return list;
    }

    // The line's date cell and the reading's values on the scale shown.
    std::string AccessLine(std::size_t line, bool readingsOnly) const {
        const std::string& text = (*g_Tables.AllLines)[line];
        std::string cells = AccessDateCell(text);
        // One empty cell per column keeps the row as wide as the others. The readings list skips
        // this test and prints the numbers held.
        if (!readingsOnly && report::HoldsNoData(text))
            return cells + std::string(kColumnCount61Plus, '\f');
        const IntervalRecord61Plus& reading = readings_[line - 2];
        for (int id = 0; id < kColumnCount61Plus; ++id) {
            const ColumnRule& rule = ColumnRule61Plus(id);
            // A stored 12345 with a divisor of 100 prints as 123.450.
            if (rule.Kind == CellKind::Number)
                cells += platform::Format("%.3f\f", reading.Number(id) / rule.Divisor);
            else if (readingsOnly)
                continue;
            else if (rule.Kind == CellKind::Integer)
                cells += platform::Format("%d\f", reading.Integer(id));
            else
                (cells += reading.Text(id)) += '\f';
        }
        return cells;
    }
};

} // namespace

int BuildReport61Plus(ReportWindow* window, const std::vector<std::string>& archiveLines,
                      BuildScope scope) {
    Builder61Plus builder;
    return builder.Build(window, archiveLines, scope);
}
#include <memory>
