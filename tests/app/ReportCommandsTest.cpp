/*
 * Runs the daily-period and hourly report commands against a recording host and checks what they
 * leave in the global report and link state. The host supplies the picker dates and a flag for a
 * collector image, and notes the calls it gets in order, so a test can tell a refused command from
 * one that went on to the link or the collector. Because the commands write globals, the fixture
 * resets them around each test. The last tests cover the helpers that tell header files from
 * reports and word the question about a loaded header.
 */
#include "app/ReportCommands.h"
#include "platform/Environment.h"
#include "state/ReportState.h"

#include <gtest/gtest.h>

namespace {

using platform::OleDate;

// Appends a word to calls for each action, so the tests compare both which actions ran and their
// order. The picker dates and the image flag are plain members that a test sets before running a
// command.
class FakeHost : public ReportCommandHost {
public:
    void ResetReportView() override { calls.push_back("reset"); }
    OleDate StartPickerDate() const override { return start; }
    OleDate EndPickerDate() const override { return end; }
    bool HasCollectorImage() const override { return image; }
    void BuildCollectorReport() override { calls.push_back("collector"); }
    void OpenLink() override { calls.push_back("link"); }
    ReportWindow* Window() override { return nullptr; }

    // The default period is exactly 30 days, the longest that is neither refused nor clipped, so
    // tests that leave the dates alone get past the period check.
    OleDate start{2009, 1, 1, 10, 0, 0};
    OleDate end{2009, 1, 31, 10, 0, 0};
    bool image = false;
    std::vector<std::string> calls;
};

class ReportCommandsTest : public ::testing::Test {
protected:
    void SetUp() override { ResetReportState(); }
    void TearDown() override { ResetReportState(); }
    platform::TestEnvironment env;
    FakeHost host;
};

} // namespace

TEST_F(ReportCommandsTest, ReportDaysPeriodCases) {
    struct Row {
        OleDate end;
        bool refused, clipped;
    };
    // The start stays at 1 January 10:00. An end at 18:00 the same day is 8 hours later and is
    // refused, while 2 January 09:59:59.6 is accepted as one day.
    const Row rows[] = {
        {OleDate(2009, 1, 1, 18, 0, 0), true, false},   // same day
        {OleDate(2008, 12, 20, 10, 0, 0), true, false}, // end before start
        // 0.4 s short of a day still counts as one day
        {OleDate::FromDays(OleDate(2009, 1, 2, 10, 0, 0).Days() - 0.4 / 86400), false, false},
        {OleDate(2009, 1, 31, 10, 0, 0), false, false}, // exactly 30 days
        {OleDate(2009, 2, 1, 10, 0, 0), false, true},   // 31 days
    };
    for (const Row& row : rows) {
        ResetReportState();
        env.notifier.Clear();
        host.calls.clear();
        host.end = row.end;
        RunReportDays(host);
        SCOPED_TRACE(host.end.GetDay());
        EXPECT_EQ(g_Report.Kind, REPORT_MONTHLY);
        // The kind and the pending operation are expected even for a refused period, so both are
        // set whether or not the link is opened.
        EXPECT_EQ(g_Link.PendingOperation, OP_BUILD_REPORT);
        if (row.refused) {
            EXPECT_EQ(env.notifier.Texts(), std::vector<std::string>{kBadPeriodMessage});
            EXPECT_EQ(env.notifier.shown[0].caption, "Svod_6X");
            EXPECT_EQ(host.calls, std::vector<std::string>{"reset"});
            continue;
        }
        EXPECT_TRUE(env.notifier.shown.empty());
        EXPECT_EQ(host.calls, (std::vector<std::string>{"reset", "link"}));
        EXPECT_EQ(g_Report.EndFromPicker, !row.clipped);
        if (row.clipped) {
            // The clipped end is the start plus 30 days: 1 January 10:00 gives 31 January 10:00,
            // although the picker says 1 February.
            EXPECT_EQ(g_Report.ClippedEnd, OleDate(2009, 1, 31, 10, 0, 0));
        }
    }
}

