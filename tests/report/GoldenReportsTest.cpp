// Every report file in tests/fixtures/60 is loaded and built; its tables must
// equal the .tables file beside it. A .tables file starts with "# " lines that
// say why the case matters. SVOD_UPDATE_GOLDEN=1 rewrites the .tables files
// (check the differences by hand before committing them).

#include "report/Dispatcher.h"
#include "tests/report/ArchiveText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

using namespace testing_archive;

namespace {

std::string Escaped(const std::string& line) {
    std::string out;
    for (const char c : line) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\f')
            out += "\\f";
        else if (c == '\t')
            out += "\\t";
        else
            out += c;
    }
    return out;
}

std::string RenderTables() {
    const std::pair<const char*, const Table*> tables[] = {
        {"DisplayLines", &g_Tables.DisplayLines},   {"AllLines", &g_Tables.AllLines},
        {"ReadingLines", &g_Tables.ReadingLines},   {"AccessReadings", &g_Tables.AccessReadings},
        {"AccessRecords", &g_Tables.AccessRecords},
    };
    std::string text;
    for (const auto& [name, table] : tables) {
        text += std::string("[") + name + "]\n";
        for (const auto& line : **table)
            text += Escaped(line) + "\n";
    }
    return text;
}

// The comment lines, and the rest.
std::pair<std::string, std::string> ReadExpected(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::string comments, body, line;
    while (std::getline(in, line))
        (line.starts_with("# ") ? comments : body) += line + "\n";
    return {comments, body};
}

class GoldenReports : public ReportTest {};

TEST_F(GoldenReports, EveryFixtureBuildsItsTables) {
    const bool update = std::getenv("SVOD_UPDATE_GOLDEN") != nullptr;
    int walked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(SVOD_FIXTURES "/60")) {
        if (entry.path().extension() != ".rpt")
            continue;
        SCOPED_TRACE(entry.path().filename().string());
        auto expectedPath = entry.path();
        expectedPath.replace_extension(".tables");
        const auto [why, expected] = ReadExpected(expectedPath);
        ASSERT_FALSE(why.empty()) << "a .tables file says why the case matters";
        ResetReportState();
        g_Settings.RootDir = root_.string();
        ASSERT_EQ(LoadReportFile(nullptr, &entry.path()), LOAD_BUILT);
        const std::string actual = RenderTables();
        if (update)
            std::ofstream(expectedPath) << why << actual;
        else
            EXPECT_EQ(actual, expected);
        ++walked;
    }
    EXPECT_GE(walked, 2);
}

} // namespace
