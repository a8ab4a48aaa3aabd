/*
 * Drives a live CMainFrame through its commands and checks what a user would see or find stored:
 * message boxes, titles, menus, the settings key and LastRep.rpt. Settings are read when the frame
 * is constructed, so a test fills the in-memory key first and creates the frame after. The frame
 * posts part of its start work to itself, and Settle() delivers it. Report and link data live in
 * globals such as g_Report, g_Tables and g_Link, which the fixture resets around each test. A
 * command that opens a modal dialog blocks, so the step that answers it is queued beforehand.
 */
#include "app/qt/MainFrame.h"
#include "app/Commands.h"
#include "app/HelpTexts.h"
#include "app/ReportCommands.h"
#include "app/Settings.h"
#include "platform/Environment.h"
#include "platform/SerialPorts.h"
#include "platform/TextCodec.h"
#include "platform/TextFile.h"
#include "report/ReportFile.h"
#include "state/ReportState.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <utility>

namespace {

using platform::Notifier;
using platform::OleDate;

// The pickers' defaults follow from this moment: the end is one day earlier, 30 September 09:30,
// and the start 30 days before that, 31 August 09:30.
OleDate FixedNow() {
    return OleDate(2026, 10, 1, 9, 30, 0);
}

// Keeps the bar's own order, so comparing the result also checks where each menu stands.
std::vector<std::string> MenuTitles(QMenuBar* bar) {
    std::vector<std::string> titles;
    for (QAction* action : bar->actions())
        titles.push_back(action->text().toStdString());
    return titles;
}

// Gives each test a private program folder, an in-memory settings key and a stopped clock. A frame
// declared in a test body is destroyed before TearDown removes the folder and resets the globals.
class MainFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetReportState();
        // Has to precede the frame, whose pickers take their first dates from this clock.
        platform::SetClock(&FixedNow);
        // The process id keeps test processes running at the same time out of each other's folder;
        // the remove_all below clears what an earlier process with the same id left.
        root = std::filesystem::temp_directory_path() /
               ("svod_mainframe_" + std::to_string(::getpid()));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        // A frame that finds no RootDir reports an error and closes itself, so tests of normal
        // work need this value.
        Key()["RootDir"] = root.string();
    }
    void TearDown() override {
        platform::SetClock(nullptr);
        std::filesystem::remove_all(root);
        ResetReportState();
    }
    // Returns a reference into the store: assigning through it before the frame exists sets its
    // input, and reading it later shows what the frame wrote.
    platform::MemorySettingsStore::Values& Key() { return env.settings.Key(kSettingsKeyName); }
    // Delivers what is posted and then what is pending. It does not wait for timers that are not
    // yet due.
    static void Settle() {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

    platform::TestEnvironment env;
    std::filesystem::path root;
};

} // namespace

TEST_F(MainFrameTest, StartsWithTitlePickersAndTheNoticeOnce) {
    {
        CMainFrame frame;
        EXPECT_EQ(frame.windowTitle().toStdString(), "Отчет ЭНРИ-6X");
        EXPECT_EQ(frame.EndPicker()->dateTime(), QDateTime(QDate(2026, 9, 30), QTime(9, 30)));
        EXPECT_EQ(frame.StartPicker()->dateTime(), QDateTime(QDate(2026, 8, 31), QTime(9, 30)));
        EXPECT_EQ(frame.EndPicker()->text().toStdString(), "30  сентября  2026 г.");
        EXPECT_EQ(frame.StartPicker()->text().toStdString(), "31  августа  2026 г.");
        // The flag is already "0" before the box has appeared, so the notice counts as given once
        // it is posted.
        EXPECT_EQ(std::get<std::string>(Key()["StartMessage"]), "0");
        EXPECT_TRUE(env.notifier.shown.empty()); // posted, not yet shown
        Settle();
        ASSERT_EQ(env.notifier.shown.size(), 1u);
        EXPECT_EQ(env.notifier.shown[0].caption, "Svod_4Q");
        EXPECT_EQ(env.notifier.shown[0].icon, Notifier::Icon::Information);
        EXPECT_EQ(g_Report.Kind, REPORT_MONTHLY);
        EXPECT_FALSE(frame.DeviceCombo()->isEnabled());
    }
    // The second frame reads the "0" left by the first, which is why no notice follows.
    env.notifier.Clear();
    CMainFrame again;
    Settle();
    EXPECT_TRUE(env.notifier.shown.empty());
}

