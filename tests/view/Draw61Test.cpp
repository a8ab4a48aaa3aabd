/*
 * Draws the reports of models 61, 61M and 61M_PLUS onto a recording device and checks the recorded
 * texts and lines by position. Each test sets the global meter, header and table state, calls
 * DrawReport61 or DrawReport61Plus with a page number or PAGE_SCREEN, and then reads the device's
 * log. Row cells carry their own number as text, so a value taken from the wrong cell shows at
 * once. The drawing takes its input from globals, so the fixture resets them before and after a
 * test, and the tables have to be filled before the draw call. Expected positions are pixels, 10
 * per mm.
 */
#include "view/Draw61.h"
#include "app/HelpTexts.h"
#include "view/Draw61Common.h"
#include "view/Draw61Plus.h"

#include "platform/Environment.h"
#include "platform/RecordingDevice.h"
#include "platform/TextCodec.h"
#include "state/ReportState.h"
#include "view/ColumnLayout.h"
#include "view/PageFrame.h"

#include <gtest/gtest.h>

#include <algorithm>

using platform::RecordingDevice;

namespace {

// A row whose cell c reads "c<c>", so a drawn text tells which cell it came from.
std::string Row(const std::string& label, int cells) {
    // The label is cell 0 and every cell, the last one too, is closed by "\f": Row("Итого:", 2)
    // gives "Итого:\fc1\fc2\f".
    std::string row = label;
    for (int c = 1; c <= cells; ++c)
        row += "\fc" + std::to_string(c);
    return row + "\f";
}

// Prepares the report globals for one test and turns the device's log into coordinates that can be
// compared. The model and the rows are left to the tests, because the cell numbering differs
// between models.
class Draw61Test : public ::testing::Test {
protected:
    void SetUp() override {
        ResetReportState();
        FillColumnLayout();
        // Set by hand because no report is built here. With Ready false the draw functions record
        // nothing and leave Drawn false.
        g_Tables.Ready = true;
        g_Report.PeriodTitle = "за Январь 2009 г.";
    }
    void TearDown() override { ResetReportState(); }

    // Line 0, the header, two data rows, the averages and the totals row.
    void SetRows(int cells, const std::string& header = "\tДата\f") {
        // The six lines enter the expected signature height, (6 + 3) x 4 mm, so a row added here
        // moves the y that PutsTheSignaturesBelowTheTable expects.
        g_Tables.DisplayLines = std::make_unique<std::vector<std::string>>(std::vector{
            std::string("meta"), header, Row("15.01.2009 07:00", cells),
            Row("15.01.2009 08:00", cells), Row("Среднее:", cells), Row("Итого:", cells)});
    }
    // "1" selects a heat system, "0" leaves it out. This decides which pages PAGE_SCREEN stacks; a
    // page asked for by number is drawn either way.
    void SelectSystems(const char* a, const char* b, const char* c) {
        g_Header.Systems = {a, b, c};
    }

    // Keeps duplicates and the order of recording, so comparing the result with a list also checks
    // how often and in which order the text was drawn.
    static std::vector<int> Ys(const RecordingDevice& dc, const std::string& text) {
        std::vector<int> ys;
        for (const auto& e : dc.TextsEqual(text))
            ys.push_back(e.y);
        return ys;
    }
    // The y of the first data row of each page, from its "Дата" title.
    static std::vector<int> FirstRowYs(const RecordingDevice& dc) {
        // The title stands 10 px below the table's top and the first data row 53 px below it: a
        // title at y 300 means a row at 343.
        std::vector<int> ys;
        for (int y : Ys(dc, "Дата"))
            ys.push_back(y - 10 + 53);
        return ys;
    }
    // What page `page` (screen index) draws at x in its first data row.
    static std::string CellAt(const RecordingDevice& dc, std::size_t page, int x) {
        const int y = FirstRowYs(dc).at(page);
        for (const auto& e : dc.Texts())
            if (e.x == x && e.y == y)
                return e.text;
        return "<none>";
    }

