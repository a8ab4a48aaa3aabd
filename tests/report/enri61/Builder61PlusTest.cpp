/*
 * Composes archive text from a few named values, runs it through BuildReport61Plus and reads the
 * results from g_Tables and g_TimeTotals. Readings are listed oldest first in the tests but
 * written newest first, as the builder expects them. The builder turns neighbouring valid readings
 * into intervals, so a displayed row carries the stamp of the interval's end. Cells are looked up
 * by column name through ColumnTable61Plus. Each build replaces the tables of the one before,
 * which lets a test run several cases in a loop.
 */
#include "report/enri61/Builder61Plus.h"

#include "ArchiveLines.h"
#include "report/enri61/ColumnTable61Plus.h"
#include "tests/report/ArchiveText.h"

#include <gtest/gtest.h>

#include <cmath>

using testing_archive::Cells;

namespace {

// Readings of an ЭНРИ-61М плюс, oldest first, by column name; a reading
// without Tнар1 gets "60" per hour of its stamp unless told otherwise.
struct Reading {
    // May go beyond 23: Archive() takes it modulo 24 and leaves the date alone, so hour 37 is
    // stamped 13:00 on the same day.
    int hour = 0;
    std::map<std::string, std::string> values = {};
};

class Builder61PlusTest : public testing_archive::ReportTest {
protected:
    // ApplyFormRule works from the report kind, so it follows the assignment. A test that changes
    // the kind has to call it again.
    void SetUp() override {
        ReportTest::SetUp();
        g_Meter.ModelCode = MODEL_61M_PLUS;
        g_Report.Kind = REPORT_DAILY;
        ApplyFormRule();
    }

    static std::vector<std::string> Names() {
        return {ColumnTable61Plus.begin(), ColumnTable61Plus.end()};
    }
    // Returns the first line, the header and one record per reading. A column that a reading
    // doesn't set becomes an empty cell, and a value whose name isn't in `names` is dropped
    // without notice, so a misspelt name looks like a missing value.
    static std::vector<std::string> Archive(const std::vector<Reading>& readings,
                                            const std::vector<std::string>& names = Names()) {
        std::vector<std::string> lines{"first line",
                                       archive::Header(names, "\tДатаВремя\f\tDopUkazatel\f")};
        // Backwards, because the archive holds the newest reading first.
        for (auto r = readings.rbegin(); r != readings.rend(); ++r) {
            std::map<int, std::string> cells;
            for (std::size_t c = 0; c < names.size(); ++c)
                if (const auto found = r->values.find(names[c]); found != r->values.end())
                    cells[static_cast<int>(c)] = found->second;
            lines.push_back(archive::Record(archive::Stamp(1, 1, 2009, r->hour % 24, 0), cells,
                                            static_cast<int>(names.size())));
        }
        return lines;
    }
    // `count` valid readings an hour apart whose counters grow by `step`.
    static std::vector<Reading> Hourly(int count, double step = 1.0) {
        std::vector<Reading> readings;
        // Tнар1 counts minutes, so 60 per reading gives intervals of exactly one hour. With step 2
        // the Wтс1 values are 0, 2, 4 and so on.
        for (int i = 0; i < count; ++i)
            readings.push_back({.hour = i,
                                .values = {{"Tнар1", std::to_string(60 * i)},
                                           {"Wтс1", platform::Format("%.3f", step * i)}}});
        return readings;
    }

