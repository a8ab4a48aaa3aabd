/*
 * Makes small archives in memory, passes them to BuildReport61 and checks the global tables it
 * leaves behind. The meter model and the report kind are globals too and steer the build, so they
 * are set before it. Archive() turns records into lines, and the accessors of the fixture read the
 * result back. The tables stay in g_Tables until the next build, so a check always concerns the
 * latest one. The oldest record of an archive yields no row of its own, which is why the tests
 * supply one record more than the rows they expect.
 */
#include "report/enri61/Builder61.h"

#include "ArchiveLines.h"
#include "report/enri61/ColumnTable61.h"
#include "tests/report/ArchiveText.h"

#include <gtest/gtest.h>

using archive::Cell;
using testing_archive::Cells;
using testing_archive::FakeWindow;

namespace {

// Positions count the value cells from 0, without the time stamp. Adding 68 gives the same column
// of the second heat system: kTNar1 + 68 = 73.
constexpr int kTNar1 = 5;
constexpr int kWts1 = 44;
constexpr int kV11 = 55;
constexpr int kT11 = 63;
constexpr int kP11 = 67;
constexpr int kTKhv1 = 71;

// One record of an ЭНРИ-61 archive, by value-cell position.
struct Record61 {
    int day = 1;
    int hour = 0;
    // A position left out here shows as "-" in the row, so a test names just the cells it needs.
    std::map<int, std::string> values = {};
};

// Each test starts as a daily report of an ЭНРИ-61; a test that needs another kind or model
// switches before it builds.
class Builder61Test : public testing_archive::ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        g_Meter.ModelCode = MODEL_61;
        g_Meter.Number = "123";
        Daily();
    }
    // The kind must be set before ApplyFormRule(), which derives the form from it. The layout is
    // left alone because a daily report gets the same form with either one.
    static void Daily() {
        g_Report.Kind = REPORT_DAILY;
        ApplyFormRule();
    }
    // Kind and layout both go in before the rule runs: for a monthly report the layout decides the
    // form, "А-0" by systems and "Типовой" for the summary.
    static void Monthly(int layout = LAYOUT_SUMMARY) {
        g_Report.Kind = REPORT_MONTHLY;
        g_Header.Layout = layout;
        ApplyFormRule();
    }

    // Records oldest first; the archive stores the latest first.
    static std::vector<std::string> Archive(const std::vector<Record61>& records, int cells = 208) {
        std::vector<std::string> lines{"first line",
                                       archive::Header(ColumnTable61, "\tДатаВремя\f")};
        for (auto r = records.rbegin(); r != records.rend(); ++r)
            lines.push_back(
                archive::Record(archive::Stamp(r->day, 1, 2009, r->hour, 0), r->values, cells));
        return lines;
    }
    // `count` records, one hour apart, each with the same values.
    static std::vector<Record61> Hourly(int count, const std::map<int, std::string>& values) {
        std::vector<Record61> records;
        // Record i falls on day 1 + i / 24 at hour i % 24: i = 37 gives 02.01 13:00. Nothing
        // carries into February, so `count` must not exceed 744.
        for (int i = 0; i < count; ++i)
            records.push_back({.day = 1 + i / 24, .hour = i % 24, .values = values});
        return records;
    }

    // These accessors follow pointers in g_Tables, so a report must have been built first. Fetch
    // the reference again after another build.
    static const std::vector<std::string>& Display() { return *g_Tables.DisplayLines; }
    static const std::vector<std::string>& All() { return *g_Tables.AllLines; }
    // Cell of column `id` in a row.
    static std::string CellOf(const std::string& row, int id) {
        // Cell 0 of a row is its time stamp, so column 44 is element 45. at() throws for a column
        // the row lacks instead of reading past its end.
        return Cells(row).at(static_cast<std::size_t>(id) + 1);
    }
    // `system` counts from 0, so 0 is the first heat system.
    static double Operating(int system) {
        return g_TimeTotals.Systems[static_cast<std::size_t>(system)].Operating;
    }
};