TEST_F(ReportCommandsTest, ReportDaysAppliesTheFormRuleForTheLayout) {
    g_Header.Layout = LAYOUT_BY_SYSTEMS;
    RunReportDays(host);
    EXPECT_EQ(g_Report.FormName, "А-0");
    EXPECT_EQ(g_Report.FormCode, FORM_A0);
    EXPECT_EQ(g_Report.HourlyRows, 0);
    g_Header.Layout = LAYOUT_SUMMARY;
    RunReportDays(host);
    EXPECT_EQ(g_Report.FormName, "Типовой");
    EXPECT_EQ(g_Report.FormCode, FORM_STANDARD);
}

TEST_F(ReportCommandsTest, NothingHappensWhileALinkIsOpen) {
    // Busy is the flag that blocks both commands. The kind is set beforehand to show that neither
    // command touches it.
    g_Link.Busy = true;
    g_Report.Kind = REPORT_DAILY;
    RunReportDays(host);
    RunReportHourly(host);
    EXPECT_TRUE(host.calls.empty());
    EXPECT_EQ(g_Link.PendingOperation, OP_NONE);
    EXPECT_EQ(g_Report.Kind, REPORT_DAILY);
}

TEST_F(ReportCommandsTest, CollectorImageBuildsAtOnceInsteadOfOpeningTheLink) {
    g_Settings.Choice = LINK_COLLECTOR;
    host.image = true;
    RunReportDays(host);
    RunReportHourly(host);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"reset", "collector", "reset", "collector"}));
    host.calls.clear();
    // The image flag is still true here, so the link kind alone sends the command to the link.
    g_Settings.Choice = LINK_PORT; // an image left from a collector link is not used
    RunReportHourly(host);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"reset", "link"}));
}

TEST_F(ReportCommandsTest, ReportHourlyTakesTheStartPickersDay) {
    // Starts from false, so the true expected below must come from the command.
    g_Report.EndFromPicker = false;
    host.start = OleDate(2006, 5, 5, 13, 0, 0);
    RunReportHourly(host);
    EXPECT_EQ(g_Report.Kind, REPORT_DAILY);
    EXPECT_TRUE(g_Report.EndFromPicker);
    EXPECT_EQ(g_Report.PeriodTitle, "за 5 Мая 2006 г.");
    EXPECT_EQ(g_Report.FormName, "Типовой");
    EXPECT_EQ(g_Report.HourlyRows, 1);
    EXPECT_EQ(g_Report.FormCode, FORM_STANDARD);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"reset", "link"}));

    // A date that is not valid gives an empty title instead of a made-up day.
    host.start = OleDate::Invalid();
    RunReportHourly(host);
    EXPECT_EQ(g_Report.PeriodTitle, "");
}

TEST(ReportFileChoice, HeaderOrReportBySuffixIgnoringCase) {
    // What counts is how the path ends: "hdr" without a dot is a header, while "/data.hdr/1.rpt"
    // is not, since the match is in the folder name.
    const std::pair<const char*, bool> rows[] = {
        {"/data/123.hdr", true},  {"/data/X.HDR", true},
        {"C.Hdr", true},          {"/data/123.rpt", false},
        {"/data/hdr.rpt", false}, {"/data.hdr/1.rpt", false},
        {"a.hd", false},          {"hdr", true},
    };
    for (const auto& [path, header] : rows)
        EXPECT_EQ(IsHeaderFilePath(path), header) << path;
}

TEST(ReportFileChoice, QuestionNamesTheMeterNumber) {
    EXPECT_EQ(HeaderLoadedQuestion("/any/folder/123.hdr"),
              "Загружены данные для шапки прибора № 123.\nОткрыть окно редактирования?");
    EXPECT_EQ(HeaderLoadedQuestion("/x/Дом5.HDR"),
              "Загружены данные для шапки прибора № Дом5.\nОткрыть окно редактирования?");
    // A name that is nothing but the suffix leaves the number empty, and the question is still
    // asked.
    EXPECT_EQ(HeaderLoadedQuestion("hdr"),
              "Загружены данные для шапки прибора № .\nОткрыть окно редактирования?");
    EXPECT_EQ(FolderOfFile("/home/user/reports/1.rpt"), "/home/user/reports");
}
