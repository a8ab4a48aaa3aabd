#include "report/Builder62.h"

#include "report/Record62.h"
#include "tests/report/Archive6263.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using archive6263::Archive;
using archive6263::DisplayCells;
using archive6263::Reading;

namespace {

std::vector<std::string> AllNames62() {
    return archive6263::NamesOf(ColumnNames62);
}

// Cell 0 of a display row holds the stamp or the label, so column id is found at id + 1: Tнар,
// column 0, is cell 1.
std::size_t CellOf(const std::string& name) {
    return archive6263::CellOf(ColumnNames62, name);
}

// An hourly reading with the operating time counted up to it.
Reading Hour(int hour, double operatingSeconds, std::map<std::string, std::string> values = {}) {
    // This replaces a Tнар the caller may have put in values. The seconds are written whole, so
    // 0.96 h goes into the archive as 3456.
    values["Tнар"] = platform::Format("%.0f", operatingSeconds);
    return {.hour = hour, .values = std::move(values)};
}

class Builder62Test : public testing_archive::ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        g_Meter.ModelCode = MODEL_62;
        g_Report.Kind = REPORT_DAILY;
        ApplyFormRule();
    }
    void Build(const std::vector<std::string>& lines) {
        EXPECT_EQ(BuildReport62(nullptr, lines, BuildScope::AllTables), 0);
    }
    std::vector<std::string> Averages() { return DisplayCells(g_Tables.DisplayLines->size() - 2); }
    std::vector<std::string> Totals() { return DisplayCells(g_Tables.DisplayLines->size() - 1); }
};

// Counters become later minus earlier, and the two times also turn from seconds into hours: (5400
// - 1800) / 3600 = 1. Temperatures, pressures, M_4, WOtk and status words are states at the end of
// the interval and are taken from the later reading.
TEST(Record62, IntervalsDifferenceCountersAndTakeValues) {
    IntervalRecord62 later, earlier;
    later.Valid = earlier.Valid = true;
    later.TNar = 86400;
    later.TOtkGVS = 5400;
    earlier.TOtkGVS = 1800;
    later.W2ts = 120.5;
    earlier.W2ts = 100.25;
    // The counter has passed its limit between the readings. MakeInterval62 leaves the raw
    // difference 3 - 2147483000 = -2147482997; correcting it is a separate step, where RollOver62
    // adds 2147483648 and gets 651.
    later.V3 = 3;
    earlier.V3 = 2147483000;
    // The earlier value of 1 tells taking from differencing: a difference would give 4511.
    later.tVz1 = 4512;
    earlier.tVz1 = 1;
    later.P2 = 610;
    later.M_4 = 7.5;
    earlier.M_4 = 100;
    later.WOtk = 0.25;
    later.StatusTS = 5;
    later.Hour = 7;

    IntervalRecord62 out;
    MakeInterval62(out, later, earlier);
    EXPECT_TRUE(out.Valid);
    EXPECT_DOUBLE_EQ(out.TNar, 24.0);
    EXPECT_DOUBLE_EQ(out.TOtkGVS, 1.0);
    EXPECT_DOUBLE_EQ(out.W2ts, 20.25);
    EXPECT_DOUBLE_EQ(out.V3, -2147482997.0);
    EXPECT_DOUBLE_EQ(RollOver62(out.V3), 651.0);
    EXPECT_EQ(out.tVz1, 4512);
    EXPECT_DOUBLE_EQ(out.P2, 610);
    EXPECT_DOUBLE_EQ(out.M_4, 7.5);
    EXPECT_DOUBLE_EQ(out.WOtk, 0.25);
    EXPECT_EQ(out.StatusTS, 5);
    // The hour of the later reading is not carried into the interval.
    EXPECT_EQ(out.Hour, 0);

    // The output may be one of the inputs.
    IntervalRecord62 alias = later;
    // The first argument is both the result and the later reading, so its counters must be read
    // before they are overwritten.
    MakeInterval62(alias, alias, earlier);
    EXPECT_DOUBLE_EQ(alias.W2ts, 20.25);
}