TEST_F(Builder61Test, ShowsEachRecordAfterTheFirstAsOneRow) {
    const auto lines = Archive({{.hour = 0, .values = {{kTNar1, "60"}, {kWts1, "1"}}},
                                {.hour = 1, .values = {{kTNar1, "60"}, {kWts1, "2"}}},
                                {.hour = 2, .values = {{kTNar1, "30"}, {kWts1, "4"}}}});
    FakeWindow window;
    EXPECT_EQ(BuildReport61(&window, lines, BuildScope::AllTables), 0);

    EXPECT_EQ(window.title_, "Отчет ЭНРИ-6X N 123");
    // The order matters: the title comes first, and the window is drawn once the tables are marked
    // ready, so drawing finds them complete.
    EXPECT_EQ(window.calls, (std::vector<std::string>{"title", "draw after Ready"}));
    EXPECT_TRUE(std::filesystem::exists(LastReportPath()));
    EXPECT_TRUE(g_Tables.Ready);

    // Two leading lines, two rows for three records, then averages and totals make 6.
    ASSERT_EQ(Display().size(), 6u);
    EXPECT_EQ(Display()[0], "first line");
    EXPECT_EQ(Display()[1], lines[1]);
    // No differencing: each row shows its record's values.
    EXPECT_TRUE(Display()[2].starts_with("01.01.2009 01:00\f"));
    EXPECT_EQ(CellOf(Display()[2], kWts1), "2.000");
    EXPECT_EQ(CellOf(Display()[3], kWts1), "4.000");
    // The archive holds operating time in minutes and the row shows hours: 30 / 60 = 0.50.
    EXPECT_EQ(CellOf(Display()[3], kTNar1), "0.50");
    // The time stamp and the 208 value cells each end with a form feed, hence 209.
    EXPECT_EQ(std::count(Display()[2].begin(), Display()[2].end(), '\f'), 209);
    EXPECT_TRUE(Display()[4].starts_with("Среднее:\f"));
    EXPECT_TRUE(Display()[5].starts_with("Итого:\f"));
    // Every row fits: the averages take the place of the last record's line.
    EXPECT_EQ(CellOf(Display()[5], kWts1), "6.000");
    EXPECT_EQ(Operating(0), 1.5);

    // AllLines: the header without its first cell, then every row.
    ASSERT_EQ(All().size(), 4u);
    EXPECT_EQ(All()[1], lines[1].substr(std::string("\tДатаВремя\f").size()));
    EXPECT_EQ(All()[3], Display()[3]);
}

TEST_F(Builder61Test, SnapsOperatingHoursByReportKind) {
    struct Case {
        int kind;
        const char* minutes;
        const char* cell;
        double hours;
    };
    // A value one minute short of the full period counts as full: 59 becomes 60 in a daily report,
    // 1439 becomes 1440 in a monthly one. Two minutes short or over stays as it is, so 58 gives 58
    // / 60 = 0.97 and 1442 gives 24.03.
    const Case cases[] = {
        {REPORT_DAILY, "59", "1.00", 1.0},
        {REPORT_DAILY, "58", "0.97", 58.0 / 60},
        {REPORT_DAILY, "62", "1.03", 62.0 / 60},
        {REPORT_MONTHLY, "1439", "24.00", 24.0},
        {REPORT_MONTHLY, "1442", "24.03", 1442.0 / 60},
        {REPORT_MONTHLY, "60", "1.00", 1.0},
    };
    for (const Case& c : cases) {
        c.kind == REPORT_DAILY ? Daily() : Monthly();
        BuildReport61(nullptr, Archive(Hourly(2, {{kTNar1, c.minutes}})), BuildScope::AllTables);
        EXPECT_EQ(CellOf(Display()[2], kTNar1), c.cell) << c.minutes;
        // The sum takes the snapped value, not the raw minutes: 59 adds 1.0 hour. Two records give
        // one row, so the total equals that row.
        EXPECT_DOUBLE_EQ(Operating(0), c.hours) << c.minutes;
    }
}

