/*
 * Fixes what each value position of an archive line means and how it is read and shown. The name
 * table, the rule list and the arithmetic in HeatSystem61 describe the same 208 columns, so a
 * change of order or count has to be made in all of them together. Parsing takes a cell's kind
 * from its rule and stores the cell's first part under its position. The row builder later walks
 * the same ids through RowLayout61 and takes format, divisor and summing from the same rules.
 */
#include "report/enri61/ColumnTable61.h"

#include "report/enri61/RecordLine61.h"

// Column ids are positions: value cell c of a record line (c = 0 for the
// line's third cell) holds column c. Four columns of the whole meter, then 68
// per heat system.
const std::array<std::string_view, kColumnCount61> ColumnTable61 = {
    "Wсум",       "Mсум",     "Статус",     "tнв",      "ДатаВремя1", "Tнар1",    "Tпр11",
    "Tпр12",      "Tпр13",    "Tпр14",      "Tкнс1_0",  "Tкнс1_1",    "Tкнс1_2",  "Tкнс1_3",
    "Tкнс1_4",    "Tкнс1_5",  "Tкнс1_6",    "Tкнс1_7",  "Tкнс1_8",    "Tкнс1_9",  "Tкнс1_10",
    "Tкнс1_11",   "Tкнс1_12", "Tкнс1_13",   "Tкнс1_14", "Tкнс1_15",   "Tкнс1_16", "Tкнс1_17",
    "Tкнс1_18",   "Tкнс1_19", "Tкнс1_20",   "Tкнс1_21", "Tкнс1_22",   "Tкнс1_23", "Tкнс1_24",
    "Tкнс1_25",   "Tкнс1_26", "Tкнс1_27",   "Tкнс1_28", "Tкнс1_29",   "Tкнс1_30", "Tкнс1_31",
    "СП_Стат1",   "НС1",      "Wтс1",       "Wгв1",     "Mтс1",       "W11",      "W12",
    "W13",        "W14",      "M11",        "M12",      "M13",        "M14",      "V11",
    "V12",        "V13",      "V14",        "tвз11",    "tвз12",      "tвз13",    "tвз14",
    "t11",        "t12",      "t13",        "t14",      "P11",        "P12",      "P13",
    "P14",        "tхв1",     "ДатаВремя2", "Tнар2",    "Tпр21",      "Tпр22",    "Tпр23",
    "Tпр24",      "Tкнс2_0",  "Tкнс2_1",    "Tкнс2_2",  "Tкнс2_3",    "Tкнс2_4",  "Tкнс2_5",
    "Tкнс2_6",    "Tкнс2_7",  "Tкнс2_8",    "Tкнс2_9",  "Tкнс2_10",   "Tкнс2_11", "Tкнс2_12",
    "Tкнс2_13",   "Tкнс2_14", "Tкнс2_15",   "Tкнс2_16", "Tкнс2_17",   "Tкнс2_18", "Tкнс2_19",
    "Tкнс2_20",   "Tкнс2_21", "Tкнс2_22",   "Tкнс2_23", "Tкнс2_24",   "Tкнс2_25", "Tкнс2_26",
    "Tкнс2_27",   "Tкнс2_28", "Tкнс2_29",   "Tкнс2_30", "Tкнс2_31",   "СП_Стат2", "НС2",
    "Wтс2",       "Wгв2",     "Mтс2",       "W21",      "W22",        "W23",      "W24",
    "M21",        "M22",      "M23",        "M24",      "V21",        "V22",      "V23",
    "V24",        "tвз21",    "tвз22",      "tвз23",    "tвз24",      "t21",      "t22",
    "t23",        "t24",      "P21",        "P22",      "P23",        "P24",      "tхв2",
    "ДатаВремя3", "Tнар3",    "Tпр31",      "Tпр32",    "Tпр33",      "Tпр34",    "Tкнс3_0",
    "Tкнс3_1",    "Tкнс3_2",  "Tкнс3_3",    "Tкнс3_4",  "Tкнс3_5",    "Tкнс3_6",  "Tкнс3_7",
    "Tкнс3_8",    "Tкнс3_9",  "Tкнс3_10",   "Tкнс3_11", "Tкнс3_12",   "Tкнс3_13", "Tкнс3_14",
    "Tкнс3_15",   "Tкнс3_16", "Tкнс3_17",   "Tкнс3_18", "Tкнс3_19",   "Tкнс3_20", "Tкнс3_21",
    "Tкнс3_22",   "Tкнс3_23", "Tкнс3_24",   "Tкнс3_25", "Tкнс3_26",   "Tкнс3_27", "Tкнс3_28",
    "Tкнс3_29",   "Tкнс3_30", "Tкнс3_31",   "СП_Стат3", "НС3",        "Wтс3",     "Wгв3",
    "Mтс3",       "W31",      "W32",        "W33",      "W34",        "M31",      "M32",
    "M33",        "M34",      "V31",        "V32",      "V33",        "V34",      "tвз31",
    "tвз32",      "tвз33",    "tвз34",      "t31",      "t32",        "t33",      "t34",
    "P31",        "P32",      "P33",        "P34",      "tхв3",
};

