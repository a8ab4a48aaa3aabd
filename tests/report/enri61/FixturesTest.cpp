#include "report/Dispatcher.h"

#include "platform/RecordingDevice.h"

#include "report/enri61/ColumnTable61.h"
#include "report/enri61/ColumnTable61Plus.h"
#include "tests/report/ArchiveText.h"
#include "view/ColumnLayout.h"
#include "view/Draw61.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

using testing_archive::Cells;
using testing_archive::FakeWindow;

namespace {

std::string Unescape(std::string text) {
    for (const auto& [escaped, plain] : {std::pair{"\\t", "\t"}, std::pair{"\\f", "\f"}})
        for (std::size_t at; (at = text.find(escaped)) != std::string::npos;)
            text.replace(at, 2, plain);
    return text;
}

const std::vector<std::string>& TableOf(char name) {
    static const std::vector<std::string> none;
    const Table* table = name == 'D'   ? &g_Tables.DisplayLines
                         : name == 'A' ? &g_Tables.AllLines
                         : name == 'R' ? &g_Tables.ReadingLines
                         : name == 'X' ? &g_Tables.AccessReadings
                         : name == 'Y' ? &g_Tables.AccessRecords
                                       : nullptr;
    return table && *table ? **table : none;
}

std::size_t ColumnCell(std::string_view name) {
    const auto in = [name](const auto& table) -> std::size_t {
        const auto found = std::find(table.begin(), table.end(), name);
        return found == table.end() ? 0 : static_cast<std::size_t>(found - table.begin()) + 1;
    };
    return g_Meter.ModelCode == MODEL_61M_PLUS ? in(ColumnTable61Plus) : in(ColumnTable61);
}

// Checks one line of an .expected file against the built tables.
void Check(const std::string& line) {
    std::istringstream in(line);
    std::string what;
    in >> what;
    if (what == "model") {
        int model = 0;
        in >> model;
        EXPECT_EQ(g_Meter.ModelCode, model);
        return;
    }
    char table = 0;
    std::size_t index = 0;
    in >> table >> index;
    const std::vector<std::string>& lines = TableOf(table);
    if (what == "lines") {
        EXPECT_EQ(lines.size(), index) << line;
        return;
    }
    ASSERT_LT(index, lines.size()) << line;
    std::string rest;
    std::getline(in, rest);
    rest = Unescape(rest.empty() ? rest : rest.substr(1));
    if (what == "cell") {
        const std::string name = rest.substr(0, rest.find(' '));
        const std::string text = rest.size() > name.size() ? rest.substr(name.size() + 1) : "";
        const std::size_t cell = ColumnCell(name);
        ASSERT_NE(cell, 0u) << line;
        EXPECT_EQ(Cells(lines[index]).at(cell), text) << line;
    } else if (what == "line") {
        EXPECT_EQ(lines[index], rest) << line;
    } else if (what == "starts") {
        EXPECT_TRUE(lines[index].starts_with(rest)) << line << "\n" << lines[index].substr(0, 80);
    } else {
        ADD_FAILURE() << "unknown check: " << line;
    }
}

class Fixtures61 : public testing_archive::ReportTest {};

// Every report file of the family loads through the dispatcher and is built
// by its model's builder into the tables its .expected names.
TEST_F(Fixtures61, BuildEachReportFileAsExpected) {
    const std::filesystem::path folder = std::filesystem::path(SVOD_FIXTURES) / "61";
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".rpt")
            continue;
        ++files;
        SCOPED_TRACE(entry.path().filename().string());
        ResetReportState();
        g_Settings.RootDir = root_.string();
        FakeWindow window;
        const std::filesystem::path file = entry.path();
        ASSERT_EQ(LoadReportFile(&window, &file), LOAD_BUILT);
        EXPECT_TRUE(g_Tables.Ready);
        std::ifstream expected(std::filesystem::path(file).replace_extension(".expected"));
        ASSERT_TRUE(expected.good());
        for (std::string line; std::getline(expected, line);)
            if (!line.empty() && line[0] != '#')
                Check(line);
    }
    EXPECT_EQ(files, 3);
}

// The running totals below the summary table come from the meter's header
// line, whose first names stand over the time stamp.
TEST_F(Fixtures61, DrawsTheRunningTotalsOfTheReportFile) {
    FakeWindow window;
    const std::filesystem::path file =
        std::filesystem::path(SVOD_FIXTURES) / "61" / "Enri61MMonthly.rpt";
    ASSERT_EQ(LoadReportFile(&window, &file), LOAD_BUILT);
    FillColumnLayout();
    platform::RecordingDevice dc;
    DrawReport61(dc, 2);
    for (const auto& [text, x] :
         {std::pair{"100.500", 460}, {"108.000", 460}, {"500.000", 710}, {"7.000", 960}}) {
        const auto* drawn = dc.FirstText(text);
        ASSERT_NE(drawn, nullptr) << text;
        EXPECT_EQ(drawn->x, x) << text;
    }
}

} // namespace