TEST_F(Builder61Test, FormatsEachColumnKind) {
    // Raw values come in the units of the archive: temperature in hundredths (7015 is 70.15) and
    // pressure in thousandths, shown with two decimals (612 is 0.612, cut to 0.61). Text that is
    // no number, such as "xx", must pass through unchanged.
    const std::map<int, std::string> values{{kT11, "7015"},      {kP11, "612"},     {2, "5"},
                                            {kV11, "12.5"},      {kWts1, "0.1234"}, {0, "2.5"},
                                            {kTNar1 + 68, "60"}, {140, "xx"}};
    BuildReport61(nullptr, Archive(Hourly(3, values)), BuildScope::AllTables);
    const std::string& row = Display()[2];
    const std::pair<int, const char*> cells[] = {
        {kT11, "70.15"}, {kP11, "0.61"}, {2, "5"},    {kV11, "12.500000"}, {kWts1, "0.123"},
        {0, "2.500"},    {73, "1.00"},   {140, "xx"}, {kTKhv1, "-"},       {207, "-"}};
    for (const auto& [id, text] : cells)
        EXPECT_EQ(CellOf(row, id), text) << ColumnTable61[static_cast<std::size_t>(id)];
    // Wсум is shown but never summed.
    EXPECT_EQ(CellOf(Display().back(), 0), "");
}

// The empty records at both ends add nothing: the first gets no row, and the last has no operating
// time and so no weight. The daily average is (7000 + 7200) / 2 = 7100, shown as 71.00.
TEST_F(Builder61Test, AveragesByOperatingHours) {
    // Daily: t11 7000 and 7200 over an hour each.
    BuildReport61(nullptr,
                  Archive({{.hour = 0},
                           {.hour = 1, .values = {{kTNar1, "60"}, {kT11, "7000"}}},
                           {.hour = 2, .values = {{kTNar1, "60"}, {kT11, "7200"}}},
                           {.hour = 3}}),
                  BuildScope::AllTables);
    EXPECT_EQ(CellOf(Display()[Display().size() - 2], kT11), "71.00");

    // Monthly: Wтс1 1.0 over 24 h and 2.0 over 12 h.
    Monthly();
    // Each value is weighted by the hours of its row: (1.0 * 24 + 2.0 * 12) / 36 = 1.333, while
    // the total is the plain sum 3.000. The temperature missing on day 2 counts as zero over its
    // 24 hours: 5.00 * 12 / 36 = 1.667.
    BuildReport61(nullptr,
                  Archive({{.day = 1},
                           {.day = 2, .values = {{kTNar1, "1440"}, {kWts1, "1.0"}}},
                           {.day = 3, .values = {{kTNar1, "720"}, {kWts1, "2.0"}, {kTKhv1, "500"}}},
                           {.day = 4}}),
                  BuildScope::AllTables);
    const std::string& averages = Display()[Display().size() - 2];
    const std::string& totals = Display().back();
    EXPECT_EQ(CellOf(totals, kWts1), "3.000");
    EXPECT_EQ(CellOf(averages, kWts1), "1.333");
    EXPECT_EQ(CellOf(averages, kTKhv1), "1.667");
    EXPECT_EQ(CellOf(totals, kTNar1), "36.00");
    // Operating time is the weight itself, so it has a total but no average.
    EXPECT_EQ(CellOf(averages, kTNar1), "");
    // Heat system 2 was never carried.
    EXPECT_EQ(CellOf(totals, kTNar1 + 68), "0.00");
    EXPECT_EQ(CellOf(totals, kWts1 + 68), "0.000");
    EXPECT_EQ(CellOf(averages, kWts1 + 68), "");
}

