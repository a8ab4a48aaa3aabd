/*
 * Writes header and report files under root_, reads them back, and compares both the raw bytes and
 * the globals that the reader fills. Much of the state is shared: g_Header, g_Report and g_Meter
 * are input for the writers and output of the readers, and a build leaves its tables in g_Tables.
 * A round trip therefore clears the globals between writing and reading, or leftovers would pass
 * for values read. The later tests follow the whole chain from archive lines through the build and
 * LastRep.rpt to the reload.
 */
#include "report/ReportFile.h"

#include "platform/TextCodec.h"
#include "platform/TextFile.h"
#include "report/Builder60.h"
#include "report/Dispatcher.h"
#include "report/FontSearch.h"
#include "tests/report/ArchiveText.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

using namespace testing_archive;

namespace {

// Binary mode keeps CR LF and the code page 1251 bytes as they are on disk, so files can be
// compared byte for byte. A file that can't be opened gives an empty string.
std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class ReportFiles : public ReportTest {
protected:
    // A failed write is reported with EXPECT_TRUE because gtest's ASSERT macros can't be used in a
    // function that returns a value.
    std::filesystem::path WriteLines(const std::string& name,
                                     const std::vector<std::string>& lines) {
        const auto path = root_ / name;
        EXPECT_TRUE(platform::WriteTextLines(path, lines));
        return path;
    }
    // These values make up the 14 header lines: seven texts, one line joining both cold water
    // values, three system flags, then HeatUnit, HeatScale and Layout.
    void FillHeader() {
        g_Header.Consumer = "ООО \"Тепло\"";
        g_Header.Address = "ул. Мира, 5";
        g_Header.Contract = "№ 12";
        g_Header.DeviceType = "ЭНРИ-60";
        g_Header.PrintFont = "Arial";
        g_Header.Addendum1 = "д1";
        g_Header.Addendum2 = "";
        g_Header.ColdWaterTemp = "12";
        g_Header.ColdWaterPressure = "3.5";
        g_Header.Systems = {"1", "0", "1"};
        g_Header.HeatUnit = 1;
        g_Header.HeatScale = 1;
        g_Header.Layout = LAYOUT_BY_SYSTEMS;
    }
};

TEST_F(ReportFiles, HeaderRoundTrip) {
    FillHeader();
    const ReportHeader written = g_Header;
    const auto path = root_ / "h.hdr";
    ASSERT_EQ(WriteHeaderFile(&path), 0);
    // In code page 1251 each Cyrillic letter is one byte, so the quoted name takes 11 bytes and CR
    // LF makes 13. In UTF-8 the same prefix would be longer.
    EXPECT_EQ(ReadBytes(path).substr(0, 13), platform::Cp1251FromUtf8("ООО \"Тепло\"\r\n"));
    // Without this reset the checks below would pass on the values that FillHeader left behind.
    g_Header = {};
    // The kind has to be set before reading, because the form rule that runs at the end of the
    // header picks FormName by it.
    g_Report.Kind = REPORT_MONTHLY;
    ASSERT_EQ(ReadHeaderFile(nullptr, &path), 0);
    EXPECT_EQ(g_Header.Consumer, written.Consumer);
    EXPECT_EQ(g_Header.ColdWaterTemp, "12");
    EXPECT_EQ(g_Header.ColdWaterPressure, "3.5");
    EXPECT_EQ(g_Header.Systems, written.Systems);
    EXPECT_EQ(g_Header.HeatUnit, 1);
    EXPECT_EQ(g_Header.HeatScale, 1);
    EXPECT_EQ(g_Header.Layout, LAYOUT_BY_SYSTEMS);
    // Line 14 was read: the form rule ran.
    EXPECT_EQ(g_Report.FormName, "А-0");
    EXPECT_EQ(HeaderFileLines().size(), 14u);
}

TEST_F(ReportFiles, ColdWaterLine) {
    struct Case {
        const char* line;
        const char* temp;
        const char* pressure;
    };
    // The line is split at the first "$$$" and the rest, further separators included, is the
    // pressure. Without a separator the old pressure stays, whereas a bare "$$$" empties both
    // values.
    const Case cases[] = {
        {.line = "12$$$3.5", .temp = "12", .pressure = "3.5"},
        {.line = "12", .temp = "12", .pressure = "kept"},
        {.line = "1$$$2$$$3", .temp = "1", .pressure = "2$$$3"},
        {.line = "$$$", .temp = "", .pressure = ""},
    };
    for (const Case& c : cases) {
        ReportHeader header;
        header.ColdWaterPressure = "kept";
        std::vector<std::string> lines(7, "x");
        lines.push_back(c.line);
        ApplyHeaderLines(lines, header);
        EXPECT_EQ(header.ColdWaterTemp, c.temp) << c.line;
        EXPECT_EQ(header.ColdWaterPressure, c.pressure) << c.line;
    }
}

TEST_F(ReportFiles, NumberLinesAreLimitedToZeroOrOne) {
    struct Case {
        const char* line;
        int before, after;
    };
    // A number other than 1 becomes 0 rather than the nearest limit, so "5" gives 0. Text that is
    // no number keeps the previous value, but that value is limited too: "x" after 7 gives 0. A
    // leading blank is accepted.
    const Case cases[] = {{"1", 0, 1}, {"0", 1, 0}, {"5", 1, 0}, {"-1", 1, 0},
                          {"x", 1, 1}, {"", 1, 1},  {"x", 7, 0}, {" 1", 0, 1}};
    for (const Case& c : cases) {
        ReportHeader header;
        header.HeatUnit = header.HeatScale = header.Layout = c.before;
        // Eleven lines come before the three numbers: seven texts, the cold water and three system
        // flags.
        std::vector<std::string> lines(11, "x");
        lines.insert(lines.end(), {c.line, c.line, c.line});
        EXPECT_TRUE(ApplyHeaderLines(lines, header));
        EXPECT_EQ(header.HeatUnit, c.after) << c.line;
        EXPECT_EQ(header.HeatScale, c.after) << c.line;
        EXPECT_EQ(header.Layout, c.after) << c.line;
    }
}

TEST_F(ReportFiles, ShortHeaderFileFillsOnlyItsLines) {
    FillHeader();
    g_Report.FormName = "unchanged";
    // Two lines are empty but act differently: the third clears Contract, the fifth leaves
    // PrintFont as it was.
    const auto path = WriteLines("short.hdr", {"новый", "адрес", "", "тип", ""});
    ASSERT_EQ(ReadHeaderFile(nullptr, &path), 0);
    EXPECT_EQ(g_Header.Consumer, "новый");
    EXPECT_EQ(g_Header.Contract, "");
    EXPECT_EQ(g_Header.PrintFont, "Arial"); // an empty font line keeps the font
    EXPECT_EQ(g_Header.Addendum1, "д1");
    EXPECT_EQ(g_Header.Layout, LAYOUT_BY_SYSTEMS);
    EXPECT_EQ(g_Report.FormName, "unchanged");

    // A null path and a missing file both return 2 and leave the header from the previous read in
    // place.
    EXPECT_EQ(ReadHeaderFile(nullptr, nullptr), 2);
    const auto missing = root_ / "missing.hdr";
    EXPECT_EQ(ReadHeaderFile(nullptr, &missing), 2);
    EXPECT_EQ(g_Header.Consumer, "новый");
}

TEST_F(ReportFiles, EmptyPrintFontStartsTheFontSearch) {
    struct Case {
        std::vector<std::string> families;
        const char* chosen;
        bool message;
    };
    // Names must match exactly, so "arial" and "Arial Black" don't count. Arial wins over Times
    // New Roman whatever their order in the list. The message appears when neither is found, and
    // the font then stays empty.
    const Case cases[] = {
        {.families = {"Arial", "Times New Roman"}, .chosen = "Arial", .message = false},
        {.families = {"Times New Roman", "DejaVu Sans", "Arial"},
         .chosen = "Arial",
         .message = false},
        {.families = {"Times New Roman"}, .chosen = "Times New Roman", .message = false},
        {.families = {"arial", "Arial Black", "Courier"}, .chosen = "", .message = true},
        {.families = {}, .chosen = "", .message = true},
    };
    for (const Case& c : cases) {
        env_.fonts.Set(c.families);
        env_.notifier.Clear();
        // An empty font line keeps the current font, so the font chosen for the previous case has
        // to be cleared or no search would start.
        g_Header.PrintFont.clear();
        const auto path = WriteLines("font.hdr", {"a", "b", "c", "d", ""});
        ASSERT_EQ(ReadHeaderFile(nullptr, &path), 0);
        EXPECT_EQ(g_Header.PrintFont, c.chosen);
        EXPECT_EQ(
            env_.notifier.Texts(),
            c.message
                ? std::vector<std::string>{"Необходимо установить шрифты Arial или Times New Roman"}
                : std::vector<std::string>{});
        if (c.message) {
            EXPECT_EQ(env_.notifier.shown[0].caption, "Svod_6X");
        }
        // The search started by the header reader frees its candidate list itself, also when
        // nothing was found.
        EXPECT_FALSE(g_FontCandidates.Names);
    }
}

// The first pass counts the matches and the second stores them. Duplicates count: two Arial and
// one Times New Roman give 3, Courier is skipped, and Names has one more, empty entry at its end.
TEST_F(ReportFiles, FontSearchCountsThenCollects) {
    env_.fonts.Set({"Arial", "Courier", "Times New Roman", "Arial"});
    RunFontSearch();
    EXPECT_EQ(g_FontCandidates.Expected, 3u);
    EXPECT_EQ(g_FontCandidates.Found, 3);
    EXPECT_EQ(*g_FontCandidates.Names,
              (std::vector<std::string>{"Arial", "Times New Roman", "Arial", ""}));
    // RunFontSearch leaves the list allocated for its caller, so a direct call has to be paired
    // with this one.
    FreeFontCandidates();
}

// The meta line joins archive kind, eight units, form name, period title, device text and number
// with tabs; the units among themselves are joined with "__". A negative unit keeps its sign,
// hence "7__-8".
TEST_F(ReportFiles, MetaLineAndReportFileLines) {
    FillHeader();
    g_Report.Kind = REPORT_MONTHLY;
    g_Report.FormName = "А-0";
    g_Report.PeriodTitle = "Май 2026";
    g_Meter.IdentText = "ЭНРИ 76.30.4.0";
    g_Meter.Number = "321";
    EXPECT_EQ(MetaLine(), "0\t0__0__0__0__0__0__0__0\tА-0\tМай 2026\tЭНРИ 76.30.4.0\t321");
    g_Meter.ArchiveKind = 1;
    g_Meter.Units = {1, 2, 3, 4, 5, 6, 7, -8};
    EXPECT_EQ(MetaLine(), "1\t1__2__3__4__5__6__7__-8\tА-0\tМай 2026\tЭНРИ 76.30.4.0\t321");

    // No archive: the header lines alone, which the dispatcher refuses.
    EXPECT_EQ(ReportFileLines().size(), 14u);
    const auto headerOnly = root_ / "header_only.rpt";
    ASSERT_EQ(WriteReportFile(&headerOnly), 0);
    EXPECT_EQ(LoadReportFile(nullptr, &headerOnly), LOAD_TOO_FEW_LINES);

    // The first archive line is replaced by the current meta line when the file is composed, so
    // "from the meter" doesn't reach it. The result is 14 header lines, the "1" line and four
    // archive lines, 19 in all.
    RecreateTable(g_Tables.ArchiveLines) = {"from the meter", "header", "r2", "r1"};
    const auto lines = ReportFileLines();
    ASSERT_EQ(lines.size(), 14u + 1 + 4);
    EXPECT_EQ(lines[14], "1");
    EXPECT_EQ(lines[15], MetaLine());
    EXPECT_EQ(lines[16], "header");
    EXPECT_EQ(lines[18], "r1");
    // The writers return 1 for a null path, where the header reader returns 2.
    EXPECT_EQ(WriteReportFile(nullptr), 1);
    EXPECT_EQ(WriteHeaderFile(nullptr), 1);
}

// Refuses writes to LastRep.rpt.
bool FailLastReport(const std::filesystem::path& target) {
    // Comparing the file name alone makes the hook work for any root folder and lets other files
    // be written.
    return target.filename() == "LastRep.rpt";
}

TEST_F(ReportFiles, FailedSaveKeepsThePreviousLastReport) {
    RecreateTable(g_Tables.ArchiveLines) = {"meta", "header", "r2", "r1"};
    ASSERT_EQ(SaveLastReport(nullptr), 0);
    const std::string before = ReadBytes(LastReportPath());
    // The archive has to differ from the saved one, or a write that went through would leave the
    // same bytes and go unnoticed.
    g_Tables.ArchiveLines->push_back("r0");
    platform::SetWriteFailureHook(FailLastReport);
    EXPECT_EQ(SaveLastReport(nullptr), 1);
    // The hook stays in force until it is replaced. The check before it is an EXPECT, so the hook
    // is removed even when that check fails.
    platform::SetWriteFailureHook(nullptr);
    EXPECT_EQ(ReadBytes(LastReportPath()), before);

    // A root folder that doesn't exist and an empty root both make the save return 1.
    g_Settings.RootDir = (root_ / "no such folder").string();
    EXPECT_EQ(SaveLastReport(nullptr), 1);
    g_Settings.RootDir.clear();
    EXPECT_EQ(SaveLastReport(nullptr), 1);
}

TEST_F(ReportFiles, BuiltReportReloadsToTheSameTables) {
    g_Report.Kind = REPORT_DAILY;
    ApplyFormRule();
    g_Header.PrintFont = "Arial";
    g_Meter.IdentText = "ЭНРИ-60 65.9.9.9";
    g_Meter.Number = "77";
    g_Report.PeriodTitle = "1 января 2026 г.";
    std::vector<Reading> readings;
    // Thirty readings run past midnight, so hours 24 to 29 are stamped 0 to 5. Reading 7 is marked
    // `no`, to take a reading without data through the round trip as well.
    for (int h = 0; h < 30; ++h)
        readings.push_back({.hour = h % 24,
                            .minute = 59,
                            .values = {{"W11", std::to_string(h * 1.5)},
                                       {"Tраб1", std::to_string(h * 3600)},
                                       {"t0", "5000"}}});
    readings[7].no = true;
    RecreateTable(g_Tables.ArchiveLines) = Archive(Names60(), readings);
    BuildReport60(nullptr, *g_Tables.ArchiveLines, BuildScope::ShownFirst);
    struct Built {
        std::vector<std::string> DisplayLines, AllLines, ReadingLines, AccessReadings,
            AccessRecords;
    };
    // The tables are copied because the reset below drops them. The build has already saved
    // LastRep.rpt, which is why its bytes can be read here without an explicit save.
    const Built first{*g_Tables.DisplayLines, *g_Tables.AllLines, *g_Tables.ReadingLines,
                      *g_Tables.AccessReadings, *g_Tables.AccessRecords};
    const std::string saved = ReadBytes(LastReportPath());

    ResetReportState();
    // LastReportPath() depends on the root folder, so it is set again after the reset and before
    // the path is taken.
    g_Settings.RootDir = root_.string();
    const auto path = LastReportPath();
    ASSERT_EQ(LoadReportFile(nullptr, &path), LOAD_BUILT);
    // Line 0 is now the meta line; every other line is the same.
    EXPECT_EQ(g_Tables.DisplayLines->at(0), g_Tables.ArchiveLines->at(0));
    for (const auto& [loaded, built] : {std::pair{g_Tables.DisplayLines.get(), &first.DisplayLines},
                                        {g_Tables.AllLines.get(), &first.AllLines}}) {
        // The sizes must agree before std::equal runs, since it takes its length from the loaded
        // table and would read past the end of a shorter built one.
        ASSERT_EQ(loaded->size(), built->size());
        EXPECT_TRUE(std::equal(loaded->begin() + 1, loaded->end(), built->begin() + 1));
    }
    EXPECT_EQ(*g_Tables.ReadingLines, first.ReadingLines);
    EXPECT_EQ(*g_Tables.AccessReadings, first.AccessReadings);
    EXPECT_EQ(*g_Tables.AccessRecords, first.AccessRecords);
    EXPECT_EQ(g_Meter.Number, "77");
    EXPECT_EQ(g_Meter.ModelCode, MODEL_60);
    // Saved again after the reload: the same bytes.
    EXPECT_EQ(ReadBytes(LastReportPath()), saved);
}

TEST_F(ReportFiles, WindowsReportFileLoadsAndIsWrittenBackUnchanged) {
    // Written by the Windows program: code page 1251, CR LF, a "Нет данных" hour.
    const std::filesystem::path fixture = SVOD_FIXTURES "/60/DailyWithNoDataHour.rpt";
    FakeWindow window;
    ASSERT_EQ(LoadReportFile(&window, &fixture), LOAD_BUILT);
    EXPECT_EQ(window.title_, "Отчет ЭНРИ-6X N 10427");
    EXPECT_EQ(g_Header.Consumer, "ООО \"Теплосеть\"");
    EXPECT_EQ(g_Report.PeriodTitle, "18 декабря 2026 г.");
    EXPECT_TRUE(IsHourlyLayout());
    const auto& display = *g_Tables.DisplayLines;
    // Two head lines, three hourly rows, then averages and totals.
    ASSERT_EQ(display.size(), 2u + 3 + 2);
    EXPECT_TRUE(display[2].starts_with("18.12.2026 01:00\f1.250\f")) << display[2];
    EXPECT_TRUE(display[3].starts_with("18.12.2026 02:00\f-\f")) << display[3];
    EXPECT_TRUE(display[4].starts_with("18.12.2026 03:00\f2.500\f")) << display[4];
    // The hour without data keeps its stamp in AccessRecords, followed by 53 empty cells, while
    // the display shows "-" for it.
    EXPECT_EQ(Cells(g_Tables.AccessRecords->at(3)),
              Cells("18.12.2026 02:00\f" + std::string(53, '\f')));
    // Loading saves the last report again, so equal bytes mean that parsing and writing lost
    // nothing of the fixture, its line ends and code page included.
    EXPECT_EQ(ReadBytes(LastReportPath()), ReadBytes(fixture));
}

} // namespace
