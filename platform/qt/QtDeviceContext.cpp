#include "platform/qt/QtDeviceContext.h"

#include <QFontMetrics>
#include <QPen>
#include <QPrinter>
#include <QScreen>
#include <QWidget>

namespace platform {

namespace {

QString Q(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Fonts are sized in points at the widget's logical resolution, so the
// millimetres come from it too, never from the monitor's physical size.
DeviceCaps ScreenCaps(const QWidget* widget) {
    const QScreen* screen = widget->screen();
    const QSize pixels = screen ? screen->geometry().size() : QSize();
    return LogicalScreenCaps(pixels.width(), pixels.height(), widget->logicalDpiX(),
                             widget->logicalDpiY());
}

} // namespace

QtDeviceContext::QtDeviceContext(QWidget* widget, QPainter* painter)
    : device_(widget), painter_(painter), caps_(ScreenCaps(widget)), startFont_(widget->font()) {}

QtDeviceContext::QtDeviceContext(QPrinter* printer)
    : device_(printer), painter_(nullptr),
      printer_(printer), caps_{.horzRes = printer->width(),
                               .horzSize = printer->widthMM(),
                               .vertRes = printer->height(),
                               .vertSize = printer->heightMM(),
                               .logPixelsY = printer->logicalDpiY()} {}

QtDeviceContext::~QtDeviceContext() {
    if (ownPainter_ && ownPainter_->isActive())
        ownPainter_->end();
}

int QtDeviceContext::GetDeviceCaps(DeviceCap cap) const {
    return caps_.Get(cap);
}

FontHandle QtDeviceContext::CreatePointFont(int tenthsOfPoint, const std::string& face) {
    QFont font(Q(face));
    font.setPointSizeF(tenthsOfPoint / 10.0);
    return fonts_.Add(font);
}

FontHandle QtDeviceContext::SelectFont(FontHandle font) {
    const FontHandle previous = fonts_.Select(font);
    ApplyFont();
    return previous;
}

void QtDeviceContext::DeleteFont(FontHandle font) {
    if (font != fonts_.SelectedHandle())
        fonts_.Erase(font);
}

const QFont& QtDeviceContext::SelectedFont() const {
    const QFont* font = fonts_.Selected();
    return font ? *font : startFont_;
}

void QtDeviceContext::ApplyFont() {
    if (painter_)
        painter_->setFont(SelectedFont());
}

Size QtDeviceContext::GetTextExtent(const std::string& text) {
    const QFontMetrics metrics(SelectedFont(), device_);
    return {.cx = metrics.horizontalAdvance(Q(text)), .cy = metrics.height()};
}

int QtDeviceContext::GetAverageCharWidth() {
    return QFontMetrics(SelectedFont(), device_).averageCharWidth();
}

void QtDeviceContext::TextOut(int x, int y, const std::string& text) {
    if (!painter_ || text.empty())
        return;
    // Placed by its top-left corner, as the drawing routines expect; black
    // whatever pen the widget's palette gave the painter.
    const QFontMetrics metrics(SelectedFont(), device_);
    painter_->setPen(QPen(Qt::black, 0));
    painter_->drawText(QPoint(x, y + metrics.ascent()), Q(text));
}

void QtDeviceContext::Line(int x1, int y1, int x2, int y2) {
    if (!painter_)
        return;
    painter_->setPen(QPen(Qt::black, 0));
    painter_->drawLine(x1, y1, x2, y2);
}

bool QtDeviceContext::StartDoc(const std::string& documentName) {
    if (!printer_)
        return true;
    printer_->setDocName(Q(documentName));
    ownPainter_ = std::make_unique<QPainter>();
    if (!ownPainter_->begin(printer_))
        return false;
    painter_ = ownPainter_.get();
    pagesStarted_ = 0;
    ApplyFont();
    return true;
}

bool QtDeviceContext::StartPage() {
    if (!printer_)
        return true;
    if (!painter_ || !painter_->isActive())
        return false;
    // The painter opens on the first page already.
    return pagesStarted_++ == 0 || printer_->newPage();
}

bool QtDeviceContext::EndPage() {
    return !printer_ || (painter_ && painter_->isActive());
}

bool QtDeviceContext::EndDoc() {
    if (!printer_)
        return true;
    const bool ended = painter_ && painter_->end();
    painter_ = nullptr;
    return ended && printer_->printerState() != QPrinter::Error;
}

} // namespace platform
