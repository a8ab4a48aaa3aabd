#include "view/qt/ReportView.h"

#include "platform/qt/QtDeviceContext.h"
#include "platform/qt/WhenIdle.h"
#include "view/ColumnLayout.h"
#include "view/ReportDrawing.h"
#include "view/qt/PrintJob.h"

#include <QCoreApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

// The content of the scroll area: paints the report with the view's draw.
class ReportCanvas : public QWidget {
public:
    explicit ReportCanvas(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        resize(0, 0);
    }

    // Without a painter: only the state changes and the size of a draw.
    void Measure() {
        platform::QtDeviceContext dc(this, nullptr, &texts_);
        if (const auto size = OnDraw(dc))
            resize(size->cx, size->cy);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        painter.fillRect(event->rect(), Qt::white);
        platform::QtDeviceContext dc(this, &painter, &texts_);
        dc.ClipTo(event->rect());
        if (const auto size = OnDraw(dc)) {
            Resize(QSize(size->cx, size->cy));
            QuitWhenAsked();
        }
    }

private:
    // SVOD_QUIT_AFTER_REPORT_PAINT set: the program leaves its event loop
    // once it is idle after the first paint of a report, so that a start can
    // be timed; no window is closed, so closing costs nothing of it.
    static void QuitWhenAsked() {
        static bool asked = !qEnvironmentVariableIsEmpty("SVOD_QUIT_AFTER_REPORT_PAINT");
        if (!asked)
            return;
        asked = false;
        platform::CallWhenIdle([] { QCoreApplication::exit(0); });
    }

    void Resize(QSize size) {
        if (size == this->size())
            return;
        // Not inside a paint: the new size repaints by itself.
        QMetaObject::invokeMethod(
            this, [this, size] { resize(size); }, Qt::QueuedConnection);
    }

    platform::TextCache texts_;
};

CSvod_6XView::CSvod_6XView(QWidget* parent) : QScrollArea(parent), canvas_(new ReportCanvas(this)) {
    FillColumnLayout();
    setWidgetResizable(false);
    setBackgroundRole(QPalette::Base);
    setWidget(canvas_);
}

CSvod_6XView::~CSvod_6XView() = default;

void CSvod_6XView::DrawNow() {
    canvas_->Measure();
    LayOutNow();
    canvas_->update();
}

// A new canvas size shows or hides the scroll bars only on a later pass of
// the event loop, after the next paint: the report would be painted at the
// old viewport size and again at the new one. A scroll bar shown asks for its
// paint later still, after the paint that drew it. Both happen now, so one
// paint shows the report and its scroll bars.
void CSvod_6XView::LayOutNow() {
    QEvent layout(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(this, &layout);
    for (QObject* child : findChildren<QWidget*>())
        QCoreApplication::sendPostedEvents(child, QEvent::UpdateLater);
}

view::PrintResult CSvod_6XView::PrintReport() {
    return PrintShownReport(this);
}

QSize CSvod_6XView::ContentSize() const {
    return canvas_->size();
}
