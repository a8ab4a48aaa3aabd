/*
 * Checks the global state that the report code shares: its start values, the resets, and the small
 * rules that derive form and unit names from it. ResetReportState brings back the start values,
 * and ApplyMainFrameResets then sets other ones on top. ApplyFormRule writes its result into
 * g_Report, so it must run again after the report kind or the layout changes.
 */
#include "state/ReportState.h"

#include <gtest/gtest.h>

class ReportStateTest : public ::testing::Test {
protected:
    // The globals outlive a test, so they are reset before it and again after it; otherwise a
    // value set here would reach the next test in the same process.
    void SetUp() override { ResetReportState(); }
    void TearDown() override { ResetReportState(); }
};

TEST_F(ReportStateTest, StartValues) {
    EXPECT_EQ(g_Settings.ComPort, 0);
    EXPECT_EQ(g_Settings.Speed, 0);
    EXPECT_TRUE(g_Settings.RootDir.empty());
    EXPECT_EQ(g_Link.PendingOperation, OP_NONE);
    EXPECT_FALSE(g_Link.Busy);
    EXPECT_EQ(g_Link.LibraryWindowRect, Rect{});
    EXPECT_EQ(g_Link.UnitsLines, nullptr);
    EXPECT_EQ(g_Meter.ModelCode, 9);
    EXPECT_EQ(g_Meter.ArchiveKind, 0);
    EXPECT_EQ(g_Meter.Units, (std::array<int, 8>{}));
    EXPECT_EQ(g_Report.Kind, REPORT_DAILY);
    EXPECT_EQ(g_Report.FormName, "А-0");
    EXPECT_EQ(g_Report.FormCode, 0);
    EXPECT_EQ(g_Report.HourlyRows, 0);
    EXPECT_TRUE(g_Report.EndFromPicker);
    // Zero days is a valid date here, so a check with IsValid does not tell that no end was set.
    EXPECT_EQ(g_Report.ClippedEnd.Days(), 0.0);
    EXPECT_TRUE(g_Report.ClippedEnd.IsValid());
    EXPECT_EQ(g_Header.DeviceType, "ЭНРИ-60");
    EXPECT_EQ(g_Header.PrintFont, "Times New Roman");
    EXPECT_EQ(g_Header.Systems, (std::array<std::string, 3>{"0", "0", "0"}));
    EXPECT_EQ(g_Header.HeatUnit, 0);
    EXPECT_EQ(g_Header.HeatScale, 0);
    EXPECT_EQ(g_Header.Layout, LAYOUT_SUMMARY);
    // The tables start as null pointers, not as empty tables, so code that reads them has to allow
    // for both.
    for (const Table* t :
         {&g_Tables.ArchiveLines, &g_Tables.DisplayLines, &g_Tables.AllLines,
          &g_Tables.ReadingLines, &g_Tables.AccessReadings, &g_Tables.AccessRecords})
        EXPECT_EQ(*t, nullptr);
    EXPECT_FALSE(g_Tables.Ready || g_Tables.Drawn || g_Tables.AccessRecordsPrefixed);
    EXPECT_EQ(g_TimeTotals.Systems[2].Abnormal3, 0.0);
    EXPECT_EQ(g_Totals63.Operating, 0.0);
    for (const auto& list : g_ColumnLayout.Lists)
        EXPECT_TRUE(list.empty());
    EXPECT_EQ(g_HeatUnitNames, (std::array<std::string, 4>{"ГДж", "ТДж", "Гкал", "Ткал"}));
    EXPECT_EQ(g_MassUnitNames, (std::array<std::string, 2>{"т", "кт"}));
    EXPECT_EQ(g_CollectorFormName, "А-0");
    EXPECT_EQ(g_FontCandidates.Names, nullptr);
}

