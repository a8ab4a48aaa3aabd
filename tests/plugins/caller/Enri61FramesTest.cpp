/*
 * Checks the request frames the three plugins build, byte by byte and without a meter. Tables of
 * ReadCase and WriteCase hold the request fields next to the expected frame, return code and, for
 * writes, the texts left behind. Each table runs against every model of the family, and kinds 26
 * and 18, where the models differ, are handled apart. Frames begin with the function byte and hold
 * 16-bit fields high byte first.
 */
#include "tests/plugins/caller/PluginCaller.h"

namespace {

using caller::ByteVector;
using caller::Date;
using caller::kFamily61;
using caller::ReadCase;
using caller::WriteCase;

// Takes the case by value, so the part number can be set without touching the caller's constant.
caller::Result Read(const caller::Plugin& plugin, ReadCase c, std::int32_t part = 0) {
    c.part = part;
    return caller::FillRead(plugin, c);
}

// The read frames are the same in the three models but for kinds 26 and 18.
TEST(Enri61Frames, ReadFramesByteForByte) {
    const OleDateTime march17 = Date(2009, 3, 17, 14, 5, 30);
    // A register frame is function, address and register count: 1 for a byte, 2 for a float, 4 for
    // a counter. An archive kind with no second counter and no index asks for the identification,
    // 0x11. With a second counter the frame is 0x41, address, count 1, a 1 for by date, then
    // second, minute, hour, day, month and year modulo 100, so 14:05:30 on 17.03.2009 ends 1E 05
    // 0E 11 03 09. Event kinds put 0 and the 16-bit index there. For a year that cannot be sent
    // the error comes with a frame lacking its year byte.
    const ReadCase cases[] = {
        {.why = "four of them for DeviceCode 1017",
         .kind = 1,
         .address = 0x0102,
         .device = 1017,
         .frame = {0x03, 0x01, 0x02, 0x00, 0x04}},
        {.why = "float holding, 1017",
         .kind = 3,
         .address = 0x0102,
         .device = 1017,
         .frame = {0x03, 0x01, 0x02, 0x00, 0x04}},
        {.why = "float input", .kind = 4, .address = 0x10, .frame = {0x04, 0x00, 0x10, 0x00, 0x02}},
        {.why = "byte", .kind = 7, .address = 0x10, .frame = {0x03, 0x00, 0x10, 0x00, 0x01}},
        {.why = "input register",
         .kind = 12,
         .address = 0x10,
         .frame = {0x04, 0x00, 0x10, 0x00, 0x01}},
        {.why = "date and time",
         .kind = 14,
         .address = 0x20,
         .frame = {0x03, 0x00, 0x20, 0x00, 0x02}},
        {.why = "counter", .kind = 17, .address = 0x20, .frame = {0x04, 0x00, 0x20, 0x00, 0x04}},
        {.why = "archive counters 0: identification", .kind = 20, .frame = {0x11}},
        {.why = "general record by date",
         .kind = 20,
         .address = 0x0010,
         .seconds = 5,
         .time = march17,
         .frame = {0x41, 0x00, 0x10, 0x00, 0x01, 0x01, 0x1E, 0x05, 0x0E, 0x11, 0x03, 0x09}},
        {.why = "1999 ends with 63",
         .kind = 15,
         .address = 0x0010,
         .seconds = 5,
         .time = Date(1999, 12, 31, 23, 59, 59),
         .frame = {0x41, 0x00, 0x10, 0x00, 0x01, 0x01, 59, 59, 23, 31, 12, 0x63}},
        {.why = "before 1970 ends with the month",
         .kind = 20,
         .address = 0x0010,
         .seconds = 5,
         .time = Date(1969, 12, 31),
         .code = PLUGIN_ERR_YEAR,
         .frame = {0x41, 0x00, 0x10, 0x00, 0x01, 0x01, 0, 0, 0, 31, 12}},
        {.why = "invalid date",
         .kind = 15,
         .seconds = 1,
         .time = {.Days = 0, .Status = OLE_DATE_INVALID},
         .code = PLUGIN_ERR_YEAR,
         .frame = {0x41, 0x00, 0x00, 0x00, 0x01, 0x01, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {.why = "event log by index",
         .kind = 22,
         .address = 0x0300,
         .index = 0x1234,
         .seconds = 1,
         .frame = {0x41, 0x03, 0x00, 0x00, 0x01, 0x00, 0x12, 0x34}},
        {.why = "event text by index",
         .kind = 25,
         .address = 0x0301,
         .index = 7,
         .frame = {0x41, 0x03, 0x01, 0x00, 0x01, 0x00, 0x00, 0x07}},
        {.why = "second counter -1", .kind = 21, .seconds = -1, .code = PLUGIN_ERR_COUNTER},
        {.why = "no kind 16", .kind = 16, .code = PLUGIN_ERR_UNSUPPORTED},
        {.why = "no kind 27", .kind = 27, .code = PLUGIN_ERR_UNSUPPORTED},
    };
    for (const char* model : kFamily61) {
        const caller::Plugin& plugin = caller::Loaded(model);
        ASSERT_TRUE(plugin.Loaded()) << model;
        // The model's name goes in front of the case's text, since the same table runs three
        // times.
        for (const ReadCase& c : cases)
            caller::ExpectReadFrame(plugin, c, std::string(model) + ": ");
        // Kept out of the table because ENRI61 refuses this kind and leaves the frame empty, while
        // the other two build a usual frame by date.
        const ReadCase totals{
            .why = "totals", .kind = 26, .address = 0x40, .seconds = 1, .time = Date(2009, 3, 17)};
        const caller::Result result = Read(plugin, totals);
        if (std::string(model) == "ENRI61") {
            EXPECT_EQ(result.Code, PLUGIN_ERR_UNSUPPORTED);
            EXPECT_TRUE(result.Frame.empty());
        } else {
            EXPECT_EQ(result.Code, PLUGIN_OK) << model;
            EXPECT_EQ(result.Frame,
                      (ByteVector{0x41, 0x00, 0x40, 0x00, 0x01, 0x01, 0, 0, 0, 17, 3, 9}));
        }
    }
}

TEST(Enri61Frames, MultiPartAddressByte) {
    // Only the low address byte reaches the frame: the expected high byte is 0x00, not 0x12.
    const ReadCase record{
        .why = "part", .kind = 18, .address = 0x1220, .seconds = 1, .time = Date(2009, 3, 17)};
    for (const char* model : kFamily61) {
        // The first four parts step by 3 from 0x20. In ENRI61 the fifth goes on to 0x2C; in the
        // other two it jumps to 0x32.
        const std::uint8_t fifth = std::string(model) == "ENRI61" ? 0x2C : 0x32;
        const std::uint8_t x[] = {0x20, 0x23, 0x26, 0x29, fifth};
        // All five frames are built for every model, even past the last part its record has. The
        // builder does not stop the reading; that is left to the more-parts flag set on unpacking.
        for (int part = 0; part < 5; ++part) {
            const caller::Result result = Read(caller::Loaded(model), record, part);
            ASSERT_EQ(result.Code, PLUGIN_OK);
            EXPECT_EQ(result.Frame,
                      (ByteVector{0x41, 0x00, x[part], 0x00, 0x01, 0x01, 0, 0, 0, 17, 3, 9}))
                << model << " part " << part;
        }
    }
}

TEST(Enri61Frames, WriteFramesAndConvertedTexts) {
    // A decimal comma becomes a point in the caller's text even when the value is then refused, as
    // with -1,5. Formats rewrite the text to the number sent: 00001111 becomes 15, and 1,5 in
    // hundredths becomes 150, or 0x96. 3.4028235e38 lies above the largest float but rounds to it,
    // so it is accepted. With device 1020 part 0 writes zero to the address in RegisterCount, here
    // 0x40, and part 1 the value to 0x20; the output holds what each frame carried.
    const WriteCase cases[] = {
        {.why = "float, decimal comma",
         .kind = 3,
         .text = "2,5",
         .frame = {0x10, 0x00, 0x20, 0x00, 0x02, 0x04, 0x40, 0x20, 0x00, 0x00},
         .textAfter = "2.5",
         .output = "2.500000"},
        {.why = "two-step write: zero to RegisterCount first",
         .kind = 3,
         .text = "2.5",
         .device = 1020,
         .frame = {0x10, 0x00, 0x40, 0x00, 0x02, 0x04, 0, 0, 0, 0},
         .textAfter = "2.5",
         .output = "0.000000"},
        {.why = "two-step write: then the value",
         .kind = 3,
         .text = "2.5",
         .device = 1020,
         .part = 1,
         .frame = {0x10, 0x00, 0x20, 0x00, 0x02, 0x04, 0x40, 0x20, 0x00, 0x00},
         .textAfter = "2.5",
         .output = "2.500000"},
        {.why = "a decimal underflow is zero",
         .kind = 17,
         .text = "1e-400",
         .frame = {0x10, 0x00, 0x20, 0x00, 0x04, 0x08, 0, 0, 0, 0, 0, 0, 0, 0},
         .textAfter = "1e-400",
         .output = "0.000000"},
        {.why = "just above the largest float",
         .kind = 3,
         .text = "3.4028235e38",
         .frame = {0x10, 0x00, 0x20, 0x00, 0x02, 0x04, 0x7F, 0x7F, 0xFF, 0xFF},
         .textAfter = "3.4028235e38",
         .output = "340282346638528859811704183484516925440.000000"},
        {.why = "binary byte",
         .kind = 5,
         .text = "00001111",
         .format = 1,
         .frame = {0x06, 0x00, 0x20, 0x00, 15},
         .textAfter = "15"},
        {.why = "binary needs 8 characters",
         .kind = 5,
         .text = "1010",
         .format = 1,
         .code = PLUGIN_ERR_VALUE_TEXT,
         .textAfter = "1010"},
        {.why = "binary digits only",
         .kind = 5,
         .text = "00001121",
         .format = 1,
         .code = PLUGIN_ERR_VALUE_TEXT,
         .textAfter = "00001121"},
        {.why = "hundredths",
         .kind = 9,
         .text = "1,5",
         .format = 2,
         .frame = {0x06, 0x00, 0x20, 0x00, 0x96},
         .textAfter = "150"},
        {.why = "a negative value is refused, not sent as its magnitude",
         .kind = 9,
         .text = "-1,5",
         .format = 2,
         .code = PLUGIN_ERR_VALUE_TEXT,
         .textAfter = "-1.5"},
        {.why = "the family has no date formats",
         .kind = 1,
         .text = "5",
         .format = 5,
         .frame = {0x10, 0x00, 0x20, 0x00, 0x02, 0x04, 0, 0, 0, 5},
         .textAfter = "5",
         .output = "5"},
        {.why = "kind 18 is not written",
         .kind = 18,
         .text = "1",
         .code = PLUGIN_ERR_WRITE_KIND,
         .textAfter = "1"},
    };
    for (const char* model : kFamily61) {
        const caller::Plugin& plugin = caller::Loaded(model);
        ASSERT_TRUE(plugin.Loaded()) << model;
        for (const WriteCase& c : cases)
            caller::ExpectWriteFrame(plugin, c, std::string(model) + ": ");
    }
}

} // namespace
