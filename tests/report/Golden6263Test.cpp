/*
 * Loads the fixture files of two model families and compares the built tables with the text stored
 * beside each file. LoadReportFile leaves its result in g_Tables; BuiltTables flattens three of
 * those tables into one list, and ReadTextLines reads the expected list in the same shape. The
 * first test resets the global state before each file. The second leaves the reset out between its
 * two loads, so the loader itself has to clear what the first report left.
 */
#include "platform/TextFile.h"
#include "report/Dispatcher.h"
#include "tests/report/ArchiveText.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// The tables a report file of the fixtures gives, in the layout of its
// .expected file beside it.
std::vector<std::string> BuiltTables() {
    // The display lines come first without a heading, the other two tables after their markers.
    // The tables are dereferenced unchecked, so call this only after LOAD_BUILT.
    std::vector<std::string> lines = *g_Tables.DisplayLines;
    lines.push_back("ReadingLines:");
    lines.insert(lines.end(), g_Tables.ReadingLines->begin(), g_Tables.ReadingLines->end());
    lines.push_back("AccessReadings:");
    lines.insert(lines.end(), g_Tables.AccessReadings->begin(), g_Tables.AccessReadings->end());
    return lines;
}

class Golden6263 : public testing_archive::ReportTest {};

// Every report file under fixtures/62 and fixtures/63 carries its expected
// tables (.expected) and a line saying why it matters (.why).
TEST_F(Golden6263, ReportFilesGiveTheirExpectedTables) {
    int walked = 0;
    for (const char* folder : {"62", "63"}) {
        for (const auto& entry :
             std::filesystem::directory_iterator(std::filesystem::path(SVOD_FIXTURES) / folder)) {
            if (entry.path().extension() != ".rpt")
                continue;
            SCOPED_TRACE(entry.path().filename().string());
            ++walked;
            std::filesystem::path expectedFile = entry.path();
            std::filesystem::path whyFile = entry.path();
            expectedFile.replace_extension(".expected");
            whyFile.replace_extension(".why");
            std::vector<std::string> expected, why;
            ASSERT_TRUE(platform::ReadTextLines(expectedFile, expected).ok());
            ASSERT_TRUE(std::filesystem::exists(whyFile));

            ResetReportState();
            g_Settings.RootDir = root_.string();
            const std::filesystem::path file = entry.path();
            ASSERT_EQ(LoadReportFile(nullptr, &file), LOAD_BUILT);
            const std::vector<std::string> built = BuiltTables();
            // The sizes must agree before the loop, which indexes the expected lines by the count
            // of built ones.
            ASSERT_EQ(built.size(), expected.size());
            for (std::size_t i = 0; i < built.size(); ++i)
                EXPECT_EQ(built[i], expected[i]) << "line " << i;
        }
    }
    // Without this count, folders that hold no report files would pass with nothing compared.
    // Raise it when a fixture is added.
    EXPECT_EQ(walked, 3);
}

// One family's report after another's: nothing of the first stays.
TEST_F(Golden6263, SecondReportLeavesNothingOfTheFirst) {
    const std::filesystem::path first =
        std::filesystem::path(SVOD_FIXTURES) / "62" / "daily-gap-and-drift.rpt";
    const std::filesystem::path second =
        std::filesystem::path(SVOD_FIXTURES) / "63" / "enri63-daily-intervals.rpt";
    ASSERT_EQ(LoadReportFile(nullptr, &first), LOAD_BUILT);
    EXPECT_EQ(g_Meter.ModelCode, MODEL_62);
    ASSERT_EQ(LoadReportFile(nullptr, &second), LOAD_BUILT);
    EXPECT_EQ(g_Meter.ModelCode, MODEL_63);
    for (const Table* table : {&g_Tables.DisplayLines, &g_Tables.AllLines, &g_Tables.ReadingLines,
                               &g_Tables.AccessReadings, &g_Tables.AccessRecords})
        for (const std::string& line : **table)
            EXPECT_EQ(line.find("W1тс"), std::string::npos) << line;
    // Both tables must exist and be empty; the loop above dereferences them as well.
    EXPECT_TRUE(g_Tables.ReadingLines->empty());
    EXPECT_TRUE(g_Tables.AccessReadings->empty());
    EXPECT_NEAR(g_Totals62[7], 24.4, 1e-9); // the ЭНРИ-63 build leaves it alone
    EXPECT_FALSE(g_Tables.AccessRecordsPrefixed);
}

} // namespace
