/*
 * Loads report files, whole and damaged, through LoadReportLines and LoadReportFile, and checks
 * that a load either replaces the shown report completely or leaves it alone. Small helpers
 * compose a valid file in memory: ReportLines puts the header lines and the kind before an
 * archive, and ThreeRecords supplies an archive with a chosen meta line. Refusal tests first put a
 * recognisable report into the global state and compare it afterwards. Further tests cover the
 * version and number parsing, running out of memory while a report is being built, and random
 * damage to a real file.
 */
#include "report/Dispatcher.h"

#include "platform/TextFile.h"
#include "report/Models.h"
#include "tests/report/ArchiveText.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <new>
#include <random>

using namespace testing_archive;

#ifdef __SANITIZE_ADDRESS__
// GCC announces the sanitizer with a macro of its own, Clang through __has_feature. That test is
// nested, because a preprocessor without __has_feature could not parse the call in the same
// condition.
#define SVOD_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SVOD_ADDRESS_SANITIZER 1
#endif
#endif

namespace {

// Within 76.30 the third number decides: 0 and 2 give MODEL_61, 3 and 8 give MODEL_61M, 4 gives
// MODEL_61M_PLUS. An unlisted one such as 5 falls back to MODEL_60, as does a text without a
// version.
TEST(ModelCode, FromIdentificationText) {
    struct Case {
        const char* ident;
        int model;
    };
    const Case cases[] = {
        {.ident = "ЭНРИ 76.30.3.0", .model = MODEL_61M},
        {.ident = "76.30.8.1", .model = MODEL_61M},
        {.ident = "76.30.0.0", .model = MODEL_61},
        {.ident = "76.30.2.9", .model = MODEL_61},
        {.ident = "Прибор V76.30.4.0", .model = MODEL_61M_PLUS}, // the walk stops at the letter
        {.ident = "76.90.1.0", .model = MODEL_62},
        {.ident = "65.0.0.0", .model = MODEL_63},
        {.ident = "65.0.2.0", .model = MODEL_63M}, // the walk reaches position 0
        {.ident = "версия 65.0.1", .model = MODEL_63M},
        // A letter at the very start is cut like any other, as the live identification does.
        {.ident = "V76.30.3.0", .model = MODEL_61M},
        {.ident = "62.10.1.0", .model = MODEL_60},
        {.ident = "76.30.5.0", .model = MODEL_60},
        // The reader maps versions as the link does: 76.10 has a code of its own.
        {.ident = "76.10.1.0", .model = MODEL_OTHER_76},
        {.ident = "no version", .model = MODEL_60},
        {.ident = ".30.3.0", .model = MODEL_60},
        // A single number is read with zeros: 65.0.0.
        {.ident = "ЭНРИ-63 v 65.", .model = MODEL_63},
        {.ident = "65.", .model = MODEL_63},
        {.ident = "76.", .model = MODEL_60},
        // ... and as the link reads it: a later point with two numbers decides.
        {.ident = "65..0.1", .model = MODEL_60},
        {.ident = "", .model = MODEL_60},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ModelCodeOfIdent(c.ident), c.model) << c.ident;
}

TEST(ScanInts, BehavesLikeScanf) {
    int a = -1, b = -1, c = -1;
    // The result counts the numbers stored. The underscores are literal text and must match
    // exactly, so "1__x" stops after one number.
    EXPECT_EQ(ScanInts("3\t4__5", "%d\t%d__%d", {&a, &b, &c}), 3);
    EXPECT_EQ((std::vector{a, b, c}), (std::vector{3, 4, 5}));
    // White space in the format matches none as well.
    EXPECT_EQ(ScanInts("7 8", "%d\t%d", {&a, &b}), 2);
    EXPECT_EQ(b, 8);
    EXPECT_EQ(ScanInts("1__x", "%d__%d", {&a, &b}), 1);
    EXPECT_EQ(ScanInts("x", "%d", {&a}), 0);
    // A number too large for int counts as no match, so nothing out of range reaches the caller.
    EXPECT_EQ(ScanInts("99999999999999999999", "%d", {&a}), 0);
    // One sign only, and any white space before a number.
    EXPECT_EQ(ScanInts("+-5", "%d", {&a}), 0);
    EXPECT_EQ(ScanInts("1\t\n+2", "%d\t%d", {&a, &b}), 2);
    EXPECT_EQ(b, 2);
}

// The lines of a report file: 14 header lines, the kind, the archive.
std::vector<std::string> ReportLines(const std::vector<std::string>& archive, int kind = 1) {
    // The archive starts at index 15: 14 header lines, then the kind. With the archive's own meta
    // line at 15, the column header is at 16. The text behind "$$$" in the eighth line is what
    // comes back as the cold water pressure.
    std::vector<std::string> lines{"Потребитель", "Адрес", "Договор", "ЭНРИ-60", "Arial",
                                   "доп1",        "доп2",  "5$$$0.3", "1",       "0",
                                   "1",           "1",     "0",       "1"};
    lines.push_back(std::to_string(kind));
    lines.insert(lines.end(), archive.begin(), archive.end());
    return lines;
}

// Fields are separated by tabs: archive kind, eight unit codes joined by "__", form name, period
// title, identification and meter number. Each unit code is different, so a swapped position shows
// up.
const std::string kMeta = "1\t2__3__4__5__6__7__8__9\tА-0\tЯнварь 2026\tЭНРИ-60 v 1.2.3.4\t4711";

std::vector<std::string> ThreeRecords(const std::string& meta = kMeta) {
    return Archive(Names60(), {{.day = 1}, {.day = 2}, {.day = 3}}, meta);
}

class Dispatcher : public ReportTest {
protected:
    // A shown report that a refused file must leave as it was.
    void ShowPreviousReport() {
        // The values differ from those of kMeta, so a field taken over from a refused file is
        // noticed. Nothing is built here, which is why Ready is expected to be false afterwards.
        RecreateTable(g_Tables.ArchiveLines) = {"previous"};
        g_Report.Kind = REPORT_DAILY;
        g_Header.Consumer = "previous consumer";
        g_Meter.Number = "previous";
        g_Meter.ModelCode = MODEL_62;
        g_Meter.Units[3] = 77;
    }
    void ExpectPreviousReport() {
        EXPECT_EQ(*g_Tables.ArchiveLines, std::vector<std::string>{"previous"});
        EXPECT_EQ(g_Report.Kind, REPORT_DAILY);
        EXPECT_EQ(g_Header.Consumer, "previous consumer");
        EXPECT_EQ(g_Meter.Number, "previous");
        EXPECT_EQ(g_Meter.ModelCode, MODEL_62);
        EXPECT_EQ(g_Meter.Units[3], 77);
        EXPECT_FALSE(g_Tables.Ready);
    }
    // Binary mode keeps "\r\n" and damaged bytes as they are. The temporary stream closes at the
    // end of its statement, so the file is complete when the path is returned.
    std::filesystem::path WriteBytes(const std::string& name, const std::string& bytes) {
        const auto path = root_ / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
};

TEST_F(Dispatcher, AcceptedFileIsTakenOverAndBuilt) {
    FakeWindow window;
    EXPECT_EQ(LoadReportLines(&window, ReportLines(ThreeRecords())), LOAD_BUILT);
    EXPECT_EQ(g_Meter.ArchiveKind, 1);
    EXPECT_EQ(g_Meter.Units, (std::array<int, 8>{2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(g_Report.PeriodTitle, "Январь 2026");
    EXPECT_EQ(g_Meter.IdentText, "ЭНРИ-60 v 1.2.3.4");
    EXPECT_EQ(g_Meter.IdentWork, g_Meter.IdentText);
    EXPECT_EQ(g_Meter.Number, "4711");
    EXPECT_EQ(g_Meter.ModelCode, MODEL_60);
    EXPECT_EQ(g_Report.Kind, REPORT_MONTHLY);
    // Monthly by heat systems.
    EXPECT_EQ(g_Report.FormName, "А-0");
    EXPECT_EQ(g_Report.FormCode, FORM_A0);
    EXPECT_EQ(g_Header.ColdWaterPressure, "0.3");
    // The old view is invalidated before the build; the title and the drawing follow, the latter
    // only with the tables Ready.
    EXPECT_EQ(window.calls, (std::vector<std::string>{"invalidate", "title", "draw after Ready"}));
    EXPECT_EQ(g_Tables.ArchiveLines->size(), 5u);
    EXPECT_TRUE(g_Tables.Ready);
}

TEST_F(Dispatcher, RefusedFileLeavesTheShownReport) {
    struct Case {
        const char* why;
        std::vector<std::string> lines;
        int result;
    };
    // One record is too few for a load, although the builders themselves accept such an archive: a
    // row needs two.
    const auto threeLines = Archive(Names60(), {{.day = 1}}, kMeta);
    const Case cases[] = {
        {.why = "17 lines: two archive lines",
         .lines = ReportLines({kMeta, Header(Names60())}),
         .result = LOAD_TOO_FEW_LINES},
        {.why = "one record", .lines = ReportLines(threeLines), .result = LOAD_TOO_FEW_LINES},
        {.why = "header only", .lines = ReportLines({}), .result = LOAD_TOO_FEW_LINES},
        {.why = "empty", .lines = {}, .result = LOAD_TOO_FEW_LINES},
        {.why = "meta line without numbers",
         .lines = ReportLines(ThreeRecords("x\ty")),
         .result = LOAD_BAD_META_LINE},
        {.why = "meta line with one number",
         .lines = ReportLines(ThreeRecords("5 ")),
         .result = LOAD_BAD_META_LINE},
        {.why = "meta line without a tab",
         .lines = ReportLines(ThreeRecords("5 6")),
         .result = LOAD_BAD_META_LINE},
    };
    // The bad meta lines come with enough records, so they get past the line count and fail in
    // parsing. Since "5 6" does yield two numbers, this also shows that nothing may be stored
    // before the whole line is accepted. The previous report is set up again for each case, so one
    // failure does not spill into the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ShowPreviousReport();
        EXPECT_EQ(LoadReportLines(nullptr, c.lines), c.result);
        ExpectPreviousReport();
    }
}

TEST_F(Dispatcher, ShortUnitsFormTakesOnlyTheFirstUnit) {
    // Scanning stops at the words behind 5, which leaves one unit code; the other seven are 0. The
    // fields after it are still found by their tabs.
    ASSERT_EQ(LoadReportLines(nullptr, ReportLines(ThreeRecords("0\t5 and more\tА-0\tT\tI\t12"))),
              LOAD_BUILT);
    EXPECT_EQ(g_Meter.Units, (std::array<int, 8>{5, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(g_Report.PeriodTitle, "T");
    EXPECT_EQ(g_Meter.IdentText, "I");
    EXPECT_EQ(g_Meter.Number, "12");
}

TEST_F(Dispatcher, MissingFieldsLeaveTheirTexts) {
    g_Report.PeriodTitle = "old title";
    // The meter number is taken from the last field, so it is 99 although the form name, title and
    // identification are not there. A field that is not found leaves the former text in place.
    ASSERT_EQ(LoadReportLines(nullptr, ReportLines(ThreeRecords("0\t1\t99"))), LOAD_BUILT);
    EXPECT_EQ(g_Meter.Number, "99");
    EXPECT_EQ(g_Report.PeriodTitle, "old title");
    // Without the tabs to drop, what is left is the identification.
    EXPECT_EQ(g_Meter.IdentText, "1");
}

TEST_F(Dispatcher, RecordCutShortStillBuilds) {
    const std::string good = platform::EncodeTextLines(ReportLines(ThreeRecords()));
    // Losing the end of the file costs cells, not the load, as long as enough lines remain.
    const auto path = WriteBytes("cut.rpt", good.substr(0, good.size() - 100));
    EXPECT_EQ(LoadReportFile(nullptr, &path), LOAD_BUILT);
    EXPECT_TRUE(g_Tables.Ready);
}

TEST_F(Dispatcher, FileResults) {
    // A null path means that there is no file to load and gives the same result as a path that
    // does not exist.
    EXPECT_EQ(LoadReportFile(nullptr, nullptr), LOAD_NO_FILE);
    const auto missing = root_ / "missing.rpt";
    EXPECT_EQ(LoadReportFile(nullptr, &missing), LOAD_NO_FILE);

    struct Case {
        const char* why;
        std::string bytes;
        int result;
    };
    // The encoded text ends its lines with "\r\n", and the case cut in the archive relies on it:
    // it looks for the line of day 2 and keeps what comes before, which leaves one record. The
    // binary case passes the length 4 explicitly, because a NUL byte would otherwise end the
    // string at once.
    const std::string good = platform::EncodeTextLines(ReportLines(ThreeRecords()));
    const Case cases[] = {
        {.why = "empty", .bytes = "", .result = LOAD_TOO_FEW_LINES},
        {.why = "truncated in the header",
         .bytes = good.substr(0, 40),
         .result = LOAD_TOO_FEW_LINES},
        {.why = "truncated in the archive",
         .bytes = good.substr(0, good.find("\r\n\t2\t") + 2),
         .result = LOAD_TOO_FEW_LINES},
        {.why = "binary",
         .bytes = std::string("\x00\x01\x02\xff", 4) + good,
         .result = LOAD_TOO_FEW_LINES},
        {.why = "garbage text", .bytes = std::string(5000, '\f'), .result = LOAD_TOO_FEW_LINES},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ShowPreviousReport();
        const auto path = WriteBytes("bad.rpt", c.bytes);
        EXPECT_EQ(LoadReportFile(nullptr, &path), c.result);
        ExpectPreviousReport();
    }
}

TEST_F(Dispatcher, HugeFileIsRefused) {
    const auto path = root_ / "huge.rpt";
    // The file must exist before resize_file can set its size. One byte over the limit is enough
    // to be refused, and no content has to be written for it.
    std::ofstream(path, std::ios::binary).close();
    std::filesystem::resize_file(path, platform::kMaxTextFileBytes + 1);
    ShowPreviousReport();
    EXPECT_EQ(LoadReportFile(nullptr, &path), LOAD_TOO_LARGE);
    ExpectPreviousReport();
}

// The main frame running out of memory at its first call of a kind while a
// load builds, as the paint of a huge report may.
class OutOfMemoryWindow : public FakeWindow {
public:
    // Takes "title" or "draw", the names the two overrides pass to FailIf. The exception leaves
    // before the base class is called, so the failed call does not appear in calls or title_.
    explicit OutOfMemoryWindow(std::string failingCall) : failingCall_(std::move(failingCall)) {}
    void SetReportTitle(const std::string& title) override {
        FailIf("title");
        FakeWindow::SetReportTitle(title);
    }
    void DrawActiveView() override {
        FailIf("draw");
        FakeWindow::DrawActiveView();
    }

private:
    // Once: putting the shown report back calls the frame again.
    void FailIf(const std::string& call) {
        if (call != failingCall_)
            return;
        // Cleared before the throw, so the same call succeeds when the former report is put back.
        failingCall_.clear();
        throw std::bad_alloc();
    }
    std::string failingCall_;
};

std::string FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST_F(Dispatcher, ReportTheMemoryDoesNotHoldIsRefusedAndTheShownOneStays) {
    const std::string nextMeta =
        "1\t2__3__4__5__6__7__8__9\tА-0\tФевраль 2026\tЭНРИ-60 v 1.2.3.4\t815";
    // Four records and another number, title and period, so anything left over from this load
    // differs from the shown report.
    const std::vector<std::string> next =
        ReportLines(Archive(Names60(), {{.day = 4}, {.day = 5}, {.day = 6}, {.day = 7}}, nextMeta));
    for (const bool shown : {true, false}) {
        for (const char* failingCall : {"title", "draw"}) {
            SCOPED_TRACE(std::string(shown ? "a report shown, " : "no report, ") + failingCall);
            ResetReportState();
            // The root is set again before LastReportPath() is asked. The file of the round before
            // is removed, or the rounds without a report could not prove that none was written.
            g_Settings.RootDir = root_.string();
            std::filesystem::remove(LastReportPath());
            if (shown) {
                FakeWindow first;
                ASSERT_EQ(LoadReportLines(&first, ReportLines(ThreeRecords())), LOAD_BUILT);
            }
            // Copies of the contents, not references: the failing load replaces the tables before
            // they are put back.
            const std::vector<std::string> display =
                shown ? *g_Tables.DisplayLines : std::vector<std::string>{};
            const std::vector<std::string> readings =
                shown ? *g_Tables.ReadingLines : std::vector<std::string>{};
            // The build number must come back as well, so the restored tables still count as the
            // same build.
            const std::uint64_t build = g_Tables.Build;
            const std::string lastReport = shown ? FileBytes(LastReportPath()) : "";

            OutOfMemoryWindow window(failingCall);
            EXPECT_EQ(LoadReportLines(&window, next), LOAD_OUT_OF_MEMORY);
            EXPECT_EQ(g_Tables.Ready, shown);
            EXPECT_EQ(g_Tables.Build, build);
            EXPECT_EQ(g_Meter.Number, shown ? "4711" : "");
            EXPECT_EQ(g_Report.PeriodTitle, shown ? "Январь 2026" : "");
            if (shown) {
                EXPECT_EQ(*g_Tables.DisplayLines, display);
                EXPECT_EQ(*g_Tables.ReadingLines, readings);
                EXPECT_EQ((*g_Tables.ArchiveLines)[0], kMeta);
                // The saved last report must be unchanged byte for byte: it belongs to the report
                // on the screen, not to the one that failed.
                EXPECT_EQ(FileBytes(LastReportPath()), lastReport);
            } else {
                EXPECT_FALSE(g_Tables.DisplayLines);
                EXPECT_FALSE(g_Tables.ArchiveLines);
                EXPECT_FALSE(std::filesystem::exists(LastReportPath()));
            }
            // The title and the view are the shown report's again.
            EXPECT_EQ(window.title_, shown ? ReportTitle("4711") : kTitleWithoutReport);
            ASSERT_FALSE(window.calls.empty());
            // The last call has to be a repaint, since the view may have begun to show the failed
            // report.
            EXPECT_EQ(window.calls.back(), "invalidate");
        }
    }
}

// Bytes of address space the process holds.
std::size_t AddressSpaceInUse() {
    // The first field of statm is the total size of the process in pages. The file exists on Linux
    // only.
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    statm >> pages;
    return pages * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

// The start road under an address-space limit: a LastRep.rpt that the memory
// left cannot hold is a refused load, in a child process that the limit
// leaves running.
TEST_F(Dispatcher, LastReportLargerThanTheMemoryLeftIsRefusedNotAborted) {
#ifdef SVOD_ADDRESS_SANITIZER
    // Skipped, since the result under test is the exception that this allocator does not throw.
    GTEST_SKIP() << "AddressSanitizer's allocator ends the process when the address space runs "
                    "out instead of throwing std::bad_alloc";
#endif
    // 32 MiB are left to the child while the header line alone grows to 64 MiB, so reading the
    // file must fail whatever else is in memory. The block around the lines frees them before the
    // child is started.
    constexpr std::size_t kRoomLeft = 32u << 20;
    {
        std::vector<std::string> lines = ReportLines(ThreeRecords());
        std::string& header = lines[kHeaderFileLines + 2];
        while (header.size() < 2 * kRoomLeft)
            header += "\tx\f";
        ASSERT_TRUE(platform::WriteTextLines(LastReportPath(), lines));
    }
    // The limit holds for the child process alone, so the other tests keep their memory. The child
    // reports through its exit code, 0 standing for a refused load without a report, and _Exit
    // skips destructors and exit handlers, which might need memory again. The empty pattern
    // accepts any error output.
    EXPECT_EXIT(
        {
            rlimit limit{};
            ::getrlimit(RLIMIT_AS, &limit);
            limit.rlim_cur = AddressSpaceInUse() + kRoomLeft;
            ::setrlimit(RLIMIT_AS, &limit);
            const std::filesystem::path file = LastReportPath();
            const LoadResult result = LoadReportFile(nullptr, &file);
            std::_Exit(result == LOAD_OUT_OF_MEMORY && !g_Tables.Ready ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(Dispatcher, ModelCodeChoosesTheBuilder) {
    // Only the ЭНРИ-60 builder claims every unlisted code.
    for (const int code : {MODEL_60, 23, 0, 1000}) {
        // Each code starts from an empty state, otherwise Ready could still be true from the round
        // before.
        ResetReportState();
        g_Meter.ModelCode = code;
        BuildReportForModel(nullptr, ThreeRecords(), BuildScope::AllTables);
        EXPECT_TRUE(g_Tables.Ready) << code;
    }
}

} // namespace

namespace {

// Damaged copies of a report file the Windows program wrote: every one is
// either built or refused with a result code, never a fault.
TEST_F(Dispatcher, DamagedFilesAreBuiltOrRefused) {
    std::ifstream in(SVOD_FIXTURES "/60/DailyWithNoDataHour.rpt", std::ios::binary);
    const std::string original{std::istreambuf_iterator<char>(in), {}};
    // A missing fixture would read as an empty string, and the rounds would then damage nothing
    // and prove little.
    ASSERT_FALSE(original.empty());
    // The seed is fixed, so a failing round, whose number is printed, can be run again with the
    // same damage.
    std::mt19937 random(2026);
    // Separators, digits and signs, the characters the format depends on. The last letters take
    // several bytes in UTF-8 and are picked byte by byte, so broken characters are tried too.
    const std::string noise = "\t\f\r\n0123456789.,-$Нет";
    const auto path = root_ / "damaged.rpt";
    for (int round = 0; round < 300; ++round) {
        std::string bytes = original;
        const int edits = 1 + static_cast<int>(random() % 8);
        // Cutting can leave nothing, and a remainder by a size of zero is undefined, so the loop
        // ends as soon as the bytes are gone.
        for (int e = 0; e < edits && !bytes.empty(); ++e) {
            const std::size_t at = random() % bytes.size();
            switch (random() % 4) {
            case 0:
                bytes.resize(at);
                break;
            case 1:
                bytes[at] = noise[random() % noise.size()];
                break;
            case 2:
                // Takes out up to 39 bytes; erase stops at the end of the string by itself.
                bytes.erase(at, random() % 40);
                break;
            default:
                // Repeats up to 199 bytes from elsewhere in the file, which can double whole
                // lines. substr makes a copy, so inserting into the same string is well defined.
                bytes.insert(at, bytes.substr(random() % bytes.size(), random() % 200));
            }
        }
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        const int result = LoadReportFile(nullptr, &path);
        // Other results would be wrong here: the file exists, and it is far too small to reach the
        // size or memory limits.
        ASSERT_TRUE(result == LOAD_BUILT || result == LOAD_TOO_FEW_LINES ||
                    result == LOAD_BAD_META_LINE)
            << round;
        if (result == LOAD_BUILT) {
            // Whatever the damage did to the kind or the records, the number of display lines
            // stays within these bounds.
            ASSERT_GE(g_Tables.DisplayLines->size(), 3u);
            ASSERT_LE(g_Tables.DisplayLines->size(), 36u);
        }
    }
}

} // namespace
