/*
 * Draws the reports of the ЭНРИ-63 family onto a recording device and checks how columns, scheme
 * names, alarm times and readings depend on the model. Build sets the model code and fills the
 * global tables from two readings, then DrawReport63 draws one page or the three stacked screen
 * pages. Drawing also writes to shared globals: the column layout is adjusted to the model and the
 * alarm tab stops are filled in. Tests therefore check those globals after drawing, and one
 * switches models back and forth within a single test.
 */
#include "view/Draw63.h"

#include "platform/Environment.h"
#include "platform/RecordingDevice.h"
#include "report/Builder63.h"
#include "state/ReportState.h"
#include "tests/report/Archive6263.h"
#include "view/ColumnLayout.h"
#include "view/PageFrame.h"

#include <gtest/gtest.h>

#include <algorithm>

using archive6263::Reading;
using platform::RecordingDevice;

namespace {

std::vector<std::string> Names63() {
    return archive6263::NamesOf(ColumnNames63);
}

// Two hourly readings of an ЭНРИ-63 family meter built into the tables.
class Draw63Test : public ::testing::Test {
protected:
    void SetUp() override {
        ResetReportState();
        FillColumnLayout();
        g_Meter.Number = "6301";
        g_Report.Kind = REPORT_DAILY;
        ApplyFormRule();
        g_Report.PeriodTitle = "за 01.01.2026";
    }
    void TearDown() override { ResetReportState(); }

    // Takes the model as an argument because the layout and the presence of a readings table
    // depend on it. Values in `later` belong to the second reading; the first holds just Tнар and
    // Wтс.
    void Build(int model, std::map<std::string, std::string> later = {}, bool stampNames = false) {
        g_Meter.ModelCode = model;
        // insert leaves existing keys alone, so a test's own value wins over these defaults:
        // {"СПзима", ""} stays empty instead of becoming "2". Times are in minutes here, so 60 is
        // one hour.
        later.insert({{"Tнар", "60"}, {"Wтс", "12"}, {"СПзима", "2"}, {"СПлето", "1"}});
        const std::vector<Reading> readings{
            {.hour = 0, .values = {{"Tнар", "0"}, {"Wтс", "10"}}},
            {.hour = 1, .values = later},
        };
        BuildReport63(nullptr, archive6263::Archive(Names63(), readings, "", stampNames),
                      BuildScope::AllTables);
    }

    // Looks at each place where the text stands, since the first match may belong to another
    // table.
    static bool HasTextAt(const RecordingDevice& dc, const std::string& text, int x) {
        const auto found = dc.TextsEqual(text);
        return std::any_of(found.begin(), found.end(), [&](const auto& e) { return e.x == x; });
    }

    platform::TestEnvironment env;
};

TEST_F(Draw63Test, WithoutReportOnlyTheFormChanges) {
    g_Report.FormName = kFormA0;
    // Unlike DrawReport62, drawing without a report keeps the cold water temperature.
    g_Header.ColdWaterTemp = "5";
    RecordingDevice dc;
    DrawReport63(dc, view::PAGE_SCREEN);
    EXPECT_TRUE(dc.log.empty());
    EXPECT_EQ(g_Report.FormName, kFormStandard);
    EXPECT_EQ(g_Header.ColdWaterTemp, "5");
    EXPECT_FALSE(g_Tables.Drawn);
}

TEST_F(Draw63Test, PageOneColumnsByModel) {
    // MODEL_63 comes back as the third case on purpose: the layout is global and SetUp fills it
    // once per test, so the rule moved to 223 for MODEL_63M must return to 213. Without the t1-t2
    // column, the scheme title and the right edge both move 200 px (20 mm) to the left.
    struct Case {
        int model;
        std::uint16_t rule;
        int schemeTitleX;
        bool differenceColumn;
    } cases[] = {
        {.model = MODEL_63, .rule = 213, .schemeTitleX = 2140, .differenceColumn = true},
        {.model = MODEL_63M, .rule = 223, .schemeTitleX = 1940, .differenceColumn = false},
        {.model = MODEL_63, .rule = 213, .schemeTitleX = 2140, .differenceColumn = true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        Build(c.model);
        RecordingDevice dc;
        DrawReport63(dc, 1);
        EXPECT_EQ(g_ColumnLayout.Lists[6][7], c.rule);
        ASSERT_NE(dc.FirstText("СП, зима/лето"), nullptr);
        EXPECT_EQ(dc.FirstText("СП, зима/лето")->x, c.schemeTitleX);
        EXPECT_EQ(dc.FirstText("t1-t2, dt(°C)") != nullptr, c.differenceColumn);
        // The right rule of the heading: 243 mm or 223 mm.
        const int right = c.differenceColumn ? 2430 : 2230;
        const auto lines = dc.OfKind(RecordingDevice::Kind::Line);
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                                [&](const auto& e) { return e.x == right && e.x2 == right; }));
        // Lines with both ends beyond the right rule would be left over from the wider layout.
        EXPECT_FALSE(std::any_of(lines.begin(), lines.end(),
                                 [&](const auto& e) { return e.x > right && e.x2 > right; }));
    }
}

