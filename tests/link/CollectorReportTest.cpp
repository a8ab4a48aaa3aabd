// The report of one meter out of the collector image, through both stand-in
// libraries and the model's builder.

#include "link/MeterVersion.h"
#include "platform/TextFile.h"
#include "tests/link/CollectorFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using linktest::CollectorTest;
using linktest::kCollectorMeters;
namespace fs = std::filesystem;

constexpr const char* kNoPeriodData = "За указанный период данные отсутствуют";

// The file is read in binary mode, so two reports compare byte for byte. A file that cannot be
// opened gives an empty string, which is why the report test checks that the file exists first.
std::string FileText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The time stamp cells at the start of a record line.
std::string StampOf(const std::string& line) {
    // A record line begins with a tab, and the search starts one character past it. The five tabs
    // found next are those before month, year, hour and minute and the one after the minute, so
    // the result is like "\t2\t3\t2024\t23\t0". If a line has fewer tabs the loop stops at npos,
    // because npos + 1 would wrap to 0 and start over, and the whole line is returned.
    std::size_t end = 0;
    for (int tabs = 0; tabs < 5 && end != std::string::npos; ++tabs)
        end = line.find('\t', end + 1);
    return line.substr(0, end);
}

struct Model {
    const char* number;
    int code;
};
// The model is not the list's type code. For example, the meter 61512 is listed with type 64 and
// must be recognised as MODEL_61M_PLUS.
constexpr Model kModels[] = {{"60125", MODEL_60},  {"62240", MODEL_62},       {"63318", MODEL_63M},
                             {"61407", MODEL_61M}, {"61512", MODEL_61M_PLUS}, {"61603", MODEL_61},
                             {"63705", MODEL_63}};

TEST_F(CollectorTest, EveryMeterGetsItsDailyAndHourlyReport) {
    ASSERT_EQ(Read(), 0);
    const fs::path lastReport = folder.folder / "LastRep.rpt";
    for (const Model& m : kModels) {
        for (const int kind : {REPORT_MONTHLY, REPORT_DAILY}) {
            SCOPED_TRACE(std::string(m.number) + (kind == REPORT_DAILY ? " hourly" : " daily"));
            // The last report file and the Ready flag are reset before each build. Otherwise the
            // result of the previous meter could satisfy the checks below.
            fs::remove(lastReport);
            g_Tables.Ready = false;
            BuildFor(m.number, kind);
            EXPECT_TRUE(Texts().empty());
            EXPECT_EQ(g_Meter.ModelCode, m.code);
            EXPECT_EQ(g_Meter.Number, m.number);
            EXPECT_TRUE(g_Tables.Ready);
            ASSERT_TRUE(g_Tables.ArchiveLines);
            // Monthly: 29.02 to 2.03, three days at midnight; hourly: 29.02
            // 23:00 to 2.03 23:00, newest first.
            ASSERT_EQ(g_Tables.ArchiveLines->size(), kind == REPORT_MONTHLY ? 2u + 3u : 2u + 49u);
            // Two heading lines come before the records, so index 2 is the newest record. The
            // hourly period spans 48 hours with both ends included, which makes 49 records.
            const auto& archive = *g_Tables.ArchiveLines;
            EXPECT_EQ(StampOf(archive[2]),
                      kind == REPORT_MONTHLY ? "\t2\t3\t2024\t0\t0" : "\t2\t3\t2024\t23\t0");
            EXPECT_EQ(StampOf(archive.back()),
                      kind == REPORT_MONTHLY ? "\t29\t2\t2024\t0\t0" : "\t29\t2\t2024\t23\t0");
            EXPECT_EQ(g_Report.PeriodTitle,
                      kind == REPORT_MONTHLY ? "за Март 2024 г." : "за 1 Марта 2024 г.");
            ASSERT_TRUE(fs::exists(lastReport));
            EXPECT_NE(FileText(lastReport).find(m.number), std::string::npos);
            EXPECT_EQ(frame.events.back(), "maximize");
        }
    }
    // Seven meters with two reports each give 14, so each build redraws the list's window exactly
    // once.
    EXPECT_EQ(devices.redraws, 14);
}

TEST_F(CollectorTest, OneDayHourlyReportOfAnEnri63MRunsIntoTheNextDay) {
    ASSERT_EQ(Read(), 0);
    // Changing the picker is enough; the image already read serves any period, so no new read is
    // needed.
    frame.end = frame.start;
    BuildFor("63318", REPORT_DAILY);
    // The arguments are the type code, the record selector (0 for hourly, 1 for daily records) and
    // the period. The end is midnight of 2 March, one hour later than for other models.
    EXPECT_EQ(folder.CallsOf("GetFullArcNotebookNewStyle").back(),
              "GetFullArcNotebookNewStyle 50 0 29.2.2024 23 - 2.3.2024 0");
    // 29.02 23:00 .. 2.03 00:00, the newest record dropped.
    ASSERT_EQ(g_Tables.ArchiveLines->size(), 2u + 25u);
    EXPECT_EQ(StampOf((*g_Tables.ArchiveLines)[2]), "\t1\t3\t2024\t23\t0");

    // The ЭНРИ-60 family keeps it.
    BuildFor("60125", REPORT_DAILY);
    EXPECT_EQ(StampOf((*g_Tables.ArchiveLines)[2]), "\t1\t3\t2024\t23\t0");
    EXPECT_EQ(g_Tables.ArchiveLines->size(), 2u + 25u);
    BuildFor("62240", REPORT_DAILY);
    // For the ЭНРИ-62 the period also ends at 23:00 but the newest record is dropped, so the
    // report begins at 22:00.
    EXPECT_EQ(StampOf((*g_Tables.ArchiveLines)[2]), "\t1\t3\t2024\t22\t0");
}

