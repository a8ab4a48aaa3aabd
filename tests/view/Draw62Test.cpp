/*
 * Draws the ЭНРИ-62 report onto a recording device and checks which texts land where, at 10 px per
 * mm. The report state lives in globals: a test sets units or header fields, Build turns two
 * readings into tables, DrawReport62 turns the tables into logged drawing calls, and the checks
 * look texts up by content and position. One test skips Build to show what drawing does without a
 * report. The drawn tables hold differences between the readings as well as the readings
 * themselves, so the same number can stand in several places.
 */
#include "view/Draw62.h"
#include "app/HelpTexts.h"

#include "platform/Environment.h"
#include "platform/RecordingDevice.h"
#include "report/Builder62.h"
#include "state/ReportState.h"
#include "tests/report/Archive6263.h"
#include "view/ColumnLayout.h"
#include "view/PageFrame.h"

#include <gtest/gtest.h>

#include <algorithm>

using archive6263::Reading;
using platform::RecordingDevice;

namespace {

std::vector<std::string> Names62() {
    return archive6263::NamesOf(ColumnNames62);
}

// Two hourly readings of an ЭНРИ-62 built into the tables; 10 px per mm.
class Draw62Test : public ::testing::Test {
protected:
    // Starts from reset globals, because units, header and tables outlive a test object. The first
    // four units are 1 and the rest of the array is 0; tests that need others overwrite them
    // before Build.
    void SetUp() override {
        ResetReportState();
        FillColumnLayout();
        g_Meter.ModelCode = MODEL_62;
        g_Meter.Number = "6201";
        g_Meter.Units = {1, 1, 1, 1};
        g_Report.Kind = REPORT_DAILY;
        ApplyFormRule();
        g_Report.PeriodTitle = "за 01.01.2026";
    }
    void TearDown() override { ResetReportState(); }

    // The second reading minus the first gives one table row: W1тс 12 - 10 = 2, Tпр 7200 - 3600 =
    // 3600 s. With a single row, averages and totals repeat its value, which the expected counts
    // below rely on. M3 has no value at hour 0, and its difference still comes out as the full
    // 2.5.
    void Build(bool stampNames = false) {
        const std::vector<Reading> readings{
            {.hour = 0,
             .values = {{"Tнар", "0"}, {"Tпр", "3600"}, {"TоткГВС", "1800"}, {"W1тс", "10"}}},
            {.hour = 1,
             .values = {{"Tнар", "3600"},
                        {"Tпр", "7200"},
                        {"TоткГВС", "1800"},
                        {"W1тс", "12"},
                        {"tвз1", "6512"},
                        {"t1", "4000"},
                        {"M3", "2.5"}}}};
        BuildReport62(nullptr, archive6263::Archive(Names62(), readings, "0", stampNames),
                      BuildScope::AllTables);
    }

    // The x of every text equal to `text`.
    static std::vector<int> XsOf(const RecordingDevice& dc, const std::string& text) {
        // Repeats are kept, so comparing with a full list also checks how often a text is drawn.
        std::vector<int> xs;
        for (const auto& e : dc.TextsEqual(text))
            xs.push_back(e.x);
        return xs;
    }

