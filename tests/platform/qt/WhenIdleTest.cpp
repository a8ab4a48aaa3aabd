#include "platform/qt/WhenIdle.h"

#include <QEventLoop>
#include <QObject>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Idle means nothing left to deliver: not after the events queued when it
// was asked, but after those they queue in turn.
TEST(CallWhenIdle, WaitsForTheEventsThatQueuedEventsQueue) {
    QObject target;
    std::vector<int> order;
    std::function<void(int)> step = [&](int depth) {
        order.push_back(depth);
        if (depth < 3)
            QMetaObject::invokeMethod(
                &target, [&, depth] { step(depth + 1); }, Qt::QueuedConnection);
    };
    QMetaObject::invokeMethod(
        &target, [&] { step(1); }, Qt::QueuedConnection);
    QEventLoop loop;
    platform::CallWhenIdle([&] {
        order.push_back(0);
        loop.quit();
    });
    QTimer::singleShot(5000, &loop, &QEventLoop::quit); // a watch that never fires fails, not hangs
    loop.exec();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 0}));
}

} // namespace
