/*
 * Drives the program from its main frame down to the simulated meter library and checks what a
 * user would end up with. A test writes the settings, constructs a CMainFrame, runs a menu command
 * and pumps Qt events until g_Link.Busy drops. It then reads the results from the globals g_Meter,
 * g_Tables, g_Report and g_Settings, from the notifier's messages and from the calls logged in the
 * program folder. Because those globals outlive a test, the fixture resets them on both sides. The
 * collector tests reuse the same path with another link choice and a changed current folder.
 */
#include "app/Commands.h"
#include "app/Settings.h"
#include "app/qt/MainFrame.h"
#include "platform/Environment.h"
#include "report/Dispatcher.h"
#include "report/ReportFile.h"
#include "state/ReportState.h"
#include "tests/export/ExportTestSupport.h"
#include "tests/link/LinkFixture.h"
#include "tests/view/qt/StripPaint.h"

#include "link/qt/DialZadan.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using linktest::ProgramFolder;

class EndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Report state is global, so a report left by an earlier test would otherwise satisfy
        // checks such as g_Tables.Ready.
        ResetReportState();
        auto& key = environment.settings.Key(kSettingsKeyName);
        key["RootDir"] = folder.folder.string();
        key["StartMessage"] = std::string("0");
        // The port link is the default here; tests that need the phone or the collector overwrite
        // this key before they construct the frame.
        key["Choice"] = LINK_PORT;
        key["Speed"] = 9600;
    }
    void TearDown() override { ResetReportState(); }

    // Lets the link's messages arrive and be handled until the link is closed.
    static bool RunUntilLinkClosed() {
        // The body runs before the condition is tested, so events are handled at least once even
        // when the link is already closed. A link that hangs ends the wait after 20 seconds, and
        // the result is then false instead of a test that never returns.
        QElapsedTimer clock;
        clock.start();
        do {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        } while (g_Link.Busy && clock.elapsed() < 20000);
        return !g_Link.Busy;
    }

    // Both pickers get the time 9:30 on purpose or not, but the requests expected in the hourly
    // test, 5030000 to 5032300, carry no 9:30: the time of day must not leak into the period.
    static void SetPeriod(CMainFrame& frame, QDate start, QDate end) {
        frame.StartPicker()->setDateTime(QDateTime(start, QTime(9, 30)));
        frame.EndPicker()->setDateTime(QDateTime(end, QTime(9, 30)));
    }

    platform::TestEnvironment environment;
    ProgramFolder folder;
};

