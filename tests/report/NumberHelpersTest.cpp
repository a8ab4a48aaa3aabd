/*
 * Checks the helpers that turn report text into numbers. ParseNumber rewrites the separator in the
 * caller's string and leaves the value alone when the text is no number; ReadNumber reports
 * success by its result and takes a point or a comma. The reader is compared with std::from_chars
 * on random texts from a fixed seed, so a failure repeats.
 */
#include "report/NumberHelpers.h"
#include "platform/Environment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <random>
#include <string>

TEST(NumberHelpers, DecimalSeparatorComesFromTheLocale) {
    // GetDecimalSeparator takes no argument but follows env.locale, so env must exist before the
    // call. The second change shows that the first answer is not kept.
    platform::TestEnvironment env;
    env.locale.SetDecimalSeparator(',');
    EXPECT_EQ(GetDecimalSeparator(), ',');
    env.locale.SetDecimalSeparator('.');
    EXPECT_EQ(GetDecimalSeparator(), '.');
}

TEST(ParseNumber, AcceptsEitherSeparator) {
    struct Case {
        const char* text;
        char separator;
        const char* rewritten;
        double value; // -999 means "unchanged"
    };
    // The text is rewritten even when parsing fails, and only at its first separator: 1.234.5
    // becomes 1,234.5 and the value stays at -999.
    const Case cases[] = {
        {"12.5", ',', "12,5", 12.5},
        {"12,5", ',', "12,5", 12.5},
        {"1,5", '.', "1.5", 1.5},
        {"12.5", '.', "12.5", 12.5},
        {" -3.25 ", '.', " -3.25 ", -3.25},
        {"+7", ',', "+7", 7.0},
        {"100", ',', "100", 100.0},
        {".5", ',', ",5", 0.5},
        {"5.", '.', "5.", 5.0},
        {"1e3", '.', "1e3", 1000.0},
        {"1.234.5", ',', "1,234.5", -999},
        {"   ", '.', "   ", -999},
        {"", '.', "", -999},
        {"Нет", '.', "Нет", -999},
        {"-", ',', "-", -999},
        {"nan", '.', "nan", -999},
        {"inf", '.', "inf", -999},
        {"0x1A", '.', "0x1A", -999},
        {"12,5", ',', "12,5", 12.5},
        {"1 5", '.', "1 5", -999},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        double value = -999;
        ParseNumber(text, &value, c.separator);
        EXPECT_EQ(text, c.rewritten) << c.text;
        EXPECT_DOUBLE_EQ(value, c.value) << c.text;
    }
}

TEST(WordArrayContains, FindsOnlyListedCodes) {
    EXPECT_FALSE(WordArrayContains({}, 0));
    const std::vector<std::uint16_t> codes{3, 65535, 7};
    EXPECT_TRUE(WordArrayContains(codes, 7));
    EXPECT_TRUE(WordArrayContains(codes, 65535));
    // A comparison cut to 16 bits would turn -1 into 65535, which is in the list.
    EXPECT_FALSE(WordArrayContains(codes, -1));
    EXPECT_FALSE(WordArrayContains(codes, 4));
}

TEST(ReadNumber, GivesWhatFromCharsGivesForEveryLengthAndPoint) {
    std::mt19937_64 random(5);
    for (int i = 0; i < 50000; ++i) {
        const std::size_t digits = 1 + random() % 19;
        std::string plain;
        for (std::size_t d = 0; d < digits; ++d)
            plain += static_cast<char>('0' + random() % 10);
        // A point at 0 gives texts like .5. One at the very end, like 5., is kept only in every
        // seventh round; otherwise the number stays whole.
        if (const std::size_t point = random() % (digits + 1); point < digits || i % 7 == 0)
            plain.insert(point, ".");
        if (i % 3 == 0)
            plain.insert(0, "-");
        double expected = 0.0;
        std::from_chars(plain.data(), plain.data() + plain.size(), expected);
        std::string comma = plain;
        std::replace(comma.begin(), comma.end(), '.', ',');
        for (const std::string& text : {plain, comma, "+" + comma}) {
            if (text.starts_with("+-"))
                continue;
            double value = -1.0;
            ASSERT_TRUE(ReadNumber(text, value)) << text;
            ASSERT_EQ(value, expected) << text;
            // -0.0 equals 0.0, so only the sign bit shows a minus lost from a text like -000.
            ASSERT_EQ(std::signbit(value), std::signbit(expected)) << text;
        }
    }
}
