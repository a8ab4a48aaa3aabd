/*
 * Runs MeterLink's full archive read against a simulated meter line and checks the request text,
 * the period title, the lines stored in g_Tables and the clean-up after errors. A test writes a
 * scenario into a program folder, sets the period through the frame and g_Report, connects, reads,
 * and then inspects the calls logged in that folder. The globals g_Settings, g_Report, g_Meter,
 * g_Tables and g_Link carry state between these steps, so they must be set before the read that
 * uses them. Some tests call the read directly, while others go through OpenLink and
 * HandleLinkMessage to cover the whole session.
 */
#include "tests/link/LinkFixture.h"

#include "link/MeterLink.h"

#include <charconv>

namespace {

using linktest::LinkTest;
using linktest::ProgramFolder;

class ArchiveReadTest : public LinkTest {
protected:
    // Prepares a monthly period the way the read expects it: the kind first, then the form rule,
    // then the frame's dates and the clipping fields in g_Report.
    void Monthly(platform::OleDate start, platform::OleDate end) {
        g_Report.Kind = REPORT_MONTHLY;
        ApplyFormRule();
        frame.start = start;
        frame.end = end;
        // A span of up to 30 days ends at the picker's date. 1 to 31 March is exactly 30 days and
        // is not clipped, while 1 March to 10 April is 40 days and gets a ClippedEnd of 31 March.
        g_Report.EndFromPicker = (end - start).TotalDays() <= 30;
        if (!g_Report.EndFromPicker)
            g_Report.ClippedEnd = start + platform::OleDateSpan(30);
    }
};

TEST_F(ArchiveReadTest, RequestAndTitleFollowThePeriod) {
    using platform::OleDate;
    // Each packed number is day, month, hour and minute, and a leading zero of the day is lost. A
    // monthly start moves back one day at 10:00, so 1 March 2024 becomes 29021000. A daily start
    // stays on its own day at midnight, so 5 March becomes 5030000, and its end of 6 March 23:00
    // becomes 6032300.
    const struct {
        int model;
        OleDate start, end;
        bool daily;
        const char* request;
        const char* title;
    } cases[] = {
        {49,
         {2024, 3, 1, 0, 0, 0},
         {2024, 3, 31, 0, 0, 0},
         false,
         "(49,1,29021000,31031000,24,24)",
         "за Март 2024 г."},
        {44,
         {2024, 3, 5, 0, 0, 0},
         {2024, 3, 6, 0, 0, 0},
         true,
         "(44,0,5030000,6032300,24,24)",
         "за 5 Марта 2024 г."},
        {63,
         {2024, 1, 20, 0, 0, 0},
         {2024, 2, 10, 0, 0, 0},
         false,
         "(63,1,19011000,10021000,24,24)",
         "за Январь 2024 г."},
        {63,
         {2023, 12, 25, 0, 0, 0},
         {2024, 1, 5, 0, 0, 0},
         false,
         "(63,1,24121000,5011000,23,24)",
         "за Декабрь 2023 г."},
        // Over 30 days: the title follows 31 March, the request the picker.
        {9,
         {2024, 3, 1, 0, 0, 0},
         {2024, 4, 10, 0, 0, 0},
         false,
         "(9,1,29021000,10041000,24,24)",
         "за Март 2024 г."},
        {9,
         {1999, 12, 1, 0, 0, 0},
         {1999, 12, 31, 0, 0, 0},
         false,
         "(9,1,30111000,31121000,99,99)",
         "за Декабрь 1999 г."},
    };
    for (const auto& c : cases) {
        // A fresh folder for each case keeps its call log separate, so at(0) below finds this
        // case's request and not an earlier one.
        ProgramFolder line;
        line.WriteScenario("meter = 1");
        g_Settings.RootDir = line.folder.string();
        if (c.daily) {
            g_Report.Kind = REPORT_DAILY;
            ApplyFormRule();
            frame.start = c.start;
            frame.end = c.end;
        } else {
            Monthly(c.start, c.end);
        }
        // This test does not read the device units, so the model is set by hand; it becomes the
        // first number of the request.
        g_Meter.ModelCode = c.model;
        MeterLink link(frame);
        Connect(link);
        link.ReadFullArchive(); // the simulated ЭНРИ-60 refuses other models' requests
        EXPECT_EQ(line.CallsOf("GetPhoneFullArcNewStyle").at(0),
                  std::string("GetPhoneFullArcNewStyle ") + c.request + " 2 9600");
        EXPECT_EQ(g_Report.PeriodTitle, c.title) << c.request;
        Disconnect(link);
    }
}

// The request for 1 to 31 March starts on 29 February, which gives 1 + 31 = 32 readings. With gaps
// off, index 2 holds the newest reading, 31 March 10:00, and index 33 the oldest.
TEST_F(ArchiveReadTest, ArchiveArrivesNewestFirst) {
    folder.WriteScenario("meter = 2\ngaps = off");
    Monthly({2024, 3, 1, 0, 0, 0}, {2024, 3, 31, 0, 0, 0});
    MeterLink link(frame);
    Connect(link);
    ASSERT_EQ(link.ReadDeviceUnits(), 0);
    ASSERT_EQ(link.ReadFullArchive(), 0);
    const auto& lines = *g_Tables.ArchiveLines;
    ASSERT_EQ(lines.size(), 34u); // first line, header, 32 readings
    EXPECT_EQ(lines[0], "\tЭНРИ-62 76.90.1.0\f");
    EXPECT_TRUE(lines[1].starts_with("\tTнар\f\tTпр\f")) << lines[1];
    EXPECT_TRUE(lines[2].starts_with("\t31\t3\t2024\t10\t0\t0\f\t\f\t")) << lines[2];
    EXPECT_TRUE(lines[33].starts_with("\t29\t2\t2024\t10\t0\t0\f\t\f\t")) << lines[33];
    EXPECT_TRUE(Texts().empty());
    Disconnect(link);
}

// The simulated archive must look like a meter's: counters that never run
// backwards, and now and then a record without data, never the first or last.
TEST_F(ArchiveReadTest, SimulatedArchiveIsPlausible) {
    folder.WriteScenario("meter = 2");
    // The read takes in 31 December to 1 March: 1 + 31 + 29 + 1 = 62 readings, and the two leading
    // lines make 64.
    Monthly({2024, 1, 1, 0, 0, 0}, {2024, 3, 1, 0, 0, 0});
    MeterLink link(frame);
    Connect(link);
    ASSERT_EQ(link.ReadDeviceUnits(), 0);
    ASSERT_EQ(link.ReadFullArchive(), 0);
    const auto& lines = *g_Tables.ArchiveLines;
    ASSERT_EQ(lines.size(), 64u);
    // Cuts out one cell by its index, counted from 0. A cell starts with a tab and ends with a
    // form feed, so cell 1 of "\tТнар\f\tТпр\f" is "Тпр". The index must name a cell that the line
    // has.
    const auto cell = [](const std::string& line, int index) {
        std::size_t from = 0;
        for (int i = 0; i < index; ++i)
            from = line.find('\f', from) + 1;
        return line.substr(from + 1, line.find('\f', from) - from - 1);
    };
    // A reading has two cells before its values, the time stamp and an empty one, which the header
    // lacks. Header cell 14 therefore stands over cell 16 of a reading, and this check keeps the
    // two indexes tied together.
    ASSERT_EQ(cell(lines[1], 14), "W1тс");
    int gaps = 0;
    // Starts far above the counter values so that the first reading passes. Going down the lines
    // means going back in time, so no value may exceed the one before it.
    double newer = 1e18;
    for (std::size_t i = 2; i < lines.size(); ++i) {
        const std::string energy = cell(lines[i], 16);
        // A record without data leaves newer untouched, so the readings on both sides of a gap are
        // still compared with each other.
        if (energy == "Нет") {
            ++gaps;
            EXPECT_NE(i, 2u);
            EXPECT_NE(i, lines.size() - 1);
            continue;
        }
        double value = 0;
        std::from_chars(energy.data(), energy.data() + energy.size(), value);
        EXPECT_LE(value, newer) << lines[i].substr(0, 30);
        newer = value;
    }
    EXPECT_GT(gaps, 0);
    EXPECT_LT(gaps, 10);
    Disconnect(link);
}

// The scenario makes the library's archive call fail with a chosen code. The code selects the
// message, but ReadFullArchive returns 1 for all three.
TEST_F(ArchiveReadTest, LibraryErrorResetsHangsUpThenShows) {
    const struct {
        int code;
        const char* text;
    } cases[] = {
        {8, "Запрошенных данных нет в приборе"},
        {2, "Операция прервана пользователем"},
        {12, "Не удалось установить связь с сервером"},
    };
    for (const auto& c : cases) {
        ProgramFolder line;
        line.WriteScenario("archive = " + std::to_string(c.code));
        g_Settings.RootDir = line.folder.string();
        environment.notifier.Clear();
        MeterLink link(frame);
        Connect(link);
        // Runs in the middle of ReadFullArchive, at the moment the frame is reset, and so proves
        // that neither the hang-up nor the message has happened by then.
        frame.onReset = [&] {
            EXPECT_TRUE(line.CallsOf("HangupPhone").empty());
            EXPECT_TRUE(Texts().empty());
        };
        EXPECT_EQ(link.ReadFullArchive(), 1);
        // The callback holds a reference to line, which is destroyed at the end of this pass, so
        // it must not stay in the frame.
        frame.onReset = nullptr;
        EXPECT_EQ(line.CallsOf("HangupPhone").size(), 1u);
        EXPECT_EQ(Texts(), std::vector<std::string>{c.text});
        // The loop does not call Disconnect after the failed read, so Busy is cleared by hand
        // before the next case connects.
        g_Link.Busy = false;
    }
}

TEST_F(ArchiveReadTest, MissingLibraryOrEntryPointGivesTwo) {
    for (const auto& [missing, text] :
         {std::pair{"", "Не загрузить DLL"},
          std::pair{"GetPhoneFullArcNewStyle", "Не получить адрес функции"}}) {
        ProgramFolder lacking(linktest::Lacking{missing});
        g_Settings.RootDir = lacking.folder.string();
        // Old lines are planted so that the checks below can tell a table that was emptied from
        // one that was never filled.
        g_Tables.ArchiveLines = std::make_unique<std::vector<std::string>>(3, "old");
        environment.notifier.Clear();
        frame.events.clear();
        MeterLink link(frame);
        // No connection is needed, because the read stops at the library. By then it has already
        // emptied the table and set the title, but it has not touched the frame.
        EXPECT_EQ(link.ReadFullArchive(), 2);
        EXPECT_EQ(Texts(), std::vector<std::string>{text});
        ASSERT_TRUE(g_Tables.ArchiveLines);
        EXPECT_TRUE(g_Tables.ArchiveLines->empty());
        EXPECT_EQ(g_Report.PeriodTitle, "за Март 2024 г.");
        EXPECT_TRUE(frame.events.empty());
    }
}

// The road of a report: connected, identified, read, built, maximised, hung up.
TEST_F(ArchiveReadTest, ConnectedLinkReadsBuildsAndHangsUp) {
    folder.WriteScenario("meter = 3");
    Monthly({2024, 3, 1, 0, 0, 0}, {2024, 3, 31, 0, 0, 0});
    MeterLink link(frame);
    link.OpenLink();
    // OpenLink reports its outcome as a message. The test fetches it and passes it to
    // HandleLinkMessage itself, which then runs the whole session.
    const auto [message, wParam] = frame.NextLinkMessage(link);
    ASSERT_EQ(message, WM_LINK_CONNECTED);
    EXPECT_TRUE(link.HandleLinkMessage(message, wParam));
    // The model was not set by the test: it comes from identifying the meter, and the 50 in the
    // request below shows that this happened before the archive was read.
    EXPECT_EQ(g_Meter.ModelCode, MODEL_63M);
    EXPECT_EQ(folder.CallsOf("GetPhoneFullArcNewStyle").at(0),
              "GetPhoneFullArcNewStyle (50,1,29021000,31031000,24,24) 2 9600");
    EXPECT_EQ(frame.events.back(), "maximize");
    EXPECT_EQ(folder.CallsOf("HangupPhone").size(), 1u);
    EXPECT_FALSE(g_Link.Busy);
    EXPECT_TRUE(Texts().empty());
}

TEST_F(ArchiveReadTest, FailedReadBuildsNothingAndStillHangsUp) {
    folder.WriteScenario("archive = 9");
    MeterLink link(frame);
    link.OpenLink();
    const auto [message, wParam] = frame.NextLinkMessage(link);
    // A failed read still counts as a handled message, so the result is true here as well.
    EXPECT_TRUE(link.HandleLinkMessage(message, wParam));
    EXPECT_EQ(Texts(), std::vector<std::string>{"Закончился таймаут ожидания"});
    EXPECT_EQ(std::count(frame.events.begin(), frame.events.end(), "maximize"), 0);
    EXPECT_EQ(std::count(frame.events.begin(), frame.events.end(), "draw"), 0);
    EXPECT_EQ(folder.CallsOf("HangupPhone").size(), 2u); // by the read, then by the handler
    EXPECT_FALSE(g_Link.Busy);
}

} // namespace