    // As a member it is constructed before SetUp runs and destroyed after TearDown, so both can
    // rely on it.
    platform::TestEnvironment env;
};

using Draw = void (*)(platform::DeviceContext&, int);

// pageTops and systemNumbers hold one entry per page, in drawing order, so the number of a heat
// system with two pages is listed twice.
struct PagesCase {
    int model;
    Draw draw;
    std::array<const char*, 3> systems;
    std::vector<int> pageTops;
    std::vector<std::string> systemNumbers;
};

// Each selected heat system gives two pages, and each page starts 2100 px (210 mm) below the one
// before. Systems "1", "0", "1" give tops 0, 2100, 4200, 6300 and numbers 1, 1, 3, 3: the
// unselected system leaves no gap.
TEST_F(Draw61Test, StacksThePagesOfTheSelectedHeatSystems) {
    const PagesCase cases[] = {
        {MODEL_61, DrawReport61, {"1", "0", "1"}, {0, 2100, 4200, 6300}, {"1", "1", "3", "3"}},
        {MODEL_61M_PLUS, DrawReport61Plus, {"0", "1", "0"}, {0, 2100}, {"2", "2"}},
        {MODEL_61M,
         DrawReport61,
         {"1", "1", "1"},
         {0, 2100, 4200, 6300, 8400, 10500},
         {"1", "1", "2", "2", "3", "3"}},
    };
    for (const PagesCase& c : cases) {
        g_Meter.ModelCode = c.model;
        SelectSystems(c.systems[0], c.systems[1], c.systems[2]);
        // The rows must reach the highest cell a page reads. The column test below looks as far as
        // c142 for 61M_PLUS and c208 for 61.
        SetRows(c.model == MODEL_61M_PLUS ? 143 : 208);
        RecordingDevice dc;
        c.draw(dc, view::PAGE_SCREEN);
        // The y of the page title is the top of its page; the opening words pick it out of
        // whatever else is drawn as tabbed text.
        std::vector<int> tops;
        for (const auto& e : dc.OfKind(RecordingDevice::Kind::Tabbed))
            if (e.text.starts_with("\tОтчет о потреблении"))
                tops.push_back(e.y);
        EXPECT_EQ(tops, c.pageTops) << c.model;
        std::vector<int> program, web;
        for (std::size_t i = 0; i < c.pageTops.size(); ++i) {
            // The two footer lines stand 193 and 198 mm below their own page's top, so the second
            // page has them at 4030 and 4080.
            program.push_back(1930 + 2100 * static_cast<int>(i));
            web.push_back(1980 + 2100 * static_cast<int>(i));
        }
        EXPECT_EQ(Ys(dc, "Программа ЗАО \"КВЕРН\""), program) << c.model;
        EXPECT_EQ(Ys(dc, WebAddress()), web) << c.model;
        std::vector<std::string> numbers;
        // The heat system's number is the one-byte text at 145 mm; the size check drops longer
        // texts at the same x.
        for (const auto& e : dc.Texts())
            if (e.x == 1450 && e.text.size() == 1)
                numbers.push_back(e.text);
        EXPECT_EQ(numbers, c.systemNumbers) << c.model;
        EXPECT_TRUE(g_Tables.Drawn);
        // Read after the draw call has returned, so a count above zero means that painting left a
        // font unreleased.
        EXPECT_EQ(dc.LiveFonts(), 0);
    }
}

// A page number draws that page alone, from y 0, even if its heat system is not selected. Pages
// come in pairs, parameters on the odd number and the summary on the even one, so heat system s
// has pages 2s - 1 and 2s, and page 5 shows the parameters of system 3.
TEST_F(Draw61Test, PrintsAPageOfAnUnselectedHeatSystem) {
    for (const auto& [model, draw] : {std::pair<int, Draw>{MODEL_61, DrawReport61},
                                      std::pair<int, Draw>{MODEL_61M_PLUS, DrawReport61Plus}}) {
        g_Meter.ModelCode = model;
        SelectSystems("1", "1", "0");
        SetRows(model == MODEL_61 ? 208 : 143);
        RecordingDevice dc;
        draw(dc, 5);
        EXPECT_EQ(Ys(dc, "Дата").size(), 1u);
        const auto titles = dc.OfKind(RecordingDevice::Kind::Tabbed);
        // Ends the test before front() would be called on an empty vector.
        ASSERT_FALSE(titles.empty());
        EXPECT_EQ(titles.front().y, 0);
        EXPECT_EQ(dc.TextsEqual("Теплосистема:").size(), 1u);
        EXPECT_EQ(Ys(dc, "Программа ЗАО \"КВЕРН\""), std::vector<int>{1930});
        // P2 of heat system 3 under its title (column 8 of the parameter page, 130 mm).
        EXPECT_EQ(CellAt(dc, 0, 1310), model == MODEL_61 ? "c205" : "c139");
        EXPECT_EQ(dc.FirstText("P2, МПа")->x, 1310);
    }
}

// One column of one page. The title and the cell begin at the same x, so xMm serves to check both.
struct CellCase {
    int model;
    int pageKind;
    int xMm; // page column + 1 mm
    std::string title;
    std::string cell;
};

// The same title must lead to another cell for another heat system: on 61M_PLUS "tхв, °C" is c94
// on page 4 (system 2) and c142 on page 6 (system 3), 48 cells further on.
TEST_F(Draw61Test, TakesEachColumnFromItsHeatSystemsCell) {
    const CellCase cases[] = {
        {MODEL_61, 1, 35, "W1, Гкал", "c48"},
        {MODEL_61, 1, 51, "m1, т", "c52"},
        {MODEL_61, 1, 67, "t1, °C", "c64"},
        {MODEL_61, 1, 77, "P1, МПа", "c68"},
        {MODEL_61, 3, 89, "W2, Гкал", "c117"},
        {MODEL_61, 5, 131, "P2, МПа", "c205"},
        {MODEL_61, 2, 35, "n, ч", "c6"},
        {MODEL_61, 2, 45, "Wтс, Гкал", "c45"},
        {MODEL_61, 2, 61, "Wгв, Гкал", "c46"},
        {MODEL_61, 2, 77, "Мтс, т", "c47"},
        {MODEL_61, 6, 93, "tхв, °C", "c208"},
        {MODEL_61M_PLUS, 1, 35, "V1, m3", "c30"},
        {MODEL_61M_PLUS, 1, 89, "V2, m3", "c31"},
        {MODEL_61M_PLUS, 1, 143, "V3, m3", "c32"},
        {MODEL_61M_PLUS, 1, 197, "V4, m3", "c33"},
        {MODEL_61M_PLUS, 1, 51, "m1, т", "c26"},
        {MODEL_61M_PLUS, 1, 213, "m4, т", "c29"},
        {MODEL_61M_PLUS, 1, 239, "P4, МПа", "c45"},
        {MODEL_61M_PLUS, 4, 35, "n, ч", "c49"},
        {MODEL_61M_PLUS, 4, 45, "Wтс, Гкал", "c71"},
        {MODEL_61M_PLUS, 4, 61, "Wгв, Гкал", "c72"},
        {MODEL_61M_PLUS, 4, 77, "Мтс, т", "c73"},
        {MODEL_61M_PLUS, 4, 93, "tхв, °C", "c94"},
        {MODEL_61M_PLUS, 6, 93, "tхв, °C", "c142"},
    };
    for (const CellCase& c : cases) {
        g_Meter.ModelCode = c.model;
        SetRows(c.model == MODEL_61 ? 208 : 143);
        RecordingDevice dc;
        (c.model == MODEL_61 ? DrawReport61 : DrawReport61Plus)(dc, c.pageKind);
        // The page index is 0 for every pageKind, because the device holds just the one page that
        // was asked for.
        EXPECT_EQ(CellAt(dc, 0, c.xMm * 10), c.cell) << c.model << " page " << c.pageKind;
        const auto* title = dc.FirstText(c.title);
        ASSERT_NE(title, nullptr) << c.title;
        EXPECT_EQ(title->x, c.xMm * 10) << c.title;
    }
}

// With HourlyRows set, "15.01.2009 07:00" becomes "15.01.09 07". The summary labels stand in the
// same first cell and must come through uncut.
TEST_F(Draw61Test, ShortensDatesButKeepsTheSummaryLabels) {
    g_Meter.ModelCode = MODEL_61;
    g_Report.HourlyRows = 1;
    SetRows(208);
    RecordingDevice dc;
    DrawReport61(dc, 2);
    EXPECT_EQ(Ys(dc, "15.01.09 07").size(), 1u);
    EXPECT_EQ(Ys(dc, "15.01.09 08").size(), 1u);
    EXPECT_EQ(dc.TextsEqual("Среднее:").size(), 1u);
    EXPECT_EQ(dc.TextsEqual("Итого:").size(), 1u);
}

// The left edge depends on the model: 20 mm for 61, 12 mm for 61M and 61M_PLUS.
TEST_F(Draw61Test, PutsTheSignaturesBelowTheTable) {
    const std::pair<int, int> cases[] = {{MODEL_61, 200}, {MODEL_61M, 120}, {MODEL_61M_PLUS, 120}};
    for (const auto& [model, x] : cases) {
        g_Meter.ModelCode = model;
        SetRows(model == MODEL_61M_PLUS ? 143 : 208);
        RecordingDevice dc;
        (model == MODEL_61M_PLUS ? DrawReport61Plus : DrawReport61)(dc, 2);
        const auto* first = dc.FirstText(view::kSignatureResponsible);
        const auto* second = dc.FirstText(view::kSignatureAccepted);
        ASSERT_TRUE(first && second);
        EXPECT_EQ(first->x, x) << model;
        EXPECT_EQ(second->x, x) << model;
        // Table top + 8 mm + (count + 3) x 4 mm, count = 6 display lines.
        const int top = FirstRowYs(dc).at(0) - 53;
        // 80 px plus 9 x 40 px puts the first signature 440 px below the table's top, which was
        // recovered from the first data row by taking off its 53 px.
        EXPECT_EQ(first->y, top + 80 + 360) << model;
        EXPECT_EQ(second->y, first->y + 40) << model;
    }
}

// Page 4 is the summary of heat system 2. Wтс2итог is value column 1, Mтс2итог 2 and x 3. So piece
// 1, "12,5", is printed as 12.500 at 460, piece 2, "abc", is no number and becomes 0.000 at 710,
// and piece 3, the 7, has no place on this page.
TEST_F(Draw61Test, ShowsTheRunningTotalsOfAnEnri61M) {
    g_Meter.ModelCode = MODEL_61M;
    // The value columns' names, counted from 1, name the reading pieces; the
    // names over the time-stamp cells shift nothing. Wгв2итог is missing.
    SetRows(208, "\tДатаВремя\f\tDopUkazatel\f\tWтс2итог\f\tMтс2итог\f\tx\f");
    g_Tables.ReadingLines = std::make_unique<std::vector<std::string>>(std::vector<std::string>{
        "01.01.2009 00:00\f\t12,5\f\tabc\f\t7\f", "31.01.2009 00:00\f\t20.25\f\t3\f\t8\f"});
    RecordingDevice dc;
    DrawReport61(dc, 4);
    // The title of Wгв2итог is expected too, though the header lacks that name: titles do not
    // depend on what the header holds.
    for (const char* title : {"Дата и время", "Wтс2итог,Гкал", "Mтс2итог,т", "Wгв2итог,Гкал"})
        EXPECT_NE(dc.FirstText(title), nullptr) << title;
    EXPECT_EQ(dc.FirstText("Wтс2итог,Гкал")->x, 500);
    for (const auto& [text, x] : {std::pair{"01.01.2009 00:00", 140},
                                  {"12.500", 460},
                                  {"0.000", 710},
                                  {"31.01.2009 00:00", 140},
                                  {"20.250", 460},
                                  {"3.000", 710}}) {
        const auto* e = dc.FirstText(text);
        ASSERT_NE(e, nullptr) << text;
        EXPECT_EQ(e->x, x) << text;
    }
    EXPECT_TRUE(dc.TextsEqual("7.000").empty());

    // The running totals belong to the summary; page 3, the parameter page of the same heat
    // system, must not show them.
    RecordingDevice parameters;
    DrawReport61(parameters, 3);
    EXPECT_EQ(parameters.FirstText("Дата и время"), nullptr);
}

TEST_F(Draw61Test, ReadingsFollowTheHeaderOfEachBuild) {
    // What the first paint of a build found in the header is kept for that
    // build only: the next build's header places the readings anew.
    g_Meter.ModelCode = MODEL_61M;
    g_Tables.ReadingLines = std::make_unique<std::vector<std::string>>(
        std::vector<std::string>{"01.01.2009 00:00\f\t12,5\f\tabc\f"});
    const struct {
        const char* header;
        int x; // where 12.500 stands
    } builds[] = {
        {"\tДатаВремя\f\tWтс2итог\f\tMтс2итог\f", 460},
        {"\tДатаВремя\f\tMтс2итог\f\tWтс2итог\f", 710},
    };
    std::uint64_t build = 0;
    for (const auto& b : builds) {
        SetRows(208, b.header);
        // The number has to change together with the header, since the placement is kept per
        // build.
        g_Tables.Build = ++build;
        // The first paint works the placement out and the second uses what was kept. Piece 1
        // follows the first value name, so 12.500 moves from 460 to 710 when Mтс2итог comes first.
        for (int paint = 0; paint < 2; ++paint) {
            RecordingDevice dc;
            DrawReport61(dc, 4);
            const auto* value = dc.FirstText("12.500");
            ASSERT_NE(value, nullptr) << b.header;
            EXPECT_EQ(value->x, b.x) << b.header;
        }
    }
}

// The readings 1 to 4 equal their value column's position: Wтс1, V12, M12, Wгв1. The summary takes
// columns 1 and 4, the parameter page 2 and 3. The second reading line is empty, and drawing has
// to cope with it.
TEST_F(Draw61Test, ShowsTheCounterReadingsOfAnEnri61MPlus) {
    g_Meter.ModelCode = MODEL_61M_PLUS;
    SetRows(143, "\tДатаВремя\f\tDopUkazatel\f\tWтс1\f\tV12\f\tM12\f\tWгв1\f");
    g_Tables.ReadingLines = std::make_unique<std::vector<std::string>>(
        std::vector<std::string>{"01.01.2009 00:00\f\t1\f\t2\f\t3\f\t4\f", ""});
    RecordingDevice summary;
    DrawReport61Plus(summary, 2);
    EXPECT_EQ(summary.FirstText("1.000")->x, 460);
    EXPECT_EQ(summary.FirstText("4.000")->x, 960);
    EXPECT_NE(summary.FirstText("Mтс1,т"), nullptr);
    EXPECT_TRUE(summary.TextsEqual("2.000").empty());

    RecordingDevice parameters;
    DrawReport61Plus(parameters, 1);
    EXPECT_EQ(parameters.FirstText("V2,м3")->x, 850);
    EXPECT_EQ(parameters.FirstText("M2,т")->x, 1050);
    EXPECT_EQ(parameters.FirstText("2.000")->x, 810);
    EXPECT_EQ(parameters.FirstText("3.000")->x, 1010);
    // The parameter page's block spans the first ten positions, 12 to 200 mm.
    const auto lines = parameters.OfKind(RecordingDevice::Kind::Line);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [](const auto& e) { return e.x == 120 && e.x2 == 2000; }));
    // Nothing may start at 220 mm or end at 240 mm, which lies beyond the ten positions of this
    // page.
    EXPECT_FALSE(std::any_of(lines.begin(), lines.end(),
                             [](const auto& e) { return e.x == 2200 || e.x2 == 2400; }));
}