// Equal pickers leave out a record of a daily report only: a monthly report
// of one day keeps both records of its period.
TEST_F(CollectorTest, EqualPickersOfAMonthlyReportKeepEveryRecord) {
    // This repeats a key the fixture has already written. The records of 2011 checked below appear
    // only if the later value wins.
    Scenario("nk_end = 2011-11-02 12");
    frame.start = frame.end = platform::OleDate(2011, 11, 1, 0, 0, 0);
    ASSERT_EQ(Read(), 0);
    BuildFor("63705", REPORT_MONTHLY);
    EXPECT_TRUE(Texts().empty());
    EXPECT_EQ(g_Meter.ModelCode, MODEL_63);
    EXPECT_EQ(folder.CallsOf("GetFullArcNotebookNewStyle").back(),
              "GetFullArcNotebookNewStyle 44 1 31.10.2011 0 - 1.11.2011 0");
    ASSERT_TRUE(g_Tables.ArchiveLines);
    const auto& archive = *g_Tables.ArchiveLines;
    // Two heading lines and two records, 31 October and 1 November. Treating equal pickers as in a
    // daily report would leave three lines.
    ASSERT_EQ(archive.size(), 4u);
    EXPECT_EQ(StampOf(archive[2]), "\t1\t11\t2011\t0\t0");
    EXPECT_EQ(StampOf(archive[3]), "\t31\t10\t2011\t0\t0");
}

// When the end falls early in the month after the start, the title names the earlier month: an end
// on 10 March gives February, and on 15 March it gives March. If both dates lie in March, an early
// end changes nothing. An end on 5 January must step back the year as well, to December 2023.
TEST_F(CollectorTest, MonthlyTitleFollowsTheEndDate) {
    ASSERT_EQ(Read(), 0);
    const struct {
        platform::OleDate start, end;
        const char* title;
    } cases[] = {
        {{2024, 2, 20, 0, 0, 0}, {2024, 3, 10, 0, 0, 0}, "за Февраль 2024 г."},
        {{2024, 2, 20, 0, 0, 0}, {2024, 3, 15, 0, 0, 0}, "за Март 2024 г."},
        {{2024, 3, 1, 0, 0, 0}, {2024, 3, 2, 0, 0, 0}, "за Март 2024 г."},
        {{2023, 12, 20, 0, 0, 0}, {2024, 1, 5, 0, 0, 0}, "за Декабрь 2023 г."},
    };
    for (const auto& c : cases) {
        frame.start = c.start;
        frame.end = c.end;
        BuildFor("61407", REPORT_MONTHLY);
        EXPECT_EQ(g_Report.PeriodTitle, c.title);
    }
}

TEST_F(CollectorTest, WithoutImageOrChoiceNothingIsBuilt) {
    // Neither an image nor a selection exists here, and only the message about the read appears.
    // The image is therefore checked before the selection.
    collector.BuildCollectorReport();
    EXPECT_EQ(Texts(), std::vector<std::string>{"Не выполнено считывание данных"});
    ASSERT_EQ(Read(), 0);
    environment.notifier.Clear();
    // Read selects the first meter by itself, so the selection has to be removed by hand to reach
    // the second message.
    devices.selected = -1;
    collector.BuildCollectorReport();
    EXPECT_EQ(Texts(), std::vector<std::string>{"Не выбран прибор для формирования отчета"});
    EXPECT_FALSE(g_Tables.Ready);
}

