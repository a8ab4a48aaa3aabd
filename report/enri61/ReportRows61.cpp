/*
 * Formats numbers by the column rules and writes the two closing rows from the sums that BuildRow
 * gathered. Both rows add a form feed for every column, even when its cell stays empty, so their
 * cells line up with those of the record rows.
 */
#include "report/enri61/ReportRows61.h"

#include "platform/Format.h"
#include "state/ReportState.h"

// The decimals of a column table's "%.Nf", "%0.Nf" or "%f".
static int DecimalsOf(std::string_view format) {
    constexpr int kPrintfDecimals = 6;
    // Only one digit is read after the point: "%.3f" gives 3, "%0.2f" gives 2, and "%f" falls back
    // to 6.
    const std::size_t point = format.find('.');
    return point == std::string_view::npos || point + 1 >= format.size() ? kPrintfDecimals
                                                                         : format[point + 1] - '0';
}

std::string FormatCell(const ColumnRule& rule, double shown) {
    return platform::FixedText(shown, DecimalsOf(rule.CellFormat));
}

// AverageFormat must not be null here; AveragesRow checks it before the call.
static std::string FormatAverage(const ColumnRule& rule, double average) {
    return platform::FixedText(average, DecimalsOf(rule.AverageFormat));
}

std::string AveragesRow(const RowLayout& layout, const RowSums& sums,
                        const std::array<double, 3>& operating) {
    std::string row = "Среднее:";
    for (int id = 0; id < layout.ColumnCount; ++id) {
        row += '\f';
        const ColumnRule& rule = layout.Rule(id);
        const int system = layout.System(id);
        if (!rule.AverageFormat || system < 0)
            continue;
        const double hours = operating[static_cast<std::size_t>(system)];
        // Without hours the cell stays empty instead of dividing by zero. 70 over 24 h and 64 over
        // 12 h give (1680 + 768) / 36 = 68.
        if (hours > 0.0)
            row += FormatAverage(rule, sums.WeightedSum[static_cast<std::size_t>(id)] / hours);
    }
    return row;
}

std::string TotalsRow(const RowLayout& layout, const RowSums& sums,
                      const std::array<double, 3>& operating) {
    std::string row = "Итого:";
    for (int id = 0; id < layout.ColumnCount; ++id) {
        row += '\f';
        const ColumnRule& rule = layout.Rule(id);
        // Such a column must belong to a heat system, since -1 would index outside the array.
        if (rule.OperatingTime)
            platform::AppendFixed(row, operating[static_cast<std::size_t>(layout.System(id))], 2);
        else if (rule.Totalled)
            platform::AppendFixed(row, sums.ColumnTotal[static_cast<std::size_t>(id)], 3);
    }
    return row;
}

void AppendGroups(std::vector<ColumnRule>& rules, std::initializer_list<ColumnGroup> groups) {
    for (const ColumnGroup& group : groups)
        rules.insert(rules.end(), static_cast<std::size_t>(group.Count), group.Rule);
}
