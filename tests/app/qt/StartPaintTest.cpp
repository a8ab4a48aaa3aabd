/*
 * Starts the program's window with a stored last report and checks that its canvas is painted
 * exactly once and correctly. An event filter counts the paints while the event loop runs until
 * idle. Then the pixels on the screen are compared with a fresh rendering of the same canvas area.
 */
#include "app/Settings.h"
#include "app/qt/MainFrame.h"
#include "platform/Environment.h"
#include "platform/qt/WhenIdle.h"
#include "state/ReportState.h"
#include "view/qt/ReportView.h"

#include <QEvent>
#include <QEventLoop>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

const std::filesystem::path kFixtures = std::filesystem::path(SVOD_FIXTURES) / "app";

class PaintCount : public QObject {
public:
    // Has to be installed before the window is shown, or the first paint goes uncounted.
    explicit PaintCount(QObject* watched) { watched->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint;
        // False passes the event on, so counting does not suppress the paint.
        return false;
    }
};

void RunUntilIdle() {
    QEventLoop loop;
    platform::CallWhenIdle([&] { loop.quit(); });
    // Gives up after 10 seconds if idle never comes. With the loop as context, the timer dies with
    // it.
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
}

// The start as the program makes it: the window is shown, then the last
// report is loaded into it. The report's canvas is painted once, at the
// viewport size the scroll bars leave, and the screen then holds what a
// fresh paint of the report gives there.
TEST(StartPaint, TheLastReportIsPaintedOnceAtStart) {
    platform::TestEnvironment env;
    ResetReportState();
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const std::filesystem::path folder = root.path().toStdString();
    std::filesystem::copy_file(kFixtures / "4711.rpt", folder / "LastRep.rpt");
    auto& key = env.settings.Key(kSettingsKeyName);
    key["RootDir"] = folder.string();
    key["StartMessage"] = std::string("0");
    {
        CMainFrame frame;
        QWidget& canvas = *frame.View()->widget();
        const PaintCount count(&canvas);
        frame.show();
        RunUntilIdle();
        ASSERT_TRUE(g_Tables.Drawn);
        EXPECT_EQ(count.paints, 1);

        QWidget& viewport = *frame.View()->viewport();
        // A viewport narrower than the canvas proves that scroll bars were needed, the case where
        // a second paint would be likely.
        ASSERT_LT(viewport.width(), canvas.width()); // scroll bars shown
        const QRect shown(viewport.mapTo(&frame, QPoint(0, 0)), viewport.size());
        const QImage screen =
            frame.windowHandle()
                ->screen()
                ->grabWindow(frame.winId(), shown.x(), shown.y(), shown.width(), shown.height())
                .toImage()
                .convertToFormat(QImage::Format_RGB32);
        const QImage fresh =
            canvas.grab(QRect(canvas.mapFrom(&viewport, QPoint(0, 0)), viewport.size()))
                .toImage()
                .convertToFormat(QImage::Format_RGB32);
        // Both images were converted to RGB32, so differing pixel formats cannot cause a mismatch.
        EXPECT_EQ(screen, fresh);
        // Saves a picture only when the variable names a folder.
        if (const QByteArray keep = qgetenv("SVOD_SCREENSHOTS"); !keep.isEmpty())
            frame.windowHandle()
                ->screen()
                ->grabWindow(frame.winId())
                .save(QString::fromLocal8Bit(keep) + "/start.png");
    }
    ResetReportState();
}

} // namespace