TEST_F(MainFrameTest, AnyStartMessageButZeroShowsTheNotice) {
    // The flag is a string in the store, not a number; "1" acts here like a missing value and is
    // replaced by "0".
    Key()["StartMessage"] = std::string("1");
    CMainFrame frame;
    Settle();
    EXPECT_EQ(env.notifier.shown.size(), 1u);
    EXPECT_EQ(std::get<std::string>(Key()["StartMessage"]), "0");
}

TEST_F(MainFrameTest, MissingRootDirClosesWithoutOverwritingTheStore) {
    Key().erase("RootDir");
    Key()["StartMessage"] = std::string("0");
    // A marker value: it must still be 19200 after the window has closed itself.
    Key()["Speed"] = std::int32_t{19200};
    CMainFrame frame;
    frame.show();
    // Checked before Settle(), so this box is shown directly and not through a posted message.
    EXPECT_EQ(env.notifier.Texts(),
              std::vector<std::string>{"Невозможно прочитать информацию из реестра.\n"
                                       "Требуется переустановка программы."});
    EXPECT_EQ(env.notifier.shown[0].caption, "Svod_6X");
    Settle();
    EXPECT_FALSE(frame.isVisible());
    EXPECT_EQ(std::get<std::int32_t>(Key()["Speed"]), 19200);
    // A normal close writes ComPort, as ClosingSavesTheSettings shows, so its absence proves that
    // this close saved nothing.
    EXPECT_EQ(Key().count("ComPort"), 0u);
    EXPECT_EQ(Key().count("RootDir"), 0u);
}

TEST_F(MainFrameTest, UnopenableSettingsKeySkipsTheStartSteps) {
    env.settings.FailOpening(true);
    CMainFrame frame;
    Settle();
    EXPECT_TRUE(env.notifier.shown.empty());
    // The title is set by the start steps, so an empty one shows that they were skipped along with
    // the notice.
    EXPECT_EQ(frame.windowTitle().toStdString(), "");
}

TEST_F(MainFrameTest, ClosingSavesTheSettings) {
    Key()["StartMessage"] = std::string("0");
    {
        CMainFrame frame;
        frame.show();
        Settle();
        // Changes the mode so that the saved 1 can only come from the running frame; the test
        // stores no GlobPannel itself.
        frame.RunCommand(ID_TOOLBAR_FULL);
        frame.close();
    }
    EXPECT_EQ(std::get<std::int32_t>(Key()["GlobPannel"]), 1);
    // The test never sets ComPort, so the close must write current values, defaults included, and
    // not just what changed.
    EXPECT_EQ(std::get<std::int32_t>(Key()["ComPort"]), 1);
}

TEST_F(MainFrameTest, UiModeRoundTripInTheMenuBarAndToolbar) {
    Key()["StartMessage"] = std::string("0");
    // 1 stands for the full mode, the same value that ID_TOOLBAR_FULL leads to on saving.
    Key()["GlobPannel"] = std::int32_t{1};
    Key()["Choice"] = std::int32_t{LINK_COLLECTOR};
    Key()["SaveHeader"] = std::int32_t{1};
    CMainFrame frame;
    frame.show();
    Settle();
    const std::vector<std::string> full{"Файл", "Отчет", "Настройка", "?"};
    EXPECT_EQ(MenuTitles(frame.menuBar()), full);
    EXPECT_TRUE(frame.ToolbarItem(IDC_DEVICE_COMBO)->isVisible());
    EXPECT_TRUE(frame.ToolbarItem(ID_FILE_LOAD)->isVisible());
    EXPECT_TRUE(frame.CommandAction(ID_TOOLBAR_FULL)->isChecked());
    EXPECT_TRUE(frame.CommandAction(ID_SAVE_TYPE_HDR)->isChecked());

    frame.RunCommand(ID_TOOLBAR_SHORT);
    Settle();
    // Short mode drops the first menu and the load button but keeps the device list, which belongs
    // to the collector link chosen above.
    EXPECT_EQ(MenuTitles(frame.menuBar()), (std::vector<std::string>{"Отчет", "Настройка", "?"}));
    EXPECT_FALSE(frame.ToolbarItem(ID_FILE_LOAD)->isVisible());
    EXPECT_TRUE(frame.ToolbarItem(IDC_DEVICE_COMBO)->isVisible());
    EXPECT_TRUE(frame.CommandAction(ID_TOOLBAR_SHORT)->isChecked());
    EXPECT_FALSE(frame.CommandAction(ID_TOOLBAR_FULL)->isChecked());

    frame.RunCommand(ID_TOOLBAR_FULL);
    Settle();
    EXPECT_EQ(MenuTitles(frame.menuBar()), full);
    EXPECT_TRUE(frame.ToolbarItem(ID_FILE_LOAD)->isVisible());
    EXPECT_EQ(frame.CommandAction(ID_FILE_TO_ACCESS)->text().toStdString(), "Передать в Access");
    // The check marks must survive the menus being taken away and put back: SaveHeader was 1, so
    // the header type is still the marked one.
    EXPECT_TRUE(frame.CommandAction(ID_SAVE_TYPE_HDR)->isChecked());
    EXPECT_FALSE(frame.CommandAction(ID_SAVE_TYPE_RPT)->isChecked());
    // "Сохраняемые файлы" is the last item of "Настройка" again.
    QMenu* setup = frame.menuBar()->actions()[2]->menu();
    // Index 2 is right only for the full bar; in short mode the same menu stands at index 1.
    ASSERT_NE(setup, nullptr);
    EXPECT_EQ(setup->actions().back()->text().toStdString(), "Сохраняемые файлы");
}

