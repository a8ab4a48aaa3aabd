/*
 * Draws the report into a RecordingDevice and checks which text lands at which pixel. The data
 * travels through globals: the fixture fills g_Tables, g_Meter, g_Header and g_Report,
 * DrawReport60 reads them, and the device keeps the drawn texts with their positions. The helpers
 * then pick a table column by its x and read it from top to bottom. Setup order matters: SetRows
 * replaces both line tables and SetForm clears HourlyRows, so a test sets its own readings or
 * hourly flag after them.
 */
#include "view/Draw60.h"
#include "platform/Environment.h"
#include "platform/RecordingDevice.h"
#include "state/ReportState.h"
#include "tests/view/Report60Fixture.h"
#include "view/ColumnLayout.h"
#include "view/PageFrame.h"

#include <gtest/gtest.h>

#include <algorithm>

using fixture60::Cells;
using fixture60::Row;
using platform::RecordingDevice;

namespace {

// 10 pixels per millimetre: a position of x mm is 10x px.
class Draw60Test : public ::testing::Test {
protected:
    // The reset empties the column layout, so the layout is filled after it. Ready must be true,
    // or DrawReport60 returns without drawing.
    void SetUp() override {
        ResetReportState();
        FillColumnLayout();
        g_Tables.Ready = true;
        g_Meter.Number = "1234";
        g_Header.Systems = {"1", "1", "1"};
        g_Report.PeriodTitle = "за январь 2009 г.";
    }
    void TearDown() override { ResetReportState(); }

    // The display table has two lines ahead of its data, a "meta" line and the header line, so the
    // first data row has index 2. The readings become two empty lines; a test that needs values
    // there assigns them after this call.
    static void SetRows(const std::vector<std::string>& rows) {
        auto& lines = RecreateTable(g_Tables.DisplayLines);
        lines = {"meta", fixture60::HeaderLine()};
        lines.insert(lines.end(), rows.begin(), rows.end());
        RecreateTable(g_Tables.ReadingLines) = {"", ""};
    }

    static void SetForm(const char* form) {
        g_Report.FormName = form;
        g_Report.HourlyRows = 0;
    }

    // Texts at x, top to bottom, between the first and the last y given.
    static std::vector<std::string> Column(const RecordingDevice& dc, int x, int fromY, int toY) {
        std::vector<RecordingDevice::Entry> found;
        for (const auto& e : dc.Texts())
            if (e.x == x && e.y >= fromY && e.y <= toY)
                found.push_back(e);
        // Texts at the same height keep the order in which they were drawn, so the result does not
        // vary between runs.
        std::stable_sort(found.begin(), found.end(),
                         [](const auto& a, const auto& b) { return a.y < b.y; });
        std::vector<std::string> texts;
        for (const auto& e : found)
            texts.push_back(e.text);
        return texts;
    }

    static std::vector<int> YsOf(const RecordingDevice& dc, const std::string& text) {
        std::vector<int> ys;
        for (const auto& e : dc.TextsEqual(text))
            ys.push_back(e.y);
        return ys;
    }

