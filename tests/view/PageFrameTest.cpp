/*
 * Checks the parts the report drawings share: shortened dates, cell cutting, the mm-to-pixel
 * scale, footers, title, header block, fonts, column lists, and the paper size OnDraw returns for
 * scrolling. Header, form and model are read from globals, so the tests set those first, then draw
 * on a recording device and compare texts, positions and the returned y. Where text is measured, a
 * ScopedFont has to be alive during the call, because line heights and widths come from the
 * selected font. The last test needs no globals; it covers how a column name finds its cell in a
 * reading.
 */
#include "view/PageFrame.h"
#include "platform/Environment.h"
#include "platform/RecordingDevice.h"
#include "state/ReportState.h"
#include "view/ColumnLayout.h"
#include "view/Readings.h"
#include "view/ReportDrawing.h"

#include <gtest/gtest.h>

using platform::RecordingDevice;
using namespace view;

namespace {

class PageFrameTest : public ::testing::Test {
protected:
    // Resets the report state but does not fill the column layout; the test that reads the column
    // lists does that itself.
    void SetUp() override { ResetReportState(); }
    void TearDown() override { ResetReportState(); }
    platform::TestEnvironment env;
};

TEST_F(PageFrameTest, ShortensTheDateCell) {
    // The year loses its first two digits, and the hour is added only for hourly rows, cut at the
    // colon: "15.01.2009 07:00" gives "15.01.09 07". A missing colon is accepted, as in the last
    // case. Without a blank or a dotted date the result is empty, not the original text.
    struct Case {
        const char* cell;
        bool hourly;
        const char* shown;
    } cases[] = {
        {"15.01.2009 07:00", true, "15.01.09 07"},
        {"15.01.2009 07:00", false, "15.01.09"},
        {"15.01.2009", true, ""},     // no blank
        {"Среднее 07:00", false, ""}, // no "." in the date part
        {"", false, ""},
        {"1.2.2009 7", true, "1.2.09 7"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShortDate(c.cell, c.hourly), c.shown) << c.cell;
}

TEST_F(PageFrameTest, CutsRowsAtFormFeeds) {
    // The form feed ends a cell rather than separating two. "a", "b" and the empty cell are closed
    // by one, but the trailing "c" is not and gets dropped. Text with no form feed therefore has
    // no cells.
    EXPECT_EQ(report::CutCells<std::string>("a\fb\f\fc"), (std::vector<std::string>{"a", "b", ""}));
    EXPECT_TRUE(report::CutCells<std::string>("no form feed").empty());
    // Tabs go wherever they stand; the form feed has to stay, as it marks the end of the cell.
    EXPECT_EQ(WithoutTabs("\ta\tb\f"), "ab\f");
}

TEST_F(PageFrameTest, ScaleNeverDividesByZero) {
    // Normally the scale is resolution over size: 2970 / 297 = 10. If the size is zero or
    // negative, it falls back to logPixelsY / 25.4, and to 96 dots per inch if that is 0 too. The
    // axes are decided separately: in the last case x falls back while y is still 1080 / 300 =
    // 3.6.
    struct Case {
        RecordingDevice::Caps caps;
        double x, y;
    } cases[] = {
        {{.horzRes = 2970, .horzSize = 297, .vertRes = 2100, .vertSize = 210, .logPixelsY = 254},
         10.0,
         10.0},
        {{.horzRes = 1920, .horzSize = 0, .vertRes = 1080, .vertSize = 0, .logPixelsY = 254},
         10.0,
         10.0},
        {{.horzRes = 1920, .horzSize = -1, .vertRes = 1080, .vertSize = 300, .logPixelsY = 0},
         96.0 / 25.4,
         3.6},
    };
    for (const Case& c : cases) {
        RecordingDevice dc(c.caps);
        const Scale s = DeviceScale(dc);
        EXPECT_DOUBLE_EQ(s.x, c.x);
        EXPECT_DOUBLE_EQ(s.y, c.y);
    }
}

TEST_F(PageFrameTest, FooterLinesSitBelowEachScreenPage) {
    // Each page adds its full paper height: 2100 px in landscape, so 1930 becomes 4030 and 6130,
    // and 2970 px in portrait, so 2700 becomes 5670. The web address always follows 50 px lower at
    // the same stop.
    struct Case {
        int index;
        Orientation orientation;
        int programY, webY, stop;
    } cases[] = {
        {0, Orientation::Landscape, 1930, 1980, 2370},
        {1, Orientation::Landscape, 4030, 4080, 2370},
        {2, Orientation::Landscape, 6130, 6180, 2370},
        {0, Orientation::Portrait, 2700, 2750, 1500},
        {1, Orientation::Portrait, 5670, 5720, 1500},
    };
    for (const Case& c : cases) {
        RecordingDevice dc;
        PageFrame frame(dc);
        frame.DrawPageFooter(c.index, c.orientation);
        const auto texts = dc.Texts();
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_EQ(texts[0].text, "Программа ЗАО \"КВЕРН\"");
        EXPECT_EQ(texts[0].y, c.programY);
        EXPECT_EQ(texts[1].y, c.webY);
        EXPECT_EQ(texts[0].x, c.stop);
        EXPECT_EQ(texts[1].x, c.stop);
    }
}

TEST_F(PageFrameTest, ConvertsEachTermOnItsOwn) {
    // 3.7 px per mm: 5.3 mm + 4 mm is 19 + 14, not (int)(34.41).
    RecordingDevice dc(
        {.horzRes = 1099, .horzSize = 297, .vertRes = 777, .vertSize = 210, .logPixelsY = 254});
    PageFrame frame(dc);
    // Here 5.3 x 3.7 = 19.61 and 4 x 3.7 = 14.8 lose their fractions before the addition, giving
    // 33. Merging the two calls into one for 9.3 mm would give 34 and shift the row by a pixel.
    EXPECT_EQ(frame.RowY(5.3) + frame.RowY(4), 19 + 14);
    EXPECT_EQ(frame.PageTop(1, Orientation::Landscape), 777);
    // A page top is cut once, after multiplying by the index: 2197.8 gives 2197. Cutting each page
    // height first would give 2 x 1098 = 2196.
    EXPECT_EQ(frame.PageTop(2, Orientation::Portrait), static_cast<int>(3.7 * 297 * 2));
}

TEST_F(PageFrameTest, TitleByForm) {
    g_Report.PeriodTitle = "за январь 2009 г.";
    {
        g_Report.FormName = kFormStandard;
        RecordingDevice dc;
        PageFrame frame(dc);
        // The font must be selected before DrawTitle, since the 24 px letters and 49 px height
        // used below come from it. Declared after the device, it is also released before it.
        ScopedFont font(dc, kTitleFontTenths);
        const int y = frame.DrawTitle(100);
        const auto texts = dc.Texts();
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text,
                  "Отчет о потреблении тепловой энергии и теплоносителя за январь 2009 г.");
        // Centred by the words without "Отчет" and the period: 46 letters of 24 px.
        EXPECT_EQ(texts[0].x, 1050 - 46 * 24 / 2);
        EXPECT_EQ(texts[0].value, 140);
        // A title line is 1.2 times the font height, cut to whole pixels: 1.2 x 49 = 58.8 gives
        // 58.
        EXPECT_EQ(y, 100 + static_cast<int>(1.2 * 49));
    }
    {
        g_Report.FormName = kFormA0;
        RecordingDevice dc;
        PageFrame frame(dc);
        ScopedFont font(dc, kTitleFontTenths);
        // This form splits the title into three separately centred lines at 0, 58 and 116.
        const int y = frame.DrawTitle(0);
        const auto texts = dc.Texts();
        ASSERT_EQ(texts.size(), 3u);
        EXPECT_EQ(texts[0].text, "Отчет");
        EXPECT_EQ(texts[0].x, 1050 - 5 * 24 / 2);
        EXPECT_EQ(texts[2].text, "за январь 2009 г.");
        EXPECT_EQ(texts[2].y, 2 * 58);
        EXPECT_EQ(y, 4 * 58); // three lines and an empty one
    }
}

TEST_F(PageFrameTest, HeaderBlockLeavesOutEmptyRows) {
    g_Report.FormName = kFormStandard;
    // Both halves of row 1 have to be empty for the row to vanish, so the device type is cleared
    // along with the consumer.
    g_Header.Consumer.clear();
    g_Header.DeviceType.clear();
    g_Header.Address = "ул. Ленина, 1";
    g_Header.ColdWaterTemp = "5";
    g_Header.ColdWaterPressure = "0.3";
    RecordingDevice dc;
    PageFrame frame(dc);
    ScopedFont font(dc, kBodyFontTenths);
    const int top = frame.DrawHeaderBlock(
        0, {.row3Label = "Режим работы:", .pressureUnit = std::string("МПа")});
    const auto tabbed = dc.OfKind(RecordingDevice::Kind::Tabbed);
    ASSERT_EQ(tabbed.size(), 3u);
    // Row 1 is gone; row 2 moves up to the start.
    EXPECT_EQ(tabbed[0].text, "Адрес:\t ");
    EXPECT_EQ(tabbed[0].y, 0);
    EXPECT_EQ(tabbed[1].text, " \tРежим работы:");
    EXPECT_EQ(tabbed[1].y, 33);
    ASSERT_NE(dc.FirstText("ул. Ленина, 1"), nullptr);
    // 20 mm + 1.1 x the width of "Расчетные формулы:" (18 letters of 14 px).
    EXPECT_EQ(dc.FirstText("ул. Ленина, 1")->x, 200 + static_cast<int>(1.1 * 18 * 14));
    EXPECT_EQ(dc.FirstText("Режим работы:")->x, 1050);
    // The pressure part starts at 145 mm.
    const auto* pressure = dc.FirstText("Давление холодной воды, МПа:   0.3");
    ASSERT_NE(pressure, nullptr);
    EXPECT_EQ(pressure->x, 1450);
    EXPECT_EQ(dc.FirstText("Температура холодной воды, °C:   5")->x, 200);
    // Two rows and the cold water line make three lines of 33 px; the row left out takes no
    // height.
    EXPECT_EQ(top, 3 * 33);
}

TEST_F(PageFrameTest, HeaderBlockRowsByFieldsAndForm) {
    // Body font: 28 px high, a row 33 px.
    struct Case {
        const char* why;
        const char* form;
        const char* consumer;
        const char* contract;
        const char* coldWater;
        bool row3OnlyWithContract;
        std::vector<std::string> rows; // the tabbed texts, top to bottom
        int top;
    } cases[] = {
        {"every row",
         "Типовой",
         "МУП",
         "12/09",
         "",
         false,
         {"Потребитель:\tТип прибора:", " \tНомер прибора:", "Договор:\tТеплосистема:"},
         3 * 33},
        {"А-0 adds an empty line after row 3 and after the extra lines",
         "А-0",
         "МУП",
         "12/09",
         "5",
         false,
         {"Потребитель:\tТип прибора:", " \tНомер прибора:", "Договор:\tТеплосистема:",
          "\tТемпература холодной воды, °C:   5"},
         6 * 33},
        {"no contract: a blank label",
         "Типовой",
         "",
         "",
         "",
         false,
         {" \tТип прибора:", " \tНомер прибора:", " \tТеплосистема:"},
         3 * 33},
        {"row 3 only with a contract",
         "Типовой",
         "МУП",
         "",
         "",
         true,
         {"Потребитель:\tТип прибора:", " \tНомер прибора:"},
         2 * 33},
    };
    for (const Case& c : cases) {
        // Fields the cases vary are assigned on every turn, since SetUp runs once per test and
        // values would carry over from the previous case.
        g_Report.FormName = c.form;
        g_Header.Consumer = c.consumer;
        g_Header.Address.clear();
        g_Header.Contract = c.contract;
        g_Header.ColdWaterTemp = c.coldWater;
        g_Meter.Number = "1234";
        RecordingDevice dc;
        PageFrame frame(dc);
        ScopedFont font(dc, kBodyFontTenths);
        const int top = frame.DrawHeaderBlock(0, {.row3Label = "Теплосистема:",
                                                  .row3Value = "2",
                                                  .row3OnlyWithContract = c.row3OnlyWithContract});
        std::vector<std::string> rows;
        for (const auto& e : dc.OfKind(RecordingDevice::Kind::Tabbed))
            rows.push_back(e.text);
        EXPECT_EQ(rows, c.rows) << c.why;
        EXPECT_EQ(top, c.top) << c.why;
    }
}

TEST_F(PageFrameTest, FontsAreRestoredAndDeleted) {
    RecordingDevice dc;
    {
        // The constructor creates and selects the font; leaving the block must select the previous
        // one again and delete this one, which the two checks after the block confirm.
        ScopedFont title(dc, kTitleFontTenths);
        EXPECT_EQ(dc.LiveFonts(), 1);
    }
    EXPECT_EQ(dc.LiveFonts(), 0);
    EXPECT_EQ(dc.Selected(), 0);
    EXPECT_EQ(dc.log.front().text, "Times New Roman");
}

TEST_F(PageFrameTest, ColumnListsHoldTheLayout) {
    FillColumnLayout();
    FillColumnLayout(); // a second fill does not double them
    EXPECT_EQ(std::vector<std::uint16_t>(ColumnList(8).begin(), ColumnList(8).begin() + 3),
              (std::vector<std::uint16_t>{7, 31, 47}));
    // `last` means nothing when `size` is 0, and back() on an empty list is undefined, hence the
    // check in the loop. Indexes such as -1 and 31 must give an empty list rather than read
    // outside the table.
    struct Case {
        int list;
        std::size_t size;
        int last;
    } cases[] = {{0, 0, 0},     {1, 4, 14},    {2, 18, 250},  {6, 9, 243}, {8, 18, 287},
                 {16, 14, 190}, {18, 14, 277}, {20, 20, 277}, {22, 0, 0},  {24, 7, 190},
                 {28, 0, 0},    {29, 14, 285}, {30, 8, 215},  {31, 0, 0},  {-1, 0, 0}};
    for (const Case& c : cases) {
        const auto list = ColumnList(c.list);
        EXPECT_EQ(list.size(), c.size) << c.list;
        if (!list.empty()) {
            EXPECT_EQ(list.back(), c.last) << c.list;
        }
    }
}

TEST_F(PageFrameTest, ScrollSizeIsThePaperOfThePagesDrawn) {
    // Sizes are in mm, and the height is the page count times the page height: 420 is two
    // landscape pages, 594 two portrait ones. MODEL_61M takes two pages per heat system, so two
    // systems give 4 x 210 = 840. With no system at all, А-0 still gets one page of 297. MODEL_63
    // has three pages, 630, while the MODEL_63M case with a cold water temperature has two.
    struct Case {
        int model;
        const char* form;
        std::array<const char*, 3> systems;
        const char* coldWater;
        int w, h;
    } cases[] = {
        {MODEL_60, "Типовой", {"1", "1", "1"}, "", 297, 420},
        {MODEL_60, "А-0", {"1", "0", "1"}, "", 210, 594},
        {MODEL_60, "А-0", {"1", "1", "1"}, "", 210, 891},
        {MODEL_60, "А-0", {"0", "0", "0"}, "", 210, 297},
        {23, "А-0", {"0", "1", "0"}, "", 210, 297},
        {MODEL_61, "Типовой", {"0", "0", "0"}, "", 297, 420},
        {MODEL_61M, "Типовой", {"1", "1", "0"}, "", 297, 840},
        {MODEL_61M_PLUS, "Типовой", {"1", "1", "1"}, "", 297, 1260},
        {MODEL_62, "Типовой", {"0", "0", "0"}, "", 297, 420},
        {MODEL_63, "Типовой", {"1", "0", "0"}, "", 297, 630},
        {MODEL_63M, "Типовой", {"1", "0", "0"}, "5", 297, 420},
    };
    for (const Case& c : cases) {
        // Reset on every turn because OnDraw can itself change the heat systems, and SetUp runs
        // just once for the whole table.
        ResetReportState();
        // Marking the tables ready is enough for OnDraw to return a size; no report has to be
        // built.
        g_Tables.Ready = true;
        g_Meter.ModelCode = c.model;
        g_Report.FormName = c.form;
        g_Header.ColdWaterTemp = c.coldWater;
        for (int k = 0; k < 3; ++k)
            g_Header.Systems[k] = c.systems[k];
        RecordingDevice dc(
            {.horzRes = 1099, .horzSize = 297, .vertRes = 777, .vertSize = 210, .logPixelsY = 254});
        const auto size = OnDraw(dc);
        ASSERT_TRUE(size.has_value());
        EXPECT_EQ(size->cx, static_cast<int>(1099.0 / 297 * c.w)) << c.model << c.form;
        EXPECT_EQ(size->cy, static_cast<int>(777.0 / 210 * c.h)) << c.model << c.form;
    }
}

TEST_F(PageFrameTest, NoReportNoDrawNoScroll) {
    RecordingDevice dc;
    // Without ready tables the result is an empty optional rather than a zero size, so a caller
    // can tell "no report" from a real paper size.
    EXPECT_FALSE(OnDraw(dc).has_value());
    EXPECT_TRUE(dc.log.empty());
    EXPECT_FALSE(g_Tables.Drawn);
}

TEST_F(PageFrameTest, Model61FamilyGetsAHeatSystemForced) {
    // OnDraw switches on the first system for the three MODEL_61 variants when none is set, which
    // is why MODEL_61 without systems still measures two pages above. MODEL_60 is the
    // counter-check: its "0" stays.
    for (int model : {MODEL_61, MODEL_61M, MODEL_61M_PLUS, MODEL_60}) {
        ResetReportState();
        g_Tables.Ready = true;
        g_Meter.ModelCode = model;
        RecordingDevice dc;
        OnDraw(dc);
        EXPECT_EQ(g_Header.Systems[0], model == MODEL_60 ? "0" : "1") << model;
        EXPECT_EQ(g_Header.Systems[1], "0");
    }
}

} // namespace