TEST_F(MainFrameTest, AcceleratorsAndTooltipsOnTheActions) {
    Key()["StartMessage"] = std::string("0");
    CMainFrame frame;
    const std::pair<int, const char*> keys[] = {
        {ID_REPORT_DAYS, "Ctrl+O"},  {ID_REPORT_HOURLY, "Ctrl+S"}, {ID_REPORT_PRINT, "Ctrl+P"},
        {ID_SETUP_HEADER, "Ctrl+D"}, {ID_SETUP_LINK, "Ctrl+H"},
    };
    for (const auto& [id, key] : keys)
        EXPECT_EQ(frame.CommandAction(id)->shortcut(), QKeySequence(QString::fromLatin1(key)))
            << id;
    EXPECT_EQ(frame.CommandAction(ID_REPORT_DAYS)->toolTip().toStdString(), "Посуточный отчет");
    EXPECT_EQ(frame.CommandAction(ID_REPORT_PRINT)->statusTip().toStdString(), "Напечатать отчет");
    EXPECT_EQ(frame.StartPicker()->toolTip().toStdString(), "Начало интервала для отчета");
    EXPECT_FALSE(frame.CommandAction(ID_SETUP_INTERFACE)->isEnabled());
}

TEST_F(MainFrameTest, TheIdleTextComesBackAfterACommandsStatusTip) {
    Key()["StartMessage"] = std::string("0");
    CMainFrame frame;
    const auto shown = [&] { return frame.statusBar()->currentMessage().toStdString(); };
    EXPECT_EQ(shown(), "Готово");
    // Sent by hand in place of the pointer resting on the menu item, so no mouse is needed.
    QStatusTipEvent tip(frame.CommandAction(ID_REPORT_PRINT)->statusTip());
    QApplication::sendEvent(&frame, &tip);
    EXPECT_EQ(shown(), "Напечатать отчет");
    // Qt sends an empty tip when the pointer leaves an action. Shown as it is, it would blank the
    // bar, so the frame has to put the idle text back.
    QStatusTipEvent gone{QString()};
    QApplication::sendEvent(&frame, &gone);
    EXPECT_EQ(shown(), "Готово");
}

