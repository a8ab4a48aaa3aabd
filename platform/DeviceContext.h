#pragma once

#include <span>
#include <string>

namespace platform {

// What GetDeviceCaps answers: resolution in pixels, size in millimetres.
enum class DeviceCap { HorzRes, HorzSize, VertRes, VertSize, LogPixelsY };

// The figures GetDeviceCaps answers from.
struct DeviceCaps {
    int horzRes = 0;
    int horzSize = 0;
    int vertRes = 0;
    int vertSize = 0;
    int logPixelsY = 0;

    int Get(DeviceCap cap) const;
};

// A screen as a Windows screen device reports it: its size in millimetres
// follows from the logical resolution, so millimetres and point sizes agree
// and a page looks the same on every monitor.
DeviceCaps LogicalScreenCaps(int horzRes, int vertRes, int logPixelsX, int logPixelsY);

struct Size {
    int cx = 0;
    int cy = 0;
    bool operator==(const Size&) const = default;
};

// A font made by the device; 0 is the device's own start font.
using FontHandle = int;

// Exactly the device operations the report drawing uses, after the GDI
// model: MM_TEXT coordinates in device pixels, text placed by its top-left
// corner, 1-pixel axis-parallel lines, and the document and page brackets of
// a printer. Implemented over QPainter (view, printer) and by a recording
// device for tests.
class DeviceContext {
public:
    virtual ~DeviceContext() = default;

    virtual int GetDeviceCaps(DeviceCap cap) const = 0;

    // A font of `tenthsOfPoint` / 10 points of the face, for this device.
    virtual FontHandle CreatePointFont(int tenthsOfPoint, const std::string& face) = 0;
    // Selects the font and returns the one selected before.
    virtual FontHandle SelectFont(FontHandle font) = 0;
    virtual void DeleteFont(FontHandle font) = 0;

    // Width and height of the text in the selected font (UTF-8 text).
    virtual Size GetTextExtent(const std::string& text) = 0;
    // Average character width of the selected font (the default tab step).
    virtual int GetAverageCharWidth() = 0;

    virtual void TextOut(int x, int y, const std::string& text) = 0;
    // Whether no text drawn with its top between `top` and `bottom` can
    // show: a paint of a part of the view leaves such rows out. A device
    // that keeps everything drawn answers false.
    virtual bool MissesRows(int /*top*/, int /*bottom*/) const { return false; }

    // Text with tabs laid out by the GDI rules: no stops, a tab every eight
    // average characters; one stop, a tab every that many pixels; several,
    // the next stop past the text so far, measured from `tabOrigin`, and past
    // the last one the eight-character step again. Returns the extent drawn.
    virtual Size TabbedTextOut(int x, int y, const std::string& text, std::span<const int> tabStops,
                               int tabOrigin);

    // A 1-pixel line from (x1, y1) to (x2, y2); the drawing uses axis-parallel
    // lines only. The end point itself is not drawn, as with GDI's LineTo.
    virtual void Line(int x1, int y1, int x2, int y2) = 0;

    // Printer brackets; false on failure. Screen devices accept them.
    virtual bool StartDoc(const std::string& documentName) = 0;
    virtual bool StartPage() = 0;
    virtual bool EndPage() = 0;
    virtual bool EndDoc() = 0;
};

} // namespace platform
