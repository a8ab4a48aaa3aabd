#include "platform/qt/WhenIdle.h"

#include <QCoreApplication>
#include <QEvent>

namespace platform {

namespace {

const QEvent::Type kProbe = static_cast<QEvent::Type>(QEvent::registerEventType());

// Sees every event the application delivers. Its probe goes to the end of
// the queue, so it arrives after each event that waited when it was posted;
// an event posted meanwhile waits for the next pass, and so does the probe.
class IdleWatch : public QObject {
public:
    explicit IdleWatch(std::function<void()> then) : then_(std::move(then)) {
        QCoreApplication::instance()->installEventFilter(this);
        Post();
    }

protected:
    bool eventFilter(QObject* receiver, QEvent*) override {
        if (receiver != this)
            delivered_ = true;
        return false;
    }

    bool event(QEvent* event) override {
        if (event->type() != kProbe)
            return QObject::event(event);
        if (delivered_) {
            Post();
            return true;
        }
        QCoreApplication::instance()->removeEventFilter(this);
        const std::function<void()> then = std::move(then_);
        deleteLater();
        then();
        return true;
    }

private:
    void Post() {
        delivered_ = false;
        QCoreApplication::postEvent(this, new QEvent(kProbe));
    }

    std::function<void()> then_;
    bool delivered_ = false;
};

} // namespace

void CallWhenIdle(std::function<void()> then) {
    new IdleWatch(std::move(then));
}

} // namespace platform