TEST_F(MainFrameTest, ReportDaysFromTheMenuChecksThePickersPeriod) {
    Key()["StartMessage"] = std::string("0");
    CMainFrame frame;
    Settle();
    // Start equal to end makes an empty period, which is refused with a message and leaves the
    // title alone.
    frame.EndPicker()->setDateTime(frame.StartPicker()->dateTime());
    frame.CommandAction(ID_REPORT_DAYS)->trigger();
    EXPECT_EQ(env.notifier.Texts(), std::vector<std::string>{"Неверно задан отчетный период"});
    EXPECT_EQ(frame.windowTitle().toStdString(), "Отчет ЭНРИ-6X");

    env.notifier.Clear();
    // 31 August plus 31 days is 1 October 09:30, exactly the fixed present moment. That end is not
    // taken from the picker but pulled back one day, to 30 September 09:30.
    frame.EndPicker()->setDateTime(frame.StartPicker()->dateTime().addDays(31));
    frame.CommandAction(ID_REPORT_DAYS)->trigger();
    EXPECT_FALSE(g_Report.EndFromPicker);
    EXPECT_EQ(g_Report.ClippedEnd, OleDate(2026, 9, 30, 9, 30, 0));

    frame.CommandAction(ID_REPORT_HOURLY)->trigger();
    // The daily report covers the day of the start picker, still 31 August; the end picker plays
    // no part in the title.
    EXPECT_EQ(g_Report.PeriodTitle, "за 31 Августа 2026 г.");
    EXPECT_EQ(g_Report.Kind, REPORT_DAILY);
}

namespace {

// A message box that runs a nested event loop, as a real one does.
class NestedLoopNotifier : public Notifier {
public:
    // The hooks frame the nested loop: what onShow posts is delivered while this box is still
    // open, and afterLoop sees the state before it closes. A message handled too early would call
    // Show again and raise maxDepth to 2.
    Answer Show(const std::string& text, const std::string&, Icon, Buttons) override {
        ++depth;
        maxDepth = std::max(maxDepth, depth);
        texts.push_back(text);
        if (onShow)
            onShow();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        if (afterLoop)
            afterLoop();
        --depth;
        return Answer::Ok;
    }
    // Both hooks are optional; an empty one is skipped.
    std::function<void()> onShow, afterLoop;
    std::vector<std::string> texts;
    int depth = 0, maxDepth = 0;
};

} // namespace

TEST_F(MainFrameTest, MessagesArrivingDuringAMessageBoxWaitForIt) {
    NestedLoopNotifier nested;
    // From here on boxes go to this notifier, so env.notifier records nothing. It is declared
    // before the frame and so outlives it.
    platform::Env().notifier = &nested;
    CMainFrame frame;
    int posted = 0;
    nested.onShow = [&] {
        // Posts from the first box only. Posting from each box would produce another notice every
        // time and never end.
        if (posted++ == 0)
            frame.PostFrameMessage(WM_SHOW_START_NOTICE, 0);
    };
    Settle();
    EXPECT_EQ(nested.texts.size(), 2u); // the start notice, then the one posted inside it
    EXPECT_EQ(nested.maxDepth, 1);      // never one inside the other
}

TEST_F(MainFrameTest, LinkMessagesReachTheLinkAfterAnOpenMessageBox) {
    NestedLoopNotifier nested;
    platform::Env().notifier = &nested;
    CMainFrame frame;
    // Set by hand to imitate a running exchange; handling WM_LINK_ABORTED is what clears it.
    g_Link.Busy = true;
    bool busyAfterFirstBox = false;
    nested.onShow = [&, posted = false]() mutable {
        // exchange returns the old value, so this is true for the first box alone. The flag lives
        // in the lambda, hence mutable.
        if (!std::exchange(posted, true))
            frame.PostFrameMessage(WM_LINK_ABORTED, 0);
    };
    nested.afterLoop = [&, first = true]() mutable {
        // Samples Busy after the first box has run its loop but before it closes: still true means
        // the abort message was held back.
        if (std::exchange(first, false))
            busyAfterFirstBox = g_Link.Busy; // no clean-up inside the box
    };
    Settle();
    ASSERT_FALSE(nested.texts.empty());
    EXPECT_EQ(nested.texts.front(), StartNoticeText());
    EXPECT_EQ(nested.texts.back(), "Соединение прервано пользователем");
    EXPECT_TRUE(busyAfterFirstBox);
    EXPECT_FALSE(g_Link.Busy);
    EXPECT_EQ(nested.maxDepth, 1);
}

