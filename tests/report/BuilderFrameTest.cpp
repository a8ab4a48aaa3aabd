/*
 * Runs one set of expectations against the builder of each registered model, then checks the cell
 * helpers the archive lines are read with. FrameContract takes a ModelRow as its parameter, sets
 * the model code from it and calls the row's builder through Build; results are read from the
 * global g_Tables and the totals. The central test compares a build that defers some tables with
 * one that makes them at once, using a Built snapshot. Others fix the row limits, what a second
 * build leaves behind, and the order in which a build finishes.
 */
#include "report/BuilderFrame.h"

#include "report/Builder60.h"
#include "report/Models.h"
#include "tests/report/ArchiveText.h"

#include <gtest/gtest.h>

using namespace testing_archive;

// GoogleTest finds PrintTo by argument-dependent lookup, so it stands outside the anonymous
// namespace; failures then name the model instead of dumping bytes.
void PrintTo(const ModelRow& row, std::ostream* os) {
    *os << row.name << " (" << row.code << ")";
}

namespace {

// W11 grows by 10 per record, so it behaves like a counter. Record 25 is day 2, 01:59, with the
// value 250.
std::vector<Reading> Hourly(int count) {
    std::vector<Reading> readings;
    for (int i = 0; i < count; ++i)
        readings.push_back({.day = 1 + i / 24,
                            .hour = i % 24,
                            .minute = 59,
                            .values = {{"W11", std::to_string(10 * i)}}});
    return readings;
}

// Every builder on the frame shares these behaviours: the suite runs the
// builder of every row of the model registry, with the row's model code set.
class FrameContract : public ReportTest, public ::testing::WithParamInterface<ModelRow> {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        g_Meter.ModelCode = GetParam().code;
    }
    void Build(const std::vector<std::string>& lines, ReportWindow* window = nullptr,
               BuildScope scope = BuildScope::AllTables) {
        EXPECT_EQ(GetParam().builder(window, lines, scope), 0);
    }
};

TEST_P(FrameContract, ThreeLineArchiveHasNoInterval) {
    // A row needs two records, so one record gives none. The first two lines are copied as they
    // are, and the averages and totals follow at once.
    const auto lines = Archive(Names60(), Hourly(1));
    Build(lines);
    const auto& display = *g_Tables.DisplayLines;
    ASSERT_EQ(display.size(), 4u);
    EXPECT_EQ(display[0], lines[0]);
    EXPECT_EQ(display[1], lines[1]);
    EXPECT_TRUE(display[2].starts_with("Среднее:"));
    EXPECT_TRUE(display[3].starts_with("Итого:"));
    EXPECT_EQ(g_Tables.AllLines->size(), 2u);
    EXPECT_TRUE(g_Tables.Ready);
}

// Everything a build leaves, the deferred tables made.
struct Built {
    std::vector<std::string> display, readings, all, accessReadings, accessRecords;
    std::vector<double> totals;
    // Memberwise comparison, doubles included and without a tolerance: both kinds of build must
    // reach identical totals.
    bool operator==(const Built&) const = default;
};

Built TakeBuilt() {
    Built built{*g_Tables.DisplayLines, *g_Tables.ReadingLines, {}, {}, {}, {}};
    // The totals are copied before the last three tables are read. Reading a deferred table is
    // what makes it, so anything that work did to the totals would not be in this snapshot.
    for (const SystemTimes& s : g_TimeTotals.Systems)
        built.totals.insert(built.totals.end(),
                            {s.Operating, s.Failure, s.Abnormal1, s.Abnormal2, s.Abnormal3});
    built.totals.insert(built.totals.end(), g_Totals62.begin(), g_Totals62.end());
    const EmergencyTotals63& t = g_Totals63;
    built.totals.insert(built.totals.end(),
                        {t.PowerOff, t.Failure, t.Abnormal, t.Mode, t.Operating});
    built.all = *g_Tables.AllLines;
    built.accessReadings = *g_Tables.AccessReadings;
    built.accessRecords = *g_Tables.AccessRecords;
    return built;
}

