/*
 * Checks the rules that derive or reset the global report state: start values, form choice, unit
 * names, table replacement and release of the Access objects. The tests write the globals
 * directly, call one function and read the globals or the returned names. Since all of them share
 * that state, the fixture resets it around each test.
 */
#include "state/ReportState.h"

#include <gtest/gtest.h>

// Resetting afterwards as well keeps changed globals from reaching tests outside this fixture.
class ReportStateTest : public ::testing::Test {
protected:
    void SetUp() override { ResetReportState(); }
    void TearDown() override { ResetReportState(); }
};

TEST_F(ReportStateTest, MainFrameResets) {
    // Both fields get values other than their defaults first, so the checks prove a real reset.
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

TEST_F(ReportStateTest, FormRule) {
    struct Case {
        int kind, layout;
        const char* formName;
        int formCode, hourlyRows;
        bool hourlyLayout;
    };
    // The layout counts for monthly reports alone; a daily report is always "Типовой" and hourly.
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
    // The hourly test must not rely on the form name, which drawing code may overwrite.
    g_Report.FormName = "Типовой";
    EXPECT_FALSE(IsHourlyLayout());
    ApplyFormRule();
    EXPECT_EQ(g_Report.FormName, "А-0");
}

TEST_F(ReportStateTest, UnitNamesFollowTheHeader) {
    struct Case {
        int heatUnit, heatScale;
        const char *heat, *mass;
    };
    // HeatUnit picks joules or calories, and HeatScale moves heat and mass up a thousandfold
    // together. Mass ignores HeatUnit.
    const Case cases[] = {
        {0, 0, "ГДж", "т"},
        {0, 1, "ТДж", "кт"},
        {1, 0, "Гкал", "т"},
        {1, 1, "Ткал", "кт"},
    };
    for (const Case& c : cases) {
        g_Header.HeatUnit = c.heatUnit;
        g_Header.HeatScale = c.heatScale;
        EXPECT_EQ(HeatUnitName(), c.heat) << c.heatUnit << c.heatScale;
        EXPECT_EQ(MassUnitName(), c.mass) << c.heatUnit << c.heatScale;
    }
}

TEST_F(ReportStateTest, RecreateTableReplacesTheOldOne) {
    // The added line makes the later emptiness check meaningful.
    RecreateTable(g_Tables.AllLines).push_back("x");
    auto& fresh = RecreateTable(g_Tables.AllLines);
    EXPECT_TRUE(fresh.empty());
    EXPECT_EQ(&fresh, g_Tables.AllLines.get());
}

namespace {

// Stands in for an Automation server, so the pointers can be filled without starting one.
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