    static const std::vector<std::string>& Display() { return *g_Tables.DisplayLines; }
    static const std::vector<std::string>& All() { return *g_Tables.AllLines; }
    // Cell 0 is the stamp, hence the added 1. This suits rows of DisplayLines and AllLines alike,
    // as both start with the stamp.
    static std::string CellOf(const std::string& row, std::string_view name) {
        const auto id = std::find(ColumnTable61Plus.begin(), ColumnTable61Plus.end(), name) -
                        ColumnTable61Plus.begin();
        return Cells(row).at(static_cast<std::size_t>(id) + 1);
    }
    static double Operating() { return g_TimeTotals.Systems[0].Operating; }
};

TEST_F(Builder61PlusTest, DifferencesConsecutiveReadings) {
    BuildReport61Plus(
        nullptr,
        Archive(
            {{.hour = 0,
              .values =
                  {{"Tнар1", "0"}, {"Wтс1", "10"}, {"Tпр11", "0"}, {"t11", "7000"}, {"НС1", "3"}}},
             {.hour = 1,
              .values = {{"Tнар1", "61"},
                         {"Wтс1", "12.5"},
                         {"Tпр11", "30"},
                         {"t11", "7015"},
                         {"P11", "612"},
                         {"НС1", "4"},
                         {"ДатаВремя2", "x"}}},
             {.hour = 2, .values = {{"Tнар1", "121"}}}}),
        BuildScope::AllTables);
    const std::string& row = Display()[2];
    EXPECT_TRUE(row.starts_with("01.01.2009 01:00\f"));
    EXPECT_EQ(CellOf(row, "Tнар1"), "1.00");
    EXPECT_EQ(CellOf(row, "Wтс1"), "2.500");
    EXPECT_EQ(CellOf(row, "Tпр11"), "0.500000");
    EXPECT_EQ(CellOf(row, "t11"), "70.15");
    EXPECT_EQ(CellOf(row, "P11"), "0.61");
    EXPECT_EQ(CellOf(row, "НС1"), "4");
    // An interval keeps no date-time text; a column the end lacks is missing.
    EXPECT_EQ(CellOf(row, "ДатаВремя2"), "");
    EXPECT_EQ(CellOf(row, "M11"), "-");
    // A missing value is "-" on the display but an empty cell in AllLines.
    EXPECT_EQ(CellOf(All()[2], "M11"), "");
    EXPECT_EQ(CellOf(Display()[3], "Wтс1"), "-");
    // The stamp and 143 columns, each closed by a form feed.
    EXPECT_EQ(std::count(row.begin(), row.end(), '\f'), 144);
    // First line, names, two intervals, averages and totals. AllLines has no summary rows and so
    // ends after four lines.
    ASSERT_EQ(Display().size(), 6u);
    EXPECT_EQ(CellOf(Display()[5], "Tнар1"), "2.00");
    EXPECT_EQ(CellOf(Display()[5], "Wтс1"), "2.500");
    EXPECT_EQ(CellOf(Display()[4], "Wтс1"), "1.250"); // 2.5 over 1 h of 2 h
    EXPECT_EQ(All().size(), 4u);
    // AllLines names the value cells only.
    EXPECT_TRUE(Display()[1].ends_with(All()[1])) << All()[1];
    EXPECT_TRUE(All()[1].starts_with("\tTнар1\f")) << All()[1];
}

// A counter that falls from above 2^30 is taken to have wrapped, and 2^31 is added to the
// difference: 500 - 2147483000 + 2147483648 = 1148. A smaller fall stays negative. The two cases
// around 2^30 end at 0, so there the start value and the size of the fall are the same number.
TEST_F(Builder61PlusTest, CorrectsCountersThatRestarted) {
    struct Case {
        const char* from;
        const char* to;
        const char* cell;
    };
    const Case cases[] = {
        {"2147483000", "500", "1148.000"}, // 2^31 - 648 → 500
        {"5000", "4000", "-1000.000"},
        {"1073741825", "0", "1073741823.000"},
        {"1073741824", "0", "-1073741824.000"}, // not above 2^30
    };
    for (const Case& c : cases) {
        BuildReport61Plus(nullptr,
                          Archive({{.hour = 0, .values = {{"Tнар1", "0"}, {"V11", c.from}}},
                                   {.hour = 1, .values = {{"Tнар1", "60"}, {"V11", c.to}}}}),
                          BuildScope::AllTables);
        EXPECT_EQ(CellOf(Display()[2], "V11"), c.cell) << c.from;
    }
}

// A reading is invalid both when Tнар1 holds "Нет" and when it is empty. Its row stays in the
// tables without values, and the next valid reading is compared with the last valid one, so no
// consumption is lost.
TEST_F(Builder61PlusTest, BridgesAGapFromTheLastValidReading) {
    std::vector<Reading> readings = Hourly(6, 2.0);
    readings[2].values["Tнар1"] = "Нет";
    readings[3].values.erase("Tнар1");
    BuildReport61Plus(nullptr, Archive(readings), BuildScope::AllTables);
    EXPECT_EQ(CellOf(Display()[2], "Wтс1"), "2.000");
    for (const std::size_t line : {3u, 4u}) {
        EXPECT_EQ(CellOf(Display()[line], "Wтс1"), "-");
        EXPECT_EQ(CellOf(Display()[line], "Tнар1"), "-");
        EXPECT_EQ(CellOf(All()[line], "Wтс1"), "");
    }
    // From reading 1 to reading 4: three hours, 6.
    EXPECT_EQ(CellOf(Display()[5], "Wтс1"), "6.000");
    EXPECT_EQ(CellOf(Display()[5], "Tнар1"), "3.00");
    // The rows 2, 6 and 2 add up to the full growth of 10, and their hours 1, 3 and 1 to 5.
    EXPECT_EQ(CellOf(Display().back(), "Wтс1"), "10.000");
    EXPECT_DOUBLE_EQ(Operating(), 5.0);
}

// ComputeInterval takes the end first and the start second; swapping them would turn the sign of
// every difference.
TEST_F(Builder61PlusTest, AnInvalidIntervalKeepsOnlyTheEndsStatus) {
    IntervalRecord61Plus start, end;
    start.Valid = false;
    end.Valid = true;
    end.Columns = {0, 20, 22};
    end.Integers[20] = 7;
    end.Numbers[22] = 5.0;
    const IntervalRecord61Plus invalid = ComputeInterval(end, start);
    EXPECT_FALSE(invalid.Valid);
    // An empty column set marks all values as missing, yet the integer of the end is still copied.
    // Numbers stay 0.
    EXPECT_TRUE(invalid.Columns.empty());
    EXPECT_EQ(invalid.Integer(20), 7);
    EXPECT_EQ(invalid.Number(22), 0.0);

    start.Valid = true;
    start.Numbers[0] = 90.0;
    end.Numbers[0] = 0.0;
    const IntervalRecord61Plus valid = ComputeInterval(end, start);
    EXPECT_TRUE(valid.Valid);
    EXPECT_EQ(valid.Columns, end.Columns);
    // (0 - 90) / 60 = -1.5. The negative result passes through unchanged, so snapping and other
    // treatment come after this step.
    EXPECT_EQ(valid.Number(0), -1.5); // minutes to hours before anything looks at it
}

// Totals cover the rows that remain on the display, not the whole archive. Of the 37 intervals, 24
// stay visible and give 24 hours, while AllLines keeps all 37 after its two head lines.
TEST_F(Builder61PlusTest, SumsOnlyTheDisplayedRows) {
    BuildReport61Plus(nullptr, Archive(Hourly(38)), BuildScope::AllTables);
    // 40 lines, hourly: display lines 2 .. 26 hold rows 0 .. 24; row 24 gives
    // way to the averages, rows 25 .. 36 are in AllLines only.
    ASSERT_EQ(Display().size(), 28u);
    EXPECT_DOUBLE_EQ(Operating(), 24.0);
    EXPECT_EQ(CellOf(Display().back(), "Wтс1"), "24.000");
    EXPECT_EQ(All().size(), 39u);
    // The last reading has hour 37, stamped 13:00.
    EXPECT_TRUE(All().back().starts_with("01.01.2009 13:00\f"));

    // 25 readings give exactly 24 intervals, so no row has to make way, and the display still
    // comes to 2 + 24 + 2 = 28 lines.
    BuildReport61Plus(nullptr, Archive(Hourly(25)), BuildScope::AllTables);
    EXPECT_EQ(Display().size(), 28u);
    EXPECT_EQ(All().size(), 26u);
    EXPECT_DOUBLE_EQ(Operating(), 24.0);
}

// Hours close to the nominal interval are rounded to it: 24 h in a monthly report, 1 h in a daily
// one. A deviation of 0.02 h is snapped and one of 0.04 h is kept, so the tolerance lies between
// them.
TEST_F(Builder61PlusTest, SnapsOperatingHoursByReportKind) {
    struct Case {
        int kind;
        const char* minutes;
        const char* cell;
    };
    const Case cases[] = {
        {REPORT_MONTHLY, "1438.8", "24.00"}, // 23.98 h
        {REPORT_MONTHLY, "1437.6", "23.96"},
        {REPORT_DAILY, "61.2", "1.00"}, // 1.02 h
        {REPORT_DAILY, "57.6", "0.96"},
    };
    for (const Case& c : cases) {
        g_Report.Kind = c.kind;
        // The form rule has to follow each change of kind, or the build would run with the form of
        // the previous case.
        ApplyFormRule();
        BuildReport61Plus(nullptr,
                          Archive({{.hour = 0, .values = {{"Tнар1", "0"}}},
                                   {.hour = 1, .values = {{"Tнар1", c.minutes}}}}),
                          BuildScope::AllTables);
        EXPECT_EQ(CellOf(Display()[2], "Tнар1"), c.cell) << c.minutes;
    }
}

// The two access tables treat gaps differently. AccessReadings has a header and two readings,
// leaving out the one with "Нет данных" and also the one with "Нет" in tнв1. AccessRecords keeps a
// line for each of the four readings.
TEST_F(Builder61PlusTest, FillsTheAccessTablesFromTheReadings) {
    std::vector<Reading> readings = Hourly(4);
    readings[1].values["t11"] = "6512";
    readings[1].values["P11"] = "1234";
    readings[1].values["СП_Стат1"] = "9";
    readings[0].values["Tнар1"] = "Нет данных";
    readings[3].values["tнв1"] = "Нет";
    BuildReport61Plus(nullptr, Archive(readings), BuildScope::AllTables);

    const auto& access = *g_Tables.AccessReadings;
    ASSERT_EQ(access.size(), 3u);
    EXPECT_EQ(std::count(access[0].begin(), access[0].end(), '\f'), 135);
    EXPECT_EQ(access[0].find("СП_Стат1"), std::string::npos);
    const std::vector<std::string> first = Cells(access[1]);
    EXPECT_EQ(first[0], "01.01.2009 01:00");
    // Access tables hold the readings themselves, not differences: Tнар1 stays in minutes.
    // Temperature and pressure are still scaled, 6512 to 65.120 and 1234 to 1.234.
    EXPECT_EQ(first[1], "60.000");
    EXPECT_NE(access[1].find("\f65.120\f"), std::string::npos);
    EXPECT_NE(access[1].find("\f1.234\f"), std::string::npos);
    EXPECT_TRUE(access[2].starts_with("01.01.2009 02:00\f"));

    const auto& records = *g_Tables.AccessRecords;
    ASSERT_EQ(records.size(), 5u);
    // The header has no cell for the stamp, so it has one form feed fewer than the records.
    for (const std::string& line : records)
        EXPECT_EQ(std::count(line.begin(), line.end(), '\f'), 143 + (&line == &records[0] ? 0 : 1));
    // A reading with "Нет данных" keeps its stamp, followed by 143 empty cells.
    EXPECT_EQ(records[1], "01.01.2009 00:00\f" + std::string(143, '\f'));
    EXPECT_NE(records[2].find("\f9\f"), std::string::npos);
    // "Нет" without "Нет данных" still gives the values.
    EXPECT_TRUE(records[4].starts_with("01.01.2009 03:00\f180.000\f"));
}

// The display holds 24 intervals, which end at readings 1 to 24. Readings 20 to 29 are invalid, so
// the last valid one within the display is 19, although valid ones follow later. AccessReadings
// looks at the whole archive and ends with reading 39, stamped 15:00.
TEST_F(Builder61PlusTest, ReadingLinesComeFromTheDisplayOnly) {
    std::vector<Reading> readings = Hourly(40);
    for (std::size_t i = 20; i < 30; ++i)
        readings[i].values["Tнар1"] = "Нет";
    BuildReport61Plus(nullptr, Archive(readings), BuildScope::AllTables);
    const auto& lines = *g_Tables.ReadingLines;
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[0].starts_with("01.01.2009 00:00\f"));
    EXPECT_TRUE(lines[1].starts_with("01.01.2009 19:00\f"));
    EXPECT_TRUE((*g_Tables.AccessReadings)[2].starts_with("01.01.2009 15:00\f"));
}