// Ids 209 .. 217, behind ДатаВремя4 (208) in an ЭНРИ-61М line.
const std::array<std::string_view, 9> TotalColumns61 = {
    "Wтс1итог", "Wтс2итог", "Wтс3итог", "Mтс1итог", "Mтс2итог",
    "Mтс3итог", "Wгв1итог", "Wгв2итог", "Wгв3итог",
};

namespace {

// The defaults: a number shown undivided with six decimals, neither totalled nor averaged.
constexpr ColumnRule kPlain{};
constexpr ColumnRule kText{.Kind = CellKind::Text};
constexpr ColumnRule kInteger{.Kind = CellKind::Integer};
// Three decimals but no total or average, so this column stays empty in the two closing rows.
constexpr ColumnRule kMeterEnergy{.CellFormat = "%.3f"};
// Minutes, shown as snapped hours.
constexpr ColumnRule kOperatingTime{.CellFormat = "%.2f", .Divisor = 60.0, .OperatingTime = true};
// Totalled also makes BuildRow add value times hours to WeightedSum, which the average needs: 10
// over 24 h and 16 over 12 h total 26 and average (240 + 192) / 36 = 12.
constexpr ColumnRule kEnergyOrMass{.CellFormat = "%.3f", .Totalled = true, .AverageFormat = "%.3f"};
// Hundredths of a degree.
constexpr ColumnRule kTemperature{
    .CellFormat = "%.2f", .Divisor = 100.0, .Weighted = true, .AverageFormat = "%.2f"};
// Hundredths of a degree as well, with three decimals in the average: a stored 525 shows as 5.25.
constexpr ColumnRule kColdWaterTemperature{
    .CellFormat = "%.2f", .Divisor = 100.0, .Weighted = true, .AverageFormat = "%.3f"};
// Thousandths.
constexpr ColumnRule kPressure{.CellFormat = "%0.2f", .Divisor = 1000.0};

// The index in the finished list is the column id, so the groups must follow ColumnTable61
// exactly. A missing or extra entry shifts the rules of all later columns, and a short list lets
// ColumnRule61 index past its end.
std::vector<ColumnRule> MakeRules61() {
    std::vector<ColumnRule> rules;
    AppendGroups(rules, {
                            {.Count = 1, .Rule = kMeterEnergy}, // Wсум
                            {.Count = 1, .Rule = kPlain},       // Mсум
                            {.Count = 1, .Rule = kInteger},     // Статус
                            {.Count = 1, .Rule = kPlain},       // tнв
                        });
    // One pass adds 1 + 1 + 36 + 2 + 11 + 8 + 4 + 4 + 1 = 68 rules; with the four of the whole
    // meter, three passes end at 4 + 3 * 68 = 208.
    for (int system = 0; system < 3; ++system)
        AppendGroups(rules,
                     {
                         {.Count = 1, .Rule = kText},             // ДатаВремяk
                         {.Count = 1, .Rule = kOperatingTime},    // Tнарk
                         {.Count = 4 + 32, .Rule = kPlain},       // Tпрk1-4, Tкнсk_0-31
                         {.Count = 2, .Rule = kInteger},          // СП_Статk, НСk
                         {.Count = 3 + 8, .Rule = kEnergyOrMass}, // Wтс, Wгв, Mтс, Wk1-4, Mk1-4
                         {.Count = 4 + 4, .Rule = kPlain},        // Vk1-4, tвзk1-4
                         {.Count = 4, .Rule = kTemperature},      // tk1-4
                         {.Count = 4, .Rule = kPressure},         // Pk1-4
                         {.Count = 1, .Rule = kColdWaterTemperature}, // tхвk
                     });
    return rules;
}

const std::vector<ColumnRule>& Rules61() {
    // Built at the first call, so it does not depend on the order in which globals of different
    // files are initialised. It is const afterwards, which keeps the references handed out valid.
    static const std::vector<ColumnRule> rules = MakeRules61();
    return rules;
}

} // namespace