// The earlier record stays invalid here, so there is nothing to subtract from. Passing W1ts
// through as 50 would report the whole counter as the use of one interval, hence it becomes 0,
// while the status words still describe the later moment.
TEST(Record62, InvalidReadingGivesOnlyTheLaterStatusWords) {
    IntervalRecord62 later, earlier;
    later.Valid = true;
    later.W1ts = 50;
    later.Otkazy_2 = 18;
    later.NS_1 = 3;
    IntervalRecord62 out;
    // A leftover in the output must be cleared, not kept, when the interval is invalid.
    out.M1 = 99;
    MakeInterval62(out, later, earlier);
    EXPECT_FALSE(out.Valid);
    EXPECT_EQ(out.Otkazy_2, 18);
    EXPECT_EQ(out.NS_1, 3);
    EXPECT_EQ(out.W1ts, 0);
    EXPECT_EQ(out.M1, 0);
}

// The highest of the requested bits comes first and a set bit is an X: 18 is 10010 in binary,
// which gives X--X- in five places. Bits above the requested count are dropped, so word 2 in one
// place gives a dash. Negative words show their two's complement bits.
TEST(Builder62Parts, StatusBitTexts) {
    struct Case {
        int word;
        int bits;
        std::string text;
    } cases[] = {
        {.word = 5, .bits = 32, .text = std::string(29, '-') + "X-X"},
        {.word = 18, .bits = 5, .text = "X--X-"},
        {.word = 2, .bits = 1, .text = "-"},
        {.word = 0, .bits = 5, .text = "-----"},
        {.word = -1, .bits = 32, .text = std::string(32, 'X')},
        {.word = INT32_MIN, .bits = 32, .text = "X" + std::string(31, '-')},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StatusBitText(c.word, c.bits), c.text) << c.word;
}

