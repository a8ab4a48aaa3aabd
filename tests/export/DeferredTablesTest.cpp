// A build of what is shown first leaves AllLines and the Access tables to
// their first reader. The text table and the Access files written
// right after a load, and right after a start from LastRep.rpt, must be byte
// for byte those of a build that makes every table at once.

#include "report/Dispatcher.h"
#include "report/ReportFile.h"
#include "tests/export/ExportTestSupport.h"

#include <filesystem>

namespace {

using exporttest::ReadBytes;
using exporttest::TempFolder;

const char* const kFixtures[] = {
    "60/DailyWithNoDataHour.rpt",    "60/MonthlyGcalGapRollOver.rpt", "61/Enri61Daily.rpt",
    "61/Enri61MMonthly.rpt",         "61/Enri61MPlusDaily.rpt",       "62/daily-gap-and-drift.rpt",
    "63/enri63-daily-intervals.rpt", "63/enri63m-monthly-no-data.rpt"};

struct Shown {
    std::vector<std::string> display, readings;
    TimeTotals times;
    bool operator==(const Shown& other) const {
        return display == other.display && readings == other.readings &&
               times.Systems[0].Operating == other.times.Systems[0].Operating &&
               times.Systems[1].Failure == other.times.Systems[1].Failure;
    }
};

Shown ShownNow() {
    return {*g_Tables.DisplayLines, *g_Tables.ReadingLines, g_TimeTotals};
}

void Load(const TempFolder& root, const std::filesystem::path& file) {
    ResetReportState();
    g_Settings.RootDir = root.path().string();
    ASSERT_EQ(LoadReportFile(nullptr, &file), LOAD_BUILT);
}

class DeferredTables : public exporttest::ExportTest {};

TEST_F(DeferredTables, WriteWhatABuildOfEveryTableWrites) {
    for (const char* fixture : kFixtures) {
        SCOPED_TRACE(fixture);
        const std::filesystem::path file = std::filesystem::path(SVOD_FIXTURES) / fixture;

        // Every table at once.
        const TempFolder whole;
        Load(whole, file);
        BuildReportForModel(nullptr, *g_Tables.ArchiveLines, BuildScope::AllTables);
        const Shown wholeShown = ShownNow();
        const auto expected = exporttest::WriteTableAndAccessFiles(whole.path());
        ASSERT_GE(expected.size(), 3u);

        const TempFolder loaded;
        Load(loaded, file);
        const Shown loadedShown = ShownNow();
        EXPECT_TRUE(loadedShown == wholeShown);
        EXPECT_EQ(exporttest::WriteTableAndAccessFiles(loaded.path()), expected);
        // Making the deferred tables leaves the shown report as it was.
        EXPECT_TRUE(ShownNow() == loadedShown);

        const TempFolder started;
        std::filesystem::copy_file(LastReportPath(), started / "LastRep.rpt");
        const std::filesystem::path last = started / "LastRep.rpt";
        Load(started, last);
        EXPECT_TRUE(ShownNow() == wholeShown);
        EXPECT_EQ(exporttest::WriteTableAndAccessFiles(started.path()), expected);
    }
}

// A new build drops the pending tables of the one before, and a reader that
// outlives the archive still gets the tables of the archive they came from.
TEST_F(DeferredTables, BelongToTheArchiveTheyWereBuiltFrom) {
    const TempFolder root;
    const std::filesystem::path first = std::filesystem::path(SVOD_FIXTURES) / kFixtures[0];
    const std::filesystem::path second = std::filesystem::path(SVOD_FIXTURES) / kFixtures[1];
    Load(root, second);
    const std::vector<std::string> secondAll = *g_Tables.AllLines;
    Load(root, first);
    RecreateTable(g_Tables.ArchiveLines) = {"replaced"};
    const std::vector<std::string> firstAll = *g_Tables.AllLines;
    EXPECT_NE(firstAll, secondAll);
    Load(root, second);
    EXPECT_EQ(*g_Tables.AllLines, secondAll);
}

// LastRep.rpt loaded as it is stays untouched; one the program would write
// differently is written again.
TEST_F(DeferredTables, LastReportIsRewrittenOnlyWhenItWouldChange) {
    const TempFolder root;
    Load(root, std::filesystem::path(SVOD_FIXTURES) / kFixtures[2]);
    const std::filesystem::path last = LastReportPath();
    const std::string bytes = ReadBytes(last);
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24);
    std::filesystem::last_write_time(last, old);
    Load(root, last);
    EXPECT_EQ(std::filesystem::last_write_time(last), old);
    EXPECT_EQ(ReadBytes(last), bytes);

    // A consumer line changed by hand is kept as it stands.
    std::string edited = bytes;
    edited.replace(0, edited.find("\r\n"), "X");
    exporttest::WriteBytes(last, edited);
    Load(root, last);
    EXPECT_EQ(ReadBytes(last), edited);
    EXPECT_EQ(g_Header.Consumer, "X");

    // The report kind line "+1" is read as 1 and written as "1".
    std::string kind = bytes;
    std::size_t at = 0;
    for (int line = 0; line < 14; ++line)
        at = kind.find("\r\n", at) + 2;
    kind.insert(at, "+");
    exporttest::WriteBytes(last, kind);
    std::filesystem::last_write_time(last, old);
    Load(root, last);
    EXPECT_NE(std::filesystem::last_write_time(last), old);
    EXPECT_EQ(ReadBytes(last), bytes);
}

} // namespace