const ColumnRule& ColumnRule61(int columnId) {
    const std::vector<ColumnRule>& rules = Rules61();
    // An id outside 0 .. 207 gets the rule of column 0, so the lookup stays inside the list. A
    // caller that must tell such ids apart checks the range first, as ParseKind61 does.
    return rules[columnId >= 0 && columnId < kColumnCount61 ? static_cast<std::size_t>(columnId)
                                                            : 0];
}

int HeatSystem61(int columnId) {
    // The check has to come before the division, which truncates toward zero: id 3 would give (3 -
    // 4) / 68 = 0 and pass for a column of heat system 0.
    if (columnId < 4 || columnId >= kColumnCount61)
        return -1;
    // Ids 4 .. 71 give 0, 72 .. 139 give 1 and 140 .. 207 give 2. IntervalRecord61::DateTimeSlot
    // relies on the same 4 and 68.
    return (columnId - 4) / 68;
}

const RowLayout& RowLayout61() {
    // Static because FamilyBuilder61 keeps a reference to the layout, not a copy.
    static const RowLayout layout{
        .ColumnCount = kColumnCount61, .Rule = ColumnRule61, .System = HeatSystem61};
    return layout;
}

std::optional<CellKind> ParseKind61(int columnId) {
    if (columnId >= 0 && columnId < kColumnCount61)
        return ColumnRule61(columnId).Kind;
    // The nine totals have no column rule, so their kind is given here. Id 208 fits neither range
    // and ends up without a kind.
    if (columnId > kDateTime4Column61 && columnId < kRecordColumns61)
        return CellKind::Number;
    return std::nullopt;
}

void ParseRecordLine61(std::span<const std::string_view> cells, IntervalRecord61& record) {
    // Cells 0 and 1 belong to the stamp, so cell 2 is id 0 and cell 6 is id 4, ДатаВремя1.
    for (std::size_t c = 2; c < cells.size(); ++c) {
        const int id = static_cast<int>(c) - 2;
        const std::optional<CellKind> kind = ParseKind61(id);
        // This also bounds the ids: Slot maps anything past 217 to 0, so a surplus cell let
        // through could overwrite Wсум.
        if (!kind)
            continue;
        const std::optional<std::string_view> part = FirstPartOf(cells[c]);
        if (!part)
            continue;
        // Reached only by cells with text. For a column that is not listed, BuildRow writes the
        // missing-value text instead of a zero.
        record.Columns.Add(id);
        StoreCellPart(record, id, *kind, *part);
    }
}
