#include "report/enri61/ReportRows61.h"

#include "platform/Format.h"
#include "state/ReportState.h"

// The formats come from the column tables, never from outside data.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
std::string FormatCell(const ColumnRule& rule, double shown) {
    return platform::Format(rule.CellFormat, shown);
}

static std::string FormatAverage(const ColumnRule& rule, double average) {
    return platform::Format(rule.AverageFormat, average);
}
#pragma GCC diagnostic pop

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
        if (rule.OperatingTime)
            row += platform::Format("%.2f", operating[static_cast<std::size_t>(layout.System(id))]);
        else if (rule.Totalled)
            row += platform::Format("%.3f", sums.ColumnTotal[static_cast<std::size_t>(id)]);
    }
    return row;
}

void AppendGroups(std::vector<ColumnRule>& rules, std::initializer_list<ColumnGroup> groups) {
    for (const ColumnGroup& group : groups)
        rules.insert(rules.end(), static_cast<std::size_t>(group.Count), group.Rule);
}
