/*
 * Drives the save command through an in-memory platform and a real temporary folder, then checks
 * the messages shown, the files left on disk and the order of the writes. The fixture puts a small
 * finished report, a meter number and a picked folder into the global state, and a test changes
 * just the part it is about. Writes pass a hook that notes the target's name and can make one
 * chosen write fail. That hook and its two variables are global, so they are reset before a test
 * and the hook is taken out after it.
 */
#include "export/FileSave.h"
#include "export/ExportCommands.h"
#include "export/OutputFile.h"
#include "export/TextTable.h"

#include "ExportTestSupport.h"
#include "platform/TextFile.h"
#include "report/ReportFile.h"

using namespace exporttest;
using platform::Notifier;

namespace {

// Every atomic write, in order, by file name; the one named in g_failing fails.
std::vector<std::string> g_writes;
// Empty lets every write through, because no file saved here has an empty name.
std::string g_failing;

// Returning true makes the write fail. The name is noted before that verdict, so a write made to
// fail appears in g_writes as well. Only the file name counts; the folder is not compared.
bool RecordWrite(const std::filesystem::path& target) {
    g_writes.push_back(target.filename().string());
    return target.filename() == g_failing;
}

} // namespace

class FileSave : public ExportTest {
protected:
    // The base class has already reset the report state when this body runs, so what is set here
    // is not wiped again.
    FileSave() {
        g_writes.clear();
        g_failing.clear();
        platform::SetWriteFailureHook(RecordWrite);
        g_Settings.InitDir = "/start";
        env.shell.pickedFolder = folder.path().string();
        g_Meter.Number = "1234";
        g_Header.Consumer = "ООО Тепло";
        g_Tables.ArchiveLines = MakeTable(
            {"meta", "\tW1\f", "\t1\t2\t2009\t0\t0\t0\f\t5\f", "\t1\t2\t2009\t1\t0\t0\f\t6\f"});
        // Three lines are the shortest table the text writer accepts: a first line that is not
        // written, the titles and one record. TheFirstFailureEndsTheSave cuts it to two to provoke
        // a refusal.
        g_Tables.AllLines = MakeTable({"meta", "\tW1\f", "01.02.2009 01:00\f1.5\f"});
        g_Tables.Ready = true;
    }
    // The hook outlives the fixture object, so leaving it set would carry it into tests that know
    // nothing of it.
    ~FileSave() override { platform::SetWriteFailureHook(nullptr); }

    // Sets all three switches at once, so a case in a loop inherits none from the case before.
    void Choose(int report, int header, int text) {
        g_Settings.SaveReport = report;
        g_Settings.SaveHeader = header;
        g_Settings.SaveText = text;
    }

    std::vector<std::string> Messages() const { return env.notifier.Texts(); }

    // A directory is listed in no fixed order, hence the sort. Expected lists must therefore be
    // alphabetical (.hdr, .rpt, .txt), which differs from the order of writing that g_writes
    // shows.
    std::vector<std::string> FolderFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    TempFolder folder;
};

TEST_F(FileSave, TogglesFlipTheirSwitchOnly) {
    struct Case {
        void (*toggle)();
        // A pointer to member lets one loop read and set whichever switch the case names.
        int AppSettings::*flipped;
    };
    const Case cases[] = {
        {.toggle = OnToggleSaveReport, .flipped = &AppSettings::SaveReport},
        {.toggle = OnToggleSaveHeader, .flipped = &AppSettings::SaveHeader},
        {.toggle = OnToggleSaveText, .flipped = &AppSettings::SaveText},
    };
    for (const Case& c : cases) {
        Choose(0, 0, 0);
        c.toggle();
        EXPECT_EQ(g_Settings.*c.flipped, 1);
        // With the flipped switch at 1, a sum of 1 proves that the other two stayed 0.
        EXPECT_EQ(g_Settings.SaveReport + g_Settings.SaveHeader + g_Settings.SaveText, 1);
        c.toggle();
        EXPECT_EQ(g_Settings.*c.flipped, 0);
        // 5 tells a test for zero apart from arithmetic: 1 - 5 would give -4, not 0.
        g_Settings.*c.flipped = 5;
        c.toggle();
        EXPECT_EQ(g_Settings.*c.flipped, 0) << "any value but 0 flips to 0";
    }
}