namespace {

const std::filesystem::path kFixtures = std::filesystem::path(SVOD_FIXTURES) / "app";

// Binary mode keeps the \r\n pairs, so files compare byte for byte. A file that cannot be opened
// gives an empty string.
std::string Bytes(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

// Switches the start notice off, so the notifier holds only what loading a file causes.
class FileLoadTest : public MainFrameTest {
protected:
    void SetUp() override {
        // The base must run first: it creates the folder and resets the state that the next line
        // builds on.
        MainFrameTest::SetUp();
        Key()["StartMessage"] = std::string("0");
    }
    std::filesystem::path LastReport() const { return root / "LastRep.rpt"; }
};

} // namespace

// Without RootDir: the error box, then the start notice, then the window closes.
TEST_F(MainFrameTest, MissingRootDirShowsItsBoxBeforeTheStartNotice) {
    Key().erase("RootDir");
    Key().erase("StartMessage");
    NestedLoopNotifier nested;
    platform::Env().notifier = &nested;
    CMainFrame frame;
    frame.show();
    Settle();
    ASSERT_EQ(nested.texts.size(), 2u);
    // The order matters: the error comes first, although the start notice is pending as well.
    EXPECT_EQ(nested.texts[0],
              "Невозможно прочитать информацию из реестра.\nТребуется переустановка программы.");
    EXPECT_EQ(nested.texts[1], StartNoticeText());
    EXPECT_EQ(nested.maxDepth, 1); // never one inside the other
    EXPECT_FALSE(frame.isVisible());
}

TEST_F(FileLoadTest, LastReportIsReloadedAfterTheStartNotice) {
    Key().erase("StartMessage");
    // The file has to be in place before the frame exists, since loading it is part of the start.
    std::filesystem::copy_file(kFixtures / "4711.rpt", LastReport());
    NestedLoopNotifier nested;
    platform::Env().notifier = &nested;
    // Starts as true, so a false later proves that the hook ran and found the tables not yet
    // built.
    bool readyAtNotice = true;
    nested.onShow = [&] { readyAtNotice = g_Tables.Ready; };
    CMainFrame frame;
    Settle();
    ASSERT_EQ(nested.texts.size(), 1u);
    EXPECT_FALSE(readyAtNotice);
    EXPECT_TRUE(g_Tables.Ready);
    EXPECT_EQ(g_Meter.Number, "4711");
    EXPECT_EQ(frame.windowTitle().toStdString(), "Отчет ЭНРИ-6X N 4711");
}

TEST_F(FileLoadTest, ReportFileIsShownAndKeptAsLastReport) {
    CMainFrame frame;
    Settle();
    frame.LoadChosenFile(kFixtures / "4711.rpt");
    EXPECT_TRUE(env.notifier.shown.empty());
    EXPECT_TRUE(g_Tables.Ready);
    EXPECT_EQ(g_Header.Consumer, "ООО \"Теплосеть\"");
    // The folder of the chosen file is remembered in the settings.
    EXPECT_EQ(g_Settings.InitDir, kFixtures.string());
    EXPECT_TRUE(std::filesystem::exists(LastReport()));
    EXPECT_EQ(frame.windowTitle().toStdString(), "Отчет ЭНРИ-6X N 4711");
}

TEST_F(FileLoadTest, HeaderFileAsksAboutTheMeterAndRebuildsTheReport) {
    CMainFrame frame;
    Settle();
    frame.LoadChosenFile(kFixtures / "4711.rpt");
    // Any letter case of the suffix is a header file.
    const auto upper = root / "123.HDR";
    std::filesystem::copy_file(kFixtures / "123.hdr", upper);
    // No keeps the header dialog closed; as a modal window it would block the test with nobody to
    // answer it.
    env.notifier.answers = {Notifier::Answer::No};
    frame.LoadChosenFile(upper);
    ASSERT_EQ(env.notifier.shown.size(), 1u);
    const auto& question = env.notifier.shown[0];
    EXPECT_EQ(question.text,
              "Загружены данные для шапки прибора № 123.\nОткрыть окно редактирования?");
    EXPECT_EQ(question.caption, "Svod_8Q");
    EXPECT_EQ(question.icon, Notifier::Icon::Question);
    EXPECT_EQ(question.buttons, Notifier::Buttons::YesNo);
    EXPECT_EQ(g_Header.Consumer, "ЗАО \"Новый потребитель\"");
    EXPECT_TRUE(g_Tables.Ready); // the old archive with the new header
    // The header belongs to meter 123, yet only the header data are taken over; the archive stays
    // that of 4711.
    EXPECT_EQ(g_Meter.Number, "4711");
    // The report file is stored in Windows-1251, so the UTF-8 literal is converted before the
    // search.
    EXPECT_NE(Bytes(LastReport()).find(platform::Cp1251FromUtf8("Новый потребитель")),
              std::string::npos);
}

TEST_F(FileLoadTest, UnreadableAndRefusedFilesChangeNothing) {
    CMainFrame frame;
    Settle();
    frame.LoadChosenFile(kFixtures / "4711.rpt");
    // Taken after a good load, so the two failures below have something to damage.
    const std::string lastReport = Bytes(LastReport());
    const ReportHeader header = g_Header;

    frame.LoadChosenFile(root / "missing.rpt");
    frame.LoadChosenFile(kFixtures / "NoRecords.rpt");
    // The two failures differ: a file that does not exist cannot be opened, while one without
    // records opens but is refused on loading.
    EXPECT_EQ(env.notifier.Texts(), (std::vector<std::string>{"Невозможно открыть файл",
                                                              "Не удалось произвести загрузку"}));
    EXPECT_EQ(Bytes(LastReport()), lastReport);
    EXPECT_EQ(g_Header.Consumer, header.Consumer);
    EXPECT_EQ(g_Meter.Number, "4711");
    EXPECT_EQ(frame.windowTitle().toStdString(), "Отчет ЭНРИ-6X N 4711");
}

namespace {

// Runs `step` on the modal dialog as soon as it is shown.
void OnModalDialog(std::function<void(QWidget&)> step) {
    // A zero timer fires once an event loop runs, which here is the dialog's own. Queue it
    // directly before the blocking command: a Settle() in between would fire it with no dialog
    // open. The step is captured by copy because this function returns first.
    QTimer::singleShot(0, [step] {
        QWidget* dialog = QApplication::activeModalWidget();
        // A failed ASSERT leaves only this lambda, not the test that queued it.
        ASSERT_NE(dialog, nullptr);
        step(*dialog);
    });
}

// Buttons are found by object name, which must exist in the dialog: findChild returns null for an
// unknown one.
void Click(QWidget& dialog, const char* button) {
    dialog.findChild<QPushButton*>(QString::fromLatin1(button))->click();
}

} // namespace

// A program folder where LastRep.rpt cannot be replaced: the disk refuses the
// write, or a folder stands in its place (rename cannot replace it).
class UnwritableLastReportTest : public FileLoadTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        FileLoadTest::SetUp();
        if (GetParam()) {
            // Another meter's report, which must not come back in place of the chosen one.
            std::string other = Bytes(kFixtures / "4711.rpt");
            // rfind picks the last match. The pattern is 7 bytes, a tab, four digits and \r\n, and
            // the replacement is equally long, so no other byte moves.
            other.replace(other.rfind("\t4711\r\n"), 7, "\t5555\r\n");
            std::ofstream(LastReport(), std::ios::binary) << other;
            // Matches by file name alone, so writes of other files still succeed.
            platform::SetWriteFailureHook(
                [](const std::filesystem::path& file) { return file.filename() == "LastRep.rpt"; });
        } else {
            // The inner folder makes LastRep.rpt a non-empty directory, which a plain remove
            // cannot clear away either.
            std::filesystem::create_directories(LastReport() / "x");
        }
    }
    void TearDown() override {
        // The hook is global and would go on refusing writes in later tests.
        platform::SetWriteFailureHook(nullptr);
        FileLoadTest::TearDown();
    }
};