TEST_F(Draw63Test, SchemeNames) {
    // Numbers 0 to 10 are schemes; 11 and -1 on either side give the user-defined name. Text
    // without a number counts as 0.
    struct Case {
        const char* text;
        const char* name;
    } cases[] = {
        {"0", "ТС откл."}, {"1", "А22-22"},    {"2", "А23-10"},    {"5", "А23-11"},
        {"10", "А52-00"},  {"11", "Пользов."}, {"-1", "Пользов."}, {"abc", "ТС откл."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SchemeName(c.text), c.name) << c.text;
}

TEST_F(Draw63Test, SchemeColumnJoinsWinterAndSummer) {
    Build(MODEL_63);
    RecordingDevice dc;
    DrawReport63(dc, 1);
    ASSERT_NE(dc.FirstText("А23-10 / А22-22"), nullptr);
    EXPECT_EQ(dc.FirstText("А23-10 / А22-22")->x, 2140);

    // A scheme cell without data is no scheme.
    Build(MODEL_63, {{"СПзима", ""}, {"СПлето", "0"}});
    // An empty cell shows "-", while "0" is a real scheme and shows its name, so the two must not
    // be merged before the conversion to a number.
    RecordingDevice without;
    DrawReport63(without, 1);
    EXPECT_NE(without.FirstText("- / ТС откл."), nullptr);
}

TEST_F(Draw63Test, EmergencyTimesOnTheAlarmStops) {
    // Minutes become hours: 90 gives 1.50, 30 gives 0.50 and their sum 2.00 leads the line. The
    // times without data show 0.00.
    Build(MODEL_63M, {{"Tпит", "90"}, {"Tот", "30"}});
    RecordingDevice dc;
    DrawReport63(dc, 3);
    // Drawing page 3 sets nine stops, 20 mm apart, and leaves the rest of the array at 0.
    for (std::size_t i = 0; i < g_AlarmTabStops.size(); ++i)
        EXPECT_EQ(g_AlarmTabStops[i], i < 9 ? static_cast<int>(200 * (i + 1)) : 0) << i;
    const auto tabbed = dc.OfKind(RecordingDevice::Kind::Tabbed);
    const auto values = std::find_if(tabbed.begin(), tabbed.end(),
                                     [](const auto& e) { return e.text.starts_with("\t\t\t\t"); });
    ASSERT_NE(values, tabbed.end());
    EXPECT_EQ(values->text, "\t\t\t\t2.00\t=\t1.50\t+\t0.50\t+\t0.00\t+\t0.00");
    struct Placed {
        const char* text;
        int x;
    } placed[] = {{"2.00", 800}, {"=", 1000}, {"1.50", 1200}, {"0.50", 1600}, {"Тпр", 800}};
    // Four leading tabs reach the fourth stop, 4 x 200 = 800; each further tab moves one stop on,
    // so "=" is at 1000 and "1.50" at 1200.
    for (const Placed& p : placed) {
        const auto* e = dc.FirstText(p.text);
        ASSERT_NE(e, nullptr) << p.text;
        EXPECT_EQ(e->x, p.x) << p.text;
    }
    EXPECT_EQ(dc.FirstText("Суммарное время аварийных ситуаций:")->x, 200);
}

TEST_F(Draw63Test, CumulativeReadingsInTheMetersUnits) {
    // Energy takes its unit from Units[0] and Mгв from Units[5]. With both at 2, 10 Гкал shows as
    // 41.868 ГДж and 1.5 т as 1500.000 кг.
    g_Meter.Units = {2, 0, 0, 0, 0, 2, 0, 0};
    Build(MODEL_63M, {{"Mгв", "1.5"}});
    RecordingDevice dc;
    DrawReport63(dc, 1);
    struct Placed {
        const char* text;
        int x;
    } placed[] = {{"41.868", 1110},  {"50.242", 1110}, {"1500.000", 1860},
                  {"Wтс,ГДж", 1150}, {"Mгв,кг", 1900}, {"01.01.2026 00:00", 670}};
    for (const Placed& p : placed)
        EXPECT_TRUE(HasTextAt(dc, p.text, p.x)) << p.text;
    // An archive that names its time-stamp cells still gives the right readings.
    Build(MODEL_63M, {}, true);
    // The units set at the start of the test still apply after the second Build, so the first
    // reading is again 41.868.
    RecordingDevice named;
    DrawReport63(named, 1);
    EXPECT_NE(named.FirstText("41.868"), nullptr);

    // The plain archive has no readings table.
    Build(MODEL_63);
    RecordingDevice plain;
    DrawReport63(plain, 1);
    EXPECT_EQ(plain.FirstText("Дата и время"), nullptr);
}

TEST_F(Draw63Test, ScreenDrawsThreePages) {
    Build(MODEL_63M);
    RecordingDevice dc;
    DrawReport63(dc, view::PAGE_SCREEN);
    for (const char* group : {"Теплосистема", "Трубопроводы", "Отчет по ХВ"})
        EXPECT_NE(dc.FirstText(group), nullptr) << group;
    // The third page starts at 2 x 2100 = 4200 px.
    EXPECT_GT(dc.FirstText("Отчет по ХВ")->y, 4200);
    EXPECT_EQ(dc.TextsEqual(view::kSignatureAccepted).size(), 3u);
    EXPECT_EQ(dc.FirstText(view::kSignatureAccepted)->x, 200);
    // The formula is printed for MODEL_63M as well, although its first page has no t1-t2 column.
    EXPECT_EQ(dc.FirstText("dt = t1 - t2")->x, 1450);
    EXPECT_EQ(dc.LiveFonts(), 0);
    EXPECT_TRUE(g_Tables.Drawn);
}

} // namespace
