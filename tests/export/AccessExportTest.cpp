#include "export/AccessExport.h"
#include "export/AccessFiles.h"
#include "export/ExportCommands.h"

#include "ExportTestSupport.h"
#include "platform/TextFile.h"

#include <algorithm>
#include <cctype>

using namespace exporttest;
using platform::Notifier;

namespace {

const char* const kAccessFiles[] = {"Arhiv.txt", "GlArh.txt", "Globs.txt", "Globe.txt", "Uzel.txt"};

// The file name whose atomic write fails, for the write-failure hook.
std::string g_failingFile;

// Returning true makes the write fail. The folder is ignored and just the last path component is
// compared, so the same hook works in whatever temporary folder a test gets.
bool FailNamedFile(const std::filesystem::path& target) {
    return target.filename() == g_failingFile;
}

// Keeps the hook installed for one scope. The destructor sets it to null rather than to an earlier
// hook, so two of these must not be nested: the inner one would end the failures of the outer one.
struct FailingFile {
    explicit FailingFile(std::string name) {
        g_failingFile = std::move(name);
        platform::SetWriteFailureHook(FailNamedFile);
    }
    ~FailingFile() { platform::SetWriteFailureHook(nullptr); }
};

} // namespace

// Gives each test its own export folder and a recording automation server. The Access objects the
// export holds are globals, so the destructor has to drop them before they reach the next test.
class AccessExport : public ExportTest {
protected:
    AccessExport() {
        g_Settings.RootDir = root.path().string();
        // The answer to the window handle request. The same number must turn up in the log as
        // "show maximized 4242", which proves that the handle received is the one used to show the
        // window.
        automation.results[DISPID_ACCESS_MAIN_WINDOW] = platform::Variant::Long(4242);
    }
    ~AccessExport() override {
        // The recording objects log into the automation, which goes first.
        g_AccessDoCmd.reset();
        g_AccessApplication.reset();
    }

    // Fills the three tables the export reads. A form feed ends each cell and a tab starts each
    // column title. The report table has a leading line before its titles, and that line does not
    // appear in Arhiv.txt.
    void BuildReport(int model) {
        g_Meter.ModelCode = model;
        g_Tables.AllLines = MakeTable({"meta", "\tW1\f\tt1\f", "25.03.2008 14:00\f12.5\f70.1\f",
                                       "25.03.2008 15:00\f13.5\f71.1\f"});
        g_Tables.AccessReadings =
            MakeTable({"\tW1\f", "25.03.2008 14:00\f100\f", "26.03.2008 14:00\f200\f"});
        g_Tables.AccessRecords =
            MakeTable({"\tW1\f", "25.03.2008 14:00\f1\f", "25.03.2008 15:00\f2\f"});
        g_Tables.Ready = true;
    }

    // Puts a known text into every file so that a file the export skipped can be told from one it
    // wrote. WrittenFiles depends on this exact text.
    void LeaveOldFiles() {
        for (const char* name : kAccessFiles)
            WriteBytes(root / name, "old");
    }

    // A file counts as written when it exists and no longer holds the text from LeaveOldFiles.
    // Without a fresh LeaveOldFiles, files from an earlier loop case would be counted again.
    std::vector<std::string> WrittenFiles() {
        std::vector<std::string> written;
        for (const char* name : kAccessFiles)
            if (std::filesystem::exists(root / name) && ReadBytes(root / name) != "old")
                written.push_back(name);
        return written;
    }

    std::vector<std::string> UzelFields(std::size_t line) {
        const auto lines = ReadLines(root / "Uzel.txt");
        EXPECT_EQ(lines.size(), 2u);
        return lines.size() == 2 ? Fields(lines[line]) : std::vector<std::string>{};
    }

    TempFolder root;
    // Tests that lack this object have no server to create Access with; see SendToAccess, where
    // the export ends with ACCESS_NOT_STARTED.
    platform::TestAutomation automation;
};

