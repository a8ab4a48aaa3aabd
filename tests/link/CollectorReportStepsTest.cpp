// The steps of a collector report that need neither library: the period
// asked for, the archive the builder gets and the meter of the
// identification record.

#include "link/CollectorReport.h"
#include "link/NakoTransApi.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using platform::OleDate;

// The result of FindModel is dereferenced without a check, so pass only model codes it knows.
const CollectorRule& RuleOf(int modelCode) {
    return FindModel(modelCode)->collector;
}

// Dates are compared as text down to the second, which makes a failed check readable. Numbers are
// not padded: 23:00 on 29 February 2024 becomes "29.2.2024 23:0:0".
std::string Stamp(const OleDate& date) {
    return std::to_string(date.GetDay()) + "." + std::to_string(date.GetMonth()) + "." +
           std::to_string(date.GetYear()) + " " + std::to_string(date.GetHour()) + ":" +
           std::to_string(date.GetMinute()) + ":" + std::to_string(date.GetSecond());
}

// A daily report starts at 23:00 on the day before the start picker and ends at 23:00 on the end
// day. For 1 to 3 March 2024 that is 29.02 23:00 to 3.03 23:00. A monthly report starts at
// midnight one day earlier and ends at midnight of the end day. Only the ЭНРИ-63М with equal
// pickers reaches one hour further, to the next midnight.
TEST(CollectorReadPeriodTest, SelectorBoundsAndEqualPickers) {
    const struct {
        const char* why;
        int kind;
        OleDate startPicker, endPicker;
        int model;
        int selector;
        OleDate start, end;
        bool samePickers;
    } cases[] = {
        {"daily: hourly records from 23:00 before the start",
         REPORT_DAILY,
         {2024, 3, 1, 0, 0, 0},
         {2024, 3, 3, 0, 0, 0},
         MODEL_62,
         kRecordHourly,
         {2024, 2, 29, 23, 0, 0},
         {2024, 3, 3, 23, 0, 0},
         false},
        {"daily of one day",
         REPORT_DAILY,
         {2024, 3, 1, 0, 0, 0},
         {2024, 3, 1, 0, 0, 0},
         MODEL_61,
         kRecordHourly,
         {2024, 2, 29, 23, 0, 0},
         {2024, 3, 1, 23, 0, 0},
         true},
        {"daily of one day, ЭНРИ-63М: to midnight",
         REPORT_DAILY,
         {2024, 3, 1, 0, 0, 0},
         {2024, 3, 1, 0, 0, 0},
         MODEL_63M,
         kRecordHourly,
         {2024, 2, 29, 23, 0, 0},
         {2024, 3, 2, 0, 0, 0},
         true},
        {"daily of two days, ЭНРИ-63М: as any other",
         REPORT_DAILY,
         {2024, 3, 1, 0, 0, 0},
         {2024, 3, 2, 0, 0, 0},
         MODEL_63M,
         kRecordHourly,
         {2024, 2, 29, 23, 0, 0},
         {2024, 3, 2, 23, 0, 0},
         false},
        {"daily of one day, ЭНРИ-63: no later end",
         REPORT_DAILY,
         {2024, 3, 1, 0, 0, 0},
         {2024, 3, 1, 0, 0, 0},
         MODEL_63,
         kRecordHourly,
         {2024, 2, 29, 23, 0, 0},
         {2024, 3, 1, 23, 0, 0},
         true},
        {"monthly: daily records at midnight",
         REPORT_MONTHLY,
         {2024, 3, 1, 0, 0, 0},
         {2024, 3, 31, 0, 0, 0},
         MODEL_63M,
         kRecordDaily,
         {2024, 2, 29, 0, 0, 0},
         {2024, 3, 31, 0, 0, 0},
         false},
        {"monthly with equal pickers drops nothing",
         REPORT_MONTHLY,
         {2011, 11, 1, 0, 0, 0},
         {2011, 11, 1, 0, 0, 0},
         MODEL_63,
         kRecordDaily,
         {2011, 10, 31, 0, 0, 0},
         {2011, 11, 1, 0, 0, 0},
         false},
        {"the pickers' time of day plays no part",
         REPORT_DAILY,
         {2024, 3, 1, 14, 30, 0},
         {2024, 3, 1, 14, 30, 0},
         MODEL_63M,
         kRecordHourly,
         {2024, 2, 29, 23, 0, 0},
         {2024, 3, 2, 0, 0, 0},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const CollectorPeriod period =
            CollectorReadPeriod(c.kind, c.startPicker, c.endPicker, RuleOf(c.model));
        EXPECT_EQ(period.selector, c.selector);
        EXPECT_EQ(Stamp(period.start), Stamp(c.start));
        EXPECT_EQ(Stamp(period.end), Stamp(c.end));
        // The flag means more than equal dates. It is set only for a daily report, because it
        // later makes CollectorArchive drop a record, and a monthly report of one day must keep
        // both of its records.
        EXPECT_EQ(period.samePickers, c.samePickers);
    }
}

// The first two lines are headings and keep their place. The records after them arrive oldest
// first and are turned round. With equal pickers the newest record, R3 here, is left out unless
// the model's rule keeps it. Input with fewer than three lines comes back unchanged.
TEST(CollectorArchiveTest, NewestFirstAndTheSameDayRecordByTheModel) {
    const PriyomTexts lines{"L0", "L1", "R1", "R2", "R3"};
    CollectorPeriod same;
    same.samePickers = true;
    // The default period must have samePickers false, otherwise the first row would lose R3.
    const CollectorPeriod other;
    const struct {
        const char* why;
        PriyomTexts lines;
        CollectorPeriod period;
        int model;
        std::vector<std::string> archive;
    } cases[] = {
        {"records newest first", lines, other, MODEL_61M, {"L0", "L1", "R3", "R2", "R1"}},
        {"equal pickers drop the newest", lines, same, MODEL_61M, {"L0", "L1", "R2", "R1"}},
        {"each model but the ЭНРИ-60 family's", lines, same, MODEL_63M, {"L0", "L1", "R2", "R1"}},
        {"the ЭНРИ-60 keeps it", lines, same, MODEL_60, {"L0", "L1", "R3", "R2", "R1"}},
        {"so do the lines 76.10 and 76.40",
         lines,
         same,
         MODEL_OTHER_76,
         {"L0", "L1", "R3", "R2", "R1"}},
        {"a monthly read never drops",
         {"L0", "L1", "R1", "R2"},
         other,
         MODEL_63,
         {"L0", "L1", "R2", "R1"}},
        {"one record dropped leaves none", {"L0", "L1", "R1"}, same, MODEL_62, {"L0", "L1"}},
        {"no records", {"L0", "L1"}, same, MODEL_62, {"L0", "L1"}},
        {"one line", {"L0"}, same, MODEL_62, {"L0"}},
        {"no lines", {}, same, MODEL_62, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CollectorArchive(c.lines, c.period, RuleOf(c.model)), c.archive) << c.why;
}

// The decoder's lines are in code page 1251 and the archive is in UTF-8. Tabs and form feeds
// divide the cells and pages, so the conversion has to leave them in place.
TEST(CollectorArchiveTest, LinesArriveIn1251) {
    const PriyomTexts lines{"\xcd\xe5\xf2", "\t\xc2\xf0\xe5\xec\xff\f", "\t1\f"};
    EXPECT_EQ(CollectorArchive(lines, {}, RuleOf(MODEL_60)),
              (std::vector<std::string>{"Нет", "\tВремя\f", "\t1\f"}));
}

TEST(CollectorMeterTest, NumberUnitsAndIdentification) {
    const PriyomWords ten{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    // "ЭНРИ-63 65.0.0.1" in 1251.
    const std::string ident63 = "\xdd\xcd\xd0\xc8-63 65.0.0.1";
    // This is the largest 32-bit number. Passing through a signed type would turn it into -1.
    const MeterIdentity meter = CollectorMeter(4294967295u, ten, ident63);
    EXPECT_EQ(meter.Number, "4294967295");
    // Each unit is the decoder's word plus one, and only the first eight words are used: 0 to 7
    // become 1 to 8, while the words 8 and 9 are ignored.
    EXPECT_EQ(meter.Units, (std::array<int, 8>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(meter.IdentText, "ЭНРИ-63 65.0.0.1");
    EXPECT_EQ(meter.IdentWork, meter.IdentText);
    EXPECT_EQ(meter.ModelCode, MODEL_63);
    EXPECT_EQ(meter.ArchiveKind, ARCHIVE_INTERVAL);

    // With only two words, 4 and 5 become 5 and 6 and the other units stay 0, not 1. An
    // identification without a version still gets a model, MODEL_60, so the archive kind is what
    // shows that it was not recognised.
    const MeterIdentity few = CollectorMeter(0, {4, 5}, "no version");
    EXPECT_EQ(few.Number, "0");
    EXPECT_EQ(few.Units, (std::array<int, 8>{5, 6, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(few.ModelCode, MODEL_60);
    EXPECT_EQ(few.ArchiveKind, ARCHIVE_UNRECOGNISED);
}

// Leading spaces are skipped and reading stops at the first character that is not a digit. Text
// without a leading number, a minus sign and a value above 32 bits all give 0: 4294967295 is
// accepted, 4294967296 is not.
TEST(CollectorMeterTest, MeterNumberOfTheListText) {
    const struct {
        const char* text;
        std::uint32_t number;
    } cases[] = {
        {"61407", 61407}, {"  61407", 61407}, {"61407x", 61407},           {"", 0},
        {"x1", 0},        {"-5", 0},          {"4294967295", 4294967295u}, {"4294967296", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(ParseMeterNumber(c.text), c.number) << c.text;
}

} // namespace