// The main frame's values differ from the plain start values: the kind goes from daily to monthly,
// the port from 0 to 1 and the speed from 0 to 9600.
TEST_F(ReportStateTest, MainFrameResets) {
    g_Settings.Tel = "123";
    g_Link.PendingOperation = OP_WRITE_TASK;
    ApplyMainFrameResets();
    EXPECT_EQ(g_Report.Kind, REPORT_MONTHLY);
    EXPECT_EQ(g_Link.PendingOperation, OP_NONE);
    EXPECT_EQ(g_Settings.RootDir, "C:\\");
    EXPECT_EQ(g_Settings.ComPort, 1);
    EXPECT_EQ(g_Settings.Speed, 9600);
    EXPECT_TRUE(g_Settings.Tel.empty());
    EXPECT_EQ(g_Settings.Choice, LINK_PORT);
}

// "А-0" needs both a monthly report and the by-systems layout; the other three combinations give
// "Типовой". Hourly rows depend on the daily kind alone.
TEST_F(ReportStateTest, FormRule) {
    struct Case {
        int kind, layout;
        const char* formName;
        int formCode, hourlyRows;
        bool hourlyLayout;
    };
    const Case cases[] = {
        {REPORT_MONTHLY, LAYOUT_SUMMARY, "Типовой", FORM_STANDARD, 0, false},
        {REPORT_MONTHLY, LAYOUT_BY_SYSTEMS, "А-0", FORM_A0, 0, false},
        {REPORT_DAILY, LAYOUT_SUMMARY, "Типовой", FORM_STANDARD, 1, true},
        {REPORT_DAILY, LAYOUT_BY_SYSTEMS, "Типовой", FORM_STANDARD, 1, true},
    };
    for (const Case& c : cases) {
        g_Report.Kind = c.kind;
        g_Header.Layout = c.layout;
        ApplyFormRule();
        EXPECT_EQ(g_Report.FormName, c.formName);
        EXPECT_EQ(g_Report.FormCode, c.formCode);
        EXPECT_EQ(g_Report.HourlyRows, c.hourlyRows);
        EXPECT_EQ(IsHourlyLayout(), c.hourlyLayout);
    }
    // A drawing routine that forces "Типовой" onto a by-systems monthly report
    // does not make it hourly, and the next rule run derives "А-0" again.
    g_Report.Kind = REPORT_MONTHLY;
    g_Header.Layout = LAYOUT_BY_SYSTEMS;
    ApplyFormRule();
    g_Report.FormName = "Типовой";
    EXPECT_FALSE(IsHourlyLayout());
    ApplyFormRule();
    EXPECT_EQ(g_Report.FormName, "А-0");
}

TEST_F(ReportStateTest, UnitNamesFollowTheHeader) {
    EXPECT_EQ(HeatUnitName(), "ГДж");
    // Unit and scale pick one of four names: 2 * 1 + 1 = 3 is "Ткал" in g_HeatUnitNames. The mass
    // name follows the scale.
    g_Header.HeatUnit = 1;
    g_Header.HeatScale = 1;
    EXPECT_EQ(HeatUnitName(), "Ткал");
    EXPECT_EQ(MassUnitName(), "кт");
}

TEST_F(ReportStateTest, RecreateTableReplacesTheOldOne) {
    RecreateTable(g_Tables.AllLines).push_back("x");
    // The second call destroys the table that holds "x", so a reference kept from the first call
    // dangles from here on.
    auto& fresh = RecreateTable(g_Tables.AllLines);
    EXPECT_TRUE(fresh.empty());
    EXPECT_EQ(&fresh, g_Tables.AllLines.get());
}

namespace {

// Stands in for an Access object and answers each call with a default result, so the reset can be
// tested without Access installed.
struct NoServer : platform::AutomationObject {
    platform::InvokeResult Invoke(int, platform::InvokeKind,
                                  const std::vector<platform::Variant>&) override {
        return {};
    }
};

} // namespace

TEST_F(ReportStateTest, ResetReleasesTheAccessObjects) {
    g_AccessApplication = std::make_unique<NoServer>();
    g_AccessDoCmd = std::make_unique<NoServer>();
    ResetReportState();
    EXPECT_EQ(g_AccessApplication, nullptr);
    EXPECT_EQ(g_AccessDoCmd, nullptr);
}