    platform::TestEnvironment env;
};

TEST_F(Draw60Test, A0ScreenDrawsTheSelectedSystemsOneBelowTheOther) {
    SetForm(kFormA0);
    g_Header.Systems = {"1", "0", "1"};
    SetRows({Row("01.01.2009 00:00",
                 {{28, "11.100"}, {40, "55.500"}, {41, "66.600"}, {43, "77.700"}, {44, "88.800"}}),
             Row("Среднее:", {}, 45), Row("Итого:", {}, 45)});
    RecordingDevice dc;
    DrawReport60(dc, view::PAGE_SCREEN);

    // A portrait page is 297 mm, or 2970 px. System 2 is off, so system 3 moves up to the second
    // page and leaves no gap; its footer lands at 2700 + 2970 = 5670.
    EXPECT_EQ(YsOf(dc, "Отчет"), (std::vector<int>{0, 2970}));
    EXPECT_EQ(YsOf(dc, "Программа ЗАО \"КВЕРН\""), (std::vector<int>{2700, 5670}));
    EXPECT_EQ(YsOf(dc, "www.kvern.ru"), (std::vector<int>{2750, 5720}));
    ASSERT_NE(dc.FirstText("3"), nullptr);
    EXPECT_EQ(dc.FirstText("3")->x, 1450);
    EXPECT_GT(dc.FirstText("3")->y, 2970);
    // System 3's page shows channels 5 and 6 under "t1", "m1" ... "m2".
    struct Placed {
        const char* text;
        int x;
    } placed[] = {{"66.600", 560}, {"55.500", 650}, {"88.800", 1090}, {"77.700", 1180}};
    for (const Placed& p : placed) {
        ASSERT_NE(dc.FirstText(p.text), nullptr) << p.text;
        EXPECT_EQ(dc.FirstText(p.text)->x, p.x) << p.text;
        EXPECT_GT(dc.FirstText(p.text)->y, 2970) << p.text;
    }
    // Cell 28 belongs to system 1, so its value stays on the first page.
    EXPECT_LT(dc.FirstText("11.100")->y, 2970);
    EXPECT_EQ(dc.TextsEqual("t1,").size(), 2u);
    // Fonts created while drawing must be released by the end, or repeated painting would use up
    // the system's font handles.
    EXPECT_EQ(dc.LiveFonts(), 0);
    EXPECT_TRUE(g_Tables.Drawn);
}

TEST_F(Draw60Test, PrintedA0PageStandsAtTheTop) {
    SetForm(kFormA0);
    g_Header.Systems = {"1", "0", "1"};
    SetRows({Row("Среднее:", {}, 45), Row("Итого:", {}, 45)});
    RecordingDevice dc;
    // The page number names the heat system, not a position among the selected ones: 3 draws
    // system 3 although it is the second one switched on. A single page is drawn from y = 0,
    // without the offset it has on screen.
    DrawReport60(dc, 3);
    EXPECT_EQ(YsOf(dc, "Отчет"), (std::vector<int>{0}));
    EXPECT_EQ(YsOf(dc, "Программа ЗАО \"КВЕРН\""), (std::vector<int>{2700}));
    EXPECT_EQ(dc.FirstText("3")->x, 1450);
}

TEST_F(Draw60Test, SystemTableDerivesDgAndDtRowByRow) {
    SetForm(kFormA0);
    // Cells of system 1: 4 hours, 28 supply mass, 29 supply t, 31 return mass, 32 return t.
    auto row = [](const char* date, const char* h, const char* m1, const char* t1, const char* m2,
                  const char* t2) {
        return Row(date, {{4, h}, {28, m1}, {29, t1}, {31, m2}, {32, t2}});
    };
    // dG is supply mass less return mass and dt is supply less return temperature, so the first
    // row gives 10.500 - 10.200 = 0.300 and 70.00 - 45.50 = 24.50. The averages weight each row
    // with its hours and divide by the 96 hours of the totals row: (0.300 - 0.200) * 24 / 96 =
    // 0.025 and (24.50 - 5.00 + 20.00) * 24 / 96 = 9.875, drawn as 9.88.
    SetRows({row("01.01.2009 00:00", "24.00", "10.500", "70.00", "10.200", "45.50"),
             // a negative difference is a value
             row("02.01.2009 00:00", "24.00", "10.000", "50.00", "10.200", "55.00"),
             row("03.01.2009 00:00", "-", "-", "-", "-", "-"),
             // no supply mass: no dG, and the earlier row's is not reused
             row("04.01.2009 00:00", "24.00", "-", "60.00", "10.000", "40.00"),
             Row("Среднее:", {{31, "10.133"}, {32, "47.00"}}, 45),
             Row("Итого:", {{4, "96.00"}, {31, "40.400"}, {32, ""}}, 45)});
    RecordingDevice dc;
    DrawReport60(dc, 1);
    const int top = dc.FirstText("01.01.09")->y;
    const int bottom = dc.FirstText("Итого:")->y;
    EXPECT_EQ(dc.FirstText("01.01.09")->x, 130);
    EXPECT_EQ(Column(dc, 1570, top, bottom),
              (std::vector<std::string>{"0.300", "-0.200", "-", "-", "0.025", "0.100"}));
    // One entry fewer than for dG: a sum of temperature differences has no meaning, so the totals
    // row leaves this column blank.
    EXPECT_EQ(Column(dc, 1450, top, bottom),
              (std::vector<std::string>{"24.50", "-5.00", "-", "20.00", "9.88"}));
    // The totals row draws no return temperature; the averages row keeps its own.
    EXPECT_EQ(Column(dc, 1090, top, bottom),
              (std::vector<std::string>{"45.50", "55.00", "-", "40.00", "47.00"}));
    // Rows step by 4 mm from T + 15 mm; "Итого:" is line 7.
    EXPECT_EQ(bottom - top, 5 * 40);
}

// In the first case the second row has no dt, so it adds nothing to the weighted sums, yet its
// hours still count in the divisor: 0.300 * 24 / 48 = 0.150 and 24.50 * 24 / 48 = 12.25. The plain
// sum of dG does include it: 1.300. In the second case the missing hours are taken as 24 from the
// row above, which gives (0.300 + 0.200) * 24 / 48 = 0.250.
TEST_F(Draw60Test, WeightedAveragesTakeTheRowsWithATemperatureDifference) {
    SetForm(kFormA0);
    auto row = [](const char* date, const char* h, const char* m1, const char* t1, const char* m2,
                  const char* t2) {
        return Row(date, {{4, h}, {28, m1}, {29, t1}, {31, m2}, {32, t2}});
    };
    struct Case {
        const char* why;
        std::string second;              // the first row is 24 h, dG 0.300, dt 24.50
        std::vector<std::string> dG, dt; // data rows, then the averages, then the sum
    } cases[] = {
        {"masses without temperatures: a dG, but no weight in the averages",
         row("02.01.2009 00:00", "24.00", "11.000", "-", "10.000", "-"),
         {"0.300", "1.000", "0.150", "1.300"},
         {"24.50", "-", "12.25"}},
        {"hours that do not parse: the row before's",
         row("02.01.2009 00:00", "-", "10.200", "60.00", "10.000", "40.00"),
         {"0.300", "0.200", "0.250", "0.500"},
         {"24.50", "20.00", "22.25"}},
    };
    for (const Case& c : cases) {
        SetRows({row("01.01.2009 00:00", "24.00", "10.500", "70.00", "10.200", "45.50"), c.second,
                 Row("Среднее:", {}, 45),
                 Row("Итого:", {{4, "48.00"}, {31, "20.200"}, {32, ""}}, 45)});
        RecordingDevice dc;
        DrawReport60(dc, 1);
        const int top = dc.FirstText("01.01.09")->y, bottom = dc.FirstText("Итого:")->y;
        EXPECT_EQ(Column(dc, 1570, top, bottom), c.dG) << c.why;
        EXPECT_EQ(Column(dc, 1450, top, bottom), c.dt) << c.why;
    }
}

// The divisor is the hours cell of the totals row. At 0.00 both averages become "-", so there is
// no division by zero; the sum of dG needs no hours and stays 0.300.
TEST_F(Draw60Test, AveragesNeedOperatingHours) {
    SetForm(kFormA0);
    SetRows({Row("01.01.2009 00:00",
                 {{4, "24.00"}, {28, "10.500"}, {29, "70.00"}, {31, "10.200"}, {32, "45.50"}}),
             Row("Среднее:", {}, 45), Row("Итого:", {{4, "0.00"}, {31, "10.200"}, {32, ""}}, 45)});
    RecordingDevice dc;
    DrawReport60(dc, 1);
    const int top = dc.FirstText("01.01.09")->y, bottom = dc.FirstText("Итого:")->y;
    EXPECT_EQ(Column(dc, 1570, top, bottom), (std::vector<std::string>{"0.300", "-", "0.300"}));
    EXPECT_EQ(Column(dc, 1450, top, bottom), (std::vector<std::string>{"24.50", "-"}));
}

TEST_F(Draw60Test, CumulativeArchiveTakesFailureHoursFromTheReadings) {
    g_Meter.ArchiveKind = ARCHIVE_CUMULATIVE;
    g_TimeTotals.Systems[0].Operating = 48.0;
    // This comes before the readings are assigned, because SetRows would replace them with empty
    // lines.
    SetRows({Row("01.01.2009 00:00", {}), Row("Среднее:", {}, 45), Row("Итого:", {}, 45)});
    *g_Tables.ReadingLines = {fixture60::Reading("01.01.2009 00:00", {{"Tотк1", 7200}}),
                              fixture60::Reading("02.01.2009 00:00", {{"Tотк1", 18000}})};
    {
        SetForm(kFormStandard);
        RecordingDevice dc;
        DrawReport60(dc, 1);
        // Column 4 of the readings list 29 is 105 mm; values 1 mm right of it.
        const int top = dc.FirstText("Показания счетчиков:")->y;
        // The readings hold seconds and the table shows hours: 7200 / 3600 = 2.00 and 18000 / 3600
        // = 5.00.
        EXPECT_EQ(Column(dc, 1060, top, top + 400), (std::vector<std::string>{"2.00", "5.00"}));
        // Drawing also writes to the shared totals: the failure time becomes last less first
        // reading, 5 - 2 = 3 hours.
        EXPECT_DOUBLE_EQ(g_TimeTotals.Systems[0].Failure, 3.0);
    }
    {
        SetForm(kFormA0);
        RecordingDevice dc;
        DrawReport60(dc, 1);
        // The device records a tabbed line as a whole and its parts as texts of their own, so the
        // line can be checked for its content and the parts for their position.
        const auto tabbed = dc.OfKind(RecordingDevice::Kind::Tabbed);
        const auto line = std::find_if(tabbed.begin(), tabbed.end(),
                                       [](const auto& e) { return e.text.starts_with("51.00\t"); });
        ASSERT_NE(line, tabbed.end());
        // The line opens with the sum of what follows: 48.00 operating hours and 3.00 failure
        // hours make 51.00.
        EXPECT_EQ(line->text, "51.00\t48.00\t+\t3.00\t0.00\t0.00\t0.00");
        // "+" at 75 mm, the failure hours at the next stop, 80 mm.
        EXPECT_EQ(dc.FirstText("+")->x, 750);
        EXPECT_EQ(dc.FirstText("3.00")->x, 800);
    }
}

// For this kind of archive the readings do not count: although they hold 7200 and 18000 seconds,
// the first row shows 0.00 and the last one the cell of the totals row. The failure time in
// g_TimeTotals keeps its 7.5, where the cumulative kind would overwrite it.
TEST_F(Draw60Test, IntervalArchiveShowsTheTotalsRowFailureCell) {
    SetForm(kFormStandard);
    g_Meter.ArchiveKind = 1;
    g_TimeTotals.Systems[0].Failure = 7.5;
    SetRows({Row("01.01.2009 00:00", {}), Row("Среднее:", {}, 45),
             Row("Итого:", {{5, "7.50"}, {13, "0.25"}}, 45)});
    *g_Tables.ReadingLines = {fixture60::Reading("01.01.2009 00:00", {{"Tотк1", 7200}}),
                              fixture60::Reading("02.01.2009 00:00", {{"Tотк1", 18000}})};
    RecordingDevice dc;
    DrawReport60(dc, 1);
    const int top = dc.FirstText("Показания счетчиков:")->y;
    EXPECT_EQ(Column(dc, 1060, top, top + 400), (std::vector<std::string>{"0.00", "7.50"}));
    EXPECT_EQ(Column(dc, 1860, top, top + 400), (std::vector<std::string>{"0.00", "0.25"}));
    EXPECT_DOUBLE_EQ(g_TimeTotals.Systems[0].Failure, 7.5);
}

// The readings are in ГДж and are converted while drawing: 1000 ГДж are 238.846 Гкал. Both forms
// must do this, each in its own column.
TEST_F(Draw60Test, HeatReadingsFollowTheHeatUnit) {
    g_Header.HeatUnit = 1;
    SetRows({Row("01.01.2009 00:00", {}), Row("Среднее:", {}, 45), Row("Итого:", {}, 45)});
    *g_Tables.ReadingLines = {fixture60::Reading("01.01.2009 00:00", {{"W11", 1000}, {"m1", 2}}),
                              fixture60::Reading("02.01.2009 00:00", {{"W11", 1000}})};
    struct Case {
        const char* form;
        int x; // where W11 of the first reading goes
    } cases[] = {{"Типовой", 460}, {"А-0", 1200}};
    for (const Case& c : cases) {
        SetForm(c.form);
        RecordingDevice dc;
        DrawReport60(dc, 1);
        ASSERT_NE(dc.FirstText("238.846"), nullptr) << c.form;
        EXPECT_EQ(dc.FirstText("238.846")->x, c.x) << c.form;
        // This title has no space after the comma, unlike "W1, Гкал" over the main table, so a
        // search for one does not find the other.
        EXPECT_NE(dc.FirstText("W1,Гкал"), nullptr) << c.form;
    }
}

// The scale picks the larger unit and the heat unit picks joules or calories. The mass title
// follows the scale alone and reads "ктонн" here, not the "кт" that MassUnitName returns.
TEST_F(Draw60Test, UnitTitlesFollowScaleAndUnit) {
    struct Case {
        int scale, unit;
        const char* heatTitle;
        const char* massTitle;
    } cases[] = {{0, 0, "W1, ГДж", "m1, т"},
                 {0, 1, "W1, Гкал", "m1, т"},
                 {1, 0, "W1, ТДж", "m1, ктонн"},
                 {1, 1, "W1, Ткал", "m1, ктонн"}};
    SetForm(kFormStandard);
    SetRows({Row("Среднее:", {}, 45), Row("Итого:", {}, 45)});
    for (const Case& c : cases) {
        g_Header.HeatScale = c.scale;
        g_Header.HeatUnit = c.unit;
        RecordingDevice dc;
        DrawReport60(dc, view::PAGE_SCREEN);
        EXPECT_EQ(dc.TextsEqual(c.heatTitle).size(), 3u) << c.heatTitle;
        EXPECT_NE(dc.FirstText(c.massTitle), nullptr) << c.massTitle;
    }
}

TEST_F(Draw60Test, StandardFormHasTwoLandscapePages) {
    SetForm(kFormStandard);
    // Set after SetForm, which clears it. With hourly rows the date column also shows the hour:
    // "15.01.09 07".
    g_Report.HourlyRows = 1;
    // With no heat system selected this form is still drawn in full; the selection matters for
    // "А-0".
    g_Header.Systems = {"0", "0", "0"};
    SetRows({Row("15.01.2009 07:00", {}), Row("Среднее:", {}, 45), Row("Итого:", {}, 45)});
    RecordingDevice dc;
    DrawReport60(dc, view::PAGE_SCREEN);
    const std::string title =
        "Отчет о потреблении тепловой энергии и теплоносителя за январь 2009 г.";
    // A landscape page is 210 mm high, so everything on the second page sits 2100 px lower: the
    // title at 2100 and the footer at 1930 + 2100 = 4030.
    EXPECT_EQ(YsOf(dc, title), (std::vector<int>{0, 2100}));
    EXPECT_EQ(YsOf(dc, "Программа ЗАО \"КВЕРН\""), (std::vector<int>{1930, 4030}));
    EXPECT_EQ(YsOf(dc, "www.kvern.ru"), (std::vector<int>{1980, 4080}));
    EXPECT_EQ(dc.TextsEqual("Режим работы:").size(), 2u);
    EXPECT_EQ(dc.TextsEqual("15.01.09 07").size(), 2u);
    EXPECT_EQ(dc.TextsEqual("Среднее:").size(), 2u);
    EXPECT_EQ(dc.TextsEqual("Итого:").size(), 2u);
    for (const auto& e : dc.OfKind(RecordingDevice::Kind::Tabbed))
        EXPECT_FALSE(e.text.starts_with("Общее время работы")) << e.text;
    EXPECT_EQ(dc.TextsEqual(view::kSignatureResponsible).size(), 2u);
}

// Both cases leave the device untouched but differ in the Drawn flag: without a ready report it
// stays false, while a ready "А-0" report with no system selected counts as drawn.
TEST_F(Draw60Test, NothingToDraw) {
    struct Case {
        const char* why;
        bool ready;
        const char* form;
        std::array<std::string, 3> systems;
        bool drawn;
    } cases[] = {
        {"no report", false, "Типовой", {"1", "1", "1"}, false},
        {"А-0 without a heat system", true, "А-0", {"0", "0", "0"}, true},
    };
    for (const Case& c : cases) {
        // Clears the Drawn flag that an earlier case may have set; without this the check below
        // could see an old value.
        ResetReportState();
        SetRows({Row("Среднее:", {}, 45), Row("Итого:", {}, 45)});
        g_Tables.Ready = c.ready;
        SetForm(c.form);
        g_Header.Systems = c.systems;
        RecordingDevice dc;
        DrawReport60(dc, view::PAGE_SCREEN);
        EXPECT_TRUE(dc.log.empty()) << c.why;
        EXPECT_EQ(g_Tables.Drawn, c.drawn) << c.why;
    }
}

TEST_F(Draw60Test, EmptyTableDrawsTheHeadingOnly) {
    SetForm(kFormStandard);
    // The table exists but has no lines, not even the two ahead of the data. The headings of both
    // pages still appear, while the readings table and the footer are left out.
    RecreateTable(g_Tables.DisplayLines);
    RecordingDevice dc;
    DrawReport60(dc, view::PAGE_SCREEN);
    EXPECT_EQ(dc.TextsEqual("Дата").size(), 2u);
    EXPECT_EQ(dc.FirstText("Показания счетчиков:"), nullptr);
    EXPECT_EQ(dc.FirstText("Программа ЗАО \"КВЕРН\""), nullptr);
    EXPECT_TRUE(g_Tables.Drawn);
}

} // namespace