TEST_F(Builder61Test, AddsEnergyWithoutOperatingTimeToTotalsOnly) {
    // With zero operating hours there is nothing to divide by: the average cell stays empty, while
    // the energy still reaches the total.
    BuildReport61(nullptr, Archive(Hourly(2, {{kWts1, "2"}})), BuildScope::AllTables);
    EXPECT_EQ(CellOf(Display().back(), kWts1), "2.000");
    EXPECT_EQ(CellOf(Display().back(), kTNar1), "0.00");
    EXPECT_EQ(CellOf(Display()[Display().size() - 2], kWts1), "");
    // A record without any value: its row is all "-".
    BuildReport61(nullptr, Archive(Hourly(3, {})), BuildScope::AllTables);
    std::string empty = "01.01.2009 01:00";
    for (int c = 0; c < 208; ++c)
        empty += "\f-";
    EXPECT_EQ(Display()[2], empty + "\f");
}

TEST_F(Builder61Test, LimitsTheDisplayButKeepsEveryRowInAllLines) {
    struct Case {
        bool daily;
        int layout;
        int lines;
        std::size_t display;
        double operating;
    };
    // `lines` includes the two leading lines, so 40 lines hold 38 records and 37 rows. The display
    // stops at 31 rows, and with the leading and summary lines has 35. Operating time is summed
    // over the displayed rows, giving 31 hours rather than 37. The other two cases stay below the
    // limit.
    const Case cases[] = {
        {true, LAYOUT_SUMMARY, 27, 28, 24.0},
        {false, LAYOUT_BY_SYSTEMS, 40, 35, 31.0},
        {false, LAYOUT_SUMMARY, 30, 31, 27.0},
    };
    for (const Case& c : cases) {
        c.daily ? Daily() : Monthly(c.layout);
        BuildReport61(nullptr, Archive(Hourly(c.lines - 2, {{kTNar1, "60"}})),
                      BuildScope::AllTables);
        EXPECT_EQ(Display().size(), c.display) << c.lines;
        EXPECT_EQ(All().size(), static_cast<std::size_t>(c.lines - 1)) << c.lines;
        EXPECT_DOUBLE_EQ(Operating(0), c.operating) << c.lines;
        // Index of the newest record: 40 lines give 37, stamped 02.01 13:00. It must end AllLines
        // even where the display has dropped it.
        const int last = c.lines - 3;
        EXPECT_TRUE(All().back().starts_with(
            platform::Format("%02d.01.2009 %02d:00\f", 1 + last / 24, last % 24)))
            << c.lines;
    }
}

TEST_F(Builder61Test, BuildsTheSummaryRowsOfArchivesWithoutRows) {
    // One record: no row.
    const auto three = Archive(Hourly(1, {{kTNar1, "60"}}));
    BuildReport61(nullptr, three, BuildScope::AllTables);
    ASSERT_EQ(Display().size(), 4u);
    EXPECT_EQ(Display()[1], three[1]);
    EXPECT_TRUE(Display()[2].starts_with("Среднее:"));
    EXPECT_TRUE(Display()[3].starts_with("Итого:"));
    EXPECT_EQ(All().size(), 2u);

    // No record: the averages row takes the header's place.
    BuildReport61(nullptr, {"first line", three[1]}, BuildScope::AllTables);
    ASSERT_EQ(Display().size(), 3u);
    EXPECT_EQ(Display()[0], "first line");
    EXPECT_TRUE(Display()[1].starts_with("Среднее:"));
    EXPECT_TRUE(Display()[2].starts_with("Итого:"));
    EXPECT_EQ(All(), std::vector<std::string>{"first line"});
    EXPECT_TRUE(g_Tables.Ready);

    // Fewer than two lines change nothing.
    for (const std::vector<std::string>& lines :
         {std::vector<std::string>{}, std::vector<std::string>{"first line"}}) {
        // The early return keeps the tables of the previous build, so the three lines from above
        // are still there.
        BuildReport61(nullptr, lines, BuildScope::AllTables);
        EXPECT_EQ(Display().size(), 3u);
    }
}

