/*
 * Checks, byte for byte, the request frames the ENRI62 plugin builds for reads and writes,
 * starting at the function code. Table rows describe a request and the expected code, frame and
 * texts, and shared helpers run them; the multi-part and two-step cases fill a caller::Request
 * directly, because there PartIndex changes what is built. Writes also convert the user's text, so
 * the text left afterwards and the output are part of the result.
 */
#include "tests/plugins/caller/PluginCaller.h"

namespace {

using caller::ByteVector;
using caller::Date;
using caller::ReadCase;
using caller::WriteCase;

// Loaded once, on first use. There is no fixture here, so each test asserts Loaded() itself before
// building a frame.
const caller::Plugin& Enri62() {
    static const caller::Plugin plugin("ENRI62");
    return plugin;
}

TEST(Enri62Frames, ReadFramesByteForByte) {
    ASSERT_TRUE(Enri62().Loaded());
    // As frame bytes this is 0x30, 0x21, 0x09, 0x06, 0x0B, 0x0C: second 48, minute 33, hour 9, day
    // 6, month 11, year 12.
    const OleDateTime nov6 = Date(2012, 11, 6, 9, 33, 48);
    // Register reads end with a count: two registers for a float, four for a counter. Archive
    // reads have a selector as their sixth byte: 1 is followed by a date from seconds up to year,
    // 0 by a two-byte index, high byte first. The year is sent as its last two digits, so 1999
    // gives 99 (0x63) and 2000 gives 0. A date that cannot be sent fails with PLUGIN_ERR_YEAR but
    // leaves eleven bytes, ending at the month; an invalid date fills its five with 0xFF.
    const ReadCase cases[] = {
        {.why = "two holding registers",
         .kind = 1,
         .address = 0x0123,
         .frame = {0x03, 0x01, 0x23, 0x00, 0x02}},
        {.why = "float input",
         .kind = 4,
         .address = 0x0010,
         .frame = {0x04, 0x00, 0x10, 0x00, 0x02}},
        {.why = "one holding register",
         .kind = 9,
         .address = 0x0001,
         .frame = {0x03, 0x00, 0x01, 0x00, 0x01}},
        {.why = "one input register",
         .kind = 12,
         .address = 0x0456,
         .frame = {0x04, 0x04, 0x56, 0x00, 0x01}},
        {.why = "counter", .kind = 17, .address = 0x0200, .frame = {0x04, 0x02, 0x00, 0x00, 0x04}},
        {.why = "n registers",
         .kind = 21,
         .address = 0x0010,
         .count = 8,
         .frame = {0x03, 0x00, 0x10, 0x00, 0x08}},
        {.why = "record by date",
         .kind = 15,
         .address = 0x0200,
         .index = 5,
         .time = nov6,
         .frame = {0x41, 0x02, 0x00, 0x00, 0x01, 0x01, 0x30, 0x21, 0x09, 0x06, 0x0B, 0x0C}},
        {.why = "block 4 by date, year 1999",
         .kind = 27,
         .address = 0x0300,
         .seconds = 1,
         .time = Date(1999, 12, 31, 23, 59, 59),
         .frame = {0x41, 0x03, 0x00, 0x00, 0x01, 0x01, 59, 59, 23, 31, 12, 0x63}},
        {.why = "year 2000 gives 0",
         .kind = 22,
         .address = 0x0100,
         .seconds = 1,
         .time = Date(2000, 1, 2),
         .frame = {0x41, 0x01, 0x00, 0x00, 0x01, 0x01, 0, 0, 0, 2, 1, 0}},
        {.why = "event log by index",
         .kind = 24,
         .address = 0x0300,
         .index = 0x1234,
         .seconds = 1,
         .frame = {0x41, 0x03, 0x00, 0x00, 0x01, 0x00, 0x12, 0x34}},
        {.why = "kind 16 builds a frame",
         .kind = 16,
         .address = 0x0500,
         .index = 2,
         .frame = {0x41, 0x05, 0x00, 0x00, 0x01, 0x00, 0x00, 0x02}},
        {.why = "before 1970: up to the month byte",
         .kind = 15,
         .address = 0x0200,
         .seconds = 1,
         .time = Date(1969, 12, 31),
         .code = PLUGIN_ERR_YEAR,
         .frame = {0x41, 0x02, 0x00, 0x00, 0x01, 0x01, 0, 0, 0, 31, 12}},
        {.why = "invalid date",
         .kind = 23,
         .address = 0x0200,
         .seconds = 1,
         .time = {.Days = 0, .Status = OLE_DATE_INVALID},
         .code = PLUGIN_ERR_YEAR,
         .frame = {0x41, 0x02, 0x00, 0x00, 0x01, 0x01, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {.why = "second counter -1",
         .kind = 15,
         .index = 3,
         .seconds = -1,
         .code = PLUGIN_ERR_COUNTER},
        {.why = "no read of kind 14", .kind = 14, .code = PLUGIN_ERR_UNSUPPORTED},
        {.why = "no kind 20", .kind = 20, .code = PLUGIN_ERR_UNSUPPORTED},
    };
    for (const ReadCase& c : cases)
        caller::ExpectReadFrame(Enri62(), c, "");
}

// The third frame byte selects the part: three times the part number plus the low address byte.
// Part 3 is 9 for both addresses, although 2 + 9 would be 11. The high address byte, 0x01 in the
// second case, does not reach the frame.
TEST(Enri62Frames, MultiPartAddressByte) {
    ASSERT_TRUE(Enri62().Loaded());
    struct Case {
        std::int32_t address;
        std::uint8_t x[4];
    };
    for (const Case& c : {Case{0x0000, {0, 3, 6, 9}}, Case{0x0102, {2, 5, 8, 9}}}) {
        for (int part = 0; part < 4; ++part) {
            caller::Request request;
            request->RequestKind = 18;
            // DeviceCode is not set, so building the fourth frame does not depend on the daily
            // period being chosen.
            request->RegisterAddress = c.address;
            request->SecondCounter = 1;
            request->PartIndex = part;
            request->RecordTime = Date(2012, 11, 6);
            const caller::Result result = caller::FillRead(Enri62(), request);
            ASSERT_EQ(result.Code, PLUGIN_OK);
            EXPECT_EQ(result.Frame,
                      (ByteVector{0x41, 0x00, c.x[part], 0x00, 0x01, 0x01, 0, 0, 0, 6, 11, 12}))
                << c.address << " part " << part;
        }
    }
}

// Function 0x10 writes several registers and carries a register count and a byte count; 0x06
// writes one register and has just the value. Rejected text is left as the user typed it, while
// accepted text may be rewritten in place, such as "12,5" to "12.5".
TEST(Enri62Frames, WriteFramesAndConvertedTexts) {
    ASSERT_TRUE(Enri62().Loaded());
    // Float limits follow rounding to nearest: 3.4028235e38 is within half a step of the largest
    // float, 0x7F7FFFFF, and 3.4028236e38 is not. Hundredths are cut, not rounded, so 3.217 gives
    // 321; doing it on the decimal digits matters for 0.57, since 0.57 * 100 in binary falls just
    // below 57 and would be cut to 56. "5.12.3" is hour 5 on 12 March 1970: 70 days * 86400 + 5 *
    // 3600 = 6066000. Seconds stop at 0x7FFFFFFF, so 2040 is refused.
    const WriteCase cases[] = {
        {.why = "a decimal underflow is zero, not infinity",
         .kind = 3,
         .text = "1e-400",
         .frame = {0x10, 0x00, 0x20, 0x00, 0x02, 0x04, 0x00, 0x00, 0x00, 0x00},
         .textAfter = "1e-400",
         .output = "0.000000"},
        {.why = "just above the largest float rounds down to it",
         .kind = 17,
         .text = "3.4028235e38",
         .frame = {0x10, 0x00, 0x20, 0x00, 0x04, 0x08, 0x7F, 0x7F, 0xFF, 0xFF, 0, 0, 0, 0},
         .textAfter = "3.4028235e38",
         .output = "340282346638528859811704183484516925440.000000"},
        {.why = "beyond half a unit above it overflows",
         .kind = 3,
         .text = "3.4028236e38",
         .frame = {0x10, 0x00, 0x20, 0x00, 0x02, 0x04, 0x7F, 0x80, 0x00, 0x00},
         .textAfter = "3.4028236e38",
         .output = "inf"},
        {.why = "float with a comma",
         .kind = 3,
         .text = "12,5",
         .frame = {0x10, 0x00, 0x20, 0x00, 0x02, 0x04, 0x41, 0x48, 0x00, 0x00},
         .textAfter = "12.5",
         .output = "12.500000"},
        {.why = "a float beyond its range is sent as infinity",
         .kind = 3,
         .text = "1e39",
         .frame = {0x10, 0x00, 0x20, 0x00, 0x02, 0x04, 0x7F, 0x80, 0x00, 0x00},
         .textAfter = "1e39",
         .output = "inf"},
        {.why = "last second the count holds",
         .kind = 14,
         .text = "19.01.2038 03:14:07",
         .frame = {0x10, 0x00, 0x20, 0x00, 0x02, 0x04, 0x7F, 0xFF, 0xFF, 0xFF},
         .textAfter = " 03:14:07",
         .output = "2147483647"},
        {.why = "binary byte",
         .kind = 5,
         .text = "00010010",
         .format = 1,
         .frame = {0x06, 0x00, 0x20, 0x00, 18},
         .textAfter = "18"},
        {.why = "binary needs 8 characters",
         .kind = 5,
         .text = "0001001",
         .format = 1,
         .code = PLUGIN_ERR_VALUE_TEXT,
         .textAfter = "0001001"},
        {.why = "binary digits only",
         .kind = 5,
         .text = "00012010",
         .format = 1,
         .code = PLUGIN_ERR_VALUE_TEXT,
         .textAfter = "00012010"},
        {.why = "hundredths exactly in decimal",
         .kind = 9,
         .text = "0,57",
         .format = 2,
         .frame = {0x06, 0x00, 0x20, 0x00, 57},
         .textAfter = "57"},
        {.why = "hundredths truncated",
         .kind = 9,
         .text = "3.217",
         .format = 2,
         .frame = {0x06, 0x00, 0x20, 0x01, 0x41},
         .textAfter = "321"},
        {.why = "a negative value the register cannot hold",
         .kind = 9,
         .text = "-3.217",
         .format = 2,
         .code = PLUGIN_ERR_VALUE_TEXT,
         .textAfter = "-3.217"},
        {.why = "hour, day and month of 1970",
         .kind = 1,
         .text = "5.12.3",
         .format = 13,
         .frame = {0x10, 0x00, 0x20, 0x00, 0x02, 0x04, 0x00, 0x5C, 0x8F, 0x50},
         .textAfter = "6066000",
         .output = "6066000"},
        {.why = "no 30 February",
         .kind = 1,
         .text = "5.30.2",
         .format = 13,
         .code = PLUGIN_ERR_VALUE_TEXT,
         .textAfter = "5.30.2"},
        {.why = "date as seconds",
         .kind = 1,
         .text = "01.01.1975",
         .format = 5,
         .frame = {0x10, 0x00, 0x20, 0x00, 0x02, 0x04, 0x09, 0x67, 0x53, 0x00},
         .textAfter = "157766400",
         .output = "157766400"},
        {.why = "date beyond 2038 as seconds",
         .kind = 1,
         .text = "01.01.2040",
         .format = 5,
         .code = PLUGIN_ERR_YEAR,
         .textAfter = "01.01.2040"},
    };
    for (const WriteCase& c : cases)
        caller::ExpectWriteFrame(Enri62(), c, "");
}

// Step 0 writes zero to one address and step 1 writes the value to the other, so the order of the
// parts matters: the zero is sent before the new value.
TEST(Enri62Frames, TwoStepWriteClearsTheSecondAddressFirst) {
    ASSERT_TRUE(Enri62().Loaded());
    caller::Request request;
    request->RequestKind = 3;
    request->RegisterAddress = 0x0010;
    // In a two-step write this field is not a count but the address that step 0 clears, as the
    // 0x00, 0x50 in its frame shows.
    request->RegisterCount = 0x0050;
    request->DeviceCode = 1020;
    std::string text = "2.5";
    caller::Result step0 = caller::FillWrite(Enri62(), request, text);
    EXPECT_EQ(step0.Code, PLUGIN_OK);
    EXPECT_EQ(step0.Frame, (ByteVector{0x10, 0x00, 0x50, 0x00, 0x02, 0x04, 0, 0, 0, 0}));
    EXPECT_EQ(request.Output(), "0.000000");

    // The same text serves both steps, so step 0 must not use it up; 2.5 is 0x40200000 as a float.
    request->PartIndex = 1;
    caller::Result step1 = caller::FillWrite(Enri62(), request, text);
    EXPECT_EQ(step1.Frame, (ByteVector{0x10, 0x00, 0x10, 0x00, 0x02, 0x04, 0x40, 0x20, 0, 0}));
    EXPECT_EQ(request.Output(), "2.500000");

    request->PartIndex = 0;
    // PartIndex is 0 again, yet the value goes straight to 0x0010, so the device code and not the
    // part number switches the clearing step on.
    request->DeviceCode = 1025; // outside the two-step codes: an ordinary write
    caller::Result plain = caller::FillWrite(Enri62(), request, text);
    EXPECT_EQ(plain.Frame, step1.Frame);
}

} // namespace
