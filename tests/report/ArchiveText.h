#pragma once

// Small writers of archive text and a fake main frame for the report tests.

#include "platform/Environment.h"
#include "platform/Format.h"
#include "report/ReportFile.h"
#include "report/ReportWindow.h"
#include "state/ReportState.h"
#include "tests/report/Columns60.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace testing_archive {

// A header line: two names over the time-stamp cells, then one cell per name.
inline std::string Header(const std::vector<std::string>& names) {
    std::string line = "\tДата\f\tВремя\f";
    for (const auto& name : names)
        line += "\t" + name + "\f";
    return line;
}

// A record line stamped day.month.year hour:minute:00.
inline std::string Record(int day, int month, int year, int hour, int minute,
                          const std::vector<std::string>& values) {
    std::string line =
        platform::Format("\t%d\t%d\t%d\t%d\t%d\t0\f\t\f", day, month, year, hour, minute);
    for (const auto& value : values)
        line += "\t" + value + "\f";
    return line;
}

// One reading: its time and the values that differ from "0"; `no` writes
// `noText` into the W11 cell.
struct Reading {
    int day = 1, month = 1, year = 2026, hour = 0, minute = 0;
    std::map<std::string, std::string> values = {};
    bool no = false;
    std::string noText = "Нет";
};

// An archive of `readings` (oldest first; the archive stores the latest first).
inline std::vector<std::string> Archive(const std::vector<std::string>& names,
                                        const std::vector<Reading>& readings,
                                        const std::string& firstLine = "first line") {
    std::vector<std::string> lines{firstLine, Header(names)};
    for (auto r = readings.rbegin(); r != readings.rend(); ++r) {
        std::vector<std::string> values;
        for (const auto& name : names) {
            const auto found = r->values.find(name);
            values.push_back(r->no && name == "W11"     ? r->noText
                             : found != r->values.end() ? found->second
                                                        : "0");
        }
        lines.push_back(Record(r->day, r->month, r->year, r->hour, r->minute, values));
    }
    return lines;
}

// The pieces of a row cut at "\f" (the empty piece after the last one too).
inline std::vector<std::string> Cells(const std::string& row) {
    std::vector<std::string> cells;
    std::size_t start = 0;
    for (std::size_t end; (end = row.find('\f', start)) != std::string::npos; start = end + 1)
        cells.push_back(row.substr(start, end - start));
    cells.push_back(row.substr(start));
    return cells;
}

// Records what the builder asks of the main frame, and whether LastRep.rpt
// already existed when the view was drawn.
class FakeWindow : public ReportWindow {
public:
    void SetReportTitle(const std::string& title) override {
        title_ = title;
        calls.push_back("title");
    }
    void DrawActiveView() override {
        calls.push_back(g_Tables.Ready ? "draw after Ready" : "draw before Ready");
        lastReportAtDraw = std::filesystem::exists(LastReportPath());
    }
    void InvalidateActiveView() override { calls.push_back("invalidate"); }

    std::string title_;
    std::vector<std::string> calls;
    bool lastReportAtDraw = false;
};

// A clean report state, in-memory platform and a fresh program folder.
class ReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetReportState();
        root_ = std::filesystem::temp_directory_path() /
                ("svod_report_" + std::to_string(std::random_device{}()));
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
        g_Settings.RootDir = root_.string();
    }
    void TearDown() override {
        std::filesystem::remove_all(root_);
        ResetReportState();
    }

    platform::TestEnvironment env_;
    std::filesystem::path root_;
};

} // namespace testing_archive