TEST_F(EndToEndTest, MonthlyReportFromEverySimulatedPort) {
    const struct {
        int port;
        int model;
        const char* number;
    } cases[] = {
        {1, MODEL_60, "60125"},  {2, MODEL_62, "62240"},       {3, MODEL_63M, "63318"},
        {4, MODEL_61M, "61407"}, {5, MODEL_61M_PLUS, "61512"}, {6, MODEL_61, "61603"},
        {7, MODEL_63, "63705"},
    };
    // A new frame is constructed on every pass, after ComPort is written, so each port goes
    // through the full start of the program.
    for (const auto& c : cases) {
        environment.settings.Key(kSettingsKeyName)["ComPort"] = c.port;
        const auto lastReport = folder.folder / "LastRep.rpt";
        // Without this, the file written for the previous port would satisfy the exists check at
        // the end of the pass.
        std::filesystem::remove(lastReport);
        environment.notifier.Clear();
        CMainFrame frame;
        QCoreApplication::processEvents();
        SetPeriod(frame, QDate(2024, 3, 1), QDate(2024, 3, 31));
        frame.RunCommand(ID_REPORT_DAYS);
        // The command returns while the link is still open. This check matters because
        // RunUntilLinkClosed also returns true for a link that was never started.
        ASSERT_TRUE(g_Link.Busy) << c.port;
        ASSERT_TRUE(RunUntilLinkClosed()) << c.port;

        EXPECT_TRUE(environment.notifier.Texts().empty()) << c.port;
        EXPECT_EQ(g_Meter.ModelCode, c.model) << c.port;
        EXPECT_EQ(g_Meter.Number, c.number);
        EXPECT_TRUE(g_Tables.Ready) << c.port;
        EXPECT_EQ(frame.windowTitle().toStdString(), std::string("Отчет ЭНРИ-6X N ") + c.number);
        // Fatal on failure, since the lines below dereference DisplayLines.
        ASSERT_TRUE(g_Tables.DisplayLines);
        // The first line, the header, 31 daily rows, the averages and the totals.
        EXPECT_EQ(g_Tables.DisplayLines->size(), 35u) << c.port;
        // rfind with position 0 can match only at the start, so a result of 0 means the last row
        // begins with the word.
        EXPECT_EQ(g_Tables.DisplayLines->back().rfind("Итого:", 0), 0u) << c.port;
        if (c.model == MODEL_63 || c.model == MODEL_63M) {
            // The builder knows every column the meter names, the last two too.
            const auto& lines = *g_Tables.DisplayLines;
            // Skipping two lines at each end leaves the daily rows: of 35 lines, indexes 2 to 32.
            // A row ending in "\f-\f-\f" has dashes in its last two columns, so at least one row
            // must hold a real value there.
            EXPECT_TRUE(std::any_of(lines.begin() + 2, lines.end() - 2, [](const std::string& row) {
                return !row.ends_with("\f-\f-\f");
            })) << c.port;
        }
        EXPECT_EQ(g_Report.PeriodTitle, "за Март 2024 г.");
        EXPECT_TRUE(std::filesystem::exists(lastReport)) << c.port;
        EXPECT_TRUE(frame.isMaximized()) << c.port;
        // The helper's own checks know nothing of the port; the trace adds it to their failure
        // messages.
        SCOPED_TRACE(c.port);
        strippaint::ExpectStripsAsTheWholePaint();
    }
}

TEST_F(EndToEndTest, HourlyReportOverPortAndPhone) {
    // The request column is the logged call without the function name, so it pins the arguments
    // that the program hands to the library.
    const struct {
        int choice, port;
        const char* tel;
        int model;
        const char* request;
    } cases[] = {
        {LINK_PORT, 2, "", MODEL_62, "(63,0,5030000,5032300,24,24) 2 9600"},
        {LINK_PORT, 3, "", MODEL_63M, "(50,0,5030000,5032300,24,24) 2 9600"},
        {LINK_PORT, 6, "", MODEL_61, "(33,0,5030000,5032300,24,24) 2 9600"},
        // A phone number reaches the meter of the port its last digit names.
        {LINK_PHONE, 0, "8-017-555-12-34", MODEL_61M, "(49,0,5030000,5032300,24,24) 1 9600"},
        {LINK_PHONE, 0, "8-017-555-12-35", MODEL_61M_PLUS, "(64,0,5030000,5032300,24,24) 1 9600"},
        {LINK_PHONE, 0, "8-017-555-12-31", MODEL_60, "(9,0,5030000,5032300,24,24) 1 9600"},
        {LINK_PHONE, 0, "8-017-555-12-37", MODEL_63, "(44,0,5030000,5032300,24,24) 1 9600"},
    };
    for (const auto& c : cases) {
        // Each case gets its own folder and call log, so entry 0 of the log below belongs to this
        // case. RootDir is moved from the fixture's folder to this one.
        ProgramFolder line;
        auto& key = environment.settings.Key(kSettingsKeyName);
        key["RootDir"] = line.folder.string();
        key["Choice"] = c.choice;
        key["ComPort"] = c.port;
        // The last digit picks the same model as that port number does in the monthly test: ...34
        // ends in 4 and gives MODEL_61M, as port 4 does.
        key["Tel"] = std::string(c.tel);
        environment.notifier.Clear();
        CMainFrame frame;
        QCoreApplication::processEvents();
        // Start and end on the same day ask for that one day, hour by hour.
        SetPeriod(frame, QDate(2024, 3, 5), QDate(2024, 3, 5));
        frame.RunCommand(ID_REPORT_HOURLY);
        ASSERT_TRUE(RunUntilLinkClosed()) << c.request;
        EXPECT_TRUE(environment.notifier.Texts().empty()) << c.request;
        EXPECT_EQ(g_Meter.ModelCode, c.model);
        // at(0) throws when no such call was logged, which fails the test instead of reading past
        // the end.
        EXPECT_EQ(line.CallsOf("GetPhoneFullArcNewStyle").at(0),
                  std::string("GetPhoneFullArcNewStyle ") + c.request);
        EXPECT_EQ(g_Report.PeriodTitle, "за 5 Марта 2024 г.");
        ASSERT_TRUE(g_Tables.DisplayLines);
        // The 23 rows come with the same four other lines as in the daily report: first line,
        // header, averages and totals, so 23 + 4 = 27.
        EXPECT_EQ(g_Tables.DisplayLines->size(), 27u) << c.request; // 24 readings: 23 hourly rows
        EXPECT_TRUE(std::filesystem::exists(line.folder / "LastRep.rpt"));
    }
}