TEST_P(UnwritableLastReportTest, FileLoadShowsTheChosenReportAndSaysItIsNotKept) {
    CMainFrame frame;
    Settle();
    // A refused write does not hinder reading, so the prepared report of 5555 is loaded at start.
    // A folder in its place yields no report and an empty number.
    EXPECT_EQ(g_Meter.Number, GetParam() ? "5555" : "");
    frame.LoadChosenFile(kFixtures / "4711.rpt");
    EXPECT_EQ(env.notifier.Texts(), std::vector<std::string>{kLastReportNotKeptMessage});
    EXPECT_TRUE(g_Tables.Ready);
    EXPECT_EQ(g_Meter.Number, "4711");
    EXPECT_EQ(frame.windowTitle().toStdString(), "Отчет ЭНРИ-6X N 4711");

    // A header file over it: the same report with the new header, and the same word.
    env.notifier.Clear();
    // Answers are used in the order of the boxes: Ok for the message that the report is not kept,
    // No for the header question.
    env.notifier.answers = {Notifier::Answer::Ok, Notifier::Answer::No};
    frame.LoadChosenFile(kFixtures / "123.hdr");
    ASSERT_EQ(env.notifier.Texts().size(), 2u); // then the question about the header
    EXPECT_EQ(env.notifier.Texts()[0], kLastReportNotKeptMessage);
    EXPECT_EQ(g_Header.Consumer, "ЗАО \"Новый потребитель\"");
    EXPECT_EQ(g_Meter.Number, "4711");
    EXPECT_TRUE(g_Tables.Ready);
}

