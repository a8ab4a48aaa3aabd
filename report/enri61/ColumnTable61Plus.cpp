/*
 * Describes the 143 columns of this model and reads its lines by ids the caller took from the
 * header, not by position. Each rule also says how an interval takes the column from two readings:
 * ComputeInterval follows that setting first, and the row builder formats its result, so divisors
 * and formats here apply to interval values. The name table, the rule list, the spacing of 48 in
 * HeatSystem61Plus and the date ids in the record must agree.
 */
#include "report/enri61/ColumnTable61Plus.h"

#include "report/enri61/RecordLine61.h"

#include <algorithm>

// 47 columns per heat system, with ДатаВремя2 and ДатаВремя3 between the
// systems' blocks.
const std::array<std::string_view, kColumnCount61Plus> ColumnTable61Plus = {
    "Tнар1",    "Tпр11",    "Tпр12",    "Tпр13",    "Tпр14",      "Tкнс1_4",    "Tкнс1_5",
    "Tкнс1_10", "Tкнс1_11", "Tкнс1_16", "Tкнс1_17", "Tкнс1_22",   "Tкнс1_23",   "Tкнс1_25",
    "Tкнс1_26", "Tкнс1_27", "Tкнс1_28", "Tкнс1_29", "Tкнс1_30",   "Tкнс1_31",   "СП_Стат1",
    "НС1",      "Wтс1",     "Wгв1",     "Mтс1",     "M11",        "M12",        "M13",
    "M14",      "V11",      "V12",      "V13",      "V14",        "tвз11",      "tвз12",
    "tвз13",    "tвз14",    "t11",      "t12",      "t13",        "t14",        "P11",
    "P12",      "P13",      "P14",      "tхв1",     "tнв1",       "ДатаВремя2", "Tнар2",
    "Tпр21",    "Tпр22",    "Tпр23",    "Tпр24",    "Tкнс2_4",    "Tкнс2_5",    "Tкнс2_10",
    "Tкнс2_11", "Tкнс2_16", "Tкнс2_17", "Tкнс2_22", "Tкнс2_23",   "Tкнс2_25",   "Tкнс2_26",
    "Tкнс2_27", "Tкнс2_28", "Tкнс2_29", "Tкнс2_30", "Tкнс2_31",   "СП_Стат2",   "НС2",
    "Wтс2",     "Wгв2",     "Mтс2",     "M21",      "M22",        "M23",        "M24",
    "V21",      "V22",      "V23",      "V24",      "tвз21",      "tвз22",      "tвз23",
    "tвз24",    "t21",      "t22",      "t23",      "t24",        "P21",        "P22",
    "P23",      "P24",      "tхв2",     "tнв2",     "ДатаВремя3", "Tнар3",      "Tпр31",
    "Tпр32",    "Tпр33",    "Tпр34",    "Tкнс3_4",  "Tкнс3_5",    "Tкнс3_10",   "Tкнс3_11",
    "Tкнс3_16", "Tкнс3_17", "Tкнс3_22", "Tкнс3_23", "Tкнс3_25",   "Tкнс3_26",   "Tкнс3_27",
    "Tкнс3_28", "Tкнс3_29", "Tкнс3_30", "Tкнс3_31", "СП_Стат3",   "НС3",        "Wтс3",
    "Wгв3",     "Mтс3",     "M31",      "M32",      "M33",        "M34",        "V31",
    "V32",      "V33",      "V34",      "tвз31",    "tвз32",      "tвз33",      "tвз34",
    "t31",      "t32",      "t33",      "t34",      "P31",        "P32",        "P33",
    "P34",      "tхв3",     "tнв3",
};

