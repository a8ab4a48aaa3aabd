/*
 * Loads a report of one meter family and then one of another in the same process, and checks that
 * the shared tables, the prefix flag and the model code describe the second, while g_Totals62
 * keeps the first one's sums.
 */
#include "report/Dispatcher.h"
#include "tests/report/ArchiveText.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class SecondReport : public testing_archive::ReportTest {};

// One family's report after another's: nothing of the first stays.
TEST_F(SecondReport, LeavesNothingOfTheFirst) {
    const std::filesystem::path first =
        std::filesystem::path(SVOD_FIXTURES) / "62" / "daily-gap-and-drift.rpt";
    const std::filesystem::path second =
        std::filesystem::path(SVOD_FIXTURES) / "63" / "enri63-daily-intervals.rpt";
    ASSERT_EQ(LoadReportFile(nullptr, &first), LOAD_BUILT);
    EXPECT_EQ(g_Meter.ModelCode, MODEL_62);
    ASSERT_EQ(LoadReportFile(nullptr, &second), LOAD_BUILT);
    EXPECT_EQ(g_Meter.ModelCode, MODEL_63);
    // Each of these tables must exist after the second build, even the two it leaves empty,
    // because the loop dereferences them all.
    for (const Table* table : {&g_Tables.DisplayLines, &g_Tables.AllLines, &g_Tables.ReadingLines,
                               &g_Tables.AccessReadings, &g_Tables.AccessRecords})
        for (const std::string& line : **table)
            EXPECT_EQ(line.find("W1тс"), std::string::npos) << line;
    EXPECT_TRUE(g_Tables.ReadingLines->empty());
    EXPECT_TRUE(g_Tables.AccessReadings->empty());
    EXPECT_NEAR(g_Totals62[7], 24.4, 1e-9); // the ЭНРИ-63 build leaves it alone
    EXPECT_FALSE(g_Tables.AccessRecordsPrefixed);
}

} // namespace