namespace {

TEST(ReadingColumns, AlignsHeaderAndReadingAtTheirEnds) {
    using Match = report::NameMatch;
    // Cuts into four pieces, because the whole time stamp is one cell.
    const std::vector<std::string> reading =
        report::CutCells<std::string>("01.01.2009 00:00\f1\f2\f3\f");
    // Columns are counted from the end, since a header may or may not name the time stamp. m1 is
    // second from the end in both forms, which gives piece 2 of 4, the value "2". Counting from
    // the front would give index 3, and the value "3", once "Дата" and "Время" stand before it.
    // With Contains, "m10" holds "m1" as well, and the last match wins.
    struct Case {
        const char* why;
        const char* header;
        const char* name;
        Match match;
        const char* value; // null: not found
    } cases[] = {
        {"header of the value columns only", "\tW11\f\tm1\f\tm10\f", "m1", Match::Equals, "2"},
        {"names over the time-stamp cells", "\tДата\f\tВремя\f\tW11\f\tm1\f\tm10\f", "m1",
         Match::Equals, "2"},
        {"contains: the last piece holding the name", "\tW11\f\tm1\f\tm10\f", "m1", Match::Contains,
         "3"},
        {"a name the header lacks", "\tW11\f\tm1\f\tm10\f", "W21", Match::Contains, nullptr},
        {"a header longer than the reading reaches before it", "\ta\f\tb\f\tc\f\td\f\te\f", "a",
         Match::Equals, nullptr},
    };
    for (const Case& c : cases) {
        const std::optional<view::ReadingPlace> place =
            view::EndAlignedPlaces(c.header, {c.name}, c.match).front();
        // Two kinds of miss end in the same empty result: a name absent from the header yields no
        // place, and a place further from the end than the reading is long yields no piece. In the
        // last case "a" is fifth from the end, but the reading has four pieces.
        const std::optional<std::size_t> piece =
            place ? place->In(reading.size()) : std::optional<std::size_t>();
        if (c.value == nullptr) {
            EXPECT_FALSE(piece) << c.why;
        } else {
            ASSERT_TRUE(piece) << c.why;
            EXPECT_EQ(reading[*piece], c.value) << c.why;
        }
    }
    // The name is found, yet a reading with zero pieces has no cell for it; the count from the end
    // must not wrap to a huge index.
    EXPECT_FALSE(view::EndAlignedPlaces("\tm1\f", {"m1"}, Match::Equals).front()->In(0));
}

} // namespace
