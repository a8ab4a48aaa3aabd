#include "report/Builder63.h"

#include "report/Record63.h"
#include "tests/report/Archive6263.h"

#include <gtest/gtest.h>

#include <algorithm>

using archive6263::Archive;
using archive6263::DisplayCells;
using archive6263::Reading;

namespace {

std::vector<std::string> AllNames63() {
    return archive6263::NamesOf(ColumnNames63);
}

std::size_t CellOf(const std::string& name) {
    return archive6263::CellOf(ColumnNames63, name);
}

// The day keeps its default, which the rows show as 01.01.2026; a test that runs past midnight has
// to fill in Reading itself.
Reading At(int hour, std::map<std::string, std::string> values) {
    return {.hour = hour, .values = std::move(values)};
}

std::size_t Dashes(const std::vector<std::string>& row) {
    return static_cast<std::size_t>(std::count(row.begin(), row.end(), "-"));
}

class Builder63Test : public testing_archive::ReportTest {
protected:
    // MODEL_63M makes the archive cumulative, so counters are shown as differences between
    // readings; tests of plain readings switch to MODEL_63 before Build.
    void SetUp() override {
        ReportTest::SetUp();
        g_Meter.ModelCode = MODEL_63M;
        g_Report.Kind = REPORT_DAILY;
        ApplyFormRule();
    }
    // Empty cells: every column a reading does not name stays absent.
    void Build(const std::vector<Reading>& readings,
               const std::vector<std::string>& names = AllNames63()) {
        EXPECT_EQ(BuildReport63(nullptr, Archive(names, readings, ""), BuildScope::AllTables), 0);
    }
    // Both count from the end because the number of rows varies. They need a finished build: the
    // subtraction is unsigned and DisplayLines must exist.
    std::vector<std::string> Averages() { return DisplayCells(g_Tables.DisplayLines->size() - 2); }
    std::vector<std::string> Totals() { return DisplayCells(g_Tables.DisplayLines->size() - 1); }
};

TEST(Record63, IntervalDifferencesOnlyTheFourCounters) {
    IntervalRecord63 later, earlier;
    later.Valid = earlier.Valid = true;
    // Column 18 is differenced and may go negative, 5 - 7 = -2, while column 0 is taken from the
    // later record as it stands: 60, not 60 - 30.
    later.SetNumber(18, 5);
    earlier.SetNumber(18, 7);
    later.SetNumber(0, 60);
    earlier.SetNumber(0, 30);
    later.SetNumber(22, 3); // W1 is taken, not differenced
    earlier.SetNumber(22, 1);
    later.SetCode(14, 2);
    later.PresentColumns = {0, 14, 18, 22};
    later.Hour = 5;
    const IntervalRecord63 interval = MakeInterval63(later, earlier);
    EXPECT_TRUE(interval.Valid);
    EXPECT_DOUBLE_EQ(interval.Value(18), -2.0);
    EXPECT_DOUBLE_EQ(interval.Value(0), 60.0);
    EXPECT_DOUBLE_EQ(interval.Value(22), 3.0);
    EXPECT_EQ(interval.Code(14), 2);
    EXPECT_EQ(interval.PresentColumns, later.PresentColumns);
    EXPECT_EQ(interval.Hour, 0);

    // Without a valid earlier record there is no interval at all: even column 22, which needs no
    // subtraction, reads 0.
    earlier.Valid = false;
    const IntervalRecord63 none = MakeInterval63(later, earlier);
    EXPECT_FALSE(none.Valid);
    EXPECT_TRUE(none.PresentColumns.empty());
    EXPECT_DOUBLE_EQ(none.Value(22), 0.0);
}

TEST(Builder63Parts, ColumnTableNamesAreExact) {
    ASSERT_EQ(ColumnNames63.size(), 53u);
    // Mixed names as the meter spells them: "Tнар" and "tвч1" begin with a
    // Latin letter; the difference columns are Latin throughout.
    EXPECT_STREQ(ColumnNames63[0].Name, "T\u043d\u0430\u0440");
    EXPECT_STREQ(ColumnNames63[34].Name, "t\u0432\u04471");
    EXPECT_STREQ(ColumnNames63[51].Name, "t1_t2");
    EXPECT_STREQ(ColumnNames63[52].Name, "t3_t4");
}

TEST(Record63, ValuesByColumnIdStayInsideTheRecord) {
    IntervalRecord63 record;
    record.SetNumber(13, 1.5);
    record.SetNumber(14, 2.9); // a code column keeps an integer
    record.SetCode(17, 7);
    record.SetNumber(52, 3.25);
    // Ids run from 0 to 52. Writes outside that range are dropped and read back as 0, and so is a
    // code written to column 18, which holds a number.
    record.SetNumber(-1, 9);
    record.SetNumber(53, 9);
    record.SetCode(18, 9);
    EXPECT_DOUBLE_EQ(record.Value(13), 1.5);
    EXPECT_DOUBLE_EQ(record.Value(14), 2.0);
    EXPECT_EQ(record.Code(17), 7);
    EXPECT_DOUBLE_EQ(record.Value(52), 3.25);
    EXPECT_DOUBLE_EQ(record.Value(18), 0.0);
    EXPECT_DOUBLE_EQ(record.Value(-1), 0.0);
    EXPECT_DOUBLE_EQ(record.Value(53), 0.0);
}

// Minutes become hours, and a value near a whole unit snaps to it: the day in a monthly report,
// the hour in a daily one. So 1439 shows as 24.00 instead of 23.98, while 1435 stays 23.92. In a
// daily row 58.2 and 61 give 1.00, but 62 gives 1.03, so the tolerance is below two minutes.
TEST(Builder63Parts, RowHoursSnapToWholeDaysOrHours) {
    struct Case {
        int kind;
        double minutes;
        const char* shown;
    } cases[] = {
        {.kind = REPORT_MONTHLY, .minutes = 1439, .shown = "24.00"},
        {.kind = REPORT_MONTHLY, .minutes = 1435, .shown = "23.92"},
        {.kind = REPORT_MONTHLY, .minutes = 61, .shown = "1.02"},
        {.kind = REPORT_DAILY, .minutes = 61, .shown = "1.00"},
        {.kind = REPORT_DAILY, .minutes = 62, .shown = "1.03"},
        {.kind = REPORT_DAILY, .minutes = 62.5, .shown = "1.04"},
        {.kind = REPORT_DAILY, .minutes = 58.2, .shown = "1.00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::Format("%.2f", RowHours63(c.minutes, c.kind)), c.shown) << c.minutes;
}

TEST(Builder63Parts, CountersRollOverAt2e9) {
    // 15 - 1999999990 is -1999999975, and adding 2e9 gives 25. Small falls stay negative, and a
    // fall of exactly 1e9, half the range, is not yet taken for a rollover.
    EXPECT_DOUBLE_EQ(RollOver63(15 - (2e9 - 10)), 25.0);
    EXPECT_DOUBLE_EQ(RollOver63(-5), -5.0);
    EXPECT_DOUBLE_EQ(RollOver63(-1e9), -1e9);
}

TEST(Builder63Parts, UnitFactors) {
    const UnitFactors63 f = MakeUnitFactors63({2, 0, 0, 2, 3, 2, 0, 0});
    EXPECT_DOUBLE_EQ(f.Heat, 4.1868);
    EXPECT_DOUBLE_EQ(f.Volume, 1000);
    EXPECT_DOUBLE_EQ(f.Pressure, 10);
    EXPECT_DOUBLE_EQ(f.Mass, 1000);
    const UnitFactors63 g = MakeUnitFactors63({3, 2, 2, 0, 2, 0, 0, 0});
    EXPECT_DOUBLE_EQ(g.Heat, 1.163);
    EXPECT_DOUBLE_EQ(g.Volume, 1);
    EXPECT_DOUBLE_EQ(g.Pressure, 10.197);
    EXPECT_DOUBLE_EQ(g.Mass, 1);
}

TEST_F(Builder63Test, CellsByColumn) {
    g_Meter.Units = {2, 0, 0, 0, 3, 0, 0, 0};
    // The second reading makes the row. Times come in minutes, so 90 gives 1.500000 hours, and
    // t1_t2 comes in hundredths. Wтс is a difference times the heat factor: (11 - 10) * 4.1868 =
    // 4.187. V1 is written with a comma to show that this decimal mark is read too.
    Build({At(0, {{"Wтс", "10"}}), At(1, {{"Tнар", "60"},
                                          {"Tпит", "30"},
                                          {"Tоткт", "90"},
                                          {"СПзима", "2"},
                                          {"Wтс", "11"},
                                          {"P1", "600"},
                                          {"V1", "2,5"},
                                          {"t1_t2", "1234"}})});
    const auto row = DisplayCells(2);
    ASSERT_EQ(row.size(), 55u);
    EXPECT_EQ(row[CellOf("Tнар")], "1.00");
    EXPECT_EQ(row[CellOf("Tпит")], "0.50");
    EXPECT_EQ(row[CellOf("Tоткт")], "1.500000");
    EXPECT_EQ(row[CellOf("СПзима")], "2");
    EXPECT_EQ(row[CellOf("Wтс")], "4.187");
    EXPECT_EQ(row[CellOf("P1")], "6.00");
    EXPECT_EQ(row[CellOf("V1")], "2.500000");
    EXPECT_EQ(row[CellOf("t1_t2")], "12.34");
    EXPECT_EQ(row[CellOf("Mтс")], "-"); // not in the reading
    EXPECT_DOUBLE_EQ(g_Totals63.PowerOff, 0.5);
    EXPECT_DOUBLE_EQ(g_Totals63.Operating, 1.0);
}

TEST_F(Builder63Test, SumsAndWeightedMeans) {
    Build({At(0, {{"Tнар", "0"}, {"Wтс", "0"}, {"t1", "0"}}),
           At(1, {{"Tнар", "60"}, {"Wтс", "2"}, {"t1", "4000"}}),
           At(4, {{"Tнар", "180"}, {"Wтс", "6"}, {"t1", "6000"}})});
    // The intervals are 2 and 4, which add up to 6. The mean is weighted by operating hours: (2 *
    // 1 + 4 * 3) / 4 = 3.5, where a plain mean would give 3.
    EXPECT_EQ(Totals()[CellOf("Wтс")], "6.000");
    EXPECT_EQ(Averages()[CellOf("Wтс")], "3.500");
    EXPECT_EQ(Averages()[CellOf("t1")], "55.00"); // (40·1 + 60·3) / 4
    EXPECT_EQ(Totals()[CellOf("Tнар")], "4.00");
    EXPECT_EQ(Averages()[CellOf("tнв")], "");
    EXPECT_EQ(Totals()[CellOf("t1")], "");
}

TEST_F(Builder63Test, NoDataRecordIsNoReading) {
    // The archive's "Нет данных" record between good ones: the next interval
    // starts at the last good reading, not at zero.
    Build(
        {At(0, {{"Wтс", "100"}}), Reading{.hour = 1, .noDataLine = true}, At(2, {{"Wтс", "130"}})});
    EXPECT_EQ(Dashes(DisplayCells(2)), 53u);
    EXPECT_EQ(DisplayCells(3)[CellOf("Wтс")], "30.000");
    EXPECT_EQ(Totals()[CellOf("Wтс")], "30.000");
    EXPECT_EQ((*g_Tables.ReadingLines)[0].substr(0, 17), "01.01.2026 00:00\f");
    EXPECT_EQ((*g_Tables.ReadingLines)[1].substr(0, 17), "01.01.2026 02:00\f");

    // In the plain archive a row is the reading itself, so the row after the gap shows 5 and not 5
    // - 1.
    g_Meter.ModelCode = MODEL_63;
    Build({At(0, {{"Wтс", "1"}}), Reading{.hour = 1, .noDataLine = true}, At(2, {{"Wтс", "5"}})});
    EXPECT_EQ(Dashes(DisplayCells(2)), 53u);
    EXPECT_EQ(DisplayCells(3)[CellOf("Wтс")], "5.000");
}

TEST_F(Builder63Test, CumulativeCountersBridgeGapsAndRollOver) {
    // Wтс wraps between the first two readings and gives 25; Mтс falls only from 10 to 5 and stays
    // -5. The reading of 03:00 is compared with that of 01:00: 40 - 15 = 25.
    Build({At(0, {{"Wтс", "1999999990"}, {"Mтс", "10"}}), At(1, {{"Wтс", "15"}, {"Mтс", "5"}}),
           Reading{.hour = 2}, At(3, {{"Wтс", "40"}, {"Mтс", "9"}})});
    EXPECT_EQ(DisplayCells(2)[CellOf("Wтс")], "25.000");
    EXPECT_EQ(DisplayCells(2)[CellOf("Mтс")], "-5.000");
    EXPECT_EQ(Dashes(DisplayCells(3)), 53u); // the empty reading is no reading
    EXPECT_EQ(DisplayCells(4)[CellOf("Wтс")], "25.000");
}

TEST_F(Builder63Test, PlainArchiveShowsEachReadingUnchanged) {
    g_Meter.ModelCode = MODEL_63;
    Build({At(0, {{"Wтс", "7"}}), At(1, {{"Wтс", "3"}, {"Tнар", "60"}})});
    EXPECT_TRUE(g_Tables.ReadingLines->empty());
    EXPECT_TRUE(g_Tables.AccessReadings->empty());
    EXPECT_TRUE(g_Tables.AccessRecords->empty());
    EXPECT_EQ(DisplayCells(2)[CellOf("Wтс")], "3.000");
    EXPECT_EQ(DisplayCells(2)[0], "01.01.2026 01:00");
}

TEST_F(Builder63Test, AccessReadingsOfTheCumulativeArchive) {
    g_Meter.Units = {2, 0, 0, 0, 0, 2, 0, 0};
    Build({At(0, {{"Wтс", "1"}, {"Mгв", "2"}}), At(1, {{"Wтс", "3"}, {"Mгв", "2.5"}})});
    const auto& access = *g_Tables.AccessReadings;
    ASSERT_EQ(access.size(), 3u);
    // Access lines hold absolute readings, not differences: 3 * 4.1868 = 12.560. Columns missing
    // from the reading are written as 0.000, unlike the "-" of a display row.
    EXPECT_EQ(access[0], "\tWтс\f\tMтс\f\tWгв\f\tMгв\f");
    EXPECT_EQ(access[1], "01.01.2026 00:00\f4.187\f0.000\f0.000\f2000.000\f");
    EXPECT_EQ(access[2], "01.01.2026 01:00\f12.560\f0.000\f0.000\f2500.000\f");
}

TEST_F(Builder63Test, ShortHeaderSendsTheLastCellToItsName) {
    std::vector<std::string> names = AllNames63();
    names.erase(names.begin() + 49, names.end()); // up to "Vхв"
    names.push_back("tнв");
    Build({At(0, {{"tнв", "-1250"}}), At(1, {{"tнв", "-1300"}})}, names);
    const auto row = DisplayCells(2);
    EXPECT_EQ(row[CellOf("tнв")], "-13.00");
    for (const char* absent : {"Mхв", "t1_t2", "t3_t4"})
        EXPECT_EQ(row[CellOf(absent)], "-") << absent;
}

TEST_F(Builder63Test, ParsesUnderACommaLocale) {
    env_.locale.SetDecimalSeparator(',');
    Build({At(0, {{"Wтс", "0"}}), At(1, {{"Wтс", "12.5"}})});
    EXPECT_EQ(DisplayCells(2)[CellOf("Wтс")], "12.500");
}

TEST_F(Builder63Test, DisplayLimitAndCountedRows) {
    std::vector<Reading> readings;
    // 38 readings give 37 intervals with a Wтс difference of 1 each. The display keeps 24 of them
    // plus four fixed lines, AllLines keeps 37 plus two. The totals cover the shown rows, hence 24
    // and not 37.
    for (int i = 0; i < 38; ++i)
        readings.push_back(Reading{.day = 1 + i / 24,
                                   .hour = i % 24,
                                   .values = {{"Tнар", "60"}, {"Wтс", std::to_string(i)}}});
    Build(readings); // N = 40
    EXPECT_EQ(g_Tables.DisplayLines->size(), 28u);
    EXPECT_EQ(g_Tables.AllLines->size(), 39u);
    EXPECT_EQ(Totals()[CellOf("Wтс")], "24.000");
    EXPECT_DOUBLE_EQ(g_Totals63.Operating, 24.0);

    readings.resize(25); // N = 27: every interval shown
    Build(readings);
    EXPECT_EQ(g_Tables.DisplayLines->size(), 28u);
    EXPECT_EQ(g_Tables.AllLines->size(), 26u);
    EXPECT_EQ(Averages()[0], "Среднее:");
}

TEST_F(Builder63Test, SingleReadingGivesEmptyMeansAndZeroTotals) {
    Build({At(0, {{"Wтс", "5"}, {"Tнар", "60"}})});
    ASSERT_EQ(g_Tables.DisplayLines->size(), 4u);
    const auto averages = Averages();
    EXPECT_TRUE(std::all_of(averages.begin() + 1, averages.end(),
                            [](const std::string& cell) { return cell.empty(); }));
    // One reading makes no interval, so its own 60 minutes and 5 units are not counted. Summed
    // columns then show zero, while V1, which has no sum, stays blank.
    EXPECT_EQ(Totals()[CellOf("Tнар")], "0.00");
    EXPECT_EQ(Totals()[CellOf("Wтс")], "0.000");
    EXPECT_EQ(Totals()[CellOf("Vхв")], "0.000");
    EXPECT_EQ(Totals()[CellOf("V1")], "");
}

} // namespace
