/*
 * Checks the progress window that the simulated meter library puts over the program's frame during
 * a link. One test runs a report through the frame, attaches a paint-event filter to the window's
 * labels and bar, and compares the recorded texts, values and position after the link closes. The
 * other loads the library directly and starts a link from a second thread, where no widget may
 * appear. The window disappears with the link, so whatever is checked about its looks must be
 * recorded while it lives.
 */
#include "app/Commands.h"
#include "app/Settings.h"
#include "app/qt/MainFrame.h"
#include "link/PriyomApi.h"
#include "platform/DynamicLibrary.h"
#include "platform/Environment.h"
#include "state/ReportState.h"
#include "tests/link/LinkFixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

namespace {

using linktest::ProgramFolder;

const QString kWindowTitle = QStringLiteral("Связь с прибором");

// The title is the sole link to the window, as the library creates it. Qt lists hidden top-level
// widgets here too, so a null result means that no such widget exists, not merely that it is out
// of sight.
QWidget* LibraryWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->windowTitle() == kWindowTitle)
            return widget;
    return nullptr;
}

// What the library's window painted, as it painted it: paints inside the
// library's calls reach this filter too, since they are sent at once.
class PaintLog : public QObject {
public:
    explicit PaintLog(QWidget& window) : window_(window) {
        const auto labels = window.findChildren<QLabel*>();
        // Children come in the order they were added, so the first label is taken as the step and
        // the second as the subject. With another number of labels neither is watched and their
        // logs stay empty, which the test then reports.
        if (labels.size() == 2) {
            step_ = labels[0];
            subject_ = labels[1];
            step_->installEventFilter(this);
            subject_->installEventFilter(this);
        }
        bar_ = window.findChild<QProgressBar*>();
        if (bar_)
            bar_->installEventFilter(this);
    }
    // Returning false lets every event go on to its widget, so watching does not alter what is
    // painted.
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() != QEvent::Paint)
            return false;
        // Overwritten at every paint, so the last position remains readable after the window is
        // gone.
        geometry = window_.frameGeometry();
        if (object == step_)
            Add(steps, step_->text().toStdString());
        else if (object == subject_)
            Add(subjects, subject_->text().toStdString());
        else if (object == bar_)
            bars.push_back({step_->text().toStdString(), bar_->value()});
        return false;
    }

    std::vector<std::string> steps, subjects; // each change once
    // Every paint of the bar is kept, repeats included, with the step shown at that moment; the
    // test needs the full run of values to tell one request from the next.
    std::vector<std::pair<std::string, int>> bars;
    QRect geometry;

private:
    // Drops a text only when it equals the one just before it: A, A, B, A is kept as A, B, A, so a
    // step that comes back is still seen.
    static void Add(std::vector<std::string>& seen, const std::string& text) {
        if (seen.empty() || seen.back() != text)
            seen.push_back(text);
    }
    // The hang-up destroys this widget during the test. After construction the reference is used
    // only while one of its children is being painted, when the window must still exist.
    QWidget& window_;
    QLabel* step_ = nullptr;
    QLabel* subject_ = nullptr;
    QProgressBar* bar_ = nullptr;
};

// Waits in slices of at most 20 ms and gives up with false after 20 seconds.
bool RunUntilLinkClosed() {
    QElapsedTimer clock;
    clock.start();
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    } while (g_Link.Busy && clock.elapsed() < 20000);
    return !g_Link.Busy;
}