TEST_F(Draw61Test, DrawsNothingWithoutAReportButStillSetsTheForm) {
    for (Draw draw : {DrawReport61, DrawReport61Plus}) {
        // Set anew in each round, because the first draw function has already changed the form and
        // cleared the cold water temperature.
        g_Tables.Ready = false;
        g_Tables.Drawn = false;
        g_Report.FormName = kFormA0;
        g_Header.ColdWaterTemp = "5";
        RecordingDevice dc;
        draw(dc, view::PAGE_SCREEN);
        EXPECT_TRUE(dc.log.empty());
        EXPECT_FALSE(g_Tables.Drawn);
        EXPECT_EQ(g_Report.FormName, kFormStandard);
        EXPECT_TRUE(g_Header.ColdWaterTemp.empty());
    }
}

// The list exists but is empty. DrawReport61 then leaves out the column titles while
// DrawReport61Plus still draws them; both keep the page head and omit footer and signatures.
TEST_F(Draw61Test, WithoutDisplayLinesDrawsOnlyTheHead) {
    g_Tables.DisplayLines = std::make_unique<std::vector<std::string>>();
    const std::pair<Draw, bool> cases[] = {{DrawReport61, false}, {DrawReport61Plus, true}};
    for (const auto& [draw, heading] : cases) {
        RecordingDevice dc;
        draw(dc, 1);
        EXPECT_EQ(dc.FirstText("Дата") != nullptr, heading);
        EXPECT_TRUE(dc.TextsEqual("Программа ЗАО \"КВЕРН\"").empty());
        EXPECT_TRUE(dc.TextsEqual(view::kSignatureResponsible).empty());
        EXPECT_NE(dc.FirstText("Теплосистема:"), nullptr);
    }
}