// A fall of more than half of 2^31 is read as a rollover and gets 2^31 added: -1073741825 becomes
// 1073741823. A smaller fall stays negative, because it is a counter that really went back.
TEST(Builder62Parts, CountersRollOverAt2To31) {
    struct Case {
        double difference, result;
    } cases[] = {
        {-2147482997.0, 651.0},         {-1000000.0, -1000000.0},
        {-1073741824.0, -1073741824.0}, // exactly half the range stays
        {-1073741825.0, 1073741823.0},  {25.0, 25.0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(RollOver62(c.difference), c.result) << c.difference;
}

// The same code means different things for different quantities: 3 gives 1.163 for heat, 1 for
// mass and volume, and 10 for pressure. Zero, the value of an unset unit, leaves the factor at 1.
TEST(Builder62Parts, UnitFactorsFollowTheMetersUnits) {
    struct Case {
        std::array<int, 8> units;
        UnitFactors62 factors;
    } cases[] = {
        {.units = {}, .factors = {.Heat = 1, .Mass = 1, .Volume = 1, .Pressure = 1}},
        {.units = {2, 2, 2, 2},
         .factors = {.Heat = 4.1868, .Mass = 1000, .Volume = 1000, .Pressure = 10.197}},
        {.units = {3, 1, 1, 3}, .factors = {.Heat = 1.163, .Mass = 1, .Volume = 1, .Pressure = 10}},
        {.units = {1, 3, 3, 4}, .factors = {.Heat = 1, .Mass = 1, .Volume = 1, .Pressure = 1000}},
    };
    for (const Case& c : cases) {
        const UnitFactors62 f = MakeUnitFactors62(c.units);
        EXPECT_DOUBLE_EQ(f.Heat, c.factors.Heat);
        EXPECT_DOUBLE_EQ(f.Mass, c.factors.Mass);
        EXPECT_DOUBLE_EQ(f.Volume, c.factors.Volume);
        EXPECT_DOUBLE_EQ(f.Pressure, c.factors.Pressure);
    }
}

TEST(Builder62Parts, ColumnTableNamesAreExact) {
    // An assertion rather than an expectation, since the lines below index the table up to 100.
    ASSERT_EQ(ColumnNames62.size(), 104u);
    // Latin before the first digit, "_" or Cyrillic letter; Cyrillic after.
    EXPECT_STREQ(ColumnNames62[0].Name, "T\u043d\u0430\u0440");
    EXPECT_STREQ(ColumnNames62[7].Name, "TG\u043d\u043f");
    EXPECT_STREQ(ColumnNames62[9].Name, "\u0421\u0442\u0430\u0442\u0443\u0441\u0422\u0421");
    EXPECT_STREQ(ColumnNames62[53].Name, "t\u0445\u0432");
    EXPECT_STREQ(ColumnNames62[89].Name, "T\u043e\u0442\u043a\u0413\u0412\u0421");
    EXPECT_STREQ(ColumnNames62[100].Name, "WGmin");
    EXPECT_STREQ(ColumnNames62[57].Name, "\u0414\u0430\u0442\u0430\u0412\u0440\u0435\u043c\u044f1");
}

TEST_F(Builder62Test, RowsConvertUnitsAndShowStatusBits) {
    // Heat code 3 and pressure code 3 scale the cells below: W1тс is (15 - 5) * 1.163 = 11.630,
    // and P1 is 600 / 1000 * 10 = 6.00. The t1 reading is in hundredths, so 525 shows as 5.25.
    g_Meter.Units = {3, 1, 1, 3};
    Build(Archive(AllNames62(), {Hour(0, 0, {{"W1тс", "5"}}), Hour(1, 3600,
                                                                   {{"W1тс", "15"},
                                                                    {"t1", "525"},
                                                                    {"P1", "600"},
                                                                    {"СтатусТС", "5"},
                                                                    {"Отказы_2", "18"},
                                                                    {"НС_2", "2"},
                                                                    {"M_4", "1,5"}})}));
    const auto row = DisplayCells(2);
    ASSERT_EQ(row.size(), 106u); // date, 104 cells, the piece after the closing "\f"
    EXPECT_EQ(row[0], "01.01.2026 01:00");
    EXPECT_EQ(row[CellOf("Tнар")], "1.000");
    EXPECT_EQ(row[CellOf("W1тс")], "11.630");
    EXPECT_EQ(row[CellOf("t1")], "5.25");
    EXPECT_EQ(row[CellOf("P1")], "6.00");
    EXPECT_EQ(row[CellOf("M_4")], "1.500");
    EXPECT_EQ(row[CellOf("СтатусТС")], std::string(29, '-') + "X-X");
    EXPECT_EQ(row[CellOf("Отказы_2")], "X--X-");
    // The word is 2, but this cell shows the lowest bit alone, which is not set.
    EXPECT_EQ(row[CellOf("НС_2")], "-");
    EXPECT_EQ(row[CellOf("ДатаВремя2")], "");
    EXPECT_EQ(row[105], "");
}

// The weights come from the growth of Tнар and not from the stamps: the second interval ends one
// hour later by its stamp but counts as 3 h. An unweighted mean would be 3.000.
TEST_F(Builder62Test, AveragesAreWeightedByOperatingTime) {
    Build(Archive(AllNames62(), {Hour(0, 0, {{"W1тс", "0"}}), Hour(1, 3600, {{"W1тс", "2"}}),
                                 Hour(2, 3600 + 3 * 3600, {{"W1тс", "6"}})}));
    const std::size_t w = CellOf("W1тс");
    EXPECT_EQ(Totals()[w], "6.000");
    EXPECT_EQ(Averages()[w], "3.500"); // (2·1 + 4·3) / 4
    EXPECT_EQ(Totals()[CellOf("Tнар")], "4.00");
    EXPECT_DOUBLE_EQ(g_Totals62[kOperatingEntry62], 4.0);
    EXPECT_EQ(Averages()[CellOf("Tнар")], "");
}

TEST_F(Builder62Test, ConstantValueAveragesToItselfWhenHoursAreSnapped) {
    // 1.02 h intervals weigh 1 each; the mean divides by the same weights.
    std::vector<Reading> readings;
    // 3672 s is 1.02 h, so the three intervals add up to 3.06 h but weigh 3 in total. Dividing the
    // weighted sum by the unsnapped hours would turn a constant 50.00 into 49.02.
    for (int h = 0; h < 4; ++h)
        readings.push_back(Hour(h, h * 3672.0, {{"t1", "5000"}, {"P1", "600"}}));
    Build(Archive(AllNames62(), readings));
    EXPECT_EQ(Averages()[CellOf("t1")], "50.00");
    EXPECT_EQ(Averages()[CellOf("P1")], "0.60");
    EXPECT_EQ(Totals()[CellOf("Tнар")], "3.06"); // the unsnapped hours
}

TEST_F(Builder62Test, SnappingBoundsByReportKind) {
    struct Case {
        int kind;
        double hours;
        const char*
            mean; // of a W1тс of 10 per interval, over two intervals of which one is 1 h / 24 h
    } cases[] = {
        {.kind = REPORT_MONTHLY, .hours = 23.98, .mean = "10.000"},
        {.kind = REPORT_DAILY, .hours = 1.02, .mean = "10.000"},
        {.kind = REPORT_DAILY, .hours = 0.97, .mean = "10.000"},
        {.kind = REPORT_DAILY, .hours = 0.96, .mean = "10.000"},
    };
    // With one interval the weight cancels out, so the mean is 10.000 whether or not the hours are
    // snapped. What these cases pin down is that the total of Tнар shows the hours as read.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hours);
        g_Report.Kind = c.kind;
        ApplyFormRule();
        Build(Archive(AllNames62(),
                      {Hour(0, 0, {{"W1тс", "0"}}), Hour(1, c.hours * 3600, {{"W1тс", "10"}})}));
        EXPECT_EQ(Averages()[CellOf("W1тс")], c.mean);
        EXPECT_EQ(Totals()[CellOf("Tнар")], platform::Format("%.2f", c.hours));
    }
    // Weights differ: 0.96 h counts as it stands, 1.02 h as 1.
    g_Report.Kind = REPORT_DAILY;
    ApplyFormRule();
    // The intervals are 0.96 h with 10 and 1.98 - 0.96 = 1.02 h with 20. The expected mean is 29.6
    // / 1.96 = 15.102; snapping both would give 15.000 and snapping neither 15.152.
    Build(
        Archive(AllNames62(), {Hour(0, 0, {{"W1тс", "0"}}), Hour(1, 0.96 * 3600, {{"W1тс", "10"}}),
                               Hour(2, 1.98 * 3600, {{"W1тс", "30"}})}));
    // (10·0.96 + 20·1) / 1.96
    EXPECT_EQ(Averages()[CellOf("W1тс")], platform::Format("%.3f", (10 * 0.96 + 20) / 1.96));
}

TEST_F(Builder62Test, GapIsBridgedByTheFirstReadingAfterIt) {
    // "Нет" in Tнар marks the record as having no data. The 7 in W1тс must then be ignored: used
    // as a start, it would make the bridged interval 33 instead of 30.
    auto no = [](int hour) {
        return Reading{.hour = hour, .values = {{"Tнар", "Нет"}, {"W1тс", "7"}}};
    };
    Build(Archive(AllNames62(), {Hour(0, 0, {{"W1тс", "10"}}), no(1), no(2),
                                 Hour(3, 3 * 3600, {{"W1тс", "40"}})}));
    for (std::size_t line : {2u, 3u}) {
        const auto row = DisplayCells(line);
        EXPECT_EQ(std::count(row.begin(), row.end(), "-"), 104) << line;
    }
    const auto bridged = DisplayCells(4);
    EXPECT_EQ(bridged[CellOf("W1тс")], "30.000");
    EXPECT_EQ(bridged[CellOf("Tнар")], "3.000");

    // The first interval is never bridged.
    Build(Archive(AllNames62(), {no(0), Hour(1, 3600, {{"W1тс", "10"}})}));
    const auto first = DisplayCells(2);
    EXPECT_EQ(std::count(first.begin(), first.end(), "-"), 104);
}

// A line without value cells (nothing after the companion of the stamp) is
// no reading; the first reading after it bridges it.
TEST_F(Builder62Test, LineWithoutValueCellsIsAGap) {
    g_Report.Kind = REPORT_MONTHLY;
    ApplyFormRule();
    std::vector<Reading> readings;
    for (int day = 1; day <= 4; ++day)
        readings.push_back({.day = day,
                            .values = {{"Tнар", std::to_string(86400 * (day - 1))},
                                       {"W1тс", std::to_string(10 * day)}}});
    auto lines = Archive(AllNames62(), readings);
    lines[3] = "\t3\t1\t2026\t0\t0\t0\f\t\f"; // the third day, newest first
    Build(lines);
    const auto gap = DisplayCells(3);
    EXPECT_EQ(std::count(gap.begin(), gap.end(), "-"), 104);
    // Day 4 is measured from day 2: 40 - 20 = 20 over 48 h. Together with the 10 of day 2 the
    // total is 30, equal to last minus first, so the gap loses nothing.
    EXPECT_EQ(DisplayCells(4)[CellOf("W1тс")], "20.000");
    EXPECT_EQ(DisplayCells(4)[CellOf("Tнар")], "48.000");
    EXPECT_EQ(Totals()[CellOf("W1тс")], "30.000");
}

TEST_F(Builder62Test, RecordsWithoutDataGiveDashesAndEmptyAverages) {
    Build(Archive(AllNames62(), {Reading{.values = {{"Tнар", "Нет"}}},
                                 Reading{.hour = 1, .values = {{"Tнар", "Нет"}}}}));
    // The table keeps its two lines, for the first and the last reading, even when neither exists.
    EXPECT_EQ(*g_Tables.ReadingLines, (std::vector<std::string>{"", ""}));
    // No operating time has been summed, so there is no weight to divide by and the averages stay
    // blank; cell 0 is skipped because it holds the label.
    for (std::size_t id = 0; id < ColumnNames62.size(); ++id)
        EXPECT_EQ(Averages()[id + 1], "") << id;
    EXPECT_EQ(Totals()[CellOf("Tнар")], "0.00");
    EXPECT_EQ(Totals()[CellOf("W1тс")], "0.000");
    EXPECT_EQ(Totals()[CellOf("t1")], "");
}

TEST_F(Builder62Test, MissingAndUnknownHeaderNames) {
    // "Pхв" absent: its cells are empty; "Tнар1" unknown: the cells after it
    // belong to the following names.
    std::vector<std::string> names = AllNames62();
    // The name has to be in the table, because erasing the end iterator is undefined.
    names.erase(std::find(names.begin(), names.end(), "Pхв"));
    // Inserted after Tнар, so that the operating time still reads its own cell and just the names
    // behind it shift.
    names.insert(names.begin() + 1, "Tнар1");
    auto lines = Archive(names, {Hour(0, 0, {{"Vхв", "1"}, {"Tнар1", "0"}}),
                                 Hour(1, 3600, {{"Vхв", "4"}, {"Tнар1", "7200"}})});
    Build(lines);
    const auto row = DisplayCells(2);
    EXPECT_EQ(row[CellOf("Pхв")], "");
    EXPECT_EQ(Averages()[CellOf("Pхв")], "");
    EXPECT_EQ(Totals()[CellOf("Pхв")], "");
    // Tпр reads the unknown cell, tнв the cell under "Vхв".
    EXPECT_EQ(row[CellOf("Tпр")], "2.000");
    EXPECT_EQ(row[CellOf("tнв")], "0.04");
    EXPECT_EQ(row[CellOf("Vхв")], "0.000");
}

TEST_F(Builder62Test, AccessReadingsHoldFirstAndLastReadings) {
    g_Meter.Units = {2, 0, 0, 0};
    // The second record has no data, so hour 0 is both the first and the last reading.
    Build(Archive(AllNames62(), {Hour(0, 0, {{"W1тс", "10"}, {"TоткГВС", "3600"}}),
                                 Reading{.hour = 1, .values = {{"Tнар", "Нет"}}}}));
    const auto& access = *g_Tables.AccessReadings;
    ASSERT_EQ(access.size(), 3u);
    const auto names = testing_archive::Cells(access[0]);
    // 38 names and the piece after the closing "\f". The name line has no stamp, so the value of
    // name i is at i + 1 in the two lines below it.
    EXPECT_EQ(names.size(), 39u);
    EXPECT_EQ(names[0], "\tTнар");
    EXPECT_EQ(names[37], "\tV3гвс");
    const auto first = testing_archive::Cells(access[1]);
    const auto last = testing_archive::Cells(access[2]);
    EXPECT_EQ(first[0], "01.01.2026 00:00");
    EXPECT_EQ(first[10], "41.868");  // W1тс in ГДж
    EXPECT_EQ(first[32], "1.000");   // TоткГВС in hours in the first line
    EXPECT_EQ(last[32], "3600.000"); // and in seconds in the last
}

TEST_F(Builder62Test, DailyDisplayKeepsTwentyFourSummedRows) {
    std::vector<Reading> readings;
    for (int i = 0; i < 28; ++i)
        readings.push_back(Hour(i % 24, i * 3600.0, {{"W1тс", std::to_string(i)}}));
    // Hour sets no day, so the readings past midnight are moved to day 2 to keep the stamps
    // distinct.
    for (int i = 24; i < 28; ++i)
        readings[static_cast<std::size_t>(i)].day = 2;
    Build(Archive(AllNames62(), readings)); // N = 30
    // 28 readings make 27 intervals, of which 24 are shown between two leading and two closing
    // lines. The totals cover the shown rows alone, 24 intervals of 1 each.
    EXPECT_EQ(g_Tables.DisplayLines->size(), 28u);
    EXPECT_EQ(g_Tables.AllLines->size(), 29u);
    EXPECT_EQ(Averages()[0], "Среднее:");
    EXPECT_EQ(Totals()[CellOf("W1тс")], "24.000");
    EXPECT_EQ(Totals()[CellOf("Tнар")], "24.00");
    // The last of the 27 intervals is not displayed but still has its row here, at index 2 + 26.
    EXPECT_EQ(testing_archive::Cells((*g_Tables.AllLines)[28])[CellOf("W1тс")], "1.000");
}

TEST_F(Builder62Test, SingleReadingHasNoInterval) {
    Build(Archive(AllNames62(), {Hour(0, 0, {{"W1тс", "5"}})}));
    ASSERT_EQ(g_Tables.DisplayLines->size(), 4u);
    EXPECT_EQ(Averages()[0], "Среднее:");
    EXPECT_EQ(Totals()[CellOf("W1тс")], "0.000");
    EXPECT_EQ(g_Tables.ReadingLines->size(), 2u);
    // The one reading counts as both the first and the last.
    EXPECT_EQ((*g_Tables.ReadingLines)[0], (*g_Tables.ReadingLines)[1]);
    EXPECT_TRUE(g_Tables.AccessRecords->empty());
}

} // namespace