TEST_F(EndToEndTest, ReadReportThatCannotBeKeptIsShownWithAWord) {
    // A folder in its place: LastRep.rpt cannot be replaced, as on a read-only disk.
    std::filesystem::create_directories(folder.folder / "LastRep.rpt" / "x");
    environment.settings.Key(kSettingsKeyName)["ComPort"] = 2;
    CMainFrame frame;
    QCoreApplication::processEvents();
    frame.RunCommand(ID_REPORT_DAYS);
    ASSERT_TRUE(RunUntilLinkClosed());
    // The comparison is with the whole list, so a second message would fail the test too.
    EXPECT_EQ(environment.notifier.Texts(), std::vector<std::string>{kLastReportNotKeptMessage});
    EXPECT_TRUE(g_Tables.Ready);
    EXPECT_EQ(g_Meter.Number, "62240");
    // Failing to keep the file must not disturb the closing of the link: one hang-up, and the
    // report stays ready in memory.
    EXPECT_EQ(folder.CallsOf("HangupPhone").size(), 1u);
}

// A report read from a simulated meter leaves its text table and Access
// tables to the save or the export; those write what a build of every
// table at once writes.
TEST_F(EndToEndTest, ReadReportSavesAndExportsAsABuildOfEveryTable) {
    for (int port = 1; port <= 7; ++port) {
        environment.settings.Key(kSettingsKeyName)["ComPort"] = port;
        CMainFrame frame;
        QCoreApplication::processEvents();
        SetPeriod(frame, QDate(2024, 3, 1), QDate(2024, 3, 31));
        frame.RunCommand(ID_REPORT_DAYS);
        ASSERT_TRUE(RunUntilLinkClosed()) << port;
        ASSERT_TRUE(g_Tables.Ready) << port;
        // Taken before the rebuild below, so it holds what the read itself left for the save and
        // the export to work from.
        const auto read = exporttest::WriteTableAndAccessFiles(folder.folder);

        const exporttest::TempFolder whole;
        // The live setting is changed directly, so that the rebuild and its files go to a second
        // folder and cannot mix with the first set.
        g_Settings.RootDir = whole.path().string();
        // Both sides start from the same archive lines; the scope of the build is what differs.
        BuildReportForModel(nullptr, *g_Tables.ArchiveLines, BuildScope::AllTables);
        EXPECT_EQ(read, exporttest::WriteTableAndAccessFiles(whole.path())) << port;
        // Points the program back at the fixture's folder before the temporary one goes out of
        // scope at the end of the pass.
        g_Settings.RootDir = folder.folder.string();
    }
}

