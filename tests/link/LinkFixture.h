#pragma once

// Shared by the link tests: a program folder holding the stand-in library,
// a scenario file for it, the calls it logged and a frame that records what
// the link asks of it.

#include "link/MeterLink.h"
#include "platform/DynamicLibrary.h"
#include "platform/Environment.h"
#include "report/ReportWindow.h"
#include "state/ReportState.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace linktest {

namespace fs = std::filesystem;

class FakeFrame : public LinkFrame, public ReportWindow {
public:
    void PostFrameMessage(unsigned message, long wParam) override {
        {
            const std::lock_guard lock(mutex);
            posted.emplace_back(message, wParam);
        }
        arrived.notify_all();
    }
    Rect FrameRect() const override { return frame; }
    void ResetReportView() override {
        events.push_back("reset");
        if (onReset)
            onReset();
    }
    void MaximizeWindow() override { events.push_back("maximize"); }
    platform::OleDate StartPickerDate() const override { return start; }
    platform::OleDate EndPickerDate() const override { return end; }
    ReportWindow* Window() override { return this; }
    void ScrollViewToOrigin() override { events.push_back("scroll"); }
    void RunCollectorSession() override { events.push_back("collector session"); }
    void SetReportTitle(const std::string& title) override { events.push_back("title " + title); }
    void DrawActiveView() override { events.push_back("draw"); }

    // The next posted message, waiting for the library's thread.
    std::pair<unsigned, long> NextPosted() {
        std::unique_lock lock(mutex);
        if (!arrived.wait_for(lock, std::chrono::seconds(10), [this] { return !posted.empty(); }))
            return {0, 0};
        const auto next = posted.front();
        posted.pop_front();
        return next;
    }

    // Posts until the link's own message; the notices are handed over too.
    std::pair<unsigned, long> NextLinkMessage(MeterLink& link) {
        while (true) {
            const auto [message, wParam] = NextPosted();
            if (message == 0 || !(message == WM_LINK_NOTICE1 || message == WM_LINK_NOTICE2 ||
                                  message == WM_LINK_NOTICE3 || message == WM_LINK_NOTICE4))
                return {message, wParam};
            EXPECT_TRUE(link.HandleLinkMessage(message, wParam));
        }
    }

    Rect frame{.left = 100, .top = 50, .right = 1100, .bottom = 850};
    platform::OleDate start{2024, 3, 1, 0, 0, 0};
    platform::OleDate end{2024, 3, 31, 0, 0, 0};
    std::vector<std::string> events;
    std::function<void()> onReset;

private:
    std::mutex mutex;
    std::condition_variable arrived;
    std::deque<std::pair<unsigned, long>> posted;
};

// What a program folder lacks: the whole library (empty) or one entry point.
struct Lacking {
    std::string entry;
};

// A fresh program folder with the stand-in under the library's own file name.
class ProgramFolder {
public:
    ProgramFolder() : ProgramFolder(true) {}
    explicit ProgramFolder(const Lacking& lacking) : ProgramFolder(!lacking.entry.empty()) {
        if (!lacking.entry.empty())
            WriteScenario("missing = " + lacking.entry);
    }
    explicit ProgramFolder(bool withLibrary) {
        folder = fs::temp_directory_path() /
                 ("svod_link_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        fs::remove_all(folder);
        fs::create_directories(folder);
        if (withLibrary)
            fs::create_symlink(fs::path(SVOD_PRIYOM_DIR) / platform::LibraryFileName("Priyom"),
                               folder / platform::LibraryFileName("Priyom"));
#ifdef SVOD_NAKOTRANS_DIR
        fs::create_symlink(fs::path(SVOD_NAKOTRANS_DIR) / platform::LibraryFileName("NakoTrans"),
                           folder / platform::LibraryFileName("NakoTrans"));
#endif
        scenario = folder / "scenario.txt";
        log = folder / "calls.log";
        WriteScenario("");
        if (const char* previous = std::getenv("PRIYOM_SCENARIO"))
            previousScenario = previous;
        ::setenv("PRIYOM_SCENARIO", scenario.c_str(), 1);
    }
    ~ProgramFolder() {
        if (previousScenario.empty())
            ::unsetenv("PRIYOM_SCENARIO");
        else
            ::setenv("PRIYOM_SCENARIO", previousScenario.c_str(), 1);
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    // Fast by default; the text adds to or overrides these keys.
    void WriteScenario(const std::string& text) {
        std::ofstream(scenario) << "delay = 0\nread_delay = 0\nlog = " << log.string() << "\n"
                                << text << "\n";
    }

    std::vector<std::string> Calls() const {
        std::vector<std::string> calls;
        std::ifstream file(log);
        std::string line;
        while (std::getline(file, line))
            calls.push_back(line);
        return calls;
    }

    // Calls whose line starts with the entry point's name.
    std::vector<std::string> CallsOf(const std::string& entry) const {
        std::vector<std::string> calls;
        for (const std::string& call : Calls())
            if (call.rfind(entry, 0) == 0)
                calls.push_back(call);
        return calls;
    }

    fs::path folder, scenario, log;

private:
    std::string previousScenario;
    static inline int counter = 0;
};

// Report state, settings and message boxes of one test.
class LinkTest : public ::testing::Test {
protected:
    void SetUp() override { StartMonthlyReportOn(2); }
    void TearDown() override { ResetReportState(); }

    std::vector<std::string> Texts() const { return environment.notifier.Texts(); }

    // An established link to the simulated meter of the scenario.
    void Connect(MeterLink& link) {
        link.OpenLink();
        ASSERT_TRUE(g_Link.Busy);
        ASSERT_EQ(frame.NextLinkMessage(link).first, WM_LINK_CONNECTED);
    }
    // What the frame does after a link message.
    static void Disconnect(MeterLink& link) {
        link.HangupLink();
        g_Link.Busy = false;
    }

    // A fresh report state that asks for a monthly report of the simulated
    // meter on `port`.
    void StartMonthlyReportOn(int port) {
        ResetReportState();
        ApplyMainFrameResets();
        g_Settings.RootDir = folder.folder.string();
        g_Settings.ComPort = port;
        g_Report.Kind = REPORT_MONTHLY;
        ApplyFormRule();
    }
    // The meter read and its report built, as the frame does once the link
    // is up.
    void ReadAndBuild() {
        MeterLink link(frame);
        link.OpenLink();
        const auto [message, wParam] = frame.NextLinkMessage(link);
        ASSERT_EQ(message, WM_LINK_CONNECTED);
        link.HandleLinkMessage(message, wParam);
    }

    platform::TestEnvironment environment;
    ProgramFolder folder;
    FakeFrame frame;
};

} // namespace linktest