// Code page 1251: Cyrillic from 0xC0 on. "Мтс" opens with a Cyrillic М, the
// readings' "Mтс1," and "M1," with a Latin M; "м3" is Cyrillic, "m3" Latin.
TEST_F(Draw61Test, SpellsTheTitlesInTheirAlphabets) {
    g_Meter.ModelCode = MODEL_61M_PLUS;
    SetRows(143);
    RecordingDevice summary, parameters;
    DrawReport61Plus(summary, 2);
    DrawReport61Plus(parameters, 1);
    // A "\x" escape swallows every hex digit that follows, so the "1" after "\xF1" and the "3"
    // after "\xEC" need string literals of their own.
    const std::pair<RecordingDevice*, const char*> cases[] = {
        {&summary, "\xCC\xF2\xF1, \xF2"}, // Мтс, т
        {&summary, "W\xF2\xF1"
                   "1,\xC3\xEA\xE0\xEB"}, // Wтс1,Гкал
        {&summary, "M\xF2\xF1"
                   "1,\xF2"}, // Mтс1,т
        {&parameters, "V1, m3"},
        {&parameters, "V1,\xEC"
                      "3"},       // V1,м3
        {&parameters, "M1,\xF2"}, // M1,т
    };
    for (const auto& [dc, cp1251] : cases) {
        // The device's texts are compared as UTF-8, where a Latin M and a Cyrillic М are different
        // bytes although they look alike.
        const std::string text = platform::Utf8FromCp1251(cp1251);
        EXPECT_NE(dc->FirstText(text), nullptr) << text;
    }
}

} // namespace