TEST_F(EndToEndTest, BusyLineIsReportedAndCleanedUp) {
    environment.settings.Key(kSettingsKeyName)["Choice"] = LINK_PHONE;
    environment.settings.Key(kSettingsKeyName)["Tel"] = std::string("2-22-22");
    // The scenario has to be in the folder before the command starts the link that it steers.
    folder.WriteScenario("link = not_established 25");
    CMainFrame frame;
    QCoreApplication::processEvents();
    frame.RunCommand(ID_REPORT_DAYS);
    ASSERT_TRUE(RunUntilLinkClosed());
    EXPECT_EQ(environment.notifier.Texts(), std::vector<std::string>{"Линия занята"});
    EXPECT_FALSE(g_Tables.Ready);
    // With no meter read, the title carries no " N " and number, unlike after a successful read.
    EXPECT_EQ(frame.windowTitle().toStdString(), "Отчет ЭНРИ-6X");
    // A link that was never established still has to be hung up, and exactly once.
    EXPECT_EQ(folder.CallsOf("HangupPhone").size(), 1u);
}

// The НАКО-70 road as the user walks it: read the collector, pick each
// meter, build its reports, write a task.
class CollectorEndToEndTest : public EndToEndTest {
protected:
    void SetUp() override {
        // The base goes first: it resets the state and writes LINK_PORT, which the lines below
        // replace with the collector.
        EndToEndTest::SetUp();
        auto& key = environment.settings.Key(kSettingsKeyName);
        key["Choice"] = LINK_COLLECTOR;
        key["GlobPannel"] = 1;
        folder.WriteScenario("nk_end = 2024-03-03 12\nnk_days = 3");
        // Nk.dat lies in the current folder, as when run.sh starts the program.
        previousFolder = std::filesystem::current_path();
        std::filesystem::current_path(folder.folder);
    }
    // The current folder belongs to the whole process and points into the fixture's folder, so it
    // is put back before that folder's object is destroyed and before the next test runs.
    void TearDown() override {
        std::filesystem::current_path(previousFolder);
        EndToEndTest::TearDown();
    }
    std::filesystem::path previousFolder;
};

TEST_F(CollectorEndToEndTest, ReadPickEveryMeterAndBuildItsReports) {
    CMainFrame frame;
    QCoreApplication::processEvents();
    SetPeriod(frame, QDate(2024, 3, 1), QDate(2024, 3, 2));
    frame.RunCommand(ID_FILE_READ_COLLECTOR);
    ASSERT_TRUE(g_Link.Busy);
    ASSERT_TRUE(RunUntilLinkClosed());
    EXPECT_TRUE(environment.notifier.Texts().empty());
    EXPECT_FALSE(g_Tables.Ready); // reading only
    // SetUp wrote 9600 to the settings; after a collector read the speed in force is 115200.
    EXPECT_EQ(g_Settings.Speed, 115200);

    QComboBox* combo = frame.DeviceCombo();
    // The type stored with each entry is the first number of the hourly request for the same
    // model: 63 for MODEL_62 here and "(63,0,..." there.
    const struct {
        const char* number;
        int type, model;
    } meters[] = {{"60125", 9, MODEL_60},   {"62240", 63, MODEL_62},       {"63318", 50, MODEL_63M},
                  {"61407", 49, MODEL_61M}, {"61512", 64, MODEL_61M_PLUS}, {"61603", 33, MODEL_61},
                  {"63705", 44, MODEL_63}};
    // Fatal on failure, because the loop below indexes meters by the combo's positions.
    ASSERT_EQ(combo->count(), 7);
    EXPECT_TRUE(combo->isEnabled());
    const auto lastReport = folder.folder / "LastRep.rpt";
    for (int i = 0; i < combo->count(); ++i) {
        EXPECT_EQ(combo->itemText(i).toStdString(), meters[i].number);
        EXPECT_EQ(combo->itemData(i).toInt(), meters[i].type);
        combo->setCurrentIndex(i);
        for (const int command : {ID_REPORT_DAYS, ID_REPORT_HOURLY}) {
            SCOPED_TRACE(std::string(meters[i].number) + " " + std::to_string(command));
            std::filesystem::remove(lastReport);
            // There is no waiting here: the report has to be complete when the command returns,
            // since it is built from the image already in memory.
            frame.RunCommand(command);
            // The image is in the program: no link is opened.
            EXPECT_FALSE(g_Link.Busy);
            EXPECT_TRUE(environment.notifier.Texts().empty());
            EXPECT_TRUE(g_Tables.Ready);
            EXPECT_TRUE(g_Tables.Drawn);
            EXPECT_EQ(g_Meter.ModelCode, meters[i].model);
            EXPECT_EQ(frame.windowTitle().toStdString(),
                      std::string("Отчет ЭНРИ-6X N ") + meters[i].number);
            EXPECT_TRUE(std::filesystem::exists(lastReport));
        }
    }
    // Fourteen reports were built, two for each of seven meters, yet the log shows a single read
    // of the collector.
    EXPECT_EQ(folder.CallsOf("GetNKAddInformationNewStyle").size(), 1u);
    // The image went into Nk.dat once, at the read.
    EXPECT_EQ(folder.CallsOf("ConvByteArray").size(), 1u);
}