TEST_F(Builder61PlusTest, MapsRecordCellsByTheHeadersKnownNames) {
    // "Тнар2" (Cyrillic Т) is unknown: the cells from there on shift to the
    // next known names; cells beyond the last name go to the last one.
    const std::vector<std::string> names{"Tнар1", "Тнар2", "Wтс1", "Wгв1"};
    std::vector<std::string> lines{"first line",
                                   archive::Header(names, "\tДатаВремя\f\tDopUkazatel\f")};
    // Five cells for four names. The known names are Tнар1, Wтс1 and Wгв1, so cell 1 goes to Wтс1
    // and cells 2 to 4 all go to Wгв1, where the last one wins: 5 - 1 = 4 and 9 - 3 = 6.
    for (const auto& [hour, values] :
         {std::pair{1,
                    std::map<int, std::string>{{0, "60"}, {1, "5"}, {2, "7"}, {3, "1"}, {4, "9"}}},
          std::pair{0,
                    std::map<int, std::string>{{0, "0"}, {1, "1"}, {2, "2"}, {3, "0"}, {4, "3"}}}})
        lines.push_back(archive::Record(archive::Stamp(1, 1, 2009, hour, 0), values, 5));
    BuildReport61Plus(nullptr, lines, BuildScope::AllTables);
    EXPECT_EQ(CellOf(Display()[2], "Wтс1"), "4.000");
    EXPECT_EQ(CellOf(Display()[2], "Wгв1"), "6.000");

    // A header without known names: no cell is read, no reading is valid.
    BuildReport61Plus(nullptr,
                      Archive({{.hour = 0, .values = {{"x", "0"}, {"y", "1"}}},
                               {.hour = 1, .values = {{"x", "60"}, {"y", "5"}}}},
                              {"x", "y"}),
                      BuildScope::AllTables);
    // Without a valid reading the row shows "-", but the total is still written, as 0.00.
    EXPECT_EQ(CellOf(Display()[2], "Tнар1"), "-");
    EXPECT_EQ(CellOf(Display().back(), "Tнар1"), "0.00");
}

