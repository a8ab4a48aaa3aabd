#pragma once

#include "platform/DeviceContext.h"
#include "platform/FontTable.h"

#include <string>
#include <vector>

namespace platform {

// A device for tests: logs every call with integer coordinates and measures
// text with fixed metrics: a font of t tenths of a point is
// t * LOGPIXELSY / 720 pixels high, and every character (not byte) is half
// that wide. Page and document calls can be told to fail.
class RecordingDevice : public DeviceContext {
public:
    using Caps = DeviceCaps;

    enum class Kind {
        Text,
        Tabbed,
        Line,
        CreateFont,
        SelectFont,
        DeleteFont,
        StartDoc,
        StartPage,
        EndPage,
        EndDoc
    };

    struct Entry {
        Kind kind = Kind::Text;
        int x = 0, y = 0, x2 = 0, y2 = 0;
        std::string text{};
        // Text: tenths of a point of the selected font; fonts: the handle.
        int value = 0;
    };

    // 10 pixels per millimetre on a landscape sheet unless told otherwise.
    RecordingDevice()
        : RecordingDevice({.horzRes = 2970,
                           .horzSize = 297,
                           .vertRes = 2100,
                           .vertSize = 210,
                           .logPixelsY = 254}) {}
    explicit RecordingDevice(Caps caps) : caps_(caps) {}

    int GetDeviceCaps(DeviceCap cap) const override;
    FontHandle CreatePointFont(int tenthsOfPoint, const std::string& face) override;
    FontHandle SelectFont(FontHandle font) override;
    void DeleteFont(FontHandle font) override;
    Size GetTextExtent(const std::string& text) override;
    int GetAverageCharWidth() override;
    void TextOut(int x, int y, const std::string& text) override;
    Size TabbedTextOut(int x, int y, const std::string& text, std::span<const int> tabStops,
                       int tabOrigin) override;
    void Line(int x1, int y1, int x2, int y2) override;
    bool StartDoc(const std::string& documentName) override;
    bool StartPage() override;
    bool EndPage() override;
    bool EndDoc() override;

    // Failure injection: the n-th call (from 1) fails; 0 never.
    int failStartDoc = 0;
    int failStartPage = 0;
    int failEndPage = 0;
    int failEndDoc = 0;

    std::vector<Entry> log;

    // The TextOut entries, optionally only those whose text equals `text`.
    std::vector<Entry> Texts() const;
    std::vector<Entry> TextsEqual(const std::string& text) const;
    const Entry* FirstText(const std::string& text) const;
    std::vector<Entry> OfKind(Kind kind) const;
    // Fonts created and not deleted, and whether the start font is selected.
    int LiveFonts() const { return fonts_.Count(); }
    FontHandle Selected() const { return fonts_.SelectedHandle(); }
    // Height of the font of `tenthsOfPoint` on this device.
    int FontHeight(int tenthsOfPoint) const;

private:
    int SelectedTenths() const;
    bool Fails(int& counter, int failAt);

    Caps caps_;
    FontTable<int> fonts_; // tenths of a point
    int startDocs_ = 0, startPages_ = 0, endPages_ = 0, endDocs_ = 0;
};

} // namespace platform