TEST_F(AccessExport, WritesTheFileSetOfTheModel) {
    struct Case {
        int model;
        std::vector<std::string> files;
    };
    const std::vector<std::string> all{"Arhiv.txt", "GlArh.txt", "Globs.txt", "Globe.txt",
                                       "Uzel.txt"};
    const std::vector<std::string> readings{"Arhiv.txt", "Globs.txt", "Globe.txt", "Uzel.txt"};
    const std::vector<std::string> bare{"Arhiv.txt", "Uzel.txt"};
    // Three groups: 60 and 23 get all five files, 61 and 63 just the report and Uzel.txt, and the
    // others also get the two readings files but no records file.
    const Case cases[] = {
        {.model = MODEL_60, .files = all},       {.model = 23, .files = all},
        {.model = MODEL_61, .files = bare},      {.model = MODEL_63, .files = bare},
        {.model = MODEL_61M, .files = readings}, {.model = MODEL_63M, .files = readings},
        {.model = MODEL_62, .files = readings},  {.model = MODEL_61M_PLUS, .files = readings},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        LeaveOldFiles();
        BuildReport(c.model);
        EXPECT_EQ(ExportToAccess(), ACCESS_SHOWN);
        EXPECT_EQ(WrittenFiles(), c.files);
    }
}

TEST_F(AccessExport, FilesHoldTheirTables) {
    // Must be set before the export, since numbers are formatted while the files are written: 12.5
    // becomes 12,5. The points inside the dates stay, and the times gain seconds, so 14:00 becomes
    // 14:00:00.
    env.locale.SetDecimalSeparator(',');
    BuildReport(MODEL_60);
    ASSERT_EQ(ExportToAccess(), ACCESS_SHOWN);
    EXPECT_EQ(ReadLines(root / "Arhiv.txt"),
              (std::vector<std::string>{"ДатаВремя;          W1;  t1   ",
                                        "25.03.2008 14:00:00;12,5;70,1 ",
                                        "25.03.2008 15:00:00;13,5;71,1 "}));
    EXPECT_EQ(ReadLines(root / "Globs.txt"),
              (std::vector<std::string>{"ДатаВремя;          W1  ", "25.03.2008 14:00:00;100 "}));
    EXPECT_EQ(ReadLines(root / "Globe.txt"),
              (std::vector<std::string>{"ДатаВремя;          W1  ", "26.03.2008 14:00:00;200 "}));
    EXPECT_EQ(ReadLines(root / "GlArh.txt"),
              (std::vector<std::string>{"ДатаВремя;          W1 ", "25.03.2008 14:00:00;1  ",
                                        "25.03.2008 15:00:00;2  "}));
}

// The export changes the records table in memory by putting an empty line on top. The flag stops a
// second export of the same build from adding another, and the empty line does not reach the file,
// so both exports give identical bytes.
TEST_F(AccessExport, PutsOneEmptyLineOnTopOfTheRecordsPerBuild) {
    BuildReport(MODEL_60);
    ASSERT_EQ(ExportToAccess(), ACCESS_SHOWN);
    const std::string first = ReadBytes(root / "GlArh.txt");
    ASSERT_EQ(ExportToAccess(), ACCESS_SHOWN);
    EXPECT_EQ(
        *g_Tables.AccessRecords,
        (std::vector<std::string>{"", "\tW1\f", "25.03.2008 14:00\f1\f", "25.03.2008 15:00\f2\f"}));
    EXPECT_TRUE(g_Tables.AccessRecordsPrefixed);
    EXPECT_EQ(ReadBytes(root / "GlArh.txt"), first);
}

