/*
 * Checks the small text helpers of the plug-ins: writing and scanning numbers, scaling decimal
 * text, reading a version string, formatting archive fields and encoding slot names. Number output
 * is compared with snprintf in the "C" locale, the other helpers with fixed expectations.
 * LC_NUMERIC is shared by the whole process, so a test that changes it must put "C" back for those
 * that follow.
 */
#include "plugins/common/ArchiveSlots.h"
#include "plugins/common/MeterVersion.h"
#include "plugins/common/NumberText.h"
#include "plugins/common/SlotName.h"
#include "plugins/common/TextScan.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

namespace {

// Follows the current LC_NUMERIC, so the caller has to set "C" first. The longest sample, 1e300
// with seven decimals, takes 309 characters and fits the buffer.
std::string Printf(const char* format, double value) {
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

// Chosen around the points where %G changes its form. With seven digits 9999999.5 rounds up to
// 1E+07 while 1234567 stays plain, and 1e-5 takes an exponent while -0.0004 does not. Negative
// zero keeps its sign, and infinities and NaN are upper case in %G but lower case in %f.
const double kSamples[] = {0.0,      -0.0,      1.0,
                           -2.0,     12.5,      0.1,
                           1e-5,     1.5e-10,   123456789.0,
                           1e7,      9999999.5, 3.14159265,
                           -0.0004,  1e300,     -2.5e-300,
                           65535.,   0.5,       1234567.0,
                           HUGE_VAL, -HUGE_VAL, std::numeric_limits<double>::quiet_NaN()};

// The C library in the "C" locale is the reference for the text.
TEST(NumberText, MatchesPrintfInTheCLocale) {
    ASSERT_NE(std::setlocale(LC_NUMERIC, "C"), nullptr);
    for (const double value : kSamples) {
        std::string general;
        plugin::AppendGeneral(general, value, 7);
        EXPECT_EQ(general, Printf("%.7G", value)) << value;
        for (int decimals : {1, 2, 3, 4, 6, 7}) {
            std::string fixed;
            plugin::AppendFixed(fixed, value, decimals);
            const std::string format = "%." + std::to_string(decimals) + "f";
            EXPECT_EQ(fixed, Printf(format.c_str(), value)) << value;
        }
    }
}

TEST(NumberText, IgnoresTheProcessLocale) {
    // A failed setlocale returns null and leaves the locale as it was, so the second name is tried
    // just when the first is not installed.
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr &&
        std::setlocale(LC_NUMERIC, "ru_RU.UTF-8") == nullptr)
        GTEST_SKIP() << "no locale with a decimal comma installed";
    std::string text;
    plugin::AppendFixed(text, 12.5, 3);
    text += ' ';
    plugin::AppendGeneral(text, 0.25, 7);
    double read = 0;
    // A scan that followed the locale would stop at the point and read 2.
    plugin::TextScanner("2.75").Float(read);
    // Restored before the checks, because the setting outlives this test.
    std::setlocale(LC_NUMERIC, "C");
    EXPECT_EQ(text, "12.500 0.25");
    EXPECT_EQ(read, 2.75);
}

// 1e39 is above the largest float, about 3.4e38. A plain cast of such a value is undefined in C++,
// so the result must not be left to it.
TEST(NumberText, ToSingleGoesToInfinityBeyondTheFloatRange) {
    EXPECT_EQ(plugin::ToSingle(0.1), 0.1F);
    EXPECT_EQ(plugin::ToSingle(1e39), std::numeric_limits<float>::infinity());
    EXPECT_EQ(plugin::ToSingle(-1e300), -std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::isnan(plugin::ToSingle(std::numeric_limits<double>::quiet_NaN())));
}

// The width counts the minus sign, so -1 in four places is -001, and it is a minimum, so 12345 is
// not cut to two. 42 is 32 + 8 + 2, hence 00101010.
TEST(NumberText, PadsAndSpellsOutBits) {
    std::string text;
    plugin::AppendZeroPadded(text, 5, 2);
    text += '|';
    plugin::AppendZeroPadded(text, -1, 4);
    text += '|';
    plugin::AppendZeroPadded(text, 12345, 2);
    text += '|';
    plugin::AppendBinary(text, 42, 8);
    text += '|';
    plugin::AppendHexByte(text, 0xA5);
    EXPECT_EQ(text, "05|-001|12345|00101010|A5");
}

// Leading blanks are skipped and a scan stops at the first character that does not fit, so "4660x"
// succeeds. An exponent mark without digits is ignored, as in "1e", but a lone point is no number.
TEST(TextScanner, FollowsTheScanfRules) {
    std::uint32_t u = 0;
    EXPECT_TRUE(plugin::TextScanner("  4660x").Unsigned(u));
    EXPECT_EQ(u, 4660U);
    EXPECT_TRUE(plugin::TextScanner("-2").Unsigned(u));
    EXPECT_EQ(u, 0xFFFFFFFEU); // wraps as the C library does
    EXPECT_FALSE(plugin::TextScanner("x1").Unsigned(u));
    EXPECT_FALSE(plugin::TextScanner("").Unsigned(u));
    std::int32_t d = 0;
    EXPECT_TRUE(plugin::TextScanner("+17").Signed(d));
    EXPECT_EQ(d, 17);
    EXPECT_TRUE(plugin::TextScanner(" -1").Signed(d));
    EXPECT_EQ(d, -1);
    double f = 0;
    for (const auto& [text, value] : std::vector<std::pair<std::string, double>>{
             {"12.5", 12.5}, {" -.5e1x", -5.0}, {"3.", 3.0}, {"1e", 1.0}, {"+2E-2", 0.02}}) {
        ASSERT_TRUE(plugin::TextScanner(text).Float(f)) << text;
        EXPECT_DOUBLE_EQ(f, value) << text;
    }
    EXPECT_TRUE(plugin::TextScanner("inf").Float(f));
    EXPECT_TRUE(std::isinf(f));
    EXPECT_FALSE(plugin::TextScanner(".").Float(f));
    EXPECT_FALSE(plugin::TextScanner("abc").Float(f));
    // One scanner keeps its position between calls: the first number takes 7, the literal one
    // space, and the second number skips the other space before 8.
    plugin::TextScanner spaced("7  8");
    EXPECT_TRUE(spaced.Unsigned(u) && spaced.Literal(' ') && spaced.Unsigned(u));
    EXPECT_EQ(u, 8U);
}

// Works on the digits because a double would lose units: 0.57 * 100 comes out just under 57 and
// would be cut to 56. Digits past the shift are dropped, so 3.217 gives 321. The limit is 32 bits:
// 42949672.95 scales to exactly 4294967295, and one hundredth more is refused.
TEST(ScaledMagnitude, ScalesDecimalTextExactly) {
    struct Case {
        const char* text;
        int shift;
        bool ok;
        std::uint32_t value;
    };
    const Case cases[] = {
        {"0.57", 2, true, 57},
        {"3.217", 2, true, 321},
        {"1.15", 2, true, 115},
        {"0.29", 2, true, 29},
        {"0.57", 1, true, 5},
        {"12", 2, true, 1200},
        {"1e1", 1, true, 100},
        {"0.001", 2, true, 0},
        {"42949672.95", 2, true, 4294967295U},
        {"42949672.96", 2, false, 0},
        {"1e30", 2, false, 0},
    };
    for (const Case& c : cases) {
        plugin::DecimalText number;
        ASSERT_TRUE(plugin::ScanDecimal(c.text, number)) << c.text;
        std::uint32_t value = 0;
        EXPECT_EQ(plugin::ScaledMagnitude(number, c.shift, value), c.ok) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
    plugin::DecimalText number;
    EXPECT_FALSE(plugin::ScanDecimal("nan", number));
    ASSERT_TRUE(plugin::ScanDecimal("-0.5", number));
    EXPECT_TRUE(number.Negative);
}

// The stored text runs through the blank after the fourth number and drops the rest.
TEST(ParseMeterVersion, TakesFourNumbersAroundTheFirstPoint) {
    RequestDescriptor request{};
    plugin::ParseMeterVersion(request, "ver 76.90.1.52 build 7");
    EXPECT_EQ(request.FirmwareVersion[0], 76);
    EXPECT_EQ(request.FirmwareVersion[1], 90);
    EXPECT_EQ(request.FirmwareVersion[2], 1);
    EXPECT_EQ(request.FirmwareVersion[3], 52);
    ASSERT_NE(request.IdentificationText, nullptr);
    EXPECT_STREQ(request.IdentificationText, "ver 76.90.1.52 ");

    // These lack a number before the first point, have no point at all, or break off before four
    // numbers; the request must then stay as it was, with no partial version.
    for (const char* text : {"v.76.90.1.52", ".1.2.3.4", "no version", "ab 76.90.x"}) {
        RequestDescriptor unchanged{};
        plugin::ParseMeterVersion(unchanged, text);
        EXPECT_EQ(unchanged.FirmwareVersion[0], 0) << text;
        EXPECT_EQ(unchanged.IdentificationText, nullptr) << text;
    }
    // The text belongs to the request and is released with the plug-in's own function; the
    // requests in the loop hold none.
    PluginFree(request.IdentificationText);
}

TEST(FormatArchiveField, FormatsEachSlotType) {
    // Copy: marker, function code, one byte, then the record data.
    std::vector<std::uint8_t> copy(3 + 16, 0);
    // Offsets count from the record data, after the three leading bytes. Nothing checks the
    // bounds: the last call, four bytes at 12, ends exactly at the end of the copy.
    const auto put = [&](std::size_t offset, std::initializer_list<std::uint8_t> bytes) {
        std::size_t at = 3 + offset;
        for (std::uint8_t b : bytes)
            copy[at++] = b;
    };
    put(0, {0x12, 0x34});
    put(2, {0xFF, 0xFE});
    put(4, {0, 0, 0, 5, 0x3E, 0x80, 0, 0}); // 5 + 0.25
    put(12, {0x40, 0x49, 0x0F, 0xDB});      // pi as a float
    struct Case {
        plugin::ArchiveSlot slot;
        const char* cell;
    };
    using namespace plugin;
    // Fields are read high byte first. A counter is a 32-bit whole part followed by a float
    // fraction, eight bytes in all, so at offset 14 it would run past the 16 data bytes and its
    // cell stays empty. Offset -4 falls before the copy, with the same result. The unknown type 42
    // is read as an unsigned 16-bit number.
    const Case cases[] = {
        {{.Name = SlotName("a"), .Offset = 0, .Type = SLOT_UINT16}, "\t4660\f"},
        {{.Name = SlotName("b"), .Offset = 2, .Type = SLOT_INT16}, "\t-2\f"},
        {{.Name = SlotName("c"), .Offset = 4, .Type = SLOT_COUNTER}, "\t5.2500000\f"},
        {{.Name = SlotName("d"), .Offset = 12, .Type = SLOT_FLOAT}, "\t3.141593\f"},
        {{.Name = SlotName("e"), .Offset = 0, .Type = SLOT_UINT32}, "\t305463294\f"},
        {{.Name = SlotName("f"), .Offset = 1, .Type = SLOT_BYTE}, "\t52\f"},
        {{.Name = SlotName("g"), .Offset = 0, .Type = SLOT_PART_START}, "\t\f"},
        {{.Name = SlotName("h"), .Offset = 0, .Type = 42}, "\t4660\f"},
        {{.Name = SlotName("i"), .Offset = 14, .Type = SLOT_COUNTER}, "\t\f"}, // beyond the copy
        {{.Name = SlotName("j"), .Offset = -4, .Type = SLOT_UINT16}, "\t\f"},
    };
    for (const Case& c : cases) {
        const ArchiveSlot table[] = {c.slot};
        EXPECT_EQ(FormatArchiveField(copy, table, 0), c.cell) << c.slot.NameText();
    }
    // A text ends at the first zero byte, so the C after it is not shown.
    std::vector<std::uint8_t> text = {1, 0x41, 0, 'A', 'B', 0, 'C'};
    const ArchiveSlot textSlot[] = {{.Name = SlotName("t"), .Offset = 0, .Type = SLOT_TEXT}};
    EXPECT_EQ(FormatArchiveField(text, textSlot, 0), "\tAB\f");
    // No zero byte ends this text, and the cell is cut at 251 characters.
    std::vector<std::uint8_t> longText(3 + 300, 'x');
    EXPECT_EQ(FormatArchiveField(longText, textSlot, 0), "\t" + std::string(251, 'x') + "\f");
}

// Each Cyrillic letter becomes one byte, so the terminator stands at index 4. The casts matter
// where char is signed, since 0xED would compare as a negative number.
TEST(SlotName, ConvertsToCodePage1251) {
    constexpr auto name = plugin::SlotName("Tнар");
    EXPECT_EQ(name[0], 'T'); // Latin T
    EXPECT_EQ(static_cast<unsigned char>(name[1]), 0xEDU);
    EXPECT_EQ(static_cast<unsigned char>(name[3]), 0xF0U);
    EXPECT_EQ(name[4], '\0');
}

} // namespace
