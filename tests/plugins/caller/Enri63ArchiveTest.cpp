/*
 * Checks how the ENRI63M and ENRI63 plugins turn archive answers into lines of cells. An archive
 * is read in two stages: an identification answer (0x11) yields the column headings, then record
 * answers (0x41) yield a dated line, a log entry or a "no data" line. The parameterised tests run
 * the same checks on both models, with a column layout for each that says which bytes feed which
 * cell. The plain tests at the end hold the points where the models differ. Layouts, record
 * builder and expected cells depend on one another, so a changed offset has to be followed through
 * all three.
 */
#include "tests/plugins/caller/PluginCaller.h"

#include <bit>

namespace {

using caller::ByteVector;
using caller::Cells;
using caller::Date;
using caller::PutU32;
using caller::RecordAnswer;
using caller::Seconds;

// The tests receive this function by pointer and call it when they run, so listing a model does
// not load its plugin.
const caller::Plugin& Enri63M() {
    return caller::Loaded("ENRI63M");
}

const caller::Plugin& Enri63() {
    return caller::Loaded("ENRI63");
}

// Archive numbers as they go into RegisterAddress. The logs follow as 3 to 6, and other numbers
// are refused.
constexpr std::int32_t kHourly = 0;
constexpr std::int32_t kDaily = 1;
constexpr std::int32_t kMonthly = 2;

// Fills a request for one archive record. RecordIndex makes the difference between the stages:
// requests for the heading line in these tests leave it unset.
void AskRecord(caller::Request& request, std::int32_t archive, OleDateTime time,
               std::int32_t kind = 15) {
    request->RequestKind = kind;
    request->RegisterAddress = archive;
    request->SecondCounter = 1;
    request->RecordIndex = 1;
    request->RecordTime = time;
}

// How a column's field is written in the record.
enum class Field { Time, Byte, U16, U32, I16, Float, Counter };

// One cell of a record line. A layout lists columns in output order, which need not be byte order:
// the shared head takes byte 37 before 36 and 34.
struct Column {
    std::size_t offset;
    Field field;
};

using F = Field;
// The record layouts as the meters send them, offsets from the function code.
const std::vector<Column> kHead{
    {6, F::Time},  {8, F::Time},  {10, F::Time}, {12, F::Time}, {14, F::Time}, {16, F::Time},
    {18, F::Time}, {20, F::Time}, {22, F::Time}, {24, F::Time}, {26, F::Time}, {28, F::Time},
    {30, F::Time}, {32, F::Time}, {37, F::Byte}, {36, F::Byte}, {34, F::U16},  {38, F::U32}};

// Gives 50 columns: the 18 of the head and 32 of its own. The loop bounds are the last offset of a
// block, inclusive, and the step is the field's width, so a block starts where the one before
// ends: the last counter at 66 takes 8 bytes and the floats begin at 74.
std::vector<Column> Layout63M() {
    std::vector<Column> columns = kHead;
    for (std::size_t at = 42; at <= 66; at += 8)
        columns.push_back({at, F::Counter});
    for (std::size_t at = 74; at <= 118; at += 4)
        columns.push_back({at, F::Float});
    for (std::size_t at = 122; at <= 128; at += 2)
        columns.push_back({at, F::U16});
    for (std::size_t at = 130; at <= 136; at += 2)
        columns.push_back({at, F::I16});
    for (std::size_t at = 138; at <= 148; at += 2)
        columns.push_back({at, F::U16});
    columns.push_back({150, F::Float});
    columns.push_back({154, F::I16});
    return columns;
}

// Gives 53 columns. Up to offset 42 it equals the other layout; from there floats of 4 bytes stand
// where the ENRI63M has 8-byte counters, which shifts what follows.
std::vector<Column> Layout63() {
    std::vector<Column> columns = kHead;
    for (std::size_t at = 42; at <= 102; at += 4)
        columns.push_back({at, F::Float});
    for (std::size_t at = 106; at <= 112; at += 2)
        columns.push_back({at, F::U16});
    for (std::size_t at = 114; at <= 120; at += 2)
        columns.push_back({at, F::I16});
    for (std::size_t at = 122; at <= 132; at += 2)
        columns.push_back({at, F::U16});
    columns.push_back({134, F::Float});
    columns.push_back({138, F::Float});
    for (std::size_t at = 142; at <= 146; at += 2)
        columns.push_back({at, F::I16});
    return columns;
}

// Writes a value that tells the field's every byte apart; returns its cell.
std::string SetField(ByteVector& answer, const Column& column, std::int32_t archive) {
    // The samples are chosen so that swapped bytes, a wrong width or a wrong sign change the cell.
    // 0xC8 read as signed would be -56 and not 200, and 0xFF38 read as unsigned would be 65336 and
    // not -200.
    const std::size_t at = column.offset;
    switch (column.field) {
    case F::Time:
        answer[at] = 0x01;
        answer[at + 1] = 0x2C;
        // 0x012C is 300, but the hourly archive shows just the low byte, 0x2C or 44.
        return archive == kHourly ? "44" : "300";
    case F::Byte:
        answer[at] = 0xC8;
        return "200";
    case F::U16:
        answer[at] = 0xBE;
        answer[at + 1] = 0xEF;
        return "48879";
    case F::U32:
        PutU32(answer, at, 0xDEADBEEF);
        return "3735928559";
    case F::I16:
        answer[at] = 0xFF;
        answer[at + 1] = 0x38;
        return "-200";
    case F::Float:
        PutU32(answer, at, 0x41280000);
        return "10.5";
    case F::Counter:
        PutU32(answer, at, 0xFFFFFFFE); // -2, the integer part is signed
        PutU32(answer, at + 4, std::bit_cast<std::uint32_t>(0.25F));
        return "-1.7500000";
    }
    // Reached only by a value outside the enumeration; the switch handles the seven named fields.
    return {};
}

// What a field of zero bytes prints. Counters keep seven fixed decimals, the other fields print a
// bare 0.
std::string ZeroCell(Field field) {
    return field == F::Counter ? "0.0000000" : "0";
}

// The test parameter. It holds functions instead of a loaded plugin and a built layout, so both
// are obtained inside the running test.
struct Model {
    const char* name;
    const caller::Plugin& (*plugin)();
    std::vector<Column> (*layout)();
};

class Enri63Archive : public ::testing::TestWithParam<Model> {
protected:
    const caller::Plugin& Plugin() const { return GetParam().plugin(); }
    // A fatal failure here keeps the test body from running, so a plugin that did not load is
    // reported with its path and is not called.
    void SetUp() override { ASSERT_TRUE(Plugin().Loaded()) << Plugin().Path(); }
};

// The number of headings must equal the length of the layout used for the records; a column added
// to one side alone fails here.
TEST_P(Enri63Archive, HeaderLineNamesEveryColumnOnce) {
    const std::size_t columns = GetParam().layout().size();
    for (std::int32_t archive : {kHourly, kDaily, kMonthly}) {
        caller::Request request;
        // The daily archive is asked with kind 16, the other two with 15.
        request->RequestKind = archive == kDaily ? 16 : 15;
        request->RegisterAddress = archive;
        // Starts at 1 so that the clearing checked below is visible.
        request->MorePartsFlag = 1;
        ASSERT_EQ(caller::Unpack(Plugin(), request, {0x11, 0x00}), PLUGIN_OK);
        const auto names = Cells(request.Output());
        EXPECT_EQ(names.size(), columns) << archive;
        EXPECT_EQ(names.front(), "Tнар");
        EXPECT_EQ(request->MorePartsFlag, 0);
    }
}

// Sets one field at a time in an otherwise zero record and compares the whole line. The chosen
// column must show its sample and the others their zero, so an offset that overlaps a neighbour is
// caught from both sides.
TEST_P(Enri63Archive, EveryColumnReadsItsOwnBytes) {
    const std::vector<Column> layout = GetParam().layout();
    // Midnight on the requested day lies within the hourly and the daily period alike, so one
    // record time serves both archives.
    const std::uint32_t time = Seconds(2024, 3, 5, 0, 0, 0);
    for (std::int32_t archive : {kHourly, kDaily}) {
        for (std::size_t k = 0; k < layout.size(); ++k) {
            caller::Request request;
            AskRecord(request, archive, Date(2024, 3, 5));
            ByteVector answer = RecordAnswer(158, time);
            const std::string expected = SetField(answer, layout[k], archive);
            ASSERT_EQ(caller::Unpack(Plugin(), request, answer), PLUGIN_OK);
            const auto cells = Cells(request.Output());
            // Two cells come before the columns: the time stamp and the fixed text.
            ASSERT_EQ(cells.size(), 2 + layout.size());
            // The stamp is one cell with tabs inside: day, month, year, hour, minute, second,
            // without leading zeros.
            EXPECT_EQ(cells[0], "5\t3\t2024\t0\t0\t0");
            EXPECT_EQ(cells[1], "DopUkazatel");
            for (std::size_t j = 0; j < layout.size(); ++j)
                EXPECT_EQ(cells[2 + j], j == k ? expected : ZeroCell(layout[j].field))
                    << "archive " << archive << ", column " << k + 1 << " set, column " << j + 1;
        }
    }
}

// The record time is judged before the full length. Four bytes cannot hold the time, which ends at
// byte 6, and 157 are one short of a record, so both fail; six bytes with a time two days off
// already suffice for "no data".
TEST_P(Enri63Archive, RecordNeeds158BytesOnceItsTimeFits) {
    const std::uint32_t time = Seconds(2024, 3, 5, 0, 0, 0);
    caller::Request request;
    AskRecord(request, kDaily, Date(2024, 3, 5));
    request.SetOutput("before");
    EXPECT_EQ(caller::Unpack(Plugin(), request, RecordAnswer(157, time)), PLUGIN_ERR_SHORT);
    EXPECT_EQ(caller::Unpack(Plugin(), request, {0x41, 0x00, 0x01, 0x02}), PLUGIN_ERR_SHORT);
    EXPECT_EQ(request.Output(), "before");
    // A record of another day is no data, whatever its length.
    EXPECT_EQ(caller::Unpack(Plugin(), request, RecordAnswer(6, time + 2 * 86400)), PLUGIN_OK);
    EXPECT_EQ(Cells(request.Output()).back(), "Нет данных");
}

// One requested time against one record time, with the stamp that the line must carry.
struct WindowCase {
    const char* why;
    std::int32_t archive;
    OleDateTime requested;
    std::uint32_t record;
    const char* stamp; // the first cell of the line
    bool accepted;
};

// The period is the hour, day or month that contains the requested time, widened by a margin at
// both ends. For 10:30 the hour starts at 10:00: 9:57:30 is accepted and 9:56:30 refused. The
// month's end follows the calendar, so 1 March 00:02 still belongs to February in 2024 and in
// 2023, but 2 March 2023 does not.
TEST_P(Enri63Archive, RecordTimeMustFallInTheRequestedPeriod) {
    // An accepted line is stamped with the record's own time. A refused one has the requested time
    // moved to the end of its hour, or of its day for the monthly archive: 10 February becomes 10
    // February 23:59:59. With an invalid request time the date parts are -1, yet minute and second
    // are still set to 59.
    const WindowCase cases[] = {
        {"end of the hour", kHourly, Date(2024, 3, 5, 10), Seconds(2024, 3, 5, 10, 59, 59),
         "5\t3\t2024\t10\t59\t59", true},
        {"three minutes after the hour", kHourly, Date(2024, 3, 5, 10),
         Seconds(2024, 3, 5, 11, 2, 0), "5\t3\t2024\t11\t2\t0", true},
        {"beyond the margin", kHourly, Date(2024, 3, 5, 10), Seconds(2024, 3, 5, 11, 3, 30),
         "5\t3\t2024\t10\t59\t59", false},
        {"margin before the hour", kHourly, Date(2024, 3, 5, 10, 30),
         Seconds(2024, 3, 5, 9, 57, 30), "5\t3\t2024\t9\t57\t30", true},
        {"before the margin", kHourly, Date(2024, 3, 5, 10, 30), Seconds(2024, 3, 5, 9, 56, 30),
         "5\t3\t2024\t10\t59\t59", false},
        {"next midnight within the margin", kDaily, Date(2024, 3, 5, 23, 59, 59),
         Seconds(2024, 3, 6, 0, 2, 0), "6\t3\t2024\t0\t2\t0", true},
        {"a day off", kDaily, Date(2024, 3, 5, 23, 59, 59), Seconds(2024, 3, 6, 12, 0, 0),
         "5\t3\t2024\t23\t59\t59", false},
        {"leap February ends on the 29th", kMonthly, Date(2024, 2, 10),
         Seconds(2024, 3, 1, 0, 2, 0), "1\t3\t2024\t0\t2\t0", true},
        {"two days into March", kMonthly, Date(2024, 2, 10), Seconds(2024, 3, 3, 0, 0, 0),
         "10\t2\t2024\t23\t59\t59", false},
        {"February 2023 ends on the 28th", kMonthly, Date(2023, 2, 10),
         Seconds(2023, 3, 1, 0, 2, 0), "1\t3\t2023\t0\t2\t0", true},
        {"and not on the 29th", kMonthly, Date(2023, 2, 10), Seconds(2023, 3, 2, 0, 0, 0),
         "10\t2\t2023\t23\t59\t59", false},
        {"no valid request time: no data", kHourly,
         OleDateTime{.Days = 0, .Status = OLE_DATE_INVALID}, Seconds(2024, 3, 5, 10, 0, 0),
         "-1\t-1\t-1\t-1\t59\t59", false},
    };
    for (const WindowCase& c : cases) {
        caller::Request request;
        AskRecord(request, c.archive, c.requested, c.archive == kDaily ? 16 : 15);
        // A record outside the period is no error: the code is PLUGIN_OK and the line itself says
        // that there is no data.
        ASSERT_EQ(caller::Unpack(Plugin(), request, RecordAnswer(158, c.record)), PLUGIN_OK)
            << c.why;
        const auto cells = Cells(request.Output());
        // Fatal on purpose, since the lines below index the cells.
        ASSERT_GE(cells.size(), 3U) << c.why;
        EXPECT_EQ(cells[0], c.stamp) << c.why;
        EXPECT_EQ(cells[1], "DopUkazatel") << c.why;
        // Acceptance shows in the shape of the line: two leading cells and the full set of
        // columns, or exactly three cells.
        if (c.accepted)
            EXPECT_EQ(cells.size(), 2 + GetParam().layout().size()) << c.why;
        else
            EXPECT_EQ(cells, (std::vector<std::string>{c.stamp, "DopUkazatel", "Нет данных"}))
                << c.why;
    }
}

TEST_P(Enri63Archive, LogHeadersAndUnknownArchives) {
    // The logs have fixed headings that are the same for both models; the action log has one
    // column, the others two.
    const std::pair<std::int32_t, const char*> headers[] = {
        {3, "\tДатаВремяНС\f\tОписаниеНС\f"},
        {4, "\tДатаВремяО\f\tОтказ\f"},
        {5, "\tДатаВремяР\f\tРежим\f"},
        {6, "\tДействие\f"},
    };
    for (const auto& [archive, header] : headers) {
        caller::Request request;
        request->RequestKind = 16;
        request->RegisterAddress = archive;
        ASSERT_EQ(caller::Unpack(Plugin(), request, {0x11, 0x00}), PLUGIN_OK);
        EXPECT_EQ(request.Output(), header);
    }
    // An archive the meter does not have is refused, for the header as for a record.
    for (std::int32_t archive : {7, 9, -1}) {
        caller::Request header;
        header->RequestKind = 15;
        header->RegisterAddress = archive;
        header.SetOutput("before");
        EXPECT_EQ(caller::Unpack(Plugin(), header, {0x11, 0x00}), PLUGIN_ERR_ARCHIVE) << archive;
        EXPECT_EQ(header.Output(), "before");
        caller::Request record;
        // The record is long enough and its time of 0 lies outside the period. The archive error
        // and not a "no data" line shows that the archive number is checked first.
        AskRecord(record, archive, Date(2024, 3, 5));
        EXPECT_EQ(caller::Unpack(Plugin(), record, RecordAnswer(158, 0)), PLUGIN_ERR_ARCHIVE);
    }
}

// One log answer, with the whole output text expected, or the marker text where the call fails.
struct LogCase {
    const char* why;
    ByteVector answer;
    std::int32_t code;
    const char* text;
};

// Entries of logs 3 to 5 hold a four-byte time from offset 2 and a two-byte code from offset 6.
// They are not matched against a requested period, and their first cell is the record index
// instead of a time stamp.
TEST_P(Enri63Archive, EventLogEntries) {
    const std::uint32_t time = Seconds(2024, 3, 5, 7, 8, 9);
    ByteVector dated{0x41, 0x00, 0, 0, 0, 0, 0x00, 0x2A};
    // Fills the zero bytes left for the time; the code behind it is 0x002A, or 42.
    PutU32(dated, 2, time);
    // Time and first code byte are enough to recognise an empty entry, so seven bytes pass there
    // and an 0x05 in the eighth changes nothing. Once the first code byte is set, its pair is
    // needed: 0x01, 0x05 gives 261, while 0x01 alone is too short. The two tabs stand before the
    // first cell after the fixed text, be it the date or a code without one.
    const LogCase cases[] = {
        {"time and code zero: an empty entry",
         {0x41, 0x00, 0, 0, 0, 0, 0},
         PLUGIN_OK,
         "\t3\f\tDopUkazatel\f\tНет данных\f"},
        {"the second code byte is not looked at",
         {0x41, 0x00, 0, 0, 0, 0, 0, 0x05},
         PLUGIN_OK,
         "\t3\f\tDopUkazatel\f\tНет данных\f"},
        {"no time, a code: two tabs before it",
         {0x41, 0x00, 0, 0, 0, 0, 0x01, 0x05},
         PLUGIN_OK,
         "\t3\f\tDopUkazatel\f\t\t261\f"},
        {"time and code", dated, PLUGIN_OK, "\t3\f\tDopUkazatel\f\t\t05.03.2024 07:08:09\f\t42\f"},
        {"six bytes", {0x41, 0x00, 0, 0, 0, 0}, PLUGIN_ERR_SHORT, "before"},
        {"a code byte but not its pair",
         {0x41, 0x00, 0, 0, 0, 0, 0x01},
         PLUGIN_ERR_SHORT,
         "before"},
    };
    for (std::int32_t archive : {3, 4, 5}) {
        for (const LogCase& c : cases) {
            caller::Request request;
            request->RequestKind = 16;
            request->RegisterAddress = archive;
            request->RecordIndex = 3;
            request.SetOutput("before");
            EXPECT_EQ(caller::Unpack(Plugin(), request, c.answer), c.code) << c.why;
            EXPECT_EQ(request.Output(), c.text) << c.why;
        }
    }
}

// The action log holds text from offset 2 up to a zero byte or the end of the answer, whichever
// comes first. An answer without text still yields an entry with an empty cell.
TEST_P(Enri63Archive, ActionLogEntries) {
    const LogCase cases[] = {
        {"text up to its zero byte",
         {0x41, 0x00, 0x41, 0x42, 0x00, 0x43},
         PLUGIN_OK,
         "\t1\f\tDopUkazatel\f\t\tAB\f"},
        {"text up to the end", {0x41, 0x00, 0x41, 0x42}, PLUGIN_OK, "\t1\f\tDopUkazatel\f\t\tAB\f"},
        {"no text", {0x41, 0x00}, PLUGIN_OK, "\t1\f\tDopUkazatel\f\t\t\f"},
    };
    for (const LogCase& c : cases) {
        caller::Request request;
        request->RequestKind = 16;
        request->RegisterAddress = 6;
        request->RecordIndex = 1;
        EXPECT_EQ(caller::Unpack(Plugin(), request, c.answer), c.code) << c.why;
        EXPECT_EQ(request.Output(), c.text) << c.why;
    }
}

// An exception answer has 0x80 added to the function code, so 0xC1 belongs to 0x41. Code 4 is
// reported as not supported, whereas codes 2 and 3 for a record mean "no data".
TEST_P(Enri63Archive, OtherExceptionsAreRefusals) {
    caller::Request request;
    AskRecord(request, kHourly, Date(2024, 3, 5, 10, 30, 15));
    EXPECT_EQ(caller::Unpack(Plugin(), request, {0xC1, 0x04}), PLUGIN_NOT_SUPPORTED);
    EXPECT_EQ(request.Output(), "\tФункция не поддерживается\f");
    // The identification exchange expects 0x11 and its exception form.
    caller::Request header;
    // No record index is set, so this request is at the heading stage and a 0x41 answer does not
    // fit it. A refused identification, 0x91, still counts as success.
    header->RequestKind = 15;
    EXPECT_EQ(caller::Unpack(Plugin(), header, {0x41, 0x00}), PLUGIN_ERR_FUNCTION);
    EXPECT_EQ(caller::Unpack(Plugin(), header, {0x91, 0x03}), PLUGIN_OK);
}

// The last argument names the test instances after the model. GoogleTest accepts letters, digits
// and underscores in such names, so a new model's name must keep to them.
INSTANTIATE_TEST_SUITE_P(Models, Enri63Archive,
                         ::testing::Values(Model{"ENRI63M", Enri63M, Layout63M},
                                           Model{"ENRI63", Enri63, Layout63}),
                         [](const auto& info) { return std::string(info.param.name); });

// The totals of the ЭНРИ-63М are an integer and a fraction; the ЭНРИ-63's a float.
TEST(Enri63Models, TotalsAreReadTheirOwnWay) {
    // The same total of 10.5 in both encodings: integer 10 and float 0.5 in eight bytes, or one
    // float in four.
    const struct {
        const caller::Plugin& (*plugin)();
        ByteVector bytes; // from offset 42
        const char* wtc;
    } cases[] = {
        {Enri63M, {0x00, 0x00, 0x00, 0x0A, 0x3F, 0x00, 0x00, 0x00}, "10.5000000"},
        {Enri63, {0x41, 0x28, 0x00, 0x00}, "10.5"},
    };
    for (const auto& c : cases) {
        ByteVector answer = RecordAnswer(158, Seconds(2024, 3, 5, 0, 0, 0));
        // Overwrites bytes in place and does not grow the answer; both samples fit well inside its
        // 158 bytes.
        std::copy(c.bytes.begin(), c.bytes.end(), answer.begin() + 42);
        caller::Request request;
        AskRecord(request, kDaily, Date(2024, 3, 5));
        ASSERT_EQ(caller::Unpack(c.plugin(), request, answer), PLUGIN_OK);
        // Skips the two leading cells and the 18 head columns to reach the first total, whose
        // bytes start at offset 42.
        EXPECT_EQ(Cells(request.Output())[2 + 18], c.wtc);
    }
}

// A refused record is "no data"; the ЭНРИ-63 keeps the requested minute and second.
TEST(Enri63Models, MissingRecordLines) {
    // For the same request at 10:30:15 the ENRI63M stamps the end of the hour, or of the day for
    // the monthly archive, and the ENRI63 leaves the time as it was. This concerns exception
    // answers; a record outside its period gets the end-of-period stamp from both.
    const struct {
        const caller::Plugin& (*plugin)();
        std::int32_t archive;
        const char* stamp;
    } cases[] = {
        {Enri63M, kHourly, "5\t3\t2024\t10\t59\t59"},
        {Enri63M, kMonthly, "5\t3\t2024\t23\t59\t59"},
        {Enri63, kHourly, "5\t3\t2024\t10\t30\t15"},
        {Enri63, kMonthly, "5\t3\t2024\t10\t30\t15"},
    };
    for (const auto& c : cases) {
        // Both exception codes must give the same line and the code PLUGIN_OK.
        for (const std::uint8_t code : {0x02, 0x03}) {
            caller::Request request;
            AskRecord(request, c.archive, Date(2024, 3, 5, 10, 30, 15));
            request->MorePartsFlag = 1;
            ASSERT_EQ(caller::Unpack(c.plugin(), request, {0xC1, code}), PLUGIN_OK);
            EXPECT_EQ(Cells(request.Output()),
                      (std::vector<std::string>{c.stamp, "DopUkazatel", "Нет данных"}));
            EXPECT_EQ(request->MorePartsFlag, 0);
        }
    }
    // Since the ENRI63 does not replace minute and second here, an invalid time shows -1 in all
    // six parts, not 59 in the last two.
    caller::Request invalid;
    AskRecord(invalid, kHourly, OleDateTime{.Days = 0, .Status = OLE_DATE_INVALID});
    ASSERT_EQ(caller::Unpack(Enri63(), invalid, {0xC1, 0x02}), PLUGIN_OK);
    EXPECT_EQ(Cells(invalid.Output())[0], "-1\t-1\t-1\t-1\t-1\t-1");
}

} // namespace
