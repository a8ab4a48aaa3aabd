#include "report/Builder60.h"

#include "tests/report/ArchiveText.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace testing_archive;

namespace {

// Row cells: per heat system k W1k W2k W3k Tрабk Tоткk TНС1k TНС2k TНС3k, then
// m t P per channel; then (AllLines) СС0 .. СС6; last "Wсум".
constexpr std::size_t SystemCell(int k, int field) {
    // k counts from 1 and field from 0, because cell 0 of a row is its time stamp or label.
    // SystemCell(2, 3) is 1 + 8 + 3 = 12, the operating time of heat system 2.
    return 1 + 8 * (k - 1) + field;
}
constexpr std::size_t kW11 = SystemCell(1, 0);
constexpr std::size_t kOperating1 = SystemCell(1, 3);
constexpr std::size_t kFailure1 = SystemCell(1, 4);
// Channels run from 0 to 6 and follow the 24 heat system cells, so the last one, PressureCell(6),
// is cell 45.
constexpr std::size_t MassCell(int n) {
    return 25 + 3 * n;
}
constexpr std::size_t TempCell(int n) {
    return 26 + 3 * n;
}
constexpr std::size_t PressureCell(int n) {
    return 27 + 3 * n;
}
// The same quantity has two places: directly after cell 45 in a display row, but behind the seven
// status cells (46 to 52) in an AllLines row, which makes it 53.
constexpr std::size_t kDisplayWsum = 46;
constexpr std::size_t AllStatusCell(int n) {
    return 46 + n;
}
constexpr std::size_t kAllWsum = 53;

class Builder60 : public ReportTest {
protected:
    void Daily() {
        g_Report.Kind = REPORT_DAILY;
        ApplyFormRule();
    }
    void Monthly() {
        g_Report.Kind = REPORT_MONTHLY;
        ApplyFormRule();
    }
    void Build(const std::vector<Reading>& readings,
               const std::vector<std::string>& names = Names60()) {
        archive_ = Archive(names, readings);
        BuildReport60(nullptr, archive_, BuildScope::AllTables);
    }
    std::vector<std::string> Display(std::size_t line) const {
        return Cells(g_Tables.DisplayLines->at(line));
    }
    std::vector<std::string> All(std::size_t line) const {
        return Cells(g_Tables.AllLines->at(line));
    }
    std::vector<std::string> Averages() const { return Display(g_Tables.DisplayLines->size() - 2); }
    std::vector<std::string> Totals() const { return Display(g_Tables.DisplayLines->size() - 1); }

    std::vector<std::string> archive_;
};

// Hourly readings from 09:59 on, each with the given cells.
std::vector<Reading> Hours(const std::vector<std::map<std::string, std::string>>& values) {
    // Minute 59 leaves one minute of the hour, which the gap tests expect as 0.02 h. Hours count
    // up from 9 within one day, so more than 15 readings would run past hour 23.
    std::vector<Reading> readings;
    for (std::size_t i = 0; i < values.size(); ++i)
        readings.push_back({.hour = 9 + static_cast<int>(i), .minute = 59, .values = values[i]});
    return readings;
}

// A fall of more than half the range counts as a rollover: 100 - 999900 = -999800, and adding
// 1000000 gives 200. A fall of 400000 stays negative. The last case also has a decimal comma, read
// like a point. Heat, mass and the sum cell follow the same rule.
TEST_F(Builder60, CountersRollOverAtOneMillion) {
    struct Case {
        const char* earlier;
        const char* later;
        const char* shown;
    };
    const Case cases[] = {
        {.earlier = "999900.000", .later = "100.000", .shown = "200.000"},
        {.earlier = "500000",
         .later = "100000",
         .shown = "-400000.000"}, // not above half the range
        {.earlier = "100.5", .later = "110,75", .shown = "10.250"},
    };
    Daily();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.earlier);
        Build(Hours({{{"W11", c.earlier}, {"m2", c.earlier}, {"Wсум", c.earlier}},
                     {{"W11", c.later}, {"m2", c.later}, {"Wсум", c.later}}}));
        const auto row = Display(2);
        EXPECT_EQ(row[kW11], c.shown);
        EXPECT_EQ(row[MassCell(2)], c.shown);
        EXPECT_EQ(row[kDisplayWsum], c.shown);
    }
}