TEST_F(AccessExport, TooLittleDataStopsBeforeTheFile) {
    struct Case {
        const char* name;
        int model;
        // A lambda without captures converts to this plain function pointer. It can work without
        // captures because the tables it cuts are globals.
        void (*shorten)();
        int result;
        std::vector<std::string> files;
    };
    // Each case leaves a table one step short. The report has four lines, so cutting it to two
    // leaves the leading line and the titles but no data. The files listed are those already
    // written when the check stopped the export: a lack of records or readings is noticed after
    // Arhiv.txt is done.
    const Case cases[] = {
        {.name = "two report lines",
         .model = MODEL_62,
         .shorten = [] { g_Tables.AllLines->resize(2); },
         .result = ACCESS_ARHIV_NO_DATA,
         .files = {}},
        {.name = "no report table",
         .model = MODEL_61,
         .shorten = [] { g_Tables.AllLines.reset(); },
         .result = ACCESS_ARHIV_NO_DATA,
         .files = {}},
        {.name = "records without a record",
         .model = MODEL_60,
         .shorten = [] { g_Tables.AccessRecords->resize(1); },
         .result = ACCESS_RECORDS_NO_DATA,
         .files = {"Arhiv.txt"}},
        {.name = "no records table",
         .model = MODEL_60,
         .shorten = [] { g_Tables.AccessRecords.reset(); },
         .result = ACCESS_RECORDS_NO_DATA,
         .files = {"Arhiv.txt"}},
        {.name = "readings without the end",
         .model = MODEL_63M,
         .shorten = [] { g_Tables.AccessReadings->resize(2); },
         .result = ACCESS_READINGS_NO_DATA,
         .files = {"Arhiv.txt"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LeaveOldFiles();
        BuildReport(c.model);
        // Has to follow BuildReport, which would otherwise put back the full tables.
        c.shorten();
        EXPECT_EQ(ExportToAccess(), c.result);
        EXPECT_EQ(WrittenFiles(), c.files);
        EXPECT_EQ(g_AccessApplication, nullptr);
    }
}

TEST_F(AccessExport, FileFailuresGiveTheirCodes) {
    struct Case {
        const char* file;
        int notOpened, notWritten;
    };
    // The code for a failed write is one above the code for a failed opening of the same file.
    // AccessExportMessage maps these numbers to texts, so a changed code needs a change there as
    // well.
    const Case cases[] = {
        {.file = "Arhiv.txt", .notOpened = 2, .notWritten = 3},
        {.file = "GlArh.txt", .notOpened = 16, .notWritten = 17},
        {.file = "Globs.txt", .notOpened = 5, .notWritten = 6},
        {.file = "Globe.txt", .notOpened = 7, .notWritten = 8},
        {.file = "Uzel.txt", .notOpened = 9, .notWritten = 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        BuildReport(MODEL_60);
        LeaveOldFiles();
        {
            // The inner scope removes the hook before the second export, which has to fail on
            // opening the file and not on writing it.
            FailingFile failing(c.file);
            EXPECT_EQ(ExportToAccess(), c.notWritten);
        }
        EXPECT_EQ(ReadBytes(root / c.file), "old") << "an earlier file stays whole";
        std::filesystem::remove(root / c.file);
        // A folder with the file's name makes opening the file fail without touching permissions.
        // It is removed again below so that the next case can put an old file there.
        std::filesystem::create_directory(root / c.file);
        EXPECT_EQ(ExportToAccess(), c.notOpened);
        std::filesystem::remove(root / c.file);
        EXPECT_EQ(g_AccessApplication, nullptr);
    }
    // Covers both exports of every case: none of them got as far as creating Access.
    EXPECT_EQ(std::count(automation.log.begin(), automation.log.end(), "create Access.Application"),
              0);
}

TEST_F(AccessExport, UzelUnitsByModel) {
    struct Case {
        const char* name;
        int model;
        // Elements left out of an initializer are zero. Model 62 takes its units from the first
        // four, in the order W, m, V, P, while the columns run W, m, P, V. Models 63 and 63M use
        // the fifth for pressure.
        std::array<int, 8> units;
        int heatUnit, heatScale;
        std::vector<std::string> tail; // Текст7, tхв and the units
    };
    // In the first case {3, 2, 1, 4} gives МВт*ч, кг, м3 for volume and КПа for pressure, and the
    // last two swap places in the expected tail. Selections without a known unit give empty texts.
    // The other models take heat and mass units from the header, where the scale moves ГДж to ТДж
    // and т to кт.
    const Case cases[] = {
        {.name = "62 by the meter's own units",
         .model = MODEL_62,
         .units = {3, 2, 1, 4},
         .heatUnit = 0,
         .heatScale = 0,
         .tail = {"доп2", "5$$$0", "МВт*ч", "кг", "КПа", "м3"}},
        {.name = "62 with other selections",
         .model = MODEL_62,
         .units = {1, 1, 2, 3},
         .heatUnit = 1,
         .heatScale = 1,
         .tail = {"доп2", "5$$$0", "Гкал", "т", "бар", "л"}},
        {.name = "62 with unknown selections",
         .model = MODEL_62,
         .units = {0, 3, 9, 5},
         .heatUnit = 0,
         .heatScale = 0,
         .tail = {"доп2", "5$$$0", "", "", "", ""}},
        {.name = "63M, pressure in bar",
         .model = MODEL_63M,
         .units = {0, 0, 0, 0, 3},
         .heatUnit = 0,
         .heatScale = 0,
         .tail = {"бар", "5$$$0", "ГДж", "т", "", ""}},
        {.name = "63, pressure selection 2",
         .model = MODEL_63,
         .units = {0, 0, 0, 0, 2},
         .heatUnit = 1,
         .heatScale = 0,
         .tail = {"кгс/см2", "5$$$0", "Гкал", "т", "", ""}},
        {.name = "63, any other pressure selection",
         .model = MODEL_63,
         .units = {0, 0, 0, 0, 7},
         .heatUnit = 0,
         .heatScale = 1,
         .tail = {"МПа", "5$$$0", "ТДж", "кт", "", ""}},
        {.name = "61, header units",
         .model = MODEL_61,
         .units = {0, 0, 0, 0, 3},
         .heatUnit = 0,
         .heatScale = 0,
         .tail = {"доп2", "5$$$0", "ГДж", "т", "", ""}},
        // The ЭНРИ-60 family's text table drops the volume column.
        {.name = "60, Гкал 1 : 1000",
         .model = MODEL_60,
         .units = {},
         .heatUnit = 1,
         .heatScale = 1,
         .tail = {"доп2", "5$$$0", "Ткал", "кт", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuildReport(c.model);
        g_Meter.Units = c.units;
        g_Header.HeatUnit = c.heatUnit;
        g_Header.HeatScale = c.heatScale;
        g_Header.Addendum2 = "доп2";
        g_Header.ColdWaterTemp = "5";
        g_Header.ColdWaterPressure = "0";
        ASSERT_EQ(ExportToAccess(), ACCESS_SHOWN);
        const auto titles = UzelFields(0);
        const auto data = UzelFields(1);
        // Seven columns, from ДатаВремя to Текст6, come before the tail. This check and the next
        // also make sure that the data line is long enough for begin() + 7 below.
        ASSERT_EQ(titles.size(), c.tail.size() + 7);
        ASSERT_EQ(data.size(), titles.size());
        EXPECT_EQ(std::vector<std::string>(data.begin() + 7, data.end()), c.tail);
    }
}

TEST_F(AccessExport, UzelTitlesAndTexts) {
    BuildReport(MODEL_62);
    g_Report.PeriodTitle = "за 25 Марта 2008 г.";
    g_Header.Consumer = "ООО \"Тепло\", цех 2.1";
    g_Header.Address = "ул. Мира, 5";
    g_Header.Contract = "№ 12.3";
    g_Header.DeviceType = "ЭНРИ-62";
    g_Meter.Number = "1234";
    g_Header.Addendum1 = "доп. 1";
    g_Header.Addendum2 = "доп, 2";
    // One number is given with a point and the other with a comma, so each separator in the loop
    // forces one of them to change: with ',' they become 5,5 and 0,3, with '.' 5.5 and 0.3.
    g_Header.ColdWaterTemp = "5.5";
    g_Header.ColdWaterPressure = "0,3";
    g_Meter.Units = {1, 1, 1, 1};
    const std::vector<std::string> titles{
        "ДатаВремя", "Текст1", "Текст2",    "Текст3",    "Текст4",    "Текст5",   "Текст6",
        "Текст7",    "tхв",    "Единицы_W", "Единицы_m", "Единицы_P", "Единицы_V"};
    // Texts keep their points and commas; only the cold-water numbers follow the locale.
    for (const char separator : {',', '.'}) {
        SCOPED_TRACE(separator);
        env.locale.SetDecimalSeparator(separator);
        ASSERT_EQ(ExportToAccess(), ACCESS_SHOWN);
        EXPECT_EQ(UzelFields(0), titles);
        const std::string coldWater = separator == ',' ? "5,5$$$0,3" : "5.5$$$0.3";
        EXPECT_EQ(UzelFields(1),
                  (std::vector<std::string>{"за 25 Марта 2008 г.", "ООО \"Тепло\", цех 2.1",
                                            "ул. Мира, 5", "№ 12.3", "ЭНРИ-62", "1234", "доп. 1",
                                            "доп, 2", coldWater, "Гкал", "т", "МПа", "м3"}));
    }
    // The table header in memory lacks ДатаВремя, which is the first title in the file.
    EXPECT_EQ(UzelHeader(),
              "\tТекст1\f\tТекст2\f\tТекст3\f\tТекст4\f\tТекст5\f\tТекст6\f"
              "\tТекст7\f\ttхв\f\tЕдиницы_W\f\tЕдиницы_m\f\tЕдиницы_P\f\tЕдиницы_V\f");
}

TEST_F(AccessExport, DrivesAccessByDispatchId) {
    BuildReport(MODEL_63M);
    g_Report.Kind = REPORT_MONTHLY;
    ASSERT_EQ(ExportToAccess(), ACCESS_SHOWN);
    const std::string database = (root.path() / "Svod_6X.mdb").string();
    // An entry names the object, the dispatch id, the kind of call and its arguments; "/2025"
    // marks the object got through property 2025. The report is opened and maximized before Access
    // is made visible, and the window handle is fetched last.
    EXPECT_EQ(automation.log,
              (std::vector<std::string>{
                  "create Access.Application",
                  "Access.Application 2025 get",
                  "Access.Application/2025 1035 method bool:false",
                  "Access.Application 2140 method text:\"" + database + "\" bool:false",
                  "Access.Application/2025 1039 method text:\"Типовой_Месячный_ЭНРИ63М\" long:2 "
                  "text:\"\" text:\"\"",
                  "Access.Application/2025 1015 method",
                  "Access.Application 2148 put bool:true",
                  "Access.Application 2163 method",
                  "show maximized 4242",
              }));
    // Both objects stay held after a successful export; letting them go is left to the next export
    // or to AccessQuit.
    EXPECT_NE(g_AccessApplication, nullptr);
    EXPECT_NE(g_AccessDoCmd, nullptr);
}

TEST_F(AccessExport, AFailureAtEachStepGivesItsCode) {
    struct Case {
        const char* step;
        bool failCreate;
        int failingDispatchId;
        int result;
        bool applicationHeld, doCmdHeld;
    };
    // The id 0 matches no call the export makes. Failing to turn the warnings off does not stop
    // the export, while the steps from OpenReport onwards share code 14. After a failure the
    // objects obtained so far remain held, so Access itself is not closed at that point.
    const Case cases[] = {
        {.step = "create",
         .failCreate = true,
         .failingDispatchId = 0,
         .result = 11,
         .applicationHeld = false,
         .doCmdHeld = false},
        {.step = "DoCmd",
         .failCreate = false,
         .failingDispatchId = 2025,
         .result = 12,
         .applicationHeld = true,
         .doCmdHeld = false},
        {.step = "SetWarnings is ignored",
         .failCreate = false,
         .failingDispatchId = 1035,
         .result = 0,
         .applicationHeld = true,
         .doCmdHeld = true},
        {.step = "OpenDatabase",
         .failCreate = false,
         .failingDispatchId = 2140,
         .result = 13,
         .applicationHeld = true,
         .doCmdHeld = true},
        {.step = "OpenReport",
         .failCreate = false,
         .failingDispatchId = 1039,
         .result = 14,
         .applicationHeld = true,
         .doCmdHeld = true},
        {.step = "Maximize",
         .failCreate = false,
         .failingDispatchId = 1015,
         .result = 14,
         .applicationHeld = true,
         .doCmdHeld = true},
        {.step = "Visible",
         .failCreate = false,
         .failingDispatchId = 2148,
         .result = 14,
         .applicationHeld = true,
         .doCmdHeld = true},
        {.step = "hWndAccessApp",
         .failCreate = false,
         .failingDispatchId = 2163,
         .result = 14,
         .applicationHeld = true,
         .doCmdHeld = true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        BuildReport(MODEL_62);
        automation.failCreate = c.failCreate;
        automation.failingDispatchIds = {c.failingDispatchId};
        EXPECT_EQ(ExportToAccess(), c.result);
        EXPECT_EQ(g_AccessApplication != nullptr, c.applicationHeld);
        EXPECT_EQ(g_AccessDoCmd != nullptr, c.doCmdHeld);
        // Holds for each case alone because every export first lets go of what the previous one
        // held; a leaked object would raise the count.
        EXPECT_EQ(automation.liveObjects, int(c.applicationHeld) + int(c.doCmdHeld));
        const bool shown = std::find(automation.log.begin(), automation.log.end(),
                                     "show maximized 4242") != automation.log.end();
        EXPECT_EQ(shown, c.result == 0);
        // Without this, the entry from the successful SetWarnings case would make the later
        // failures look as if the window had been shown.
        automation.log.clear();
    }
}

TEST_F(AccessExport, ASecondExportQuitsTheFirstAccessBeforeWriting) {
    BuildReport(MODEL_62);
    ASSERT_EQ(ExportToAccess(), ACCESS_SHOWN);
    automation.log.clear();
    {
        // Failing at the first file shows that the old Access is quit before anything is written:
        // the log then holds the release steps and nothing else.
        FailingFile failing("Arhiv.txt");
        EXPECT_EQ(ExportToAccess(), ACCESS_ARHIV_NOT_WRITTEN);
    }
    // DoCmd is let go first, then the application is told to quit, and last the application itself
    // is released.
    const std::vector<std::string> release{"release Access.Application/2025",
                                           "Access.Application 2016 method long:0",
                                           "release Access.Application"};
    EXPECT_EQ(automation.log, release);
    EXPECT_EQ(automation.liveObjects, 0);
    ASSERT_EQ(ExportToAccess(), ACCESS_SHOWN);
    automation.log.clear();
    // Quitting may fail; the objects are let go all the same.
    automation.failingDispatchIds = {DISPID_ACCESS_QUIT};
    ASSERT_EQ(ExportToAccess(), ACCESS_SHOWN);
    EXPECT_EQ(std::vector<std::string>(automation.log.begin(), automation.log.begin() + 4),
              (std::vector<std::string>{release[0], release[1], release[2],
                                        "create Access.Application"}));
    // The new application and its DoCmd; a failed quit must not leave the old pair alive.
    EXPECT_EQ(automation.liveObjects, 2);
}

TEST_F(AccessExport, ProgramEndQuitsAccess) {
    BuildReport(MODEL_61);
    ASSERT_EQ(ExportToAccess(), ACCESS_SHOWN);
    automation.log.clear();
    AccessQuit();
    EXPECT_EQ(automation.log, (std::vector<std::string>{"release Access.Application/2025",
                                                        "Access.Application 2016 method long:0",
                                                        "release Access.Application"}));
    EXPECT_EQ(g_AccessApplication, nullptr);
    EXPECT_EQ(g_AccessDoCmd, nullptr);
    automation.log.clear();
    // A second call finds nothing held and makes no automation calls, so quitting twice does no
    // harm.
    AccessQuit();
    EXPECT_TRUE(automation.log.empty());
}

TEST(AccessReportName, ByModelAndKind) {
    struct Case {
        int model;
        const char* daily;
        const char* monthly;
    };
    // Model 23 shares the names of model 60, and the names for the 61 models end in ТС1. These
    // must match the report names inside the database, because the export passes them to
    // OpenReport as they are.
    const Case cases[] = {
        {.model = MODEL_61,
         .daily = "Типовой_Суточный_ЭНРИ61_ТС1",
         .monthly = "Типовой_Месячный_ЭНРИ61_ТС1"},
        {.model = MODEL_61M,
         .daily = "Типовой_Суточный_ЭНРИ61М_ТС1",
         .monthly = "Типовой_Месячный_ЭНРИ61М_ТС1"},
        {.model = MODEL_61M_PLUS,
         .daily = "Типовой_Суточный_ЭНРИ61М_плюс_ТС1",
         .monthly = "Типовой_Месячный_ЭНРИ61М_плюс_ТС1"},
        {.model = MODEL_62,
         .daily = "Типовой_Суточный_ЭНРИ62",
         .monthly = "Типовой_Месячный_ЭНРИ62"},
        {.model = MODEL_63,
         .daily = "Типовой_Суточный_ЭНРИ63",
         .monthly = "Типовой_Месячный_ЭНРИ63"},
        {.model = MODEL_63M,
         .daily = "Типовой_Суточный_ЭНРИ63М",
         .monthly = "Типовой_Месячный_ЭНРИ63М"},
        {.model = MODEL_60,
         .daily = "Типовой_полный_Суточный_ЭНРИ60",
         .monthly = "Типовой_полный_Месячный_ЭНРИ60"},
        {.model = 23,
         .daily = "Типовой_полный_Суточный_ЭНРИ60",
         .monthly = "Типовой_полный_Месячный_ЭНРИ60"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AccessReportName(c.model, REPORT_DAILY), c.daily);
        EXPECT_EQ(AccessReportName(c.model, REPORT_MONTHLY), c.monthly);
        EXPECT_EQ(AccessReportName(c.model, 7), c.monthly) << "any kind but daily is monthly";
    }
}

TEST(AccessExportMessage, OneMessagePerResult) {
    const std::string noData = "Недостаточно данных для создания отчета.";
    const std::string notOpened = "Не удалось создать временный файл.";
    const std::string notWritten = "Не удалось сохранить данные во временном файле.";
    // Success gives an empty text. Codes of the same kind share one message whichever file they
    // concern, so the user is not told the file.
    const std::vector<std::pair<int, std::string>> cases{
        {0, ""},
        {1, noData},
        {4, noData},
        {15, noData},
        {2, notOpened},
        {5, notOpened},
        {7, notOpened},
        {9, notOpened},
        {16, notOpened},
        {3, notWritten},
        {6, notWritten},
        {8, notWritten},
        {10, notWritten},
        {17, notWritten},
        {11, "Не удалось запустить MS Access\nРабота с отчетами невозможна"},
        {12, "Не удалось получить интерфейс MS Access\nРабота с отчетами невозможна"},
        {13, "Не удалось открыть базу данных\nРабота с отчетами невозможна"},
        {14, "Не удалось открыть отчет"},
    };
    for (const auto& [result, message] : cases)
        EXPECT_EQ(AccessExportMessage(result), message) << result;
}

class SendToAccess : public ExportTest {};

TEST_F(SendToAccess, WithoutAnAutomationServerAccessCannotStart) {
    TempFolder root;
    g_Settings.RootDir = root.path().string();
    g_Meter.ModelCode = MODEL_61;
    // Three lines are the least that gets past the report check; with two the export stops with
    // ACCESS_ARHIV_NO_DATA.
    g_Tables.AllLines = MakeTable({"", "\tW\f", "01.01.2009 00:00\f1\f"});
    EXPECT_EQ(ExportToAccess(), ACCESS_NOT_STARTED);
    EXPECT_EQ(g_AccessApplication, nullptr);
    // Uzel.txt is already on disk although Access could not start, as the files come first.
    EXPECT_TRUE(std::filesystem::exists(root / "Uzel.txt"));
}

// The folder comes from where the running program is, whoever runs it.
TEST(ProgramFolder, IsTheFolderOfTheRunningProgram) {
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    ::setenv("HOME", "/home/someone-else", 1);
    const std::string folder = platform::StandardProgramFolder();
    ::setenv("HOME", home.c_str(), 1);
    // On Linux this link points to the running executable, which gives the expected folder
    // independently of HOME.
    EXPECT_EQ(folder, std::filesystem::read_symlink("/proc/self/exe").parent_path().string());
}

TEST_F(SendToAccess, NeedsTheProgramFolderAndABuiltReport) {
    std::string upper = platform::StandardProgramFolder();
    // The cast to unsigned char is needed because std::toupper has undefined behaviour for
    // negative values, which bytes of non-ASCII path names can have where char is signed.
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    struct Case {
        std::string rootDir;
        std::string message;
        Notifier::Icon icon;
    };
    // The folder check comes first, so the first case gets the warning with the expected folder.
    // The second passes it in capitals and is stopped by the report check, as this test builds no
    // report.
    const Case cases[] = {
        {.rootDir = "/opt/copy/Svod_6X",
         .message = "Для передачи данных в MS Access программа должна быть установлена  в "
                    "папку\n" +
                    platform::StandardProgramFolder(),
         .icon = Notifier::Icon::Warning},
        // Letter case does not matter; the report check comes next.
        {.rootDir = upper,
         .message = "Не выполнено считывание данных, передача в MS Access невозможна",
         .icon = Notifier::Icon::None},
    };
    for (const Case& c : cases) {
        // Drops the message of the previous case, so that exactly one is expected each time.
        env.notifier.Clear();
        g_Settings.RootDir = c.rootDir;
        OnFileSendToAccess();
        ASSERT_EQ(env.notifier.shown.size(), 1u);
        EXPECT_EQ(env.notifier.shown[0].text, c.message);
        EXPECT_EQ(env.notifier.shown[0].caption, "Svod_6X");
        EXPECT_EQ(env.notifier.shown[0].icon, c.icon);
        EXPECT_EQ(env.notifier.shown[0].buttons, Notifier::Buttons::Ok);
    }
}