TEST_P(UnwritableLastReportTest, HeaderEditKeepsTheEditShownAndSaysItIsNotKept) {
    CMainFrame frame;
    Settle();
    frame.LoadChosenFile(kFixtures / "4711.rpt");
    // The load itself has already reported that the file is not kept; clearing lets the check
    // below count only the message of the edit.
    env.notifier.Clear();
    OnModalDialog([](QWidget& dialog) {
        dialog.findChild<QLineEdit*>(QStringLiteral("1044"))->setText(QStringLiteral("Гимназия"));
        Click(dialog, "ok");
    });
    frame.RunCommand(ID_SETUP_HEADER);
    EXPECT_EQ(env.notifier.Texts(), std::vector<std::string>{kLastReportNotKeptMessage});
    EXPECT_EQ(g_Header.Consumer, "Гимназия");
    EXPECT_EQ(g_Meter.Number, "4711");
    EXPECT_TRUE(g_Tables.Ready);
}

// Bool() runs each test with false, the folder, and with true, the refused write.
INSTANTIATE_TEST_SUITE_P(FailedWriteOrFolder, UnwritableLastReportTest, ::testing::Bool());

TEST_F(FileLoadTest, TooLargeReportFileIsRefusedAsTooLarge) {
    const auto huge = root / "huge.rpt";
    std::ofstream(huge, std::ios::binary).close();
    // One byte over the limit, set by size alone without writing the content.
    std::filesystem::resize_file(huge, platform::kMaxTextFileBytes + 1);
    CMainFrame frame;
    Settle();
    frame.LoadChosenFile(kFixtures / "4711.rpt");
    frame.LoadChosenFile(huge);
    const std::string message = "Не удалось произвести загрузку: файл больше 1 Гбайт\n";
    EXPECT_EQ(env.notifier.Texts(), std::vector<std::string>{message + huge.string()});
    EXPECT_EQ(g_Meter.Number, "4711");

    // At start the refusal of LastRep.rpt is said too, not passed over.
    std::filesystem::rename(huge, LastReport());
    env.notifier.Clear();
    // Stands in for a new process: without it the 4711 tables would still be ready and the last
    // check would fail.
    ResetReportState();
    CMainFrame restarted;
    Settle();
    EXPECT_EQ(env.notifier.Texts(), std::vector<std::string>{message + LastReport().string()});
    EXPECT_FALSE(g_Tables.Ready);
}

TEST_F(FileLoadTest, YesToTheHeaderQuestionOpensTheHeaderDialog) {
    CMainFrame frame;
    Settle();
    frame.LoadChosenFile(kFixtures / "4711.rpt");
    env.notifier.answers = {Notifier::Answer::Yes};
    std::string dialogTitle;
    // Queued before LoadChosenFile, which returns only after the dialog it opens has been closed.
    OnModalDialog([&dialogTitle](QWidget& dialog) {
        dialogTitle = dialog.windowTitle().toStdString();
        EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("1044"))->text().toStdString(),
                  "ЗАО \"Новый потребитель\"");
        Click(dialog, "cancel");
    });
    frame.LoadChosenFile(kFixtures / "123.hdr");
    EXPECT_EQ(dialogTitle, "Данные для шапки");
    EXPECT_EQ(env.notifier.shown.size(), 1u);
}

