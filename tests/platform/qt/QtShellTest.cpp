/*
 * Puts a fake xdg-open alone on PATH and checks when the Qt shell calls the failure callback it
 * was given. Each test creates the launcher before the environment, so the environment is also
 * destroyed first, while the changed PATH still holds. With a launcher present the outcome arrives
 * through the event loop; with none it must arrive inside the call itself.
 */
#include "platform/Environment.h"
#include "platform/qt/QtEnvironment.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A PATH holding only a launcher that logs what it was given and exits with
// `code`, or no launcher at all.
class FakeLauncher {
public:
    explicit FakeLauncher(std::optional<int> code)
        : folder_(fs::temp_directory_path() / ("svod-launcher-" + std::to_string(::getpid()))),
          oldPath_(std::getenv("PATH") ? std::getenv("PATH") : "") {
        fs::create_directories(folder_);
        if (code) {
            const fs::path script = folder_ / "xdg-open";
            // The argument is logged without a newline so that it compares equal as it stands. The
            // temporary stream closes at the semicolon, so the script is complete before anything
            // runs it.
            std::ofstream(script) << "#!/bin/sh\nprintf '%s' \"$1\" > '" << Log().string()
                                  << "'\nexit " << *code << "\n";
            fs::permissions(script, fs::perms::owner_all);
        }
        ::setenv("PATH", folder_.c_str(), 1);
        // Nor may Qt's own search find a browser through these.
        ::unsetenv("BROWSER");
        ::unsetenv("DEFAULT_BROWSER");
    }
    ~FakeLauncher() {
        ::setenv("PATH", oldPath_.c_str(), 1);
        // The log goes too; the next launcher in this process uses the same folder name and must
        // start without one.
        fs::remove_all(folder_);
    }
    fs::path Log() const { return folder_ / "given"; }
    std::string Given() const {
        std::ifstream in(Log());
        return {std::istreambuf_iterator<char>(in), {}};
    }

private:
    fs::path folder_;
    std::string oldPath_;
};

TEST(QtShell, ReportsALauncherThatFindsNothingToOpenWith) {
    const struct {
        const char* why;
        std::optional<int> exitCode;
        bool failed;
    } cases[] = {
        {"the launcher opened it", 0, false},
        {"no program for the file (xdg-open's 3)", 3, true},
        {"the file is missing (xdg-open's 2)", 2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        FakeLauncher launcher(c.exitCode);
        platform::QtEnvironment environment;
        bool ended = false, failed = false;
        platform::Env().shell->OpenDocument("/opt/svod/Manual.txt", [&] { failed = true; });
        // The end is only seen later: wait until the launcher has run.
        QElapsedTimer timer;
        timer.start();
        while (!ended && timer.elapsed() < 10000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            // Success gives no callback, so it is taken as a filled log with no failure after 500
            // ms. A failure ends the wait at once.
            ended = failed || (!launcher.Given().empty() && timer.elapsed() > 500);
        }
        EXPECT_EQ(launcher.Given(), "/opt/svod/Manual.txt");
        EXPECT_EQ(failed, c.failed);
    }
}

TEST(QtShell, WithoutAnyLauncherOpeningFailsAtOnce) {
    FakeLauncher launcher(std::nullopt);
    platform::QtEnvironment environment;
    int failures = 0;
    platform::Env().shell->OpenDocument("/opt/svod/Manual.txt", [&] { ++failures; });
    platform::Env().shell->OpenUrl("http://www.kvern.ru", [&] { ++failures; });
    // No events are processed here, so both callbacks must have run before their calls returned.
    EXPECT_EQ(failures, 2);
}

} // namespace
