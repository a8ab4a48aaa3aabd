#pragma once

#include "platform/DeviceContext.h"
#include "platform/FontTable.h"

#include <QFont>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QList>
#include <QPainter>
#include <QRect>

#include <memory>
#include <string>
#include <unordered_map>

class QPaintDevice;
class QWidget;

namespace platform {

class PrintTarget;

// Text extents and shaped glyph runs by device resolution, font and text,
// kept by a view across its paints: a report draws the same texts in the same
// fonts again and again, within a paint and from one paint to the next.
class TextCache {
public:
    using Sizes = std::unordered_map<std::string, Size>;
    using Runs = std::unordered_map<std::string, QList<QGlyphRun>>;
    // What a device measures and shapes in one resolution and font.
    struct FontTexts {
        Sizes extents;
        Runs runs;
    };
    FontTexts& Of(const std::string& resolutionAndFont);

private:
    std::unordered_map<std::string, FontTexts> fonts_;
};

// The device of the report drawing over QPainter: a widget on the screen
// (painting, or only measuring when no painter is given) or a printer.
class QtDeviceContext : public DeviceContext {
public:
    // A widget: the caps of its screen (size 0 when the screen does not
    // know its physical size); draws with `painter` when given, and keeps
    // what it measures and shapes in `texts` when given.
    QtDeviceContext(QWidget* widget, QPainter* painter, TextCache* texts = nullptr);
    // A printer: the printable area in device pixels and millimetres;
    // StartDoc opens the painter on it, EndDoc closes it.
    explicit QtDeviceContext(PrintTarget& printer);
    ~QtDeviceContext() override;

    int GetDeviceCaps(DeviceCap cap) const override;
    FontHandle CreatePointFont(int tenthsOfPoint, const std::string& face) override;
    FontHandle SelectFont(FontHandle font) override;
    void DeleteFont(FontHandle font) override;
    Size GetTextExtent(const std::string& text) override;
    int GetAverageCharWidth() override;
    void TextOut(int x, int y, const std::string& text) override;
    bool MissesRows(int top, int bottom) const override;
    void Line(int x1, int y1, int x2, int y2) override;
    bool StartDoc(const std::string& documentName) override;
    bool StartPage() override;
    bool EndPage() override;
    bool EndDoc() override;

    // Texts and lines that cannot reach `area` are left out; the painter's
    // own clipping does the rest.
    void ClipTo(const QRect& area) { clip_ = area; }

private:
    const QFont& SelectedFont() const;
    void ApplyFont();
    void ApplyPen();
    bool MissesClip(const QRect& box) const;
    bool FillsLikeAPen(int x1, int y1, int x2, int y2) const;
    const QList<QGlyphRun>* ShapedRuns(const std::string& text);

    QPaintDevice* device_;
    QPainter* painter_;
    PrintTarget* printer_ = nullptr;
    std::unique_ptr<QPainter> ownPainter_;
    DeviceCaps caps_;
    QFont startFont_;
    FontTable<QFont> fonts_;
    // What is measured of a font once it was selected: a routine selects its
    // few fonts again and again.
    struct FontMeasures {
        QFontMetrics metrics;
        int height;
        int ascent;
        TextCache::FontTexts* texts; // null without a cache
    };
    TextCache* texts_ = nullptr;
    std::unordered_map<FontHandle, FontMeasures> measures_;
    const FontMeasures* selected_ = nullptr;
    QRect clip_; // null: everything
    int pagesStarted_ = 0;
};

} // namespace platform