// A build of what is shown first makes only the shown rows, keeps only their
// intervals and reads no further records than they need, also where gaps
// begin among them or right after them and end later; what it shows and what
// it makes later on first access are what a build of every table makes at
// once, over the report state's archive or over lines gone by then.
TEST_P(FrameContract, ShownBuildMakesWhatAWholeBuildMakes) {
    g_Report.Kind = REPORT_DAILY;
    ApplyFormRule();
    // A daily report shows 24 rows, made from records 0 to 24. The gaps therefore begin inside the
    // shown rows and end after them (20 to 27), start at the last shown record (24), start right
    // behind it (25), or run to the end of the archive with no later reading to close them (27 to
    // 59). The set with 0 also removes the starting reading.
    for (const std::vector<int>& gaps : std::vector<std::vector<int>>{
             {},
             {20, 21, 22, 23, 24, 25, 26, 27, 40},
             {0, 23, 24, 25},
             {25, 26, 27, 28, 29, 30},
             {24, 25, 26},
             {27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43,
              44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59}}) {
        auto readings = Hourly(60);
        for (const int i : gaps)
            readings[static_cast<std::size_t>(i)].no = true;
        const auto lines = Archive(Names60(), readings);
        Build(lines);
        const Built whole = TakeBuilt();
        RecreateTable(g_Tables.ArchiveLines) = lines;
        Build(*g_Tables.ArchiveLines, nullptr, BuildScope::ShownFirst);
        EXPECT_EQ(TakeBuilt(), whole) << gaps.size();
        // Another archive now stands in the report state. Tables deferred by the next build must
        // come from the lines it was given, not from here.
        RecreateTable(g_Tables.ArchiveLines) = Archive(Names60(), Hourly(3));
        {
            // The lines are overwritten and then destroyed before TakeBuilt asks for the deferred
            // tables, so a builder that kept a reference to them would yield wrong rows or fail.
            std::vector<std::string> borrowed = lines;
            Build(borrowed, nullptr, BuildScope::ShownFirst);
            borrowed.assign(borrowed.size(), "replaced");
        }
        EXPECT_EQ(TakeBuilt(), whole) << gaps.size();
    }
}

TEST_P(FrameContract, ArchivesTooShortForTheFormatChangeNothing) {
    // Fewer than two lines are not an error: Build still expects 0, but no table is created and
    // Ready stays false.
    Build({});
    Build({"first line"});
    EXPECT_FALSE(g_Tables.Ready);
    EXPECT_FALSE(g_Tables.DisplayLines);
}

TEST_F(ReportTest, TwoLineArchiveKeepsItsHeader) {
    // No record: the averages row goes after the header instead of over it.
    const std::vector<std::string> two{"first line", Header(Names60())};
    BuildReport60(nullptr, two, BuildScope::AllTables);
    const auto& display = *g_Tables.DisplayLines;
    ASSERT_EQ(display.size(), 4u);
    EXPECT_EQ(display[1], two[1]);
    EXPECT_TRUE(display[2].starts_with("Среднее:"));
    EXPECT_EQ(g_Tables.AllLines->size(), 2u);
}

TEST_P(FrameContract, DisplayIsLimitedByLayout) {
    struct Case {
        int kind;
        int records;
        std::size_t displayRows;
    };
    const Case cases[] = {
        {.kind = REPORT_DAILY, .records = 25, .displayRows = 24}, // 27 lines: every row
        {.kind = REPORT_DAILY, .records = 26, .displayRows = 24}, // the 25th goes to AllLines only
        {.kind = REPORT_MONTHLY, .records = 32, .displayRows = 31}, // 34 lines: every row
        {.kind = REPORT_MONTHLY, .records = 40, .displayRows = 31},
        {.kind = REPORT_MONTHLY, .records = 10, .displayRows = 9},
    };
    // The kind changes from case to case, so ApplyFormRule must run again before each build. With
    // 26 records there are 25 intervals: 24 are shown, and AllLines holds 25 plus two, which is
    // records + 1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.records);
        g_Report.Kind = c.kind;
        ApplyFormRule();
        Build(Archive(Names60(), Hourly(c.records)));
        // Line 0, the header, the rows, the averages and the totals.
        EXPECT_EQ(g_Tables.DisplayLines->size(), c.displayRows + 4);
        EXPECT_EQ(g_Tables.AllLines->size(), static_cast<std::size_t>(c.records) + 1);
    }
}

TEST_P(FrameContract, SecondBuildLeavesNothingOfTheFirst) {
    Build(Archive(Names60(), Hourly(20), "first build"));
    // Set by hand to show that a build clears the flag along with the tables.
    g_Tables.AccessRecordsPrefixed = true;
    Build(Archive(Names60(), Hourly(3), "second build"));
    EXPECT_FALSE(g_Tables.AccessRecordsPrefixed);
    for (const Table* table : {&g_Tables.DisplayLines, &g_Tables.AllLines, &g_Tables.ReadingLines,
                               &g_Tables.AccessReadings, &g_Tables.AccessRecords})
        for (const auto& line : **table)
            EXPECT_EQ(line.find("first build"), std::string::npos);
    EXPECT_EQ(g_Tables.DisplayLines->size(), 2u + 2 + 2);
    EXPECT_EQ(g_Tables.AllLines->size(), 4u);
}

TEST_P(FrameContract, FinishesWithReadyThenDrawThenLastReport) {
    g_Meter.Number = "1234";
    FakeWindow window;
    Build(Archive(Names60(), Hourly(3)), &window);
    // The order matters to the frame: it may draw only once the tables are Ready, and the last
    // report is written after the drawing, so it does not exist yet at that moment.
    EXPECT_EQ(window.calls, (std::vector<std::string>{"title", "draw after Ready"}));
    EXPECT_EQ(window.title_, "Отчет ЭНРИ-6X N 1234");
    EXPECT_FALSE(window.lastReportAtDraw);
    EXPECT_TRUE(std::filesystem::exists(LastReportPath()));
}

