#include "view/qt/ReportView.h"

#include "platform/qt/QtDeviceContext.h"
#include "view/ColumnLayout.h"
#include "view/ReportDrawing.h"
#include "view/qt/PrintJob.h"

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

    void Draw(QPainter* painter) {
        platform::QtDeviceContext dc(this, painter);
        if (const auto size = OnDraw(dc))
            Resize(QSize(size->cx, size->cy));
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        painter.fillRect(event->rect(), Qt::white);
        Draw(&painter);
    }

private:
    void Resize(QSize size) {
        if (size == this->size())
            return;
        // Not inside a paint: the new size repaints by itself.
        QMetaObject::invokeMethod(
            this, [this, size] { resize(size); }, Qt::QueuedConnection);
    }
};

CSvod_6XView::CSvod_6XView(QWidget* parent) : QScrollArea(parent), canvas_(new ReportCanvas(this)) {
    FillColumnLayout();
    setWidgetResizable(false);
    setBackgroundRole(QPalette::Base);
    setWidget(canvas_);
}

CSvod_6XView::~CSvod_6XView() = default;

void CSvod_6XView::DrawNow() {
    platform::QtDeviceContext dc(canvas_, nullptr);
    if (const auto size = OnDraw(dc))
        canvas_->resize(size->cx, size->cy);
    canvas_->update();
}

view::PrintResult CSvod_6XView::PrintReport() {
    return PrintShownReport(this);
}

QSize CSvod_6XView::ContentSize() const {
    return canvas_->size();
}