// A stop leaves the shown report, its meter and LastRep.rpt as they were.
TEST_F(CollectorTest, StopsKeepThePreviousReport) {
    const struct {
        const char* why;
        const char* scenario;
        const char* message; // "" none
        bool dropsUnitsLines;
    } cases[] = {
        {"no identification record", "nk_no_ident = 62240", "", false},
        {"no archive record", "nk_no_archive = 62240", kNoPeriodData, false},
        {"an archive without lines", "nk_lines = 0", kNoPeriodData, false},
        {"an archive of one line", "nk_lines = 1", kNoPeriodData, false},
        {"identification decoder fails", "nk_units = 9", "Закончился таймаут ожидания", true},
        {"identification entry point missing", "missing = GetUnitsNotebookNewStyle",
         "Ошибка при получении функции от Priyom.dll", true},
        {"record entry point missing", "missing = GetEquipRecord",
         "Ошибка при получении функции от библиотеки NakoTrans.dll", false},
        {"archive entry point missing", "missing = GetFullArcNotebookNewStyle", "", false},
    };
    ASSERT_EQ(Read(), 0);
    // A finished report of another meter is set up first. Its number, model, lines and file are
    // what each stop below must leave alone.
    BuildFor("61407", REPORT_MONTHLY);
    ASSERT_TRUE(g_Tables.Ready);
    const std::string report = FileText(folder.folder / "LastRep.rpt");
    // This is a copy of the lines, not a pointer to them, so a later change in the shared table
    // would show up in the comparison.
    const std::vector<std::string> shown = *g_Tables.DisplayLines;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Scenario(c.scenario);
        // The scenario is changed before a new read, so the image and the libraries' answers both
        // follow the row being tested. The read itself has to succeed, which places the stop in
        // the report.
        ASSERT_EQ(Read(), 0);
        environment.notifier.Clear();
        BuildFor("62240", REPORT_MONTHLY);
        const std::vector<std::string> texts =
            *c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{};
        EXPECT_EQ(Texts(), texts);
        // The meter of the failed report is 62240, yet g_Meter still describes 61407. The new
        // identity may be stored only when nothing can stop the report any more, or the old tables
        // would carry the wrong meter.
        EXPECT_EQ(g_Meter.ModelCode, MODEL_61M);
        EXPECT_EQ(g_Meter.Number, "61407");
        EXPECT_EQ(*g_Tables.DisplayLines, shown);
        EXPECT_EQ(FileText(folder.folder / "LastRep.rpt"), report);
        // When the identification decoder fails or its entry point is absent, the old unit lines
        // must be gone and the pointer null. The other rows make no claim about it.
        if (c.dropsUnitsLines) {
            EXPECT_EQ(g_Link.UnitsLines, nullptr);
        }
    }
}

TEST_F(CollectorTest, ReportAfterReadOnlyWhenTheLinkWasForTheReport) {
    const struct {
        int operation;
        bool built;
    } cases[] = {{OP_BUILD_REPORT, true}, {OP_READ_COLLECTOR, false}};
    for (const auto& c : cases) {
        // The first case leaves Ready true, so without this reset the second case could not show
        // that nothing was built.
        g_Tables.Ready = false;
        g_Link.PendingOperation = c.operation;
        g_Report.Kind = REPORT_MONTHLY;
        ApplyFormRule();
        Connect(link);
        // The session reads the image and fills the list for both operations; PendingOperation,
        // set before the link is made, decides whether a report follows. No meter is picked here,
        // so the report relies on the list selecting its first entry.
        collector.RunCollectorSession();
        Disconnect(link);
        EXPECT_EQ(g_Tables.Ready, c.built) << c.operation;
        EXPECT_EQ(devices.items, kCollectorMeters);
    }
    EXPECT_TRUE(folder.CallsOf("SetNAKOTaskNewStyleGlub").empty());
}

TEST(CollectorVersionTest, ModelAndArchiveKindOfTheIdentification) {
    const struct {
        const char* ident;
        int model;
        int kind;
    } cases[] = {
        {"ЭНРИ-61М 76.30.3.1", MODEL_61M, ARCHIVE_INTERVAL},
        {"ЭНРИ-61М 76.30.8.0", MODEL_61M, ARCHIVE_INTERVAL},
        {"ЭНРИ-61 76.30.1.0", MODEL_61, ARCHIVE_INTERVAL},
        {"76.30.4.2", MODEL_61M_PLUS, ARCHIVE_INTERVAL},
        {"76.90.1.0", MODEL_62, ARCHIVE_INTERVAL},
        {"65.0.0.1", MODEL_63, ARCHIVE_INTERVAL},
        {"65.0.2.1", MODEL_63M, ARCHIVE_INTERVAL},
        {"76.30.6.0", MODEL_60, ARCHIVE_INTERVAL},
        {"76.10.2.0", MODEL_60, ARCHIVE_INTERVAL}, // never 23 here
        {"ЭНРИ без версии", MODEL_60, ARCHIVE_UNRECOGNISED},
        {"62.20.1.0", MODEL_60, ARCHIVE_INTERVAL_ALT},
        {"62.10.2.0", MODEL_60, ARCHIVE_CUMULATIVE},
        {"62.15.0.0", MODEL_60, ARCHIVE_UNRECOGNISED},
        // An attempt of one number has its say before the walk goes on.
        {"76.x 65.0.1.0", MODEL_63M, ARCHIVE_INTERVAL},
        {"x.76.30.3", MODEL_61M, ARCHIVE_INTERVAL},
    };
    for (const auto& c : cases) {
        int model = 0, kind = 0;
        // Both outputs are set even when no version fits. MODEL_60 is then only a fallback, and
        // the kind ARCHIVE_UNRECOGNISED tells it from a real ЭНРИ-60.
        MapCollectorVersion(c.ident, model, kind);
        EXPECT_EQ(model, c.model) << c.ident;
        EXPECT_EQ(kind, c.kind) << c.ident;
    }
}

} // namespace