TEST_F(Builder61Test, GivesStartReadingsForAnEnri61MOnly) {
    // The nine readings lie in cells 209 to 217, past the usual 208, so the archive needs records
    // of 218 cells.
    std::map<int, std::string> totals;
    for (int id = 209; id <= 217; ++id)
        totals[id] = std::to_string(id) + ".5";
    const auto lines = Archive(Hourly(3, totals), 218);

    BuildReport61(nullptr, lines, BuildScope::AllTables);
    EXPECT_TRUE(g_Tables.ReadingLines->empty());
    EXPECT_TRUE(g_Tables.AccessReadings->empty());

    g_Meter.ModelCode = MODEL_61M;
    BuildReport61(nullptr, lines, BuildScope::AllTables);
    ASSERT_EQ(g_Tables.ReadingLines->size(), 2u);
    EXPECT_TRUE((*g_Tables.ReadingLines)[0].starts_with("01.01.2009 00:00\f\t\f"));
    EXPECT_TRUE((*g_Tables.ReadingLines)[1].starts_with("01.01.2009 02:00\f"));
    const auto& access = *g_Tables.AccessReadings;
    ASSERT_EQ(access.size(), 3u);
    // The archive groups readings by quantity, the access table by system. System 1 therefore
    // takes cells 209, 212 and 215, system 2 takes 210, 213 and 216.
    EXPECT_EQ(access[0], "\tWтс1итог\f\tMтс1итог\f\tWгв1итог\f\tWтс2итог\f\tMтс2итог\f"
                         "\tWгв2итог\f\tWтс3итог\f\tMтс3итог\f\tWгв3итог\f");
    EXPECT_EQ(access[1], "01.01.2009 00:00\f209.500\f212.500\f215.500\f210.500\f213.500\f"
                         "216.500\f211.500\f214.500\f217.500\f");
    EXPECT_TRUE(access[2].starts_with("01.01.2009 02:00\f"));
}

TEST_F(Builder61Test, PicksTheFirstAndLastReadingsWithData) {
    g_Meter.ModelCode = MODEL_61M;
    Monthly();
    auto records = Hourly(40, {{kWts1, "1"}});
    // "Нет" in a cell marks the whole record as without data, so the search for readings moves on
    // to the next one from either end.
    records[0].values[kWts1] = "Нет";
    records[39].values[kWts1] = "Нет";
    BuildReport61(nullptr, Archive(records, 218), BuildScope::AllTables);
    // The display keeps lines 2 .. 33 (records 0 .. 31); AllLines all 40.
    EXPECT_TRUE((*g_Tables.ReadingLines)[0].starts_with("01.01.2009 01:00\f"));
    // The two tables end differently: the last displayed record is 31 (02.01 07:00), while the
    // access readings search all records and stop at 38 (02.01 14:00).
    EXPECT_TRUE((*g_Tables.ReadingLines)[1].starts_with("02.01.2009 07:00\f"));
    EXPECT_TRUE((*g_Tables.AccessReadings)[2].starts_with("02.01.2009 14:00\f"));

    for (auto& r : records)
        r.values[kWts1] = "Нет";
    BuildReport61(nullptr, Archive(records, 218), BuildScope::AllTables);
    // With no data anywhere the lines are still present but empty, so the tables keep their usual
    // size.
    EXPECT_EQ(*g_Tables.ReadingLines, (std::vector<std::string>{"", ""}));
    EXPECT_EQ(g_Tables.AccessReadings->size(), 3u);
    EXPECT_EQ((*g_Tables.AccessReadings)[1], "");
    EXPECT_EQ((*g_Tables.AccessReadings)[2], "");

    records[5].values[kWts1] = "3";
    BuildReport61(nullptr, Archive(records, 218), BuildScope::AllTables);
    // A single record with data serves as both the first and the last reading.
    EXPECT_EQ((*g_Tables.ReadingLines)[0], (*g_Tables.ReadingLines)[1]);
    EXPECT_EQ((*g_Tables.AccessReadings)[1], (*g_Tables.AccessReadings)[2]);
}

} // namespace
