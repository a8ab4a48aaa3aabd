/*
 * Acts as a drawing and printing device that draws nothing: font, text, line, page and document
 * calls are added to one log in the order they arrive. Measuring calls leave no entry; their
 * results follow from the size of the font selected at that moment, so select the font before
 * measuring. Page and document calls are logged even when they are set to fail. The query methods
 * search the log afterwards.
 */
#include "platform/RecordingDevice.h"

#include "platform/TextCodec.h"

namespace platform {

namespace {
// Used while the font table reports no selected font: 10 points.
constexpr int kStartFontTenths = 100;
}

int RecordingDevice::GetDeviceCaps(DeviceCap cap) const {
    return caps_.Get(cap);
}

FontHandle RecordingDevice::CreatePointFont(int tenthsOfPoint, const std::string& face) {
    const FontHandle handle = fonts_.Add(tenthsOfPoint);
    // The value logged here is the size; select and delete entries carry the handle instead.
    log.push_back({.kind = Kind::CreateFont, .text = face, .value = tenthsOfPoint});
    return handle;
}

FontHandle RecordingDevice::SelectFont(FontHandle font) {
    const FontHandle previous = fonts_.Select(font);
    log.push_back({.kind = Kind::SelectFont, .value = font});
    return previous;
}

void RecordingDevice::DeleteFont(FontHandle font) {
    fonts_.Erase(font);
    log.push_back({.kind = Kind::DeleteFont, .value = font});
}

int RecordingDevice::FontHeight(int tenthsOfPoint) const {
    // Integer division drops the remainder: at 254 pixels per inch a 10-point font is 100 * 254 /
    // 720 = 35 pixels high.
    return tenthsOfPoint * caps_.logPixelsY / 720;
}

int RecordingDevice::SelectedTenths() const {
    const int* tenths = fonts_.Selected();
    return tenths ? *tenths : kStartFontTenths;
}

Size RecordingDevice::GetTextExtent(const std::string& text) {
    const int height = FontHeight(SelectedTenths());
    // The half height is cut before multiplying, which agrees with GetAverageCharWidth: at height
    // 35 a character is 17 wide, so three take 51.
    return {.cx = static_cast<int>(Utf8Length(text)) * (height / 2), .cy = height};
}

int RecordingDevice::GetAverageCharWidth() {
    return FontHeight(SelectedTenths()) / 2;
}

void RecordingDevice::TextOut(int x, int y, const std::string& text) {
    log.push_back({.kind = Kind::Text, .x = x, .y = y, .text = text, .value = SelectedTenths()});
}

Size RecordingDevice::TabbedTextOut(int x, int y, const std::string& text,
                                    std::span<const int> tabStops, int tabOrigin) {
    // Logged before the base class runs, so this entry precedes anything that call may add.
    log.push_back({.kind = Kind::Tabbed, .x = x, .y = y, .text = text, .value = SelectedTenths()});
    return DeviceContext::TabbedTextOut(x, y, text, tabStops, tabOrigin);
}

void RecordingDevice::Line(int x1, int y1, int x2, int y2) {
    log.push_back({.kind = Kind::Line, .x = x1, .y = y1, .x2 = x2, .y2 = y2});
}

bool RecordingDevice::Fails(int& counter, int failAt) {
    // The counter goes up on every call, so failAt = 2 fails the second call alone and later ones
    // succeed again. Counting starts at 1, so 0 matches nothing.
    return ++counter == failAt;
}

bool RecordingDevice::StartDoc(const std::string& documentName) {
    log.push_back({.kind = Kind::StartDoc, .text = documentName});
    return !Fails(startDocs_, failStartDoc);
}

bool RecordingDevice::StartPage() {
    log.push_back({.kind = Kind::StartPage});
    return !Fails(startPages_, failStartPage);
}

bool RecordingDevice::EndPage() {
    log.push_back({.kind = Kind::EndPage});
    return !Fails(endPages_, failEndPage);
}

bool RecordingDevice::EndDoc() {
    log.push_back({.kind = Kind::EndDoc});
    return !Fails(endDocs_, failEndDoc);
}

std::vector<RecordingDevice::Entry> RecordingDevice::OfKind(Kind kind) const {
    std::vector<Entry> found;
    for (const Entry& entry : log)
        if (entry.kind == kind)
            found.push_back(entry);
    return found;
}

std::vector<RecordingDevice::Entry> RecordingDevice::Texts() const {
    return OfKind(Kind::Text);
}

std::vector<RecordingDevice::Entry> RecordingDevice::TextsEqual(const std::string& text) const {
    std::vector<Entry> found;
    for (const Entry& entry : log)
        if (entry.kind == Kind::Text && entry.text == text)
            found.push_back(entry);
    return found;
}

// The pointer leads into the log itself: a later logged call may move the entries and leave it
// dangling. The queries that return vectors give copies.
const RecordingDevice::Entry* RecordingDevice::FirstText(const std::string& text) const {
    for (const Entry& entry : log)
        if (entry.kind == Kind::Text && entry.text == text)
            return &entry;
    return nullptr;
}

} // namespace platform
