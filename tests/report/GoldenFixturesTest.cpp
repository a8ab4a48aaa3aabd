// The golden fixtures: every report file tests/fixtures/<model>/<case>.rpt is
// loaded and built; its model and tables must equal <case>.expected, and
// <case>.why says in one line why the case matters. SVOD_UPDATE_GOLDEN=1
// rewrites the .expected files (check the differences by hand before
// committing them).

#include "report/Dispatcher.h"
#include "report/Models.h"
#include "tests/report/ArchiveText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

using namespace testing_archive;

namespace {

namespace fs = std::filesystem;

// The folders of golden fixtures, one per model family.
constexpr const char* kFixtureFolders[] = {"60", "61", "62", "63"};

// Tabs, form feeds and backslashes written out, so that a line stays a line.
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

// The model and the built tables, each under its name in brackets.
std::string RenderBuild() {
    const ModelRow* model = FindModel(g_Meter.ModelCode);
    std::string text = "[Model]\n" + std::to_string(g_Meter.ModelCode) + " " +
                       (model ? model->name : "(no row)") + "\n";
    const std::pair<const char*, const Table*> tables[] = {
        {"DisplayLines", &g_Tables.DisplayLines},   {"AllLines", &g_Tables.AllLines},
        {"ReadingLines", &g_Tables.ReadingLines},   {"AccessReadings", &g_Tables.AccessReadings},
        {"AccessRecords", &g_Tables.AccessRecords},
    };
    for (const auto& [name, table] : tables) {
        text += std::string("[") + name + "]" + (*table ? "" : " not created") + "\n";
        if (*table)
            for (const auto& line : **table)
                text += Escaped(line) + "\n";
    }
    return text;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class GoldenFixtures : public ReportTest {};

TEST_F(GoldenFixtures, EveryReportFileBuildsItsExpectedTables) {
    const bool update = std::getenv("SVOD_UPDATE_GOLDEN") != nullptr;
    int walked = 0;
    for (const char* folder : kFixtureFolders) {
        for (const auto& entry : fs::directory_iterator(fs::path(SVOD_FIXTURES) / folder)) {
            if (entry.path().extension() != ".rpt")
                continue;
            SCOPED_TRACE(entry.path().string());
            fs::path expectedFile = entry.path(), whyFile = entry.path();
            expectedFile.replace_extension(".expected");
            whyFile.replace_extension(".why");
            const std::string why = ReadFile(whyFile);
            EXPECT_TRUE(!why.empty() && why.find('\n') == why.size() - 1)
                << "a .why file says in one line why the case matters";

            ResetReportState();
            g_Settings.RootDir = root_.string();
            FakeWindow window;
            ASSERT_EQ(LoadReportFile(&window, &entry.path()), LOAD_BUILT);
            const std::string built = RenderBuild();
            if (update)
                std::ofstream(expectedFile, std::ios::binary) << built;
            else
                EXPECT_EQ(built, ReadFile(expectedFile));
            ++walked;
        }
    }
    EXPECT_EQ(walked, 8);
}

} // namespace