TEST_F(FileLoadTest, HeaderDialogCancelKeepsTheReportOkRebuildsIt) {
    CMainFrame frame;
    Settle();
    frame.LoadChosenFile(kFixtures / "4711.rpt");
    const std::string before = Bytes(LastReport());

    // Cancel must leave the stored report untouched to the byte, hence the copy taken above.
    OnModalDialog([](QWidget& dialog) { Click(dialog, "cancel"); });
    frame.RunCommand(ID_SETUP_HEADER);
    EXPECT_EQ(Bytes(LastReport()), before);

    OnModalDialog([](QWidget& dialog) {
        // The controls carry numbers as object names; 1044 is the consumer field, as the check of
        // g_Header.Consumer shows.
        dialog.findChild<QLineEdit*>(QStringLiteral("1044"))->setText(QStringLiteral("Гимназия"));
        dialog.findChild<QRadioButton*>(QStringLiteral("1010"))->click();
        dialog.findChild<QCheckBox*>(QStringLiteral("1068"))->setChecked(true);
        Click(dialog, "ok");
    });
    frame.RunCommand(ID_SETUP_HEADER);
    EXPECT_EQ(g_Header.Consumer, "Гимназия");
    EXPECT_EQ(g_Header.Layout, LAYOUT_BY_SYSTEMS);
    EXPECT_EQ(g_Header.Systems, (std::array<std::string, 3>{"1", "1", "0"}));
    EXPECT_EQ(g_Report.FormName, "А-0"); // the form rule ran for the monthly report
    EXPECT_TRUE(g_Tables.Ready);
    EXPECT_NE(Bytes(LastReport()).find(platform::Cp1251FromUtf8("Гимназия")), std::string::npos);
    EXPECT_TRUE(env.notifier.shown.empty());
}

TEST_F(FileLoadTest, TheLoadDialogOffersReportsAndHeaders) {
    CMainFrame frame;
    QStringList shown;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // This name belongs to the type list inside Qt's own file dialog; a native system dialog
        // would have no such child.
        const auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
        ASSERT_NE(types, nullptr);
        for (int i = 0; i < types->count(); ++i)
            shown << types->itemText(i);
        // Closes the dialog without a choice, so RunCommand returns and no file is loaded.
        dialog->reject();
    });
    frame.RunCommand(ID_FILE_LOAD);
    EXPECT_EQ(shown,
              (QStringList{"Отчеты и шапки (*.rpt, *.hdr)", "Отчеты (*.rpt)", "Шапки (*.hdr)"}));
}

TEST_F(FileLoadTest, HelpOpensTheInstalledManualAndTheWebAddress) {
    CMainFrame frame;
    Settle();
    frame.RunCommand(ID_HELP_MANUAL);
    frame.RunCommand(ID_HELP_WEB);
    // The manual is looked up in RootDir, here the temporary folder. The shell only records what
    // it is asked to open.
    EXPECT_EQ(env.shell.opened,
              (std::vector<std::string>{(root / "Manual.txt").string(), "http://www.kvern.ru"}));
    OnModalDialog([](QWidget& dialog) {
        EXPECT_EQ(dialog.windowTitle().toStdString(), "О программе Svod_6X");
        Click(dialog, "close");
    });
    frame.RunCommand(ID_APP_ABOUT);
}

TEST_F(MainFrameTest, LinkSettingsApplyTheLinkKindToTheToolbar) {
    Key()["StartMessage"] = std::string("0");
    // A fixed list of ports makes the dialog independent of the machine the test runs on.
    platform::SetComPortSource([] { return std::vector<unsigned>{1, 2}; });
    CMainFrame frame;
    frame.show();
    Settle();
    EXPECT_FALSE(frame.ToolbarItem(ID_FILE_READ_COLLECTOR)->isVisible());

    OnModalDialog([](QWidget& dialog) { Click(dialog, "2"); }); // Отмена
    frame.RunCommand(ID_SETUP_LINK);
    Settle();
    // After a cancel the kind is still the default one, the port.
    EXPECT_EQ(g_Settings.Choice, LINK_PORT);

    OnModalDialog([](QWidget& dialog) {
        dialog.findChild<QRadioButton*>(QStringLiteral("1037"))->click();
        Click(dialog, "1"); // Ввод
    });
    frame.RunCommand(ID_SETUP_LINK);
    Settle();
    EXPECT_EQ(g_Settings.Choice, LINK_COLLECTOR);
    // The new kind reaches the toolbar at once, without a restart of the frame.
    EXPECT_TRUE(frame.ToolbarItem(ID_FILE_READ_COLLECTOR)->isVisible());
    EXPECT_TRUE(frame.ToolbarItem(IDC_DEVICE_COMBO)->isVisible());
    // The port source is shared by the whole process, so it is cleared for the tests that follow.
    platform::SetComPortSource({});
}
