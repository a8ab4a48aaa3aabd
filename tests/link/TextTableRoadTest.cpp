// Every simulated meter read through the stand-in, its text table saved and
// read back: each title must stand over its own values.

#include "tests/link/LinkFixture.h"

#include "export/TextTable.h"
#include "link/MeterLink.h"
#include "platform/TextFile.h"
#include "report/Dispatcher.h"
#include "report/ReportFile.h"
#include "tests/support/TitleCheck.h"

#include <algorithm>
#include <regex>

namespace {

using linktest::LinkTest;

class TextTableRoadTest : public LinkTest {
protected:
    // The report of the simulated meter on `port`, read and built.
    void ReadMeter(int port) {
        StartMonthlyReportOn(port);
        ReadAndBuild();
    }

    std::vector<std::string> SavedTable() {
        const auto file = folder.folder / "table.txt";
        EXPECT_EQ(WriteTextTable(file, *g_Tables.AllLines), TEXT_TABLE_WRITTEN);
        std::vector<std::string> lines;
        EXPECT_TRUE(platform::ReadTextLines(file, lines).ok());
        return lines;
    }
};

TEST_F(TextTableRoadTest, EveryTitleStandsOverItsOwnValues) {
    const std::regex date(R"(\d\d\.\d\d\.\d{4} \d\d:\d\d(:\d\d)?)");
    const std::regex days(R"((0|24|48|72)\.0+)");
    for (int port = 1; port <= 7; ++port) {
        SCOPED_TRACE(port);
        ReadMeter(port);
        ASSERT_TRUE(g_Tables.Ready);
        const std::vector<std::string> lines = SavedTable();
        ASSERT_GT(lines.size(), 2u);
        const std::vector<std::string> titles = titlecheck::TableFields(lines[0]);
        std::size_t longest = 0;
        for (std::size_t r = 1; r < lines.size(); ++r) {
            const std::vector<std::string> values = titlecheck::TableFields(lines[r]);
            longest = std::max(longest, values.size());
            ASSERT_LE(values.size(), titles.size());
            EXPECT_TRUE(std::regex_match(values[0], date)) << values[0];
            for (std::size_t c = 1; c < values.size(); ++c) {
                const std::string& title = titles[c];
                const bool dated = title.find("ДатаВремя") != std::string::npos;
                if (!dated && !values[c].empty()) {
                    EXPECT_FALSE(std::regex_match(values[c], date)) << title << " " << values[c];
                }
                // Operating times: the whole days of a row, none in a gap, more across one.
                if (title.starts_with("Tнар") || title.starts_with("Tраб")) {
                    EXPECT_TRUE(values[c] == "-" || values[c].empty() ||
                                std::regex_match(values[c], days))
                        << title << " " << values[c];
                }
            }
        }
        EXPECT_EQ(titles.size(), longest);
    }
}

// An archive whose header names the time-stamp cells too gives the same table.
TEST_F(TextTableRoadTest, TitlesOverTheStampCellsChangeNothing) {
    for (int port = 1; port <= 7; ++port) {
        SCOPED_TRACE(port);
        ReadMeter(port);
        const std::vector<std::string> plain = SavedTable();
        std::vector<std::string> archive = *g_Tables.ArchiveLines;
        for (const char* stampTitles : {"\tВремя\f", "\tДата\f\tВремя\f"}) {
            archive[1] = stampTitles + (*g_Tables.ArchiveLines)[1];
            BuildReportForModel(nullptr, archive, BuildScope::AllTables);
            EXPECT_EQ(SavedTable(), plain);
        }
    }
}

// The stand-in's report files, their headers also in the shapes a file may
// hold: title k of the saved text table names the column of value k.
TEST_F(TextTableRoadTest, TitlesNameTheColumnsOfTheirValuesWhateverTheHeaderShape) {
    // Five days keep it short: each shape is built twice per bit of the cell count.
    frame.end = platform::OleDate(2024, 3, 5, 0, 0, 0);
    for (int port = 1; port <= 7; ++port) {
        ReadMeter(port);
        ASSERT_GE(g_Tables.ArchiveLines->size(), 6u);
        const std::vector<std::string> archive = *g_Tables.ArchiveLines;
        std::vector<std::string> names;
        for (const std::string_view cell : report::CutCells(archive[1]))
            names.emplace_back(report::CellText(cell));
        for (const titlecheck::HeaderShape& shape : titlecheck::HeaderShapes({}, names)) {
            SCOPED_TRACE(std::to_string(port) + ", " + shape.name);
            g_Tables.ArchiveLines =
                std::make_unique<std::vector<std::string>>(titlecheck::Reshaped(archive, shape));
            const std::vector<std::string> faults =
                titlecheck::TitleFaults(ReportFileLines(), folder.folder);
            EXPECT_TRUE(faults.empty()) << faults.size() << " faults, the first: " << faults[0];
        }
    }
}

} // namespace