// The first and last readings with data, shown and for the Access export, of
// every model whose Access export writes readings; the others keep none.
TEST_P(FrameContract, ReadingLinesSkipRecordsWithoutData) {
    auto readings = Hourly(4);
    // With the first and last records empty, the search moves inwards from both ends, to 01:59 and
    // 02:59.
    readings[0].no = true;
    readings[3].no = true;
    Build(Archive(Names60(), readings));
    if (!GetParam().access.readings) {
        EXPECT_TRUE(g_Tables.ReadingLines->empty());
        EXPECT_TRUE(g_Tables.AccessReadings->empty());
        return;
    }
    const auto& reading = *g_Tables.ReadingLines;
    ASSERT_EQ(reading.size(), 2u);
    EXPECT_TRUE(reading[0].starts_with("01.01.2026 01:59\f")) << reading[0];
    EXPECT_TRUE(reading[1].starts_with("01.01.2026 02:59\f")) << reading[1];
    const auto& access = *g_Tables.AccessReadings;
    ASSERT_EQ(access.size(), 3u);
    EXPECT_NE(access[1], "");
    EXPECT_NE(access[2], "");

    for (auto& r : readings)
        r.no = true;
    Build(Archive(Names60(), readings));
    // With no usable reading the two lines are still there, but empty, so their count does not
    // depend on the data.
    EXPECT_EQ(*g_Tables.ReadingLines, (std::vector<std::string>{"", ""}));
    ASSERT_EQ(g_Tables.AccessReadings->size(), 3u);
    EXPECT_EQ((*g_Tables.AccessReadings)[1], "");
    EXPECT_EQ((*g_Tables.AccessReadings)[2], "");
}

INSTANTIATE_TEST_SUITE_P(Builders, FrameContract, ::testing::ValuesIn(ModelRows()),
                         [](const auto& info) {
                             // GoogleTest wants names of letters, digits and underscores, unique
                             // in the suite, so the codes in the registry must differ.
                             return "Model" + std::to_string(info.param.code);
                         });

TEST(ArchiveCells, TimeStampTextAndParts) {
    struct Case {
        const char* cell;
        const char* text;
        int hour, minute, second;
    };
    // Day, month, hour and minute are padded to two digits, while the year is kept as written, 26
    // staying 26. Seconds are parsed but do not appear in the text.
    const Case cases[] = {
        {.cell = "\t5\t3\t2026\t9\t7\t30",
         .text = "05.03.2026 09:07",
         .hour = 9,
         .minute = 7,
         .second = 30},
        {.cell = "\t15\t12\t26\t23\t59\t0",
         .text = "15.12.26 23:59",
         .hour = 23,
         .minute = 59,
         .second = 0},
        // Short stamps are outside the format; they yield no usable time but no fault.
        {.cell = "\t5\t3", .text = "05.03. 0:0", .hour = 0, .minute = 0, .second = 0},
        {.cell = "", .text = "0.0. 0:0", .hour = 0, .minute = 0, .second = 0},
    };
    for (const Case& c : cases) {
        const report::TimeStamp stamp = report::ParseTimeStamp(c.cell);
        EXPECT_EQ(stamp.text, c.text) << c.cell;
        EXPECT_EQ(stamp.hour, c.hour);
        EXPECT_EQ(stamp.minute, c.minute);
        EXPECT_EQ(stamp.second, c.second);
    }
}

TEST(ArchiveCells, RebuiltLineKeepsCellsFromTheThird) {
    // The first two cells, the time stamp and x, are replaced by the new text; the rest keeps its
    // tabs and form feeds. A line with fewer than three cells leaves just the text.
    EXPECT_EQ(report::RebuildRecordLine("\t1\t2\t3\t4\t5\t6\f\tx\f\t7\f\t8\f", "T"),
              "T\f\t7\f\t8\f");
    EXPECT_EQ(report::RebuildRecordLine("\t1\f", "T"), "T\f");
    EXPECT_EQ(report::RebuildRecordLine("", "T"), "T\f");
}

TEST(ArchiveCells, IntegersScanLikePercentD) {
    struct Case {
        const char* text;
        bool ok;
        int value;
    };
    // Scanning stops at the first character that does not fit, so 12.5 gives 12. Values beyond int
    // are refused, not wrapped or clamped. The minimum is written as a subtraction because
    // 2147483648 is no int literal.
    const Case cases[] = {{"42", true, 42},
                          {" -7", true, -7},
                          {"+3", true, 3},
                          {"12.5", true, 12},
                          {"Нет", false, 99},
                          {"", false, 99},
                          {"+-5", false, 99},
                          {"-+5", false, 99},
                          {"- 5", false, 99},
                          {"\n\r\v\f 8", true, 8},
                          {"2147483647", true, 2147483647},
                          {"2147483648", false, 99},
                          {"-2147483648", true, -2147483647 - 1}};
    for (const Case& c : cases) {
        // 99 marks an untouched variable: a failed parse must leave the caller's value alone.
        int value = 99;
        EXPECT_EQ(report::ParseInt(c.text, value), c.ok) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
}

} // namespace
