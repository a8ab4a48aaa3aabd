/*
 * Checks how archive records, event logs and identification answers become lines of cells, mostly
 * for one library held by Enri62(). A request names a kind, a period code and a time; an
 * identification answer yields the column names, and a record answer yields a time cell, a marker
 * cell and the columns. Single-block kinds also leave a copy of the raw answer behind the
 * request's slot. Kind 18 joins several blocks into one line, and there that slot is working
 * memory that must survive from part to part, together with PartIndex.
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

// The library is loaded at the first call and shared by the tests after that. It stays loaded
// until the program ends.
const caller::Plugin& Enri62() {
    static const caller::Plugin plugin("ENRI62");
    return plugin;
}

// The period codes travel in the request's DeviceCode. They decide which record times count as a
// match and how many parts kind 18 reads.
constexpr std::int32_t kHourly = 1500;
constexpr std::int32_t kDaily = 1501;
constexpr std::int32_t kMonthly = 1502;

struct Archive : ::testing::Test {
    // A fatal failure in SetUp keeps the test body from running, so no test calls into a library
    // that did not load.
    void SetUp() override { ASSERT_TRUE(Enri62().Loaded()); }
};

TEST_F(Archive, Block1RecordNeeds236BytesAndIsCopied) {
    caller::Request request;
    caller::AskRecord(request, 15, kDaily, Date(2012, 11, 6));
    const std::uint32_t time = Seconds(2012, 11, 6, 0, 0, 0);
    request.SetOutput("before");
    // The size given to RecordAnswer is that of the whole answer, with the function code and the
    // count byte. At 235 bytes, one too few, neither the text nor the copy slot may change.
    EXPECT_EQ(caller::Unpack(Enri62(), request, RecordAnswer(235, time)), PLUGIN_ERR_SHORT);
    EXPECT_EQ(request.Output(), "before");
    EXPECT_EQ(request.Copy(), nullptr);

    ByteVector answer = RecordAnswer(236, time);
    // Offsets are written as 2 plus the place in the record, the 2 skipping function code and byte
    // count. 0x012C is 300, and 0xFF9C read as a signed 16-bit number is -100.
    answer[2 + 220] = 0x01; // tхв 300
    answer[2 + 221] = 0x2C;
    answer[2 + 232] = 0xFF; // tнв -100, signed
    answer[2 + 233] = 0x9C;
    PutU32(answer, 2 + 64, 5);                                   // W1тс integer part
    PutU32(answer, 2 + 68, 0x3E800000);                          // and fraction 0.25
    PutU32(answer, 2 + 136, std::bit_cast<std::uint32_t>(1.5F)); // M_1
    request->MorePartsFlag = 1;
    ASSERT_EQ(caller::Unpack(Enri62(), request, answer), PLUGIN_OK);
    EXPECT_EQ(request->MorePartsFlag, 0);
    const auto cells = Cells(request.Output());
    // The time cell and the marker cell come before the 59 columns, hence the 2 in each index
    // below.
    ASSERT_EQ(cells.size(), 2U + 59U);
    EXPECT_EQ(cells[0], "6\t11\t2012\t0\t0\t0");
    EXPECT_EQ(cells[1], "DopUkazatel");
    EXPECT_EQ(cells[2], "0");              // Tнар
    // Integer part and fraction add up to 5.25. A counter column shows seven decimals, while a
    // float column such as M_1 shows just the digits it needs.
    EXPECT_EQ(cells[2 + 16], "5.2500000"); // W1тс
    EXPECT_EQ(cells[2 + 25], "1.5");       // M_1
    EXPECT_EQ(cells[2 + 55], "300");       // tхв
    EXPECT_EQ(cells[2 + 58], "-100");      // tнв

    const std::uint8_t* copy = request.Copy();
    ASSERT_NE(copy, nullptr);
    // One marker byte, the 236 bytes of the answer and nine zero bytes make 246.
    EXPECT_EQ(PluginBlockSize(copy), 246U);
    EXPECT_EQ(copy[0], 1);
    EXPECT_TRUE(std::equal(answer.begin(), answer.end(), copy + 1));
    EXPECT_TRUE(std::all_of(copy + 237, copy + 246, [](std::uint8_t b) { return b == 0; }));
}

TEST_F(Archive, EveryRecordGetsANewCopy) {
    caller::Request request;
    caller::AskRecord(request, 27, kDaily, Date(2012, 11, 6));
    ASSERT_EQ(caller::Unpack(Enri62(), request, RecordAnswer(46, 0)), PLUGIN_OK);
    const std::uint8_t* first = request.Copy();
    ASSERT_EQ(caller::Unpack(Enri62(), request, RecordAnswer(50, 0)), PLUGIN_OK);
    EXPECT_NE(request.Copy(), first);
    // The copy follows the length of the answer, not the least length of 46: 50 + 10 = 60. The
    // pointer to the first copy is compared as an address and not read.
    EXPECT_EQ(PluginBlockSize(request.Copy()), 60U);
}

TEST_F(Archive, BlockTablesHaveTheirColumnCounts) {
    struct Case {
        std::int32_t kind;
        // The shortest whole answer accepted; one byte less is refused below.
        std::size_t least;
        std::size_t columns;
        const char* first;
        const char* last;
    };
    for (const Case& c : {Case{15, 236, 59, "Tнар", "tнв"}, Case{22, 138, 30, "M1", "P6"},
                          Case{23, 62, 9, "TнарГВС", "Pгвс"}, Case{27, 46, 10, "Wраб", "Wут"}}) {
        caller::Request header;
        header->RequestKind = c.kind;
        // An identification answer to a record kind yields the header, so names and values can be
        // counted against each other.
        ASSERT_EQ(caller::Unpack(Enri62(), header, {0x11, 0x02, 0x00, 0x00}), PLUGIN_OK);
        const auto names = Cells(header.Output());
        ASSERT_EQ(names.size(), c.columns) << c.kind;
        EXPECT_EQ(names.front(), c.first);
        EXPECT_EQ(names.back(), c.last);

        caller::Request record;
        caller::AskRecord(record, c.kind, kDaily, Date(2012, 11, 6));
        record->FirmwareVersion[0] = 76;
        record->FirmwareVersion[1] = 90;
        record->FirmwareVersion[2] = 1;
        record->FirmwareVersion[3] = 60;
        EXPECT_EQ(caller::Unpack(Enri62(), record, RecordAnswer(c.least - 1, 0)), PLUGIN_ERR_SHORT);
        ASSERT_EQ(
            caller::Unpack(Enri62(), record, RecordAnswer(c.least, Seconds(2012, 11, 6, 0, 0, 0))),
            PLUGIN_OK);
        const auto cells = Cells(record.Output());
        ASSERT_EQ(cells.size(), 2 + c.columns) << c.kind;
        EXPECT_TRUE(std::none_of(cells.begin() + 2, cells.end(), [](const std::string& cell) {
            return cell.empty();
        })) << c.kind;
    }
}

// A record 2 minutes outside the requested period is still accepted and one 4 minutes outside is
// not. A request for 10:00 hourly covers 10 to 11 o'clock, so 09:58 and 11:02 match while 09:56
// and 11:04 do not. Period codes other than the three above need the exact second.
TEST_F(Archive, RecordTimeMatchesWithinThreeMinutesOfThePeriod) {
    struct Case {
        const char* why;
        std::int32_t period;
        OleDateTime requested;
        std::uint32_t stamped;
        bool matches;
        // On a match this is the record's own time. Otherwise the line carries the requested
        // period instead: its last second for hourly and daily, and the requested time itself for
        // monthly and for other codes.
        const char* stamp;
    };
    const Case cases[] = {
        {"hourly, 2 minutes after the hour", kHourly, Date(2012, 11, 6, 10, 0, 0),
         Seconds(2012, 11, 6, 11, 2, 0), true, "6\t11\t2012\t11\t2\t0"},
        {"hourly, 4 minutes after", kHourly, Date(2012, 11, 6, 10, 0, 0),
         Seconds(2012, 11, 6, 11, 4, 0), false, "6\t11\t2012\t10\t59\t59"},
        {"hourly, 2 minutes before", kHourly, Date(2012, 11, 6, 10, 0, 0),
         Seconds(2012, 11, 6, 9, 58, 0), true, "6\t11\t2012\t9\t58\t0"},
        {"hourly, 4 minutes before", kHourly, Date(2012, 11, 6, 10, 0, 0),
         Seconds(2012, 11, 6, 9, 56, 0), false, "6\t11\t2012\t10\t59\t59"},
        {"daily, the evening before", kDaily, Date(2012, 11, 6), Seconds(2012, 11, 5, 23, 58, 0),
         true, "5\t11\t2012\t23\t58\t0"},
        {"daily, a day off", kDaily, Date(2012, 11, 6), Seconds(2012, 11, 7, 12, 0, 0), false,
         "6\t11\t2012\t23\t59\t59"},
        {"monthly, into March of a leap year", kMonthly, Date(2024, 2, 10, 8, 30, 0),
         Seconds(2024, 3, 1, 0, 2, 0), true, "1\t3\t2024\t0\t2\t0"},
        {"monthly, too far into March", kMonthly, Date(2024, 2, 10, 8, 30, 0),
         Seconds(2024, 3, 1, 0, 4, 0), false, "10\t2\t2024\t8\t30\t0"},
        {"exact time, any period code", 7, Date(2012, 11, 6, 10, 0, 0),
         Seconds(2012, 11, 6, 10, 0, 0), true, "6\t11\t2012\t10\t0\t0"},
        {"no tolerance for other codes", 7, Date(2012, 11, 6, 10, 0, 0),
         Seconds(2012, 11, 6, 10, 0, 1), false, "6\t11\t2012\t10\t0\t0"},
    };
    for (const Case& c : cases) {
        caller::Request request;
        caller::AskRecord(request, 23, c.period, c.requested);
        ByteVector answer = RecordAnswer(62, c.stamped);
        answer[2 + 57] = 42; // tгвс
        ASSERT_EQ(caller::Unpack(Enri62(), request, answer), PLUGIN_OK) << c.why;
        const auto cells = Cells(request.Output());
        // A record that does not match still returns PLUGIN_OK and keeps its nine columns, but
        // they are empty. Callers must look at the cells, not just at the code.
        ASSERT_EQ(cells.size(), 2U + 9U) << c.why;
        EXPECT_EQ(cells[0], c.stamp) << c.why;
        EXPECT_EQ(cells[2 + 7], c.matches ? "42" : "") << c.why;
    }
}

// Two columns depend on the version number: with 76.90.1, Wнс is empty at build 46 and filled from
// 47, while Wут is empty at 50 and filled at 52. The last case shows that a higher build number
// does not help when the third number is 2.
TEST_F(Archive, LateEnergyColumnsDependOnTheFirmware) {
    struct Case {
        std::int32_t build[4];
        const char* offNormal; // Wнс
        const char* leak;      // Wут
    };
    for (const Case& c : {Case{{76, 90, 1, 46}, "", ""}, Case{{76, 90, 1, 47}, "1", ""},
                          Case{{76, 90, 1, 50}, "1", ""}, Case{{76, 90, 1, 52}, "1", "1"},
                          Case{{76, 90, 2, 60}, "", ""}}) {
        caller::Request request;
        caller::AskRecord(request, 27, kDaily, Date(2012, 11, 6));
        std::copy(std::begin(c.build), std::end(c.build), request->FirmwareVersion);
        ByteVector answer = RecordAnswer(46, Seconds(2012, 11, 6, 0, 0, 0));
        // Sets all ten energy values, at offsets 4 to 40, to 1. An empty cell can then be due to
        // the version alone, not to missing data.
        for (std::size_t offset = 4; offset < 44; offset += 4)
            PutU32(answer, 2 + offset, std::bit_cast<std::uint32_t>(1.0F));
        ASSERT_EQ(caller::Unpack(Enri62(), request, answer), PLUGIN_OK);
        const auto cells = Cells(request.Output());
        ASSERT_EQ(cells.size(), 12U);
        EXPECT_EQ(cells[2 + 4], "1"); // Wотк always
        EXPECT_EQ(cells[2 + 5], c.offNormal) << c.build[3];
        EXPECT_EQ(cells[2 + 9], c.leak) << c.build[3];
    }
}

TEST_F(Archive, MissingRecordAndOtherExceptions) {
    caller::Request request;
    caller::AskRecord(request, 15, kDaily, Date(2012, 11, 6, 14, 0, 0));
    // 0xC1 is function 0x41 with the error bit set, and code 3 means that the record does not
    // exist. For kind 15 that is a normal result with its own line, and no copy is made.
    ASSERT_EQ(caller::Unpack(Enri62(), request, {0xC1, 0x03}), PLUGIN_OK);
    EXPECT_EQ(request.Output(), "\t6\t11\t2012\t23\t59\t59\f\tDopUkazatel\f\tНет данных\f");
    EXPECT_EQ(request.Copy(), nullptr);

    // The same request at 14:00 now ends at 14:59:59 instead of 23:59:59, because the period code
    // alone decides how the time is rounded up.
    request->DeviceCode = kHourly;
    ASSERT_EQ(caller::Unpack(Enri62(), request, {0xC1, 0x03}), PLUGIN_OK);
    EXPECT_EQ(request.Output(), "\t6\t11\t2012\t14\t59\t59\f\tDopUkazatel\f\tНет данных\f");

    // Another exception code is a refusal, not success with the previous text.
    ASSERT_EQ(caller::Unpack(Enri62(), request, {0xC1, 0x02}), PLUGIN_NOT_SUPPORTED);
    EXPECT_EQ(request.Output(), "\tФункция не поддерживается\f");
    // Kind 27 read on its own treats code 3 as a refusal, unlike kind 15 above.
    request->RequestKind = 27;
    ASSERT_EQ(caller::Unpack(Enri62(), request, {0xC1, 0x03}), PLUGIN_NOT_SUPPORTED);
    request->RequestKind = 22;
    // The single byte announces an exception but not which one, so it counts as too short.
    EXPECT_EQ(caller::Unpack(Enri62(), request, {0xC1}), PLUGIN_ERR_SHORT);
}

TEST_F(Archive, IdentificationSetsTheVersionAndWritesTheHeader) {
    const std::string text = "ver 76.90.1.52 build";
    ByteVector answer = {0x11, static_cast<std::uint8_t>(text.size())};
    answer.insert(answer.end(), text.begin(), text.end());
    answer.push_back(0xAB); // two trailing bytes are not text
    answer.push_back(0xCD);

    caller::Request record;
    record->RequestKind = 15;
    ASSERT_EQ(caller::Unpack(Enri62(), record, answer), PLUGIN_OK);
    // The version is read from the middle of the text, and later records depend on it for their
    // columns.
    EXPECT_EQ(record->FirmwareVersion[3], 52);
    ASSERT_NE(record->IdentificationText, nullptr);
    // Just the first 15 characters are kept, so \"build\" is lost.
    EXPECT_STREQ(record->IdentificationText, "ver 76.90.1.52 ");
    // A header has names alone, without the time and marker cells that a record line begins with.
    EXPECT_EQ(Cells(record.Output()).size(), 59U);

    caller::Request log;
    log->RequestKind = 24;
    ASSERT_EQ(caller::Unpack(Enri62(), log, answer), PLUGIN_OK);
    // The log kinds write their header from the same answer but leave version and text untouched.
    EXPECT_EQ(log->FirmwareVersion[0], 0);
    EXPECT_EQ(log->IdentificationText, nullptr);
    EXPECT_EQ(log.Output(), "\tДатаВремя1\f\tОписание\f");

    log->RequestKind = 25;
    // An empty identification text is enough here, since a log header takes nothing from it.
    ASSERT_EQ(caller::Unpack(Enri62(), log, {0x11, 0x00}), PLUGIN_OK);
    EXPECT_EQ(log.Output(), "\tДатаВремя2\f\tОписание\f");
    log->RequestKind = 26;
    ASSERT_EQ(caller::Unpack(Enri62(), log, {0x11, 0x00, 0x00}), PLUGIN_OK);
    EXPECT_EQ(log.Output(), "\tДатаВремя3\f\tКонтрольнаяСумма\f");
    // Logs and block 4 check the function code of the identification answer.
    EXPECT_EQ(caller::Unpack(Enri62(), log, {0x41, 0x00}), PLUGIN_ERR_FUNCTION);
    record->RequestKind = 22;
    // Function code without a count byte: two bytes are the least a header needs.
    EXPECT_EQ(caller::Unpack(Enri62(), record, {0x11}), PLUGIN_ERR_SHORT);
}

TEST_F(Archive, EventLogEntries) {
    struct Case {
        const char* why;
        ByteVector answer;
        std::int32_t code;
        const char* line;
    };
    const std::uint32_t time = Seconds(2012, 11, 6, 9, 33, 48);
    // The time as the device sends it, high byte first.
    const ByteVector stamp = {
        static_cast<std::uint8_t>(time >> 24), static_cast<std::uint8_t>(time >> 16),
        static_cast<std::uint8_t>(time >> 8), static_cast<std::uint8_t>(time)};
    // A zero time marks an empty entry, for which 7 bytes are enough. A filled entry needs an
    // eighth byte for its two-byte code: 0x01, 0x02 is 258, and with the last byte missing the
    // same 7-byte length is an error.
    const Case cases[] = {
        {"empty entry in 7 bytes",
         {0x41, 0x04, 0, 0, 0, 0, 0},
         PLUGIN_OK,
         "\t5\f\tDopUkazatel\f\tНет данных\f"},
        // The time cell of a filled entry begins with two tabs.
        {"filled entry", caller::Join(caller::Join({0x41, 0x04}, stamp), {0x01, 0x02}), PLUGIN_OK,
         "\t5\f\tDopUkazatel\f\t\t06.11.2012 09:33:48\f\t258\f"},
        {"filled entry without its code", caller::Join(caller::Join({0x41, 0x04}, stamp), {0x01}),
         PLUGIN_ERR_SHORT, "before"},
        {"6 bytes", {0x41, 0x04, 0, 0, 0, 0}, PLUGIN_ERR_SHORT, "before"},
        {"exception", {0xC1, 0x02}, PLUGIN_NOT_SUPPORTED, "\tФункция не поддерживается\f"},
    };
    for (const Case& c : cases) {
        caller::Request request;
        request->RequestKind = 25;
        // The first cell of an entry line is this index, not a time.
        request->RecordIndex = 5;
        request->SecondCounter = 1;
        request.SetOutput("before");
        EXPECT_EQ(caller::Unpack(Enri62(), request, c.answer), c.code) << c.why;
        EXPECT_EQ(request.Output(), c.line) << c.why;
    }
}

// Runs kind 18 as the caller does: parts while MorePartsFlag is 1.
caller::MultiPartRun ReadWholeRecord(caller::Request& request,
                                     const std::vector<ByteVector>& parts) {
    return caller::ReadWholeRecord(Enri62(), request, parts);
}

TEST_F(Archive, MultiPartRecordDailyHasFourParts) {
    caller::Request request;
    caller::AskRecord(request, 18, kDaily, Date(2012, 11, 6));
    const std::uint32_t time = Seconds(2012, 11, 6, 0, 0, 0);
    ByteVector block4 = RecordAnswer(46, time);
    PutU32(block4, 2 + 4, std::bit_cast<std::uint32_t>(2.5F)); // Wраб
    // The parts must come in this order, the blocks of kinds 15, 22, 23 and 27, because PartIndex
    // alone tells the library which block an answer is.
    const caller::MultiPartRun run =
        ReadWholeRecord(request, {RecordAnswer(236, time), RecordAnswer(138, time),
                                  RecordAnswer(62, time), block4});
    EXPECT_EQ(run.codes, (std::vector<std::int32_t>{0, 0, 0, 0}));
    EXPECT_EQ(run.moreParts, (std::vector<std::int32_t>{1, 1, 1, 0}));
    // The index stops at the last part and does not go on to 4.
    EXPECT_EQ(request->PartIndex, 3);
    const auto cells = Cells(run.line);
    // Time, marker and 111 columns: 59 + 30 + 9 + 10 values and a time column in front of each of
    // the last three blocks. Those time columns therefore sit at 59, 90 and 100.
    ASSERT_EQ(cells.size(), 1U + 1U + 111U);
    EXPECT_EQ(cells[0], "6\t11\t2012\t0\t0\t0");
    EXPECT_EQ(cells[1], "DopUkazatel");
    EXPECT_EQ(cells[2 + 59], "6.11.2012 0:00:00");
    EXPECT_EQ(cells[2 + 90], "6.11.2012 0:00:00");
    EXPECT_EQ(cells[2 + 100], "6.11.2012 0:00:00");
    EXPECT_EQ(cells[2 + 101], "2.5");
    EXPECT_EQ(run.line.find("Нет данных"), std::string::npos);

    const std::uint8_t* block = request.Copy();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(PluginBlockSize(block), 512U);
    // Each part has its own area, starting with a marker byte. The first three are their answer
    // plus 5 bytes long: 236 + 5 = 241, 241 + 143 = 384, 384 + 67 = 451. The fourth runs to the
    // end at 512.
    for (std::size_t area : {0U, 241U, 384U, 451U})
        EXPECT_EQ(block[area], 1) << area;
    // The answer is stored right behind the marker, so its function code is the second byte of the
    // area.
    EXPECT_EQ(block[241 + 1], 0x41);

    caller::Request header;
    header->RequestKind = 18;
    // The header depends on the period too: daily has 111 columns, while monthly lacks the time
    // and the ten values of the fourth block and has 100.
    header->DeviceCode = kDaily;
    ASSERT_EQ(caller::Unpack(Enri62(), header, {0x11, 0x00}), PLUGIN_OK);
    const auto names = Cells(header.Output());
    ASSERT_EQ(names.size(), 111U);
    EXPECT_EQ(names[59], "ДатаВремя1");
    EXPECT_EQ(names[90], "ДатаВремя2");
    EXPECT_EQ(names[100], "ДатаВремя3");
}

TEST_F(Archive, MultiPartRecordOtherPeriodsEndAfterThreeParts) {
    caller::Request request;
    caller::AskRecord(request, 18, kMonthly, Date(2012, 11, 1));
    const std::uint32_t time = Seconds(2012, 11, 1, 0, 0, 0);
    const caller::MultiPartRun run = ReadWholeRecord(
        request, {RecordAnswer(236, time), RecordAnswer(138, time), RecordAnswer(62, time)});
    EXPECT_EQ(run.moreParts, (std::vector<std::int32_t>{1, 1, 0}));
    EXPECT_EQ(Cells(run.line).size(), 1U + 1U + 100U);

    // The fourth part's area is still there: an answer to it completes the
    // three-part record again.
    request->PartIndex = 3;
    request.SetOutput("before");
    std::int32_t more = -1;
    EXPECT_EQ(
        caller::Unpack(Enri62(), request, RecordAnswer(46, time), false, nullptr, nullptr, &more),
        PLUGIN_OK);
    EXPECT_EQ(more, 0);
    EXPECT_EQ(Cells(request.Output()).size(), 1U + 1U + 100U);

    caller::Request header;
    header->RequestKind = 18;
    header->DeviceCode = kMonthly;
    ASSERT_EQ(caller::Unpack(Enri62(), header, {0x11, 0x00}), PLUGIN_OK);
    const auto names = Cells(header.Output());
    ASSERT_EQ(names.size(), 100U);
    EXPECT_EQ(names.back(), "Pгвс");
}

TEST_F(Archive, MultiPartRecordWithoutMatchSaysNoData) {
    caller::Request request;
    caller::AskRecord(request, 18, kDaily, Date(2012, 11, 6));
    // Whole parts of another day, and a "no record" answer.
    const std::uint32_t otherDay = Seconds(2012, 11, 8, 0, 0, 0);
    const caller::MultiPartRun run = ReadWholeRecord(request, {RecordAnswer(236, otherDay),
                                                               RecordAnswer(138, otherDay),
                                                               RecordAnswer(62, otherDay),
                                                               {0xC1, 0x03}});
    // Neither a record of another day nor a missing one is an error; the reading goes on to the
    // last part.
    EXPECT_EQ(run.codes, (std::vector<std::int32_t>{0, 0, 0, 0}));
    const auto cells = Cells(run.line);
    // The columns stay in place but empty, and one more cell at the end carries the \"no data\"
    // text.
    ASSERT_EQ(cells.size(), 1U + 1U + 111U + 1U);
    EXPECT_EQ(cells[0], "6\t11\t2012\t23\t59\t59");
    EXPECT_EQ(cells.back(), "Нет данных");
}

// A part shorter than its block is refused; nothing of the record read
// before it reaches the line.
TEST_F(Archive, MultiPartRefusesShortPartsAndNeverShowsStaleBytes) {
    caller::Request request;
    caller::AskRecord(request, 18, kMonthly, Date(2012, 11, 1));
    const std::uint32_t time = Seconds(2012, 11, 1, 0, 0, 0);
    ByteVector first = RecordAnswer(236, time);
    // A value easy to find in the line, to show later whether bytes of this record survive in the
    // block.
    PutU32(first, 2 + 4, 777); // Tнар
    ASSERT_EQ(ReadWholeRecord(request, {first, RecordAnswer(138, time), RecordAnswer(62, time)})
                  .codes.back(),
              PLUGIN_OK);
    ASSERT_NE(request.Output().find("\t777\f"), std::string::npos);

    request.SetOutput("before");
    // For the first part, which needs 236 bytes, these are an answer without data, one with
    // nothing after its time and one a byte short.
    for (const ByteVector& part :
         {ByteVector{0x41, 0x00}, RecordAnswer(6, time + 3600), RecordAnswer(235, time)}) {
        request->PartIndex = 0;
        std::int32_t more = -1;
        EXPECT_EQ(caller::Unpack(Enri62(), request, part, false, nullptr, nullptr, &more),
                  PLUGIN_ERR_SHORT)
            << part.size();
        // With the flag cleared a caller that loops on it stops here, and the unchanged index lets
        // the same part be asked for again.
        EXPECT_EQ(more, 0);
        EXPECT_EQ(request->MorePartsFlag, 0);
        EXPECT_EQ(request->PartIndex, 0);
    }
    EXPECT_EQ(request.Output(), "before");

    // The same block read again with parts that no longer match: empty cells.
    const std::uint32_t later = Seconds(2012, 12, 5, 0, 0, 0);
    // The block still holds the earlier November record when this starts. The 5 December parts lie
    // outside the requested month, and the third part is missing altogether.
    const caller::MultiPartRun again = ReadWholeRecord(
        request, {RecordAnswer(236, later), RecordAnswer(138, later), {0xC1, 0x03}});
    EXPECT_EQ(again.codes.back(), PLUGIN_OK);
    EXPECT_EQ(again.line.find("\t777\f"), std::string::npos);
    EXPECT_EQ(Cells(again.line).back(), "Нет данных");
}

TEST_F(Archive, MultiPartRefusesWhatItCannotHold) {
    caller::Request request;
    caller::AskRecord(request, 18, kDaily, Date(2012, 11, 6));
    std::int32_t more = -1;
    EXPECT_EQ(caller::Unpack(Enri62(), request, {0x41}, false, nullptr, nullptr, &more),
              PLUGIN_ERR_SHORT);
    EXPECT_EQ(more, 0);

    request->PartIndex = -1;
    request->MorePartsFlag = 1;
    request.SetOutput("before");
    more = -1;
    // A negative index names no area in the block, so it is refused and the flags are cleared,
    // which also ends the caller's loop.
    EXPECT_EQ(caller::Unpack(Enri62(), request, {0x41, 0x01}, false, nullptr, nullptr, &more),
              PLUGIN_ERR_COUNTER);
    EXPECT_EQ(request.Output(), "before");
    EXPECT_EQ(more, 0);
    EXPECT_EQ(request->MorePartsFlag, 0);

    request->PartIndex = 0;
    // Without a slot there is nowhere to keep the parts between calls, so even the first part is
    // refused.
    request->AnswerCopySlot = nullptr;
    EXPECT_EQ(caller::Unpack(Enri62(), request, {0x41, 0x01}), PLUGIN_ERR_ARGUMENT);
}

// In both families a PartIndex past the last part stores nothing and keeps
// the line: it only clears the flags. ENRI62 looks at the answer's length
// first, the ENRI61 family not at all.
TEST_F(Archive, MultiPartPastTheLastPartOnlyClearsTheFlags) {
    struct PastCase {
        const char* library;
        std::int32_t partIndex;
        ByteVector answer;
        std::int32_t code = PLUGIN_OK;
    };
    const ByteVector part = RecordAnswer(236, Seconds(2012, 11, 6, 0, 0, 0));
    // Each index is the first one past the library's last part, so the libraries read four, five,
    // four and three parts for this daily request. The one-byte answers show the difference in the
    // length check.
    const PastCase cases[] = {
        {.library = "ENRI62", .partIndex = 4, .answer = part},
        {.library = "ENRI62", .partIndex = 4, .answer = {0x41}, .code = PLUGIN_ERR_SHORT},
        {.library = "ENRI61M", .partIndex = 5, .answer = part},
        {.library = "ENRI61", .partIndex = 4, .answer = part},
        {.library = "ENRI61M_plus", .partIndex = 3, .answer = part},
        {.library = "ENRI61M_plus", .partIndex = 3, .answer = {0x41}},
    };
    for (const PastCase& c : cases) {
        caller::Request request;
        caller::AskRecord(request, 18, kDaily, Date(2012, 11, 6));
        request->PartIndex = c.partIndex;
        request->MorePartsFlag = 1;
        request.SetOutput("line");
        std::int32_t more = -1;
        EXPECT_EQ(caller::Unpack(caller::Loaded(c.library), request, c.answer, false, nullptr,
                                 nullptr, &more),
                  c.code)
            << c.library << " " << c.answer.size();
        EXPECT_EQ(more, 0) << c.library;
        EXPECT_EQ(request->MorePartsFlag, 0) << c.library;
        // The index is left where the caller put it, so it has to be reset to 0 before another
        // record is read.
        EXPECT_EQ(request->PartIndex, c.partIndex) << c.library;
        EXPECT_EQ(request.Output(), "line") << c.library;
        EXPECT_EQ(request.Copy(), nullptr) << c.library;
    }
}

// A copy left behind the slot by another kind is too small for the parts.
TEST_F(Archive, MultiPartReplacesABlockTooSmallForIt) {
    caller::Request request;
    caller::AskRecord(request, 27, kDaily, Date(2012, 11, 6));
    ASSERT_EQ(caller::Unpack(Enri62(), request, RecordAnswer(46, 0)), PLUGIN_OK);
    const std::uint8_t* small = request.Copy();
    // 46 + 10 bytes, far less than the 512 that the parts need.
    ASSERT_EQ(PluginBlockSize(small), 56U);

    request->RequestKind = 18;
    const std::uint32_t time = Seconds(2012, 11, 6, 0, 0, 0);
    const caller::MultiPartRun run =
        ReadWholeRecord(request, {RecordAnswer(236, time), RecordAnswer(138, time),
                                  RecordAnswer(62, time), RecordAnswer(46, time)});
    EXPECT_EQ(run.codes.back(), PLUGIN_OK);
    EXPECT_NE(request.Copy(), small);
    EXPECT_EQ(PluginBlockSize(request.Copy()), 512U);

    // The caller's own block (not one of the pair) of 512 bytes or more is used
    // as it is, and only within the size given with it.
    std::vector<std::uint8_t> own(600, 0xEE);
    // The library can know the size of a block it did not allocate only from this field, so it has
    // to be right.
    PluginByteArray ownSlot{.Data = own.data(), .Size = own.size()};
    request.ReleaseCopies();
    request->AnswerCopySlot = &ownSlot;
    request->PartIndex = 0;
    ASSERT_EQ(caller::Unpack(Enri62(), request, RecordAnswer(236, time)), PLUGIN_OK);
    EXPECT_EQ(ownSlot.Data, own.data());
    EXPECT_EQ(own[0], 1);
    // The vector is 600 bytes long; the first byte past the 512 in use must keep its filling.
    EXPECT_EQ(own[512], 0xEE);

    // One that says it is smaller is replaced, and stays the caller's.
    std::vector<std::uint8_t> tooSmall(511, 0xEE);
    // One byte under the limit, the closest size that must be replaced.
    ownSlot = {.Data = tooSmall.data(), .Size = tooSmall.size()};
    request->PartIndex = 0;
    ASSERT_EQ(caller::Unpack(Enri62(), request, RecordAnswer(236, time)), PLUGIN_OK);
    EXPECT_NE(ownSlot.Data, tooSmall.data());
    EXPECT_EQ(ownSlot.Size, 512U);
    EXPECT_EQ(tooSmall[0], 0xEE);
    // The replacement came from the library, so it is released with PluginFree. The caller's block
    // still belongs to the vector, which frees it itself.
    PluginFree(ownSlot.Data);
    // The request was declared before ownSlot and so outlives it. Without this line it would be
    // destroyed while still pointing to a slot that is gone.
    request->AnswerCopySlot = nullptr;
}

} // namespace