namespace {

// No divisor here, because ComputeInterval has already turned minutes into hours and a further 60
// would divide twice. Readings of 600 and 660 minutes give 1 hour.
constexpr ColumnRule kOperatingTime{
    .CellFormat = "%.2f", .OperatingTime = true, .Interval = IntervalRule::TimeDifference};
// Converted to hours in the same way, but shown with six decimals and not used as the row's
// weight.
constexpr ColumnRule kTimeCounter{.Interval = IntervalRule::TimeDifference};
// Interval keeps its default, Latest, so the later reading's status is shown. The Integer kind
// also selects the columns that ComputeInterval keeps when a reading is invalid.
constexpr ColumnRule kStatus{.Kind = CellKind::Integer};
// The interval is the growth between two readings, and it is these growths that are totalled and
// averaged by hours.
constexpr ColumnRule kCounter{.CellFormat = "%.3f",
                              .Totalled = true,
                              .AverageFormat = "%.3f",
                              .Interval = IntervalRule::Difference};
// Temperatures in hundredths of a degree, pressures in thousandths.
constexpr ColumnRule kSupplyTemperature{.Divisor = 100.0};
constexpr ColumnRule kTemperature{
    .CellFormat = "%.2f", .Divisor = 100.0, .Weighted = true, .AverageFormat = "%.2f"};
constexpr ColumnRule kSystemTemperature{
    .CellFormat = "%.2f", .Divisor = 100.0, .Weighted = true, .AverageFormat = "%.3f"};
// A stored 612 shows as 0.61.
constexpr ColumnRule kPressure{.CellFormat = "%0.2f", .Divisor = 1000.0};
// None leaves the interval's text empty, yet the column can still be listed from the later
// reading. The row then gets an empty cell, not the missing-value text.
constexpr ColumnRule kDateTime{.Kind = CellKind::Text, .Interval = IntervalRule::None};

// Appends 1 + 19 + 2 + 11 + 4 + 4 + 4 + 2 = 47 rules in the order of the name table. If the sum
// changes, later ids get the rules of other columns.
void AppendSystemBlock(std::vector<ColumnRule>& rules) {
    AppendGroups(rules, {
                            {.Count = 1, .Rule = kOperatingTime},    // Tнарk
                            {.Count = 4 + 15, .Rule = kTimeCounter}, // Tпрk1-4, Tкнсk_
                            {.Count = 2, .Rule = kStatus},           // СП_Статk, НСk
                            {.Count = 3 + 8, .Rule = kCounter}, // Wтс, Wгв, Mтс, Mk1-4, Vk1-4
                            {.Count = 4, .Rule = kSupplyTemperature}, // tвзk1-4
                            {.Count = 4, .Rule = kTemperature},       // tk1-4
                            {.Count = 4, .Rule = kPressure},          // Pk1-4
                            {.Count = 2, .Rule = kSystemTemperature}, // tхвk, tнвk
                        });
}

// Gives 47 + 1 + 47 + 1 + 47 = 143 rules. The two single date rules must land on ids 47 and 95,
// the values of kDateTime2 and kDateTime3.
std::vector<ColumnRule> MakeRules61Plus() {
    std::vector<ColumnRule> rules;
    AppendSystemBlock(rules);
    AppendGroups(rules, {{.Count = 1, .Rule = kDateTime}});
    AppendSystemBlock(rules);
    AppendGroups(rules, {{.Count = 1, .Rule = kDateTime}});
    AppendSystemBlock(rules);
    return rules;
}

const std::vector<ColumnRule>& Rules61Plus() {
    static const std::vector<ColumnRule> rules = MakeRules61Plus();
    return rules;
}

} // namespace

const ColumnRule& ColumnRule61Plus(int columnId) {
    // Slot turns an id outside 0 .. 142 into 0, so such an id gets the rule of Tнар1.
    return Rules61Plus()[IntervalRecord61Plus::Slot(columnId)];
}

int HeatSystem61Plus(int columnId) {
    if (columnId < 0 || columnId >= kColumnCount61Plus)
        return -1;
    // 48 is a block of 47 and the date column behind it: ids 0 .. 47 give 0, 48 .. 95 give 1 and
    // 96 .. 142 give 2.
    return columnId / 48;
}

const RowLayout& RowLayout61Plus() {
    static const RowLayout layout{
        .ColumnCount = kColumnCount61Plus, .Rule = ColumnRule61Plus, .System = HeatSystem61Plus};
    return layout;
}

void ParseRecordLine61Plus(std::span<const std::string_view> cells,
                           const std::vector<int>& headerIds, IntervalRecord61Plus& record) {
    // Without header ids no cell can be placed, and size() - 1 below would wrap around in its
    // unsigned type, so the loop must not run.
    for (std::size_t c = 2; c < cells.size() && !headerIds.empty(); ++c) {
        // Cells beyond the header's known names take the last one's column.
        const int id = headerIds[std::min(c - 2, headerIds.size() - 1)];
        const std::optional<std::string_view> first = FirstPartOf(cells[c]);
        // The range check keeps out ids that are no column of the table; Slot would store their
        // values under column 0.
        if (!first || id < 0 || id >= kColumnCount61Plus)
            continue;
        record.Columns.Add(id);
        const std::string_view part = *first;
        // Only a Tнар1 cell with text sets the flag. An empty or absent one leaves it as the
        // caller passed it, which is false in a new record.
        if (id == kOperatingTimeColumn61Plus)
            record.Valid = !report::HoldsNo(part);
        StoreCellPart(record, id, ColumnRule61Plus(id).Kind, part);
    }
}