namespace {

// Tables that no builder makes: short, cut or odd rows draw what they hold.
TEST_F(Draw60Test, MalformedTablesDrawWithoutReadingPastTheirEnds) {
    // These bypass SetRows, so even the header line may be missing or hold no known names, and
    // rows may end before the cells that the drawing asks for.
    const std::vector<std::vector<std::string>> tables = {
        {"meta"},
        {"meta", "no form feeds at all"},
        {"meta", "\tW11\f", "01.01.2009 00:00\f1\f", "Итого:"},
        {"meta", fixture60::HeaderLine(), "\f\f\f", "Среднее:\f", "Итого:\f24\f"},
        {"meta", "", "x", "y", "z"},
    };
    // No readings, a single one where a first and a last are expected, and cells with a huge
    // number and with "nan".
    const std::vector<std::vector<std::string>> readings = {
        {}, {"only one\f"}, {"\f\f", "31.01.2009 00:00\f\t1e308\f\tnan\f"}};
    for (const char* form : {kFormStandard, kFormA0})
        for (const auto& table : tables)
            for (const auto& reading : readings) {
                SetForm(form);
                RecreateTable(g_Tables.DisplayLines) = table;
                RecreateTable(g_Tables.ReadingLines) = reading;
                // With this kind the failure hours come from the readings, so the odd lines above
                // really are parsed.
                g_Meter.ArchiveKind = ARCHIVE_CUMULATIVE;
                RecordingDevice dc;
                DrawReport60(dc, view::PAGE_SCREEN);
                EXPECT_TRUE(g_Tables.Drawn);
                EXPECT_EQ(dc.LiveFonts(), 0);
            }
    // Null tables are a separate case from empty ones: the pointers themselves are gone while
    // Ready is still true, so the drawing must test them before use.
    g_Tables.DisplayLines.reset();
    g_Tables.ReadingLines.reset();
    RecordingDevice dc;
    DrawReport60(dc, 2);
    EXPECT_EQ(dc.FirstText("Показания счетчиков:"), nullptr);
}

} // namespace
