#pragma once

#include "report/BuilderHelpers.h"
#include "state/ReportState.h"

#include <array>
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// What the two ЭНРИ-61 family builders share: a rule per column that says how
// its value is read, shown, summed and averaged, and the row, averages and
// totals texts built from those rules.

enum class CellKind { Text, Integer, Number };

// How an interval takes a column from its two readings.
enum class IntervalRule {
    Latest,         // the later reading's value
    Difference,     // a cumulative counter: later minus earlier
    TimeDifference, // a time counter in minutes: the difference in hours
    None,           // stays empty
};

struct ColumnRule {
    CellKind Kind = CellKind::Number;
    const char* CellFormat = "%f";
    double Divisor = 1.0;                // the cell shows value / Divisor
    bool OperatingTime = false;          // snapped hours, the row's weight for its heat system
    bool Totalled = false;               // ColumnTotal, and WeightedSum by the row's hours
    bool Weighted = false;               // WeightedSum of the shown value by the row's hours
    const char* AverageFormat = nullptr; // averages row cell; null: empty
    IntervalRule Interval = IntervalRule::Latest;
};

// Consecutive columns that share one rule.
struct ColumnGroup {
    int Count = 1;
    ColumnRule Rule;
};

// One model's row layout: its column count and, per column id, its rule and
// heat system (0 to 2; -1 for the columns of no heat system).
struct RowLayout {
    int ColumnCount = 0;
    const ColumnRule& (*Rule)(int columnId) = nullptr;
    int (*System)(int columnId) = nullptr;
};

// Sums of the summed rows, by column id.
struct RowSums {
    explicit RowSums(int columnCount)
        : ColumnTotal(static_cast<std::size_t>(columnCount)),
          WeightedSum(static_cast<std::size_t>(columnCount)) {}
    std::vector<double> ColumnTotal;
    std::vector<double> WeightedSum;
};

// The display row and the row for AllLines; they differ only in the cell of a
// column the record does not carry.
struct RowTexts {
    std::string Display;
    std::string All;
};

struct RowCellTexts {
    const char* DisplayMissing = "-";
    const char* AllMissing = "-";
};

// Operating hours of each heat system summed so far (g_TimeTotals).
using OperatingHours = std::array<double*, 3>;

// A record as the row builder reads it.
template <class Record>
concept RowRecord = requires(const Record& r, int id) {
    { r.Has(id) } -> std::same_as<bool>;
    { r.Number(id) } -> std::convertible_to<double>;
    { r.Integer(id) } -> std::convertible_to<std::int32_t>;
    { r.Text(id) } -> std::convertible_to<std::string>;
};

std::string FormatCell(const ColumnRule& rule, double shown);

// Builds the row of one record, labelled with `stamp`; a summed row adds to
// `sums` and to the operating hours.
template <RowRecord Record>
RowTexts BuildRow(const RowLayout& layout, const Record& record, std::string_view stamp,
                  bool summed, RowSums& sums, const OperatingHours& operating,
                  RowCellTexts missing) {
    std::array<double, 3> rowHours{};
    for (int id = 0; id < layout.ColumnCount; ++id) {
        const ColumnRule& rule = layout.Rule(id);
        if (rule.OperatingTime && record.Has(id))
            rowHours[static_cast<std::size_t>(layout.System(id))] =
                report::SnappedHours(record.Number(id) / rule.Divisor, g_Report.Kind);
    }
    RowTexts row{.Display = std::string(stamp), .All = std::string(stamp)};
    for (int id = 0; id < layout.ColumnCount; ++id) {
        if (!record.Has(id)) {
            (row.Display += '\f') += missing.DisplayMissing;
            (row.All += '\f') += missing.AllMissing;
            continue;
        }
        const ColumnRule& rule = layout.Rule(id);
        std::string text;
        if (rule.Kind == CellKind::Text) {
            text = record.Text(id);
        } else if (rule.Kind == CellKind::Integer) {
            text = std::to_string(record.Integer(id));
        } else {
            const int system = layout.System(id);
            const double hours = system >= 0 ? rowHours[static_cast<std::size_t>(system)] : 0.0;
            const double shown = rule.OperatingTime ? hours : record.Number(id) / rule.Divisor;
            text = FormatCell(rule, shown);
            if (summed) {
                const auto at = static_cast<std::size_t>(id);
                if (rule.OperatingTime)
                    *operating[static_cast<std::size_t>(system)] += hours;
                if (rule.Totalled)
                    sums.ColumnTotal[at] += shown;
                if (rule.Totalled || rule.Weighted)
                    sums.WeightedSum[at] += shown * hours;
            }
        }
        (row.Display += '\f') += text;
        (row.All += '\f') += text;
    }
    row.Display += '\f';
    row.All += '\f';
    return row;
}

// "Среднее:" and "Итого:" from the sums and each heat system's operating
// hours, without the closing form feed.
std::string AveragesRow(const RowLayout& layout, const RowSums& sums,
                        const std::array<double, 3>& operating);
std::string TotalsRow(const RowLayout& layout, const RowSums& sums,
                      const std::array<double, 3>& operating);

// Appends the rule of every column of the groups, in order.
void AppendGroups(std::vector<ColumnRule>& rules, std::initializer_list<ColumnGroup> groups);