TEST_F(CollectorEndToEndTest, AReportWithoutImageReadsTheCollectorFirst) {
    CMainFrame frame;
    QCoreApplication::processEvents();
    SetPeriod(frame, QDate(2024, 3, 1), QDate(2024, 3, 2));
    // No collector read was run beforehand, so this one command has to open the link, fetch the
    // image and then build the report.
    frame.RunCommand(ID_REPORT_DAYS);
    ASSERT_TRUE(RunUntilLinkClosed());
    EXPECT_TRUE(environment.notifier.Texts().empty());
    EXPECT_TRUE(g_Tables.Ready);
    EXPECT_EQ(g_Meter.Number, "60125"); // the first meter of the list
    EXPECT_EQ(frame.DeviceCombo()->count(), 7);
}

TEST_F(CollectorEndToEndTest, TaskDialogWritesTheTaskTheCollectorReports) {
    CMainFrame frame;
    QCoreApplication::processEvents();
    // The dialog is modal and holds RunCommand in its own event loop, so the code that fills it in
    // must be queued before the command runs. A zero timer fires once that loop is turning, when
    // the dialog is the active modal widget.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<DialZadan*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle().toStdString(), " Запись задания в НАКО-70");
        // The controls are looked up by object names made of digits. The mode is picked before its
        // value is typed, and the button named 1 goes last, as it ends the dialog.
        dialog->findChild<QAbstractButton*>("1010")->click(); // by depth
        dialog->findChild<QLineEdit*>("1077")->setText("45");
        dialog->findChild<QAbstractButton*>("1")->click();
    });
    frame.RunCommand(ID_FILE_COLLECTOR_TASK);
    ASSERT_TRUE(g_Link.Busy);
    ASSERT_TRUE(RunUntilLinkClosed());
    // The question and the outcome both pass through the notifier, so their order is checked as
    // well.
    EXPECT_EQ(environment.notifier.Texts(),
              (std::vector<std::string>{kTaskQuestion, "Задание загружено"}));
    // With the depth chosen, 45 goes out and the start and end fields stay empty.
    EXPECT_EQ(folder.CallsOf("SetNAKOTaskNewStyleGlub"),
              std::vector<std::string>{
                  "SetNAKOTaskNewStyleGlub 100 3 115200 kinds=3 depth=45 start= end="});
    EXPECT_EQ(frame.Collector().Task().Depth, 45);
    // Writing a task must not leave the program believing that it holds meter data; a later report
    // would otherwise skip the read.
    EXPECT_FALSE(frame.Collector().HasImage());
}

} // namespace