// A read of a simulated meter as the user sees it: the library's window over
// the frame names each step and fills its bar while the program waits in the
// library's calls, and it is gone when the link is.
TEST(LibraryWindow, ShowsEveryStepOfAReadCentredOverTheFrame) {
    ResetReportState();
    platform::TestEnvironment environment;
    ProgramFolder folder;
    // The delays stretch the simulated calls, so that there are intermediate states to paint; they
    // must be written before the link starts.
    folder.WriteScenario("delay = 100\nread_delay = 300");
    auto& key = environment.settings.Key(kSettingsKeyName);
    key["RootDir"] = folder.folder.string();
    key["StartMessage"] = std::string("0");
    key["Choice"] = LINK_PHONE;
    key["Tel"] = std::string("8-029-0000002");
    CMainFrame frame;
    frame.show();
    QCoreApplication::processEvents();
    ASSERT_EQ(LibraryWindow(), nullptr);

    frame.RunCommand(ID_REPORT_DAYS);
    ASSERT_TRUE(g_Link.Busy);
    QWidget* window = LibraryWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    // Taken before the link runs, as the base for the window's expected position.
    const QRect frameRect = frame.frameGeometry();
    // The window exists only once the command has started the link, so the filter cannot be
    // attached earlier. No events have been pumped since then, which is why the first step can
    // still be caught.
    PaintLog log(*window);
    ASSERT_TRUE(RunUntilLinkClosed());

    EXPECT_TRUE(g_Tables.Ready);
    EXPECT_TRUE(environment.notifier.Texts().empty());
    EXPECT_EQ(log.steps,
              (std::vector<std::string>{"Набор номера", "Связь установлена",
                                        "Чтение идентификации прибора", "Чтение архива"}));
    EXPECT_EQ(log.subjects,
              (std::vector<std::string>{"Телефон 8-029-0000002", "ЭНРИ-62, зав. № 62240"}));
    // Each request fills the bar bit by bit, painted while the call runs.
    std::vector<std::pair<std::string, std::vector<int>>> requests;
    // Cuts the flat list of bar paints into requests. A new one starts when the step's text
    // changes or the value falls: 20, 60, 100, 20, 100 under one text become {20, 60, 100} and
    // {20, 100}.
    for (const auto& [step, value] : log.bars)
        if (step.starts_with("Чтение")) {
            // The last comparison is reached only when a request exists, and each request gets a
            // value as soon as it is added, so back() never meets an empty list.
            if (requests.empty() || requests.back().first != step ||
                value < requests.back().second.back())
                requests.push_back({step, {}});
            requests.back().second.push_back(value);
        }
    std::vector<std::string> requested;
    for (const auto& [step, values] : requests) {
        requested.push_back(step);
        SCOPED_TRACE(step);
        // A first value of 50 or more would mean that the early part of the request was never
        // painted.
        EXPECT_LT(values.front(), 50);
        EXPECT_TRUE(std::any_of(values.begin(), values.end(),
                                [](int value) { return value > 0 && value < 100; }));
        EXPECT_EQ(values.back(), 100);
    }
    // The number of identification requests is taken from the library's own log instead of being
    // fixed here; a single archive request follows them.
    std::vector<std::string> expected(folder.CallsOf("GetPhoneUnitsNewStyle").size(),
                                      "Чтение идентификации прибора");
    expected.push_back("Чтение архива");
    EXPECT_EQ(requested, expected);
    // This rectangle is relative to the frame's top left corner, so the frame's position is added.
    // QRect takes a width and a height, hence the differences.
    const auto& r = g_Link.LibraryWindowRect;
    EXPECT_EQ(log.geometry, QRect(frameRect.left() + r.left, frameRect.top() + r.top,
                                  r.right - r.left, r.bottom - r.top));
    EXPECT_EQ(log.geometry.size(), QSize(301, 120));
    // The hang-up took the window away; the program never destroyed it.
    EXPECT_EQ(LibraryWindow(), nullptr);
    ResetReportState();
}

// Widgets belong to the application's thread: a link started from another
// thread has a window that only logs.
TEST(LibraryWindow, NoneForALinkStartedOffTheApplicationsThread) {
    ProgramFolder folder;
    platform::DynamicLibrary library;
    ASSERT_TRUE(library.Load(folder.folder / platform::LibraryFileName(kPriyomLibrary)));
    auto* start = library.Find<StartPortNewStyleFn>(kStartPortNewStyle);
    auto* hangup = library.Find<HangupPhoneFn>(kHangupPhone);
    ASSERT_TRUE(start && hangup);
    PriyomFrame target{.Post = [](void*, unsigned, long) {}, .Context = nullptr};
    PriyomProgressWindow* window = nullptr;
    int result = -1;
    // The thread is joined at once, so result and window, which it writes by reference, can be
    // read below without a lock.
    std::thread([&] {
        result = start(2, 9600, kPriyomStartMode, &target, {}, &window);
        if (window) {
            window->ShowNormal();
            window->Move(10, 20, 301, 120, true);
        }
    }).join();
    EXPECT_EQ(result, 0);
    ASSERT_NE(window, nullptr);
    // Gives a widget whose creation might have been queued to this thread the chance to appear
    // before the check.
    QCoreApplication::processEvents();
    EXPECT_EQ(LibraryWindow(), nullptr);
    // Even without a widget the window object remembers where it was moved, and the call is
    // logged.
    EXPECT_EQ(window->WindowRect().left, 10);
    EXPECT_EQ(folder.CallsOf("Move"), std::vector<std::string>{"Move 10 20 301 120 repaint"});
    // Kept for the end, because the checks above still use the window that belongs to this link.
    hangup();
}

} // namespace
