/*
 * Answers device capability queries and draws tabbed text on top of a device's own measuring and
 * drawing calls. Tabbed text is first laid out into pieces with their x positions, then each piece
 * is drawn, so the layout step only measures. Widths come from the font selected at that moment,
 * so the caller selects the font first.
 */
#include "platform/DeviceContext.h"

#include <cmath>
#include <vector>

namespace platform {

int DeviceCaps::Get(DeviceCap cap) const {
    switch (cap) {
    case DeviceCap::HorzRes:
        return horzRes;
    case DeviceCap::HorzSize:
        return horzSize;
    case DeviceCap::VertRes:
        return vertRes;
    case DeviceCap::VertSize:
        return vertSize;
    case DeviceCap::LogPixelsY:
        return logPixelsY;
    }
    return 0;
}

DeviceCaps LogicalScreenCaps(int horzRes, int vertRes, int logPixelsX, int logPixelsY) {
    const auto millimetres = [](int pixels, int perInch) {
        // For example, 1920 pixels at 96 per inch give 508 mm. A resolution of zero or less gives
        // 0 instead of a division by zero.
        return perInch > 0 ? static_cast<int>(std::lround(pixels * 25.4 / perInch)) : 0;
    };
    return {.horzRes = horzRes,
            .horzSize = millimetres(horzRes, logPixelsX),
            .vertRes = vertRes,
            .vertSize = millimetres(vertRes, logPixelsY),
            .logPixelsY = logPixelsY};
}

namespace {

// Where each piece of a tabbed text (the text between tabs) starts.
struct TabbedPiece {
    int x = 0;
    std::string text;
};
struct TabbedLayout {
    std::vector<TabbedPiece> pieces;
    int endX = 0;
};

// The next tab position after `reached`, by the GDI rules.
int NextTabPosition(std::span<const int>& stops, int defaultStep, int tabOrigin, int reached) {
    // A stop exactly at the reached position counts as used, so a tab moves on to a later one. The
    // span is the caller's, so stops dropped here stay dropped for the rest of the text.
    while (!stops.empty() && tabOrigin + stops.front() <= reached)
        stops = stops.subspan(1);
    if (!stops.empty())
        return tabOrigin + stops.front();
    // Without a usable step the tab adds no space, and the division below is never reached with
    // zero.
    if (defaultStep <= 0)
        return reached;
    const int distance = reached - tabOrigin;
    // Floor division, so a text left of the origin still moves right.
    const int steps = distance >= 0 ? distance / defaultStep : -((-distance - 1) / defaultStep) - 1;
    // With step 50 and origin 0, text reaching 100 continues at 150, and text reaching -1
    // continues at 0.
    return tabOrigin + (steps + 1) * defaultStep;
}

TabbedLayout LayOutTabbedText(DeviceContext& dc, int x, const std::string& text,
                              std::span<const int> tabStops, int tabOrigin) {
    int defaultStep = 0;
    // A lone stop becomes the repeating step, and the list is emptied so that NextTabPosition goes
    // straight to it.
    if (tabStops.size() == 1) {
        defaultStep = tabStops.front();
        tabStops = {};
    } else {
        defaultStep = 8 * dc.GetAverageCharWidth();
    }
    TabbedLayout layout;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = text.find('\t', start);
        const std::string piece =
            text.substr(start, tab == std::string::npos ? std::string::npos : tab - start);
        const int reached = x + (piece.empty() ? 0 : dc.GetTextExtent(piece).cx);
        // Empty pieces are not stored, but their tab still advances x, so two tabs in a row skip
        // two positions.
        if (!piece.empty())
            layout.pieces.push_back({.x = x, .text = piece});
        if (tab == std::string::npos) {
            layout.endX = reached;
            return layout;
        }
        x = NextTabPosition(tabStops, defaultStep, tabOrigin, reached);
        start = tab + 1;
    }
}

} // namespace

Size DeviceContext::TabbedTextOut(int x, int y, const std::string& text,
                                  std::span<const int> tabStops, int tabOrigin) {
    const TabbedLayout layout = LayOutTabbedText(*this, x, text, tabStops, tabOrigin);
    for (const TabbedPiece& piece : layout.pieces)
        TextOut(piece.x, y, piece.text);
    // The width runs to the end of the last piece or tab, including the gaps. An empty text is
    // measured as a space to get a row height.
    return {.cx = layout.endX - x, .cy = GetTextExtent(text.empty() ? " " : text).cy};
}

} // namespace platform
