// The request frames of the ENRI63M and ENRI63 plug-ins, which build them alike.
#include "tests/plugins/caller/PluginCaller.h"

namespace {

using caller::ByteVector;
using caller::Date;

// Both tests take the library name as their parameter, so the same tables run against each model
// and must give the same bytes. GoogleTest builds a new fixture per test, which loads the library
// again and closes it when the fixture is destroyed.
class Enri63Frames : public ::testing::TestWithParam<const char*> {
protected:
    // A fatal failure in SetUp keeps the test body from running. That matters here because
    // Loaded() is false when any of the three entry points was not found, and the body would then
    // call through a null pointer.
    void SetUp() override { ASSERT_TRUE(plugin_.Loaded()) << plugin_.Path(); }
    // Owned by value: the constructor opens the library before SetUp runs, and the destructor
    // closes it after the test.
    caller::Plugin plugin_{GetParam()};
};

// Cases name only the fields that differ from these defaults. Designated initializers must follow
// the declaration order, so moving a field here breaks the tables that use it.
struct ReadCase {
    const char* why;
    std::int32_t kind;
    // Two different bytes, so the frames show the order: 01 02 means the high byte goes first, and
    // a swap would not pass unnoticed.
    std::int32_t address = 0x0102;
    std::int32_t index = 0;
    // With index and seconds both left at 0, kinds 15 and 16 yield the single byte 0x11 instead of
    // an archive request. A case that wants the archive frame must therefore set one of the two.
    std::int32_t seconds = 0;
    OleDateTime time{};
    std::int32_t code = PLUGIN_OK;
    // Left out, it demands an empty frame. A failing case may still expect bytes: when the year is
    // refused, the frame built up to the month stays.
    ByteVector frame{};
};

// Compares the whole frame, code and bytes together, so a request that fails halfway is pinned
// down to the last byte it wrote.
TEST_P(Enri63Frames, ReadFramesByteForByte) {
    // In the kind 15 frames the bytes after the sixth are second, minute, hour, day, month and
    // year. 1999 gives 0x63, which is 99, while 2024 gives 0x18, which is 24. Kind 16 puts 00
    // where kind 15 has 01 and then sends the index high byte first: 300 is 01 2C.
    const ReadCase cases[] = {
        {.why = "two holding registers", .kind = 1, .frame = {0x03, 0x01, 0x02, 0x00, 0x02}},
        {.why = "date and time are read too", .kind = 14, .frame = {0x03, 0x01, 0x02, 0x00, 0x02}},
        {.why = "32 bits of the holding registers",
         .kind = 33,
         .frame = {0x03, 0x01, 0x02, 0x00, 0x02}},
        {.why = "two input registers", .kind = 4, .frame = {0x04, 0x01, 0x02, 0x00, 0x02}},
        {.why = "32 bits of the input registers",
         .kind = 32,
         .frame = {0x04, 0x01, 0x02, 0x00, 0x02}},
        {.why = "one holding register", .kind = 11, .frame = {0x03, 0x01, 0x02, 0x00, 0x01}},
        {.why = "one input register", .kind = 6, .frame = {0x04, 0x01, 0x02, 0x00, 0x01}},
        {.why = "identification", .kind = 13, .frame = {0x11}},
        {.why = "a counter from the holding registers",
         .kind = 17,
         .frame = {0x03, 0x01, 0x02, 0x00, 0x04}},
        {.why = "ten registers", .kind = 30, .frame = {0x03, 0x01, 0x02, 0x00, 0x0A}},
        {.why = "a counter from the input registers",
         .kind = 31,
         .frame = {0x04, 0x01, 0x02, 0x00, 0x04}},
        {.why = "daily record of the last hour of 1999",
         .kind = 15,
         .address = 1,
         .index = 1,
         .time = Date(1999, 12, 31, 23, 0, 0),
         .frame = {0x41, 0x00, 0x01, 0x00, 0x01, 0x01, 0x00, 0x00, 0x17, 0x1F, 0x0C, 0x63}},
        {.why = "the year byte counts from 2000",
         .kind = 15,
         .address = 0,
         .seconds = 1,
         .time = Date(2024, 3, 5, 10, 30, 15),
         .frame = {0x41, 0x00, 0x00, 0x00, 0x01, 0x01, 15, 30, 10, 5, 3, 0x18}},
        {.why = "before 1970 the year byte is missing",
         .kind = 15,
         .address = 0,
         .seconds = 1,
         .time = Date(1969, 12, 31, 23, 0, 0),
         .code = PLUGIN_ERR_YEAR,
         .frame = {0x41, 0x00, 0x00, 0x00, 0x01, 0x01, 0, 0, 23, 31, 12}},
        {.why = "an invalid date reads as parts of -1",
         .kind = 15,
         .address = 0,
         .seconds = 1,
         .time = OleDateTime{.Days = 0, .Status = OLE_DATE_INVALID},
         .code = PLUGIN_ERR_YEAR,
         .frame = {0x41, 0x00, 0x00, 0x00, 0x01, 0x01, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {.why = "record by index",
         .kind = 16,
         .address = 4,
         .index = 300,
         .seconds = 1,
         .frame = {0x41, 0x00, 0x04, 0x00, 0x01, 0x00, 0x01, 0x2C}},
        {.why = "both counters 0: identification first", .kind = 15, .frame = {0x11}},
        {.why = "both counters 0 by index too", .kind = 16, .frame = {0x11}},
        {.why = "counter -1 refuses the archive",
         .kind = 16,
         .seconds = -1,
         .code = PLUGIN_ERR_COUNTER},
        {.why = "no kind 18", .kind = 18, .code = PLUGIN_ERR_UNSUPPORTED},
        {.why = "no kind 29", .kind = 29, .code = PLUGIN_ERR_UNSUPPORTED},
        {.why = "no kind 34", .kind = 34, .code = PLUGIN_ERR_UNSUPPORTED},
        {.why = "no kind 0", .kind = 0, .code = PLUGIN_ERR_UNSUPPORTED},
    };
    for (const ReadCase& c : cases) {
        // A new descriptor for each case, so no field or text of the previous one can carry over.
        caller::Request request;
        request->RequestKind = c.kind;
        request->RegisterAddress = c.address;
        request->RecordIndex = c.index;
        request->SecondCounter = c.seconds;
        request->RecordTime = c.time;
        // The helper starts from an empty frame, copies what the plug-in put into it and frees the
        // plug-in's block, so the result holds its own bytes.
        const caller::Result result = caller::FillRead(plugin_, request);
        // EXPECT rather than ASSERT: a failing case is reported with its reason and the remaining
        // ones still run.
        EXPECT_EQ(result.Code, c.code) << c.why;
        EXPECT_EQ(result.Frame, c.frame) << c.why;
        // OutputText starts as null, which Output() turns into an empty string. The check
        // therefore holds that filling a read request, successful or refused, leaves no text
        // behind.
        EXPECT_EQ(request.Output(), "") << c.why;
    }
}

// A write has three results besides its code: the frame, the value text rewritten in place, and
// OutputText. They can differ for one input: "1,5" with kind 1 is rewritten to "1.5", yet 1 is
// sent and put out.
struct WriteCase {
    const char* why;
    std::int32_t kind;
    std::string text;
    std::int32_t format = 0;
    std::int32_t code = PLUGIN_OK;
    // How much of it survives an error depends on the step that failed. A text refused while the
    // format is applied leaves nothing, as with seven binary digits; one refused while the kind
    // reads it leaves the fixed bytes, as 06 00 20 for "abc" with kind 11.
    ByteVector frame{};
    // Holds the text after the plug-in has worked on it. Format 2 turns "12,34" into "1234", and a
    // date read by kind 14 is cut off the front, leaving " 14:05:00".
    std::string textAfter{};
    // Stays empty for the one-register kinds and for refused writes; the successful writes of two
    // or four registers leave the value here.
    const char* output = ""; // OutputText afterwards
    std::int32_t deviceCode = 0;
    // Picks the step when deviceCode is 1020. Part 0 sends zeros and does not read the text, so
    // even "abc" passes; part 1 sends the value.
    std::int32_t part = 0;
};

TEST_P(Enri63Frames, WriteFramesAndConvertedTexts) {
    // Format 5 turns a date into seconds since 1970: 01.01.1974 is 1461 days, so 1461 * 86400 + 60
    // = 126230460, sent as 07 86 1F BC. The limit is a signed 32-bit count: 19.01.2038 03:14:08
    // would be 2147483648, one more than fits, and is refused. Scaling cuts instead of rounding:
    // "2.57" in tenths is 25.
    const WriteCase cases[] = {
        {.why = "a comma becomes a point, %u reads 1",
         .kind = 1,
         .text = "1,5",
         .frame = {0x10, 0x00, 0x20, 0x00, 0x02, 0x04, 0x00, 0x00, 0x00, 0x01},
         .textAfter = "1.5",
         .output = "1"},
        {.why = "32 bits to the input registers",
         .kind = 32,
         .text = "70000",
         .frame = {0x10, 0x00, 0x20, 0x00, 0x02, 0x04, 0x00, 0x01, 0x11, 0x70},
         .textAfter = "70000",
         .output = "70000"},
        {.why = "hundredths",
         .kind = 33,
         .text = "12,34",
         .format = 2,
         .frame = {0x10, 0x00, 0x20, 0x00, 0x02, 0x04, 0x00, 0x00, 0x04, 0xD2},
         .textAfter = "1234",
         .output = "1234"},
        {.why = "hundredths scale in decimal: 1.15 is 115, not 114",
         .kind = 9,
         .text = "1.15",
         .format = 2,
         .frame = {0x06, 0x00, 0x20, 0x00, 0x73},
         .textAfter = "115"},
        {.why = "tenths",
         .kind = 9,
         .text = "2.57",
         .format = 3,
         .frame = {0x06, 0x00, 0x20, 0x00, 0x19},
         .textAfter = "25"},
        {.why = "a negative scaled value is refused, not sent as its magnitude",
         .kind = 9,
         .text = "-2.5",
         .format = 2,
         .code = PLUGIN_ERR_VALUE_TEXT,
         .textAfter = "-2.5"},
        {.why = "eight binary digits",
         .kind = 5,
         .text = "00010011",
         .format = 1,
         .frame = {0x06, 0x00, 0x20, 0x00, 0x13},
         .textAfter = "19"},
        {.why = "seven binary digits",
         .kind = 5,
         .text = "0010011",
         .format = 1,
         .code = PLUGIN_ERR_VALUE_TEXT,
         .textAfter = "0010011"},
        {.why = "signed byte",
         .kind = 7,
         .text = "-1",
         .frame = {0x06, 0x00, 0x20, 0x00, 0xFF},
         .textAfter = "-1"},
        {.why = "unsigned 16 bits",
         .kind = 9,
         .text = "4660",
         .frame = {0x06, 0x00, 0x20, 0x12, 0x34},
         .textAfter = "4660"},
        {.why = "signed 16 bits",
         .kind = 11,
         .text = "-2",
         .frame = {0x06, 0x00, 0x20, 0xFF, 0xFE},
         .textAfter = "-2"},
        {.why = "float",
         .kind = 3,
         .text = "1.5",
         .frame = {0x10, 0x00, 0x20, 0x00, 0x02, 0x04, 0x3F, 0xC0, 0x00, 0x00},
         .textAfter = "1.5",
         .output = "1.500000"},
        {.why = "first step of the two-step write clears the registers at RegisterCount",
         .kind = 3,
         .text = "abc",
         .frame = {0x10, 0x02, 0x03, 0x00, 0x02, 0x04, 0x00, 0x00, 0x00, 0x00},
         .textAfter = "abc",
         .output = "0.000000",
         .deviceCode = 1020},
        {.why = "second step writes the value",
         .kind = 3,
         .text = "2,5",
         .frame = {0x10, 0x00, 0x20, 0x00, 0x02, 0x04, 0x40, 0x20, 0x00, 0x00},
         .textAfter = "2.5",
         .output = "2.500000",
         .deviceCode = 1020,
         .part = 1},
        {.why = "counter: float and four zero bytes",
         .kind = 17,
         .text = "2.5",
         .frame = {0x10, 0x00, 0x20, 0x00, 0x04, 0x08, 0x40, 0x20, 0, 0, 0, 0, 0, 0},
         .textAfter = "2.5",
         .output = "2.500000"},
        {.why = "date and time",
         .kind = 14,
         .text = "17.03.2009 14:05:00",
         .frame = {0x10, 0x00, 0x20, 0x00, 0x02, 0x04, 0x49, 0xBF, 0xAE, 0x0C},
         .textAfter = " 14:05:00",
         .output = "1237298700"},
        {.why = "a date the count cannot hold is refused, not sent as 0",
         .kind = 14,
         .text = "19.01.2038 03:14:08",
         .code = PLUGIN_ERR_YEAR,
         .frame = {0x10, 0x00, 0x20, 0x00, 0x02, 0x04},
         .textAfter = " 03:14:08"},
        {.why = "the same date as a converted value text",
         .kind = 1,
         .text = "19.01.2038 03:14:08",
         .format = 5,
         .code = PLUGIN_ERR_YEAR,
         .textAfter = " 03:14:08"},
        {.why = "a date converted to seconds",
         .kind = 1,
         .text = "01.01.1974 00:01:00",
         .format = 5,
         .frame = {0x10, 0x00, 0x20, 0x00, 0x02, 0x04, 0x07, 0x86, 0x1F, 0xBC},
         .textAfter = "126230460",
         .output = "126230460"},
        {.why = "kind 14 cannot read the seconds that format 5 made of its date",
         .kind = 14,
         .text = "17.03.2009 14:05:00",
         .format = 5,
         .code = PLUGIN_ERR_VALUE_TEXT,
         .frame = {0x10, 0x00, 0x20, 0x00, 0x02, 0x04},
         .textAfter = "1237298700"},
        {.why = "a bad date keeps the fixed bytes",
         .kind = 14,
         .text = "31.04.2020",
         .code = PLUGIN_ERR_VALUE_TEXT,
         .frame = {0x10, 0x00, 0x20, 0x00, 0x02, 0x04},
         .textAfter = "31.04.2020"},
        {.why = "no number keeps the fixed bytes",
         .kind = 11,
         .text = "abc",
         .code = PLUGIN_ERR_VALUE_TEXT,
         .frame = {0x06, 0x00, 0x20},
         .textAfter = "abc"},
        {.why = "the format of hours is not this family's",
         .kind = 1,
         .text = "5.6.7",
         .format = 13,
         .frame = {0x10, 0x00, 0x20, 0x00, 0x02, 0x04, 0x00, 0x00, 0x00, 0x05},
         .textAfter = "5.6.7",
         .output = "5"},
        {.why = "input registers are not written",
         .kind = 2,
         .text = "1",
         .code = PLUGIN_ERR_WRITE_KIND,
         .textAfter = "1"},
        {.why = "nor is kind 4",
         .kind = 4,
         .text = "1",
         .code = PLUGIN_ERR_WRITE_KIND,
         .textAfter = "1"},
        {.why = "nor the identification",
         .kind = 13,
         .text = "1",
         .code = PLUGIN_ERR_WRITE_KIND,
         .textAfter = "1"},
        {.why = "nor an archive",
         .kind = 15,
         .text = "1",
         .code = PLUGIN_ERR_WRITE_KIND,
         .textAfter = "1"},
        {.why = "nor ten registers",
         .kind = 30,
         .text = "1",
         .code = PLUGIN_ERR_WRITE_KIND,
         .textAfter = "1"},
    };
    for (const WriteCase& c : cases) {
        caller::Request request;
        request->RequestKind = c.kind;
        request->RegisterAddress = 0x0020;
        // Differs from the address in both bytes, so the frame shows which field the plug-in used.
        // Only the clearing step of the two-step write is expected to send 02 03.
        request->RegisterCount = 0x0203;
        request->ValueFormat = c.format;
        request->DeviceCode = c.deviceCode;
        request->PartIndex = c.part;
        // A copy, because FillWrite replaces the text it is given and the table is const.
        std::string text = c.text;
        // The text goes to the plug-in in code page 1251 and comes back as UTF-8, so the expected
        // texts can be written as UTF-8 literals.
        const caller::Result result = caller::FillWrite(plugin_, request, text);
        EXPECT_EQ(result.Code, c.code) << c.why;
        EXPECT_EQ(result.Frame, c.frame) << c.why;
        EXPECT_EQ(text, c.textAfter) << c.why;
        EXPECT_EQ(request.Output(), c.output) << c.why;
        // Moving on to the second step is left to the caller: the plug-in must not change
        // PartIndex, not even after a successful first step.
        EXPECT_EQ(request->PartIndex, c.part) << c.why;
    }
}

// The names are written out here and not taken from kFamily63, so a model added to that array is
// not covered by these frame tests until it is added here too.
INSTANTIATE_TEST_SUITE_P(Models, Enri63Frames, ::testing::Values("ENRI63M", "ENRI63"));

} // namespace