TEST_F(FileSave, ChecksTheSwitchesAndTheReportFirst) {
    struct Case {
        const char* name;
        int report, header, text;
        bool ready;
        std::vector<std::string> messages;
        std::vector<std::string> files;
    };
    const Case cases[] = {
        {.name = "nothing chosen",
         .report = 0,
         .header = 0,
         .text = 0,
         .ready = true,
         .messages = {"Не указаны типы сохраняемых файлов, сохранение невозможно"},
         .files = {}},
        {.name = "switch not 1",
         .report = 2,
         .header = 0,
         .text = 0,
         .ready = true,
         .messages = {"Не указаны типы сохраняемых файлов, сохранение невозможно"},
         .files = {}},
        {.name = "report without a build",
         .report = 1,
         .header = 1,
         .text = 0,
         .ready = false,
         .messages = {"Не выполнено считывание данных, сохранение невозможно"},
         .files = {}},
        {.name = "text without a build",
         .report = 0,
         .header = 0,
         .text = 1,
         .ready = false,
         .messages = {"Не выполнено считывание данных, сохранение невозможно"},
         .files = {}},
        {.name = "header alone needs no build",
         .report = 0,
         .header = 1,
         .text = 0,
         .ready = false,
         .messages = {},
         .files = {"1234.hdr"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        env.notifier.Clear();
        env.shell.pickTitles.clear();
        Choose(c.report, c.header, c.text);
        g_Tables.Ready = c.ready;
        OnFileSave();
        EXPECT_EQ(Messages(), c.messages);
        // A refused save must not even open the folder picker; a permitted one opens it once.
        EXPECT_EQ(env.shell.pickTitles.size(), c.files.empty() ? 0u : 1u);
        EXPECT_EQ(FolderFiles(), c.files);
    }
    for (const auto& shown : env.notifier.shown) {
        EXPECT_EQ(shown.caption, "Svod_6X");
        EXPECT_EQ(shown.icon, Notifier::Icon::None);
        EXPECT_EQ(shown.buttons, Notifier::Buttons::Ok);
    }
}

// Starts with an old 1234.rpt in place, so the save has to replace a file as well as create two.
// The picker opens at the previous InitDir, and the new choice is stored after it.
TEST_F(FileSave, WritesReportHeaderAndTextInThisOrder) {
    Choose(1, 1, 1);
    WriteBytes(folder / "1234.rpt", "old");
    env.shell.pickedFolder = folder.path().string() + "/";
    OnFileSave();
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(env.shell.pickTitles, std::vector<std::string>{"Выберете папку для сохранения"});
    EXPECT_EQ(env.shell.pickStarts, std::vector<std::string>{"/start"});
    EXPECT_EQ(g_Settings.InitDir, folder.path().string()) << "without the trailing separator";
    EXPECT_EQ(g_writes, (std::vector<std::string>{"1234.rpt", "1234.hdr", "1234.txt"}));
    EXPECT_EQ(ReadBytes(folder / "1234.rpt"), platform::EncodeTextLines(ReportFileLines()));
    EXPECT_EQ(ReadBytes(folder / "1234.hdr"), platform::EncodeTextLines(HeaderFileLines()));
    // ReadLines also checks the CR LF ends and decodes from code page 1251, so the comparison is
    // between UTF-8 lines.
    EXPECT_EQ(ReadLines(folder / "1234.txt"), FormatTextTable(*g_Tables.AllLines));
}

// Before any meter was read the number is empty: the files are named by
// their extensions alone, and the header alone needs no report.
TEST_F(FileSave, WithoutANumberTheExtensionsNameTheFiles) {
    g_Meter.Number.clear();
    g_Tables.Ready = false;
    Choose(0, 1, 0);
    OnFileSave();
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(FolderFiles(), std::vector<std::string>{".hdr"});
    EXPECT_EQ(ReadBytes(folder / ".hdr"), platform::EncodeTextLines(HeaderFileLines()));

    // The second save goes into the same folder, so it replaces the .hdr of the first and three
    // names remain.
    g_Tables.Ready = true;
    Choose(1, 1, 1);
    OnFileSave();
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(FolderFiles(), (std::vector<std::string>{".hdr", ".rpt", ".txt"}));
}

TEST_F(FileSave, CancelledPickerWritesNothing) {
    Choose(1, 1, 1);
    // No value at all means cancelled. An empty string would be a choice, since FileInFolder takes
    // it as the root.
    env.shell.pickedFolder.reset();
    OnFileSave();
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(g_Settings.InitDir, "/start");
    EXPECT_TRUE(g_writes.empty());
}

TEST_F(FileSave, RefusesANumberThatIsNoFileName) {
    Choose(1, 1, 1);
    // The picked folder lies one level down, so a file that "../x" put beside it would still turn
    // up in FolderFiles and be removed with the temporary folder.
    std::filesystem::create_directory(folder / "sub");
    env.shell.pickedFolder = (folder / "sub").string();
    for (const char* number : {"..\\x", "a/b", "../x", "..", "a\tb", "a\nb", "x:y", "/etc/x"}) {
        SCOPED_TRACE(number);
        env.notifier.Clear();
        g_Meter.Number = number;
        OnFileSave();
        EXPECT_EQ(Messages(),
                  std::vector<std::string>{
                      "Номер прибора не годится для имени файла, сохранение невозможно"});
    }
    EXPECT_TRUE(g_writes.empty());
    EXPECT_EQ(FolderFiles(), std::vector<std::string>{"sub"});
    EXPECT_TRUE(std::filesystem::is_empty(folder / "sub"));
    // The old folder is still remembered, so the number is refused before the choice is stored.
    EXPECT_EQ(g_Settings.InitDir, "/start");
}

// Exactly one message is expected per case: nothing after the failed file is attempted, and files
// saved before it stay. In the last case no write is made to fail; the two-line table itself is
// refused, with the same message as a failed write.
TEST_F(FileSave, TheFirstFailureEndsTheSave) {
    struct Case {
        const char* name;
        const char* failing;
        bool shortTable;
        std::string message;
        std::vector<std::string> written;
    };
    const Case cases[] = {
        {.name = "report not written",
         .failing = "1234.rpt",
         .shortTable = false,
         .message = "Не удалось произвести сохранение отчета",
         .written = {}},
        {.name = "header not written",
         .failing = "1234.hdr",
         .shortTable = false,
         .message = "Не удалось произвести сохранение данных для шапки",
         .written = {"1234.rpt"}},
        {.name = "text not written",
         .failing = "1234.txt",
         .shortTable = false,
         .message = "Не удалось произвести сохранение текстовой таблицы",
         .written = {"1234.hdr", "1234.rpt"}},
        {.name = "report table of two lines",
         .failing = "",
         .shortTable = true,
         .message = "Не удалось произвести сохранение текстовой таблицы",
         .written = {"1234.hdr", "1234.rpt"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every target starts as "old", so whatever reads differently afterwards was written by
        // this case.
        for (const char* ext : {".rpt", ".hdr", ".txt"})
            WriteBytes(folder / (std::string("1234") + ext), "old");
        env.notifier.Clear();
        Choose(1, 1, 1);
        g_failing = c.failing;
        // Size 3 leaves the fixture's table as it is, or would put the record back after a shorter
        // case; size 2 cuts the record off.
        g_Tables.AllLines->resize(c.shortTable ? 2 : 3, "01.02.2009 01:00\f1.5\f");
        OnFileSave();
        EXPECT_EQ(Messages(), std::vector<std::string>{c.message});
        std::vector<std::string> written;
        for (const std::string& name : FolderFiles())
            if (ReadBytes(folder / name) != "old")
                written.push_back(name);
        EXPECT_EQ(written, c.written) << "a failed file stays whole, later ones untouched";
    }
}

TEST_F(FileSave, AFileThatCannotBeOpened) {
    Choose(0, 1, 1);
    // A directory under the target's name cannot be opened as a file. The header is saved first,
    // and the text never reaches the write hook, which is why g_writes holds one name.
    std::filesystem::create_directory(folder / "1234.txt");
    OnFileSave();
    EXPECT_EQ(Messages(), std::vector<std::string>{"Невозможно открыть файл"});
    EXPECT_EQ(g_writes, std::vector<std::string>{"1234.hdr"});

    env.notifier.Clear();
    const std::string missing = (folder / "missing").string();
    env.shell.pickedFolder = missing;
    OnFileSave();
    EXPECT_EQ(Messages(), std::vector<std::string>{"Невозможно открыть файл"});
    EXPECT_EQ(g_Settings.InitDir, missing) << "the choice is kept whatever follows";
    EXPECT_FALSE(std::filesystem::exists(missing));

    // A file that is a link is opened where the link points.
    env.notifier.Clear();
    const std::filesystem::path links = folder / "links";
    std::filesystem::create_directory(links);
    env.shell.pickedFolder = links.string();
    // The link's target lies in a folder that does not exist, so opening fails although the folder
    // holding the link is there.
    std::filesystem::create_symlink(folder / "missing" / "1234.hdr", links / "1234.hdr");
    OnFileSave();
    EXPECT_EQ(Messages(), std::vector<std::string>{"Невозможно открыть файл"});
}

TEST_F(FileSave, NumberLimitIsTheFileSystemsAndTheSameEveryTime) {
    platform::SetWriteFailureHook(nullptr);
    Choose(1, 1, 1);
    // "N.rpt" fits into 255 bytes up to 251 letters of the number, in ASCII
    // and in two-byte letters alike; one more is refused every time.
    const struct {
        std::string number;
        bool saved;
    } cases[] = {
        {std::string(251, '7'), true},
        {std::string(252, '7'), false},
        {std::string(1, 'x') +
             [] {
                 // 125 letters of two bytes each make 250, and the "x" in front brings the number
                 // to exactly 251 bytes, or 255 with the extension.
                 std::string letters;
                 for (int i = 0; i < 125; ++i)
                     letters += "ж";
                 return letters;
             }(),
         true},
    };
    for (const auto& c : cases) {
        // For an accepted number the first save creates the files and the next four replace them;
        // the outcome may not change between the two.
        for (int attempt = 0; attempt < 5; ++attempt) {
            env.notifier.Clear();
            g_Meter.Number = c.number;
            OnFileSave();
            ASSERT_EQ(Messages().empty(), c.saved) << c.number.size() << " bytes";
        }
        if (c.saved) {
            EXPECT_EQ(FolderFiles().size(), 3u) << "no scratch file left";
        }
        // Each number starts with an empty folder; otherwise the third one would find six files
        // instead of three.
        std::filesystem::remove_all(folder.path());
        std::filesystem::create_directories(folder.path());
    }
}

// Plain path joining would lose the root: "" joined with "1234.rpt" is a relative path, and on
// Windows "D:" joined with it means the current folder of that drive. The separator has to be put
// in explicitly.
TEST(FileInFolder, AChosenRootStaysTheRoot) {
    // The picker hands a root folder over without its separator: "" or "D:".
    const std::string sep(1, static_cast<char>(std::filesystem::path::preferred_separator));
    struct Case {
        std::string folder, expected;
    };
    const Case cases[] = {
        {.folder = "", .expected = sep + "1234.rpt"},
        {.folder = "D:", .expected = "D:" + sep + "1234.rpt"},
        {.folder = sep + "home" + sep + "u",
         .expected = sep + "home" + sep + "u" + sep + "1234.rpt"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileInFolder(c.folder, "1234.rpt"), PathFromUtf8(c.expected)) << c.folder;
}
