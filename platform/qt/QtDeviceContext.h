#pragma once

#include "platform/DeviceContext.h"
#include "platform/FontTable.h"

#include <QFont>
#include <QPainter>

#include <memory>

class QPaintDevice;
class QPrinter;
class QWidget;

namespace platform {

// The device of the report drawing over QPainter: a widget on the screen
// (painting, or only measuring when no painter is given) or a printer.
class QtDeviceContext : public DeviceContext {
public:
    // A widget: the caps of its screen (size 0 when the screen does not
    // know its physical size); draws with `painter` when given.
    QtDeviceContext(QWidget* widget, QPainter* painter);
    // A printer: the printable area in device pixels and millimetres;
    // StartDoc opens the painter on it, EndDoc closes it.
    explicit QtDeviceContext(QPrinter* printer);
    ~QtDeviceContext() override;

    int GetDeviceCaps(DeviceCap cap) const override;
    FontHandle CreatePointFont(int tenthsOfPoint, const std::string& face) override;
    FontHandle SelectFont(FontHandle font) override;
    void DeleteFont(FontHandle font) override;
    Size GetTextExtent(const std::string& text) override;
    int GetAverageCharWidth() override;
    void TextOut(int x, int y, const std::string& text) override;
    void Line(int x1, int y1, int x2, int y2) override;
    bool StartDoc(const std::string& documentName) override;
    bool StartPage() override;
    bool EndPage() override;
    bool EndDoc() override;

private:
    const QFont& SelectedFont() const;
    void ApplyFont();

    QPaintDevice* device_;
    QPainter* painter_;
    QPrinter* printer_ = nullptr;
    std::unique_ptr<QPainter> ownPainter_;
    DeviceCaps caps_;
    QFont startFont_;
    FontTable<QFont> fonts_;
    int pagesStarted_ = 0;
};

} // namespace platform