    // As a member it is built before SetUp and destroyed after TearDown, so it exists during both
    // resets.
    platform::TestEnvironment env;
};

TEST_F(Draw62Test, WithoutReportOnlyFormAndColdWaterChange) {
    // Both fields are adjusted even when no tables are ready, while the log and the Drawn flag
    // stay untouched.
    g_Header.ColdWaterTemp = "5";
    g_Report.FormName = kFormA0;
    RecordingDevice dc;
    DrawReport62(dc, view::PAGE_SCREEN);
    EXPECT_TRUE(dc.log.empty());
    EXPECT_EQ(g_Report.FormName, kFormStandard);
    EXPECT_EQ(g_Header.ColdWaterTemp, "");
    EXPECT_FALSE(g_Tables.Drawn);
}

TEST_F(Draw62Test, TitlesCarryTheMetersUnits) {
    // Latin M and Cyrillic М look alike but compare unequal, and both occur in these titles. A
    // unit of 0 prints no name yet keeps the separator, so "W1, " needs its trailing blank to
    // match.
    struct Case {
        std::array<int, 8> units;
        std::vector<std::string> present;
    } cases[] = {
        {.units = {1, 1, 1, 4},
         .present = {"Pхв, КПа", "P1, КПа", "P6, КПа", "W1, Гкал", "М1, т", "M1,т"}},
        {.units = {0, 2, 2, 2},
         .present = {"W1, ", "W1,", "M1гвс, кг", "Vхв, л", "Vхв,л", "P3, кгс/см2"}},
        {.units = {3, 0, 0, 3}, .present = {"W3, МВт*ч", "W2,МВт*ч", "M2, ", "М6, ", "Pхв, бар"}},
    };
    for (const Case& c : cases) {
        g_Meter.Units = c.units;
        Build();
        RecordingDevice dc;
        DrawReport62(dc, view::PAGE_SCREEN);
        for (const std::string& text : c.present)
            EXPECT_NE(dc.FirstText(text), nullptr) << text;
    }
    // The parameter page: per channel its mass (Cyrillic М), tвз and pressure.
    const std::vector<std::string> expected{"Дата",  "М1, т",  "t1, °C", "P1, бар",
                                            "М2, т", "t2, °C", "P2, бар"};
    g_Meter.Units = {1, 1, 1, 3};
    Build();
    RecordingDevice dc;
    DrawReport62(dc, 2);
    // Texts on the same y as "Дата" form the heading row; the cap of seven ends the comparison
    // after channel 2.
    std::vector<std::string> titles;
    for (const auto& e : dc.Texts())
        if (e.y == dc.FirstText("Дата")->y && titles.size() < expected.size())
            titles.push_back(e.text);
    EXPECT_EQ(titles, expected);
}

TEST_F(Draw62Test, CellsGoToTheirPageColumns) {
    // Cell text starts 1 mm right of the column position: 44 mm gives 440 + 10 = 450 px, 110 mm
    // gives 1110.
    Build();
    RecordingDevice dc;
    DrawReport62(dc, view::PAGE_SCREEN);
    // Summary: Tнар at 34 mm, W1тс at 44 mm, Tотк.гвс at 208 mm, the date shortened.
    EXPECT_EQ(XsOf(dc, "01.01.26 01"), (std::vector<int>{130, 130}));
    // W1тс in the row, the averages and the totals; Tпр's last reading.
    EXPECT_EQ(XsOf(dc, "2.000"), (std::vector<int>{450, 450, 450, 1810}));
    ASSERT_NE(dc.FirstText("Среднее:"), nullptr);
    EXPECT_EQ(dc.FirstText("Среднее:")->x, 130);
    // Parameter page (below 210 mm): channel 1's tвз1 under "t1, °C", not t1.
    const auto tvz = dc.TextsEqual("65.12"); // the row and the averages
    // Temperatures are held in hundredths: 6512 shows as 65.12, and t1's 4000 would show as 40.00.
    ASSERT_EQ(tvz.size(), 2u);
    EXPECT_EQ(tvz[0].x, 510);
    EXPECT_GT(tvz[0].y, 2100);
    EXPECT_EQ(dc.FirstText("40.00"), nullptr);
    // M3 is channel 3's mass: column 7 at 110 mm, its reading at 80 mm.
    EXPECT_EQ(XsOf(dc, "2.500"), (std::vector<int>{1110, 1110, 1110, 810}));
}

TEST_F(Draw62Test, ReadingsInHoursAndInTheTablesUnits) {
    // Units[0] = 2 turns Гкал into ГДж by the factor 4.1868: 10 becomes 41.868, and 12 becomes
    // 50.2416, shown as 50.242.
    g_Meter.Units = {2, 1, 1, 1};
    Build();
    RecordingDevice dc;
    DrawReport62(dc, 1);
    // First reading: Tпр 3600 s, TоткГВС 1800 s, W1тс 10 Гкал shown in ГДж.
    struct Placed {
        const char* text;
        int x;
    } placed[] = {
        {"1.000", 1810}, {"0.500", 2210}, {"41.868", 410}, {"2.000", 1810}, {"50.242", 410}};
    for (const Placed& p : placed) {
        // A value may stand in other tables too, so one match at the expected x is enough.
        const std::vector<int> xs = XsOf(dc, p.text);
        EXPECT_NE(std::find(xs.begin(), xs.end(), p.x), xs.end()) << p.text;
    }
    EXPECT_NE(dc.FirstText("Tпр, ч"), nullptr);
    EXPECT_EQ(dc.FirstText("Tотк гвс, ч")->x, 2250);
    EXPECT_EQ(dc.FirstText("01.01.2026 00:00")->x, 140);
}

TEST_F(Draw62Test, ReadingsFollowTheColumnsWhateverStandsOverTheStamp) {
    // An archive that names its time-stamp cells: the readings still come
    // from their own columns.
    Build(true);
    RecordingDevice dc;
    DrawReport62(dc, 1);
    // Tнар also grows by 3600 s, so finding "1.000" somewhere proves little; 1810 ties it to the
    // Tпр column.
    const auto shown = XsOf(dc, "1.000");
    EXPECT_NE(std::find(shown.begin(), shown.end(), 1810), shown.end()); // Tпр 3600 s
    EXPECT_NE(dc.FirstText("10.000"), nullptr);                          // W1тс
}

TEST_F(Draw62Test, HeaderRowThreeOnlyWithContract) {
    Build();
    // The addendum is set in both turns, so the contract alone decides whether the row appears.
    for (const char* contract : {"", "Д-17"}) {
        g_Header.Contract = contract;
        g_Header.Addendum1 = "Примечание";
        RecordingDevice dc;
        DrawReport62(dc, 1);
        const auto* one = dc.FirstText("1");
        if (*contract) {
            ASSERT_NE(one, nullptr);
            EXPECT_EQ(one->x, 1450);
            EXPECT_GT(dc.FirstText("Примечание")->y, one->y);
        } else {
            EXPECT_EQ(one, nullptr);
        }
    }
}

TEST_F(Draw62Test, ScreenStacksTwoPagesWithFootersAndSignatures) {
    Build();
    RecordingDevice dc;
    DrawReport62(dc, view::PAGE_SCREEN);
    std::vector<int> footers;
    for (const auto& e : dc.Texts())
        if (e.text == "Программа ЗАО \"КВЕРН\"" || e.text == WebAddress())
            footers.push_back(e.y);
    // Screen pages are stacked 210 mm apart: 1930 + 2100 = 4030 and 1980 + 2100 = 4080.
    EXPECT_EQ(footers, (std::vector<int>{1930, 1980, 4030, 4080}));
    const auto signatures = dc.TextsEqual(view::kSignatureResponsible);
    ASSERT_EQ(signatures.size(), 2u);
    EXPECT_EQ(signatures[0].x, 120);
    EXPECT_GT(signatures[1].y, 2100);
    EXPECT_EQ(dc.TextsEqual(view::kSignatureAccepted).size(), 2u);
    EXPECT_EQ(dc.LiveFonts(), 0);
    EXPECT_TRUE(g_Tables.Drawn);
}

TEST_F(Draw62Test, EmptyReadingLinesLeaveTheGridOnly) {
    Build();
    // Blanked after Build, which would fill the lines again. With Units[0] = 1 the first W1тс
    // reading would otherwise appear as 10.000.
    RecreateTable(g_Tables.ReadingLines) = {"", ""};
    RecordingDevice dc;
    DrawReport62(dc, 1);
    EXPECT_NE(dc.FirstText("Дата и время"), nullptr);
    EXPECT_EQ(dc.FirstText("41.868"), nullptr);
    EXPECT_EQ(dc.FirstText("10.000"), nullptr);
}

} // namespace