TEST_F(Builder60, HeatUnitGcalConvertsEnergyOnly) {
    Daily();
    g_Header.HeatUnit = 1;
    Build(Hours({{{"W11", "0"}, {"m0", "0"}, {"Wсум", "0"}},
                 {{"W11", "10"}, {"m0", "10"}, {"Wсум", "10"}},
                 {{"W11", "20"}, {"m0", "20"}, {"Wсум", "20"}}}));
    EXPECT_EQ(Display(2)[kW11], "2.388");
    EXPECT_EQ(Display(2)[MassCell(0)], "10.000");
    EXPECT_EQ(Display(2)[kDisplayWsum], "2.388");
    EXPECT_EQ(All(2)[kAllWsum], "2.388");
    EXPECT_EQ(Totals()[kW11], "4.777");
    EXPECT_EQ(Totals()[MassCell(0)], "20.000");
}

// An operating time close to the report's period is taken as the full period: 3540 s and 3708 s
// become 1 h in a daily report, but 3744 s (1.04 h) is too far off. In a monthly report the period
// is 24 h, so 3540 s stays 59/60 h and 86340 s becomes 24 h. The readings are an hour apart in
// each case, so the kind decides and not the stamps.
TEST_F(Builder60, OperatingHoursSnapToThePeriod) {
    struct Case {
        int kind;
        int seconds; // Tраб1 difference
        const char* shown;
        double operating;
    };
    const Case cases[] = {
        {.kind = REPORT_DAILY, .seconds = 3540, .shown = "1.00", .operating = 1.0},
        {.kind = REPORT_MONTHLY, .seconds = 3540, .shown = "0.98", .operating = 59.0 / 60},
        {.kind = REPORT_DAILY, .seconds = 3708, .shown = "1.00", .operating = 1.0}, // 1.03 h
        {.kind = REPORT_DAILY, .seconds = 3744, .shown = "1.04", .operating = 1.04},
        {.kind = REPORT_MONTHLY, .seconds = 86340, .shown = "24.00", .operating = 24.0},
        {.kind = REPORT_MONTHLY, .seconds = 82800, .shown = "23.00", .operating = 23.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        g_Report.Kind = c.kind;
        ApplyFormRule();
        Build(Hours({{{"Tраб1", "0"}}, {{"Tраб1", std::to_string(c.seconds)}}}));
        EXPECT_EQ(Display(2)[kOperating1], c.shown);
        EXPECT_NEAR(g_TimeTotals.Systems[0].Operating, c.operating, 1e-9);
        EXPECT_EQ(Totals()[kOperating1], c.shown);
    }
}

TEST_F(Builder60, GapIsBridgedWithFailureTime) {
    Daily();
    auto readings = Hours({{{"W11", "100"}, {"Tраб1", "0"}},
                           {{"W11", "110"}, {"Tраб1", "3600"}},
                           {},
                           {},
                           {{"W11", "140"}, {"Tраб1", "14400"}}});
    // A marked reading still has "0" in its other cells; those zeros must not be taken for counter
    // values.
    readings[2].no = readings[3].no = true;
    Build(readings);
    const auto at1059 = Display(2), at1159 = Display(3), at1259 = Display(4), at1359 = Display(5);
    EXPECT_EQ(at1059[0], "01.01.2026 10:59");
    EXPECT_EQ(at1359[0], "01.01.2026 13:59");
    // The rest of the hour in which the last reading before the gap was taken.
    EXPECT_EQ(at1059[kFailure1], "0.02");
    EXPECT_EQ(at1059[SystemCell(3, 4)], "0.02");
    // The first piece is the stamp and the last is what follows the final form feed, so both are
    // left out of the check.
    for (const auto& row : {at1159, at1259})
        EXPECT_TRUE(std::all_of(row.begin() + 1, row.end() - 1, [](auto& c) { return c == "-"; }));
    // The first valid reading after the gap is compared with the last one before it: 140 - 110.
    // Operating time spans the gap in the same way, (14400 - 3600) / 3600 = 3 h.
    EXPECT_EQ(at1359[kW11], "30.000");
    // The bridging row gets one hour of failure time although two readings are missing, and heat
    // systems whose cells are all zero get it too.
    EXPECT_EQ(at1359[kFailure1], "1.00");
    EXPECT_EQ(at1359[SystemCell(2, 4)], "1.00");
    EXPECT_EQ(at1359[kOperating1], "3.00"); // 10:59 to 13:59
    EXPECT_NEAR(g_TimeTotals.Systems[0].Failure, 1 + 1.0 / 60, 1e-9);
    EXPECT_EQ(Totals()[kFailure1], "1.02");
}

// Two gaps one reading apart: the interval that bridged the first keeps its
// failure time when the second starts at its end.
TEST_F(Builder60, GapsOneReadingApartKeepTheirFailureTimes) {
    Daily();
    std::vector<std::map<std::string, std::string>> values;
    for (int h = 0; h < 6; ++h)
        values.push_back(
            {{"W11", std::to_string(100 + 10 * h)}, {"Tраб1", std::to_string(3600 * h)}});
    auto readings = Hours(values); // 09:59 .. 14:59
    readings[2].no = readings[4].no = true;
    Build(readings);
    EXPECT_EQ(Display(2)[kFailure1], "0.02"); // 10:59, the rest of its hour
    // 12:59 ends one bridge and is also the last reading before the next gap. Its 1.00 must not be
    // replaced by the 0.02 of a gap's start, nor added to it: the total is 1/60 + 1 + 1 = 2.02.
    EXPECT_EQ(Display(4)[kFailure1], "1.00"); // 12:59, bridged over 11:59
    EXPECT_EQ(Display(6)[kFailure1], "1.00"); // 14:59, bridged over 13:59
    EXPECT_EQ(Display(4)[kW11], "20.000");
    EXPECT_EQ(Totals()[kFailure1], "2.02");
}

// A line whose last form feed closes the stamp's companion cell has no value
// cells: it is no reading, and the gap rule bridges it.
TEST_F(Builder60, LineWithoutValueCellsIsAGap) {
    Monthly();
    std::vector<Reading> readings;
    for (int day = 1; day <= 4; ++day)
        readings.push_back({.day = day, .values = {{"W11", std::to_string(10 * day)}}});
    archive_ = Archive(Names60(), readings);
    archive_[3] = "\t3\t1\t2026\t0\t0\t0\f\t\f"; // the third day, newest first
    BuildReport60(nullptr, archive_, BuildScope::AllTables);
    EXPECT_EQ(Display(3)[kW11], "-");
    EXPECT_EQ(Display(4)[kW11], "20.000");
    EXPECT_EQ(Display(4)[kFailure1], "24.00");
    EXPECT_EQ(Totals()[kW11], "30.000");
}

TEST_F(Builder60, GapsThatCannotBeBridged) {
    Daily();
    // A gap at the start has no valid reading before it; one at the end has none after it.
    auto readings = Hours({{}, {{"W11", "5"}}, {{"W11", "6"}}, {}});
    readings[0].no = readings[3].no = true;
    Build(readings);
    EXPECT_EQ(Display(2)[kW11], "-");
    EXPECT_EQ(Display(3)[kW11], "1.000");
    // 11:59 is followed by a gap, but one without an end, so the remaining minute of its hour is
    // not counted as failure time.
    EXPECT_EQ(Display(3)[kFailure1], "0.00");
    EXPECT_EQ(Display(4)[kW11], "-");
    EXPECT_EQ(g_TimeTotals.Systems[0].Failure, 0);
}

TEST_F(Builder60, DailyGapInAMonthlyReport) {
    Monthly();
    std::vector<Reading> readings;
    for (int day = 1; day <= 4; ++day)
        readings.push_back({.day = day, .hour = 6, .values = {{"W11", std::to_string(day)}}});
    readings[2].no = true;
    Build(readings);
    // In a monthly report the rest of the day takes the place of the rest of the hour, and the
    // bridging row gets a whole day.
    EXPECT_EQ(Display(2)[kFailure1], "18.00"); // 24 - 6
    EXPECT_EQ(Display(4)[kFailure1], "24.00");
    EXPECT_EQ(Display(4)[kW11], "2.000");
}

TEST_F(Builder60, ColumnMissingFromTheHeaderGivesEmptyCells) {
    Daily();
    auto names = Names60();
    std::erase(names, "t4");
    // Operating time in heat system 2 is needed here because it is the weight for the t3 average;
    // without it that cell would be empty for another reason than the one under test.
    Build(Hours({{{"t3", "100"}, {"t5", "500"}, {"Tраб2", "0"}},
                 {{"t3", "2000"}, {"t5", "3000"}, {"Tраб2", "3600"}}}),
          names);
    EXPECT_EQ(Display(2)[TempCell(4)], "");
    // Cells to the right of the missing column keep their own values. Temperatures are hundredths
    // of a degree taken from the later reading, not differences: 2000 gives 20.00.
    EXPECT_EQ(Display(2)[TempCell(3)], "20.00");
    EXPECT_EQ(Display(2)[TempCell(5)], "30.00");
    EXPECT_EQ(Averages()[TempCell(4)], "");
    EXPECT_EQ(Totals()[TempCell(4)], "");
    EXPECT_EQ(Averages()[TempCell(3)], "20.00");
}

TEST_F(Builder60, UnknownHeaderNameShiftsTheCells) {
    Daily();
    // "X" is no column: the cell under it is read as "W21", and so on.
    auto names = Names60();
    names.insert(names.begin() + 1, "X");
    auto lines = Archive(names, Hours({{{"X", "1"}, {"W21", "10"}}, {{"X", "3"}, {"W21", "20"}}}));
    BuildReport60(nullptr, lines, BuildScope::AllTables);
    EXPECT_EQ(Display(2)[SystemCell(1, 1)], "2.000");
    EXPECT_EQ(Display(2)[SystemCell(1, 2)], "10.000");
}

TEST_F(Builder60, WeightedAveragesAndTotals) {
    Daily();
    Build(Hours({{{"W11", "0"}, {"m0", "0"}, {"m3", "0"}, {"Tраб1", "0"}, {"t0", "0"}},
                 {{"W11", "10"},
                  {"m0", "2"},
                  {"m3", "4"},
                  {"Tраб1", "3600"},
                  {"t0", "5000"},
                  {"P0", "250"}},
                 {{"W11", "30"}, {"m0", "6"}, {"m3", "9"}, {"Tраб1", "5400"}, {"t0", "7000"}}}));
    // Hours 1 and 0.5: W11 (10 * 1 + 20 * 0.5) / 1.5.
    const auto averages = Averages(), totals = Totals();
    EXPECT_EQ(averages[0], "Среднее:");
    EXPECT_EQ(averages[kW11], "13.333");
    // Mass is weighted like heat, (2 * 1 + 4 * 0.5) / 1.5, and so is temperature, (50 * 1 + 70 *
    // 0.5) / 1.5 = 56.67. Pressure and the time columns have no average, and temperature has no
    // total.
    EXPECT_EQ(averages[MassCell(0)], "2.667");
    EXPECT_EQ(averages[TempCell(0)], "56.67");
    EXPECT_EQ(averages[PressureCell(0)], "");
    EXPECT_EQ(averages[kOperating1], "");
    EXPECT_EQ(totals[0], "Итого:");
    EXPECT_EQ(totals[kW11], "30.000");
    EXPECT_EQ(totals[kOperating1], "1.50");
    EXPECT_EQ(totals[MassCell(3)], "9.000");
    EXPECT_EQ(totals[TempCell(0)], "");
    EXPECT_EQ(Display(2)[PressureCell(0)], "2.50");
    // No operating time in heat system 2: its averages stay empty.
    for (std::size_t cell : {SystemCell(2, 0), SystemCell(2, 1), SystemCell(2, 2), MassCell(3),
                             TempCell(3), MassCell(4), TempCell(4)})
        EXPECT_EQ(averages[cell], "") << cell;
    // Summary rows end with the 45 data cells.
    EXPECT_EQ(averages.size(), 47u);
    // That is the stamp, 45 data cells, the sum cell and the piece after the last form feed.
    // AllLines rows add seven status cells.
    EXPECT_EQ(Display(2).size(), 48u);
    EXPECT_EQ(All(2).size(), 55u);
}

TEST_F(Builder60, FortyDailyReadingsShowThirtyOneRows) {
    Monthly();
    std::vector<Reading> readings;
    for (int i = 0; i < 40; ++i)
        readings.push_back(
            {.day = 1 + i % 28, .month = 1 + i / 28, .values = {{"W11", std::to_string(i)}}});
    Build(readings);
    EXPECT_EQ(g_Tables.DisplayLines->size(), 2u + 31 + 2);
    // Each interval adds exactly 1, so the total counts the rows that went into it: the 31
    // displayed, not all 39 intervals. AllLines has no such limit.
    EXPECT_EQ(Totals()[kW11], "31.000");
    EXPECT_EQ(g_Tables.AllLines->size(), 2u + 39);
    EXPECT_EQ(All(40)[kW11], "1.000");
}

TEST_F(Builder60, StatusCellsInAllLinesOnly) {
    Daily();
    auto readings = Hours({{{"СС0", "5"}}, {{"СС0", "5"}, {"СС6", "128"}}, {{"СС0", "3"}}});
    readings[2].no = true;
    Build(readings);
    // Place n shows the digit n when bit n is set: 5 = 1 + 4 gives 0 and 2, and 128 gives 7.
    EXPECT_EQ(All(2)[AllStatusCell(0)], "0-2-----");
    EXPECT_EQ(All(2)[AllStatusCell(1)], "--------");
    EXPECT_EQ(All(2)[AllStatusCell(6)], "-------7");
    // A row without data: "-" where no bit is set.
    EXPECT_EQ(All(3)[AllStatusCell(0)], "01------");
    EXPECT_EQ(All(3)[AllStatusCell(1)], "-");
    EXPECT_EQ(All(3)[kAllWsum], "-");
}

TEST_F(Builder60, AllLinesHeaderMovesStatusAndDropsVolumes) {
    auto names = Names60();
    names.insert(names.begin() + 30, {"V1", "V6"});
    Build(Hours({{}, {}}), names);
    // The titles over the time-stamp cells go: title k names cell k of a row.
    std::string expected;
    for (const auto& name : names)
        if (!name.starts_with("СС") && name != "Wсум" && !name.starts_with("V"))
            expected += "\t" + name + "\f";
    expected += "\tСС0\f\tСС1\f\tСС2\f\tСС3\f\tСС4\f\tСС5\f\tСС6\f\tWсум\f";
    EXPECT_EQ(g_Tables.AllLines->at(1), expected);
    // The display table takes over the archive's header line unchanged, volumes and stamp titles
    // included.
    EXPECT_EQ(g_Tables.DisplayLines->at(1), archive_[1]);
}

TEST_F(Builder60, AccessReadingsFromFirstAndLastWithData) {
    struct Case {
        int archiveKind;
        const char* firstOperating; // Tраб1 of the first reading, / 3600
    };
    // For the first reading, operating time is shown as read only with a cumulative archive;
    // otherwise it is zero. The other cells do not depend on the archive kind.
    for (const Case c : {Case{.archiveKind = 1, .firstOperating = "0.000"},
                         Case{.archiveKind = ARCHIVE_CUMULATIVE, .firstOperating = "1.000"}}) {
        SCOPED_TRACE(c.archiveKind);
        g_Meter.ArchiveKind = c.archiveKind;
        g_Header.HeatUnit = 1;
        auto readings = Hours({{},
                               {{"m1", "1.5"}, {"W11", "10"}, {"Tраб1", "3600"}, {"TНС23", "7200"}},
                               {{"m6", "6"}, {"Wсум", "10"}, {"Tотк3", "1800"}},
                               {}});
        readings[0].no = readings[3].no = true;
        Build(readings);
        const auto& access = *g_Tables.AccessReadings;
        ASSERT_EQ(access.size(), 3u);
        EXPECT_EQ(access[0],
                  "\tm1\f\tm2\f\tm3\f\tm4\f\tm5\f\tm6\f\tW11\f\tW21\f\tW31\f\tW12\f\tW22\f"
                  "\tW32\f\tW13\f\tW23\f\tW33\f\tTотк1\f\tTотк2\f\tTотк3\f\tTраб1\f\tTраб2\f"
                  "\tTраб3\f\tTНС11\f\tTНС21\f\tTНС31\f\tTНС12\f\tTНС22\f\tTНС32\f\tTНС13\f"
                  "\tTНС23\f\tTНС33\f\tWсум\f");
        const auto first = Cells(access[1]), last = Cells(access[2]);
        ASSERT_EQ(first.size(), 33u);
        EXPECT_EQ(first[0], "01.01.2026 10:59");
        // These are the readings themselves, not differences, with seconds turned into hours and
        // heat into the chosen unit.
        EXPECT_EQ(first[1], "1.500");
        EXPECT_EQ(first[7], "2.388");
        EXPECT_EQ(first[19], c.firstOperating);
        EXPECT_EQ(first[29], "2.000"); // TНС23
        EXPECT_EQ(last[0], "01.01.2026 11:59");
        EXPECT_EQ(last[6], "6.000");
        EXPECT_EQ(last[18], "0.500"); // Tотк3
        EXPECT_EQ(last[31], "2.388");
    }
    auto none = Hours({{}, {}});
    none[0].no = none[1].no = true;
    Build(none);
    // With no valid reading the two rows remain as empty strings, so the table keeps its places.
    EXPECT_EQ(g_Tables.AccessReadings->at(1), "");
    EXPECT_EQ(g_Tables.AccessReadings->at(2), "");
}

TEST_F(Builder60, AccessRecordsForEveryReading) {
    auto readings = Hours(
        {{{"W11", "1.5"}, {"Tраб1", "3600"}, {"t2", "2150"}, {"P2", "45"}, {"СС2", "6"}}, {}, {}});
    readings[1].no = true; // zeros as parsed
    readings[2].no = true;
    readings[2].noText = "Нет данных"; // no values at all
    Build(readings);
    const auto& records = *g_Tables.AccessRecords;
    // One record per reading, oldest first, instead of one per interval, and readings without data
    // are kept.
    ASSERT_EQ(records.size(), 1u + 3);
    EXPECT_EQ(Cells(records[0]).size(), 54u);
    EXPECT_TRUE(records[0].ends_with("\tСС6\f\tWсум\f"));
    const auto first = Cells(records[1]);
    ASSERT_EQ(first.size(), 55u);
    EXPECT_EQ(first[0], "01.01.2026 09:59");
    EXPECT_EQ(first[1], "1.500");
    EXPECT_EQ(first[4], "1.000");
    // Status stands beside its channel here, so a channel takes four cells from 25 + 4n on:
    // channel 2 has m at 33, t at 34, P at 35 and status at 36.
    EXPECT_EQ(first[34], "21.50");
    EXPECT_EQ(first[35], "0.45");
    EXPECT_EQ(first[36], "-12-----");
    EXPECT_EQ(Cells(records[2])[1], "0.000");
    // With this text the zeros in the remaining cells are ignored as well: the stamp is followed
    // by 53 empty cells, one per title.
    EXPECT_EQ(records[3], "01.01.2026 11:59\f" + std::string(53, '\f'));
}

} // namespace