// A header cell's name is the cell without its first character, whatever
// that is; text after the header's last form feed is no cell.
TEST_F(Builder61PlusTest, ReadsHeaderNamesByItsOwnRule) {
    const struct {
        const char* header;
        const char* wtc1;
        const char* operating;
    } cases[] = {
        {"\tTнар1\f\tWтс1\f", "2.500", "1.00"},
        {" Tнар1\f Wтс1\f", "2.500", "1.00"},  // a blank in place of the tab
        {"\tTнар1\fxWтс1\f", "2.500", "1.00"}, // any first character goes
        {"Tнар1\f\tWтс1\f", "2.500", "1.00"},  // but a name without its tab stays
        // The last name has no form feed: its cells go to Tнар1 (12.5 - 10 minutes).
        {"\tTнар1\f\tWтс1", "-", "0.04"},
    };
    for (const auto& c : cases) {
        // These headers lack the date-time and DopUkazatel cells, while the records keep their
        // stamp and cell 1. Values are matched to the known names in order, so the result doesn't
        // depend on those two header cells.
        std::vector<std::string> lines{"first line", c.header};
        for (const auto& [hour, values] :
             {std::pair{1, std::map<int, std::string>{{0, "60"}, {1, "12.5"}}},
              std::pair{0, std::map<int, std::string>{{0, "0"}, {1, "10"}}}})
            lines.push_back(archive::Record(archive::Stamp(1, 1, 2009, hour, 0), values, 2));
        BuildReport61Plus(nullptr, lines, BuildScope::AllTables);
        EXPECT_EQ(CellOf(Display()[2], "Wтс1"), c.wtc1) << c.header;
        EXPECT_EQ(CellOf(Display()[2], "Tнар1"), c.operating) << c.header;
    }
}

// A first line and a header without records still make a finished report: the display is the first
// line, averages and totals, with no line of names. Totals are zero, averages empty, and
// ReadingLines holds two empty strings, so its size is the same as with data.
TEST_F(Builder61PlusTest, BuildsTheSummaryRowsOfArchivesWithoutRows) {
    const auto two = std::vector<std::string>{"first line", Archive({})[1]};
    BuildReport61Plus(nullptr, two, BuildScope::AllTables);
    ASSERT_EQ(Display().size(), 3u);
    EXPECT_TRUE(Display()[1].starts_with("Среднее:"));
    EXPECT_EQ(CellOf(Display()[2], "Tнар2"), "0.00");
    EXPECT_EQ(CellOf(Display()[2], "Wтс2"), "0.000");
    EXPECT_EQ(CellOf(Display()[1], "Wтс2"), "");
    EXPECT_EQ(All(), std::vector<std::string>{"first line"});
    EXPECT_EQ(*g_Tables.ReadingLines, (std::vector<std::string>{"", ""}));
    EXPECT_TRUE(g_Tables.Ready);
    // LastRep.rpt is written even when the archive has no records.
    EXPECT_TRUE(std::filesystem::exists(LastReportPath()));
}

} // namespace
