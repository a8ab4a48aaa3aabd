/*
 * Checks where tabbed text lands when it is drawn on a recording device. One test runs a table of
 * texts, stop lists and origins through TabbedTextOut and compares the recorded pieces and the
 * returned size with worked-out pixel positions. The other feeds it Cyrillic text, whose letters
 * take two bytes each in UTF-8. All the numbers rest on the device's start font, so they hold only
 * while no other font is selected.
 */
#include "platform/RecordingDevice.h"

#include <gtest/gtest.h>

#include <vector>

using platform::RecordingDevice;

namespace {

// Start font: 100 tenths at 254 dpi = 35 px high, 17 px per character, so
// the default tab step is 8 * 17 = 136 px.
struct TabCase {
    const char* why;
    std::string text;
    std::vector<int> stops;
    // Stops are measured from here and not from the drawing x: with origin 5, a stop of 100 puts
    // the next piece at 105 although drawing starts at 10.
    int origin;
    // One x for each recorded piece. A leading tab records nothing of its own, so "\tabc" expects
    // a single entry.
    std::vector<int> pieceX;
    // Runs from the drawing x to the end of the last piece: "ab\tc\td" ends at 272 + 17 = 289,
    // less the start at 10, which gives 279.
    int width;
};

TEST(TabbedTextOut, LaysTabsOutByTheGdiRules) {
    const TabCase cases[] = {
        {.why = "no tab: one piece, its width",
         .text = "abc",
         .stops = {},
         .origin = 0,
         .pieceX = {10},
         .width = 51},
        {.why = "no stops: every 8 average characters from the origin",
         .text = "ab\tc\td",
         .stops = {},
         .origin = 0,
         .pieceX = {10, 136, 272},
         .width = 279},
        {.why = "one stop: a tab step of that many pixels",
         .text = "a\tb\tc",
         .stops = {100},
         .origin = 0,
         .pieceX = {10, 100, 200},
         .width = 207},
        {.why = "one stop measured from the origin",
         .text = "a\tb",
         .stops = {100},
         .origin = 5,
         .pieceX = {10, 105},
         .width = 112},
        {.why = "several stops: the next stop past the text so far",
         .text = "a\tb\tc",
         .stops = {50, 60, 300},
         .origin = 0,
         .pieceX = {10, 50, 300},
         .width = 307},
        {.why = "a stop exactly at the text end is passed",
         .text = "abc\td",
         .stops = {61, 200},
         .origin = 0,
         .pieceX = {10, 200},
         .width = 207},
        {.why = "past the last stop: the 8-character step again",
         .text = "\ta\tb\tc",
         .stops = {40, 80},
         .origin = 0,
         .pieceX = {40, 80, 136},
         .width = 143},
        {.why = "zero entries behind the stops are skipped",
         .text = "\ta\tb",
         .stops = {100, 0, 0, 0},
         .origin = 0,
         .pieceX = {100, 136},
         .width = 143},
        {.why = "leading tab with the first stop: text starts at the stop",
         .text = "\tabc",
         .stops = {500, 0},
         .origin = 0,
         .pieceX = {500},
         .width = 541},
    };
    for (const TabCase& c : cases) {
        // A fresh device for each case, so Texts() holds no pieces of the case before.
        RecordingDevice dc;
        const platform::Size size = dc.TabbedTextOut(10, 7, c.text, c.stops, c.origin);
        std::vector<int> xs;
        for (const auto& e : dc.Texts()) {
            xs.push_back(e.x);
            EXPECT_EQ(e.y, 7) << c.why;
        }
        EXPECT_EQ(xs, c.pieceX) << c.why;
        EXPECT_EQ(size.cx, c.width) << c.why;
        EXPECT_EQ(size.cy, 35) << c.why;
    }
}

TEST(TabbedTextOut, CountsCharactersNotBytes) {
    RecordingDevice dc;
    // Counted as 8 bytes the word would be 136 px wide and run past the 100 stop.
    dc.TabbedTextOut(0, 0, "Дата\tx", std::vector<int>{10, 100}, 0);
    // Fatal on a wrong count, because the checks below index both pieces.
    ASSERT_EQ(dc.Texts().size(), 2u);
    EXPECT_EQ(dc.Texts()[0].text, "Дата");
    EXPECT_EQ(dc.Texts()[1].x, 100); // 4 letters = 68 px, so the 100 stop
}

} // namespace