namespace {

// A Choice outside the three kinds goes down the port's road in every call.
TEST_F(ArchiveReadTest, LinkKindOutsideTheThreeIsThePortEverywhere) {
    // One value lies below the valid range and one above it, so a test of a single bound in the
    // code would not pass.
    for (const int choice : {-1, 3}) {
        ProgramFolder line;
        line.WriteScenario("meter = 2");
        g_Settings.RootDir = line.folder.string();
        g_Settings.Choice = choice;
        Monthly({2024, 3, 1, 0, 0, 0}, {2024, 3, 31, 0, 0, 0});
        MeterLink link(frame);
        Connect(link);
        ASSERT_EQ(link.ReadDeviceUnits(), 0);
        ASSERT_EQ(link.ReadFullArchive(), 0);
        // The start of the link, the units read and the archive read each choose their road from
        // Choice, so all three calls are checked.
        EXPECT_EQ(line.CallsOf("StartPortNewStyle").size(), 1u) << choice;
        EXPECT_EQ(line.CallsOf("GetPhoneUnitsNewStyle").at(0), "GetPhoneUnitsNewStyle 9 2 9600");
        EXPECT_TRUE(line.CallsOf("GetPhoneFullArcNewStyle").at(0).ends_with(" 2 9600"));
        Disconnect(link);
    }
}

} // namespace
