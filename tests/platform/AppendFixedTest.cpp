/*
 * Checks that AppendFixed writes a double with a given number of decimals exactly as printf's
 * "%.*f" does, taking the expected text from platform::Format. Fixed turns the appending call into
 * one that returns the text. Both tests compare it over many values, and the pseudo-random ones
 * come from fixed seeds, so a failure can be repeated.
 */
#include "platform/Format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace {

std::string Fixed(double value, int decimals) {
    // The leading "x" must survive the call: if AppendFixed replaced the text instead of adding to
    // it, substr(1) would cut off a real character and the comparison would fail.
    std::string text = "x";
    platform::AppendFixed(text, value, decimals);
    return text.substr(1);
}

TEST(AppendFixed, GivesWhatPrintfGives) {
    const double values[] = {0.0,
                             -0.0,
                             0.0005,
                             0.0015,
                             -0.0004,
                             2.5,
                             0.125,
                             1.0 / 3,
                             999900.0,
                             -999990,
                             1e9,
                             1e15,
                             123.4565,
                             0.2388458,
                             -400000.0,
                             1e-300,
                             4.0005,
                             99.995,
                             std::numeric_limits<double>::infinity(),
                             std::nan("")};
    for (const double value : values)
        for (int decimals = 0; decimals <= 3; ++decimals)
            EXPECT_EQ(Fixed(value, decimals), platform::Format("%.*f", decimals, value))
                << value << " " << decimals;

    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> spread(-2e6, 2e6);
    for (int i = 0; i < 20000; ++i) {
        // Many values with few decimals, as archives hold them, and any doubles.
        const double value = i % 2 ? spread(random) : std::round(spread(random) * 1000) / 1000;
        for (const int decimals : {2, 3})
            ASSERT_EQ(Fixed(value, decimals), platform::Format("%.*f", decimals, value)) << value;
    }
}

// A tie goes to the even digit: 2.5 with no decimals gives "2", and 0.125 with two gives "0.12".
TEST(AppendFixed, RoundsExactTiesAndHugeValuesAsPrintf) {
    std::mt19937_64 random(11);
    for (int i = 0; i < 20000; ++i) {
        // m / 2^k is exact in binary, so many of these are ties at some decimals.
        const double tie = std::ldexp(static_cast<double>(random() % 100000000) - 5e7,
                                      -static_cast<int>(random() % 12));
        // The exponent runs from 30 to 1019, so the value stays finite but is often far too large
        // for a 64-bit integer.
        const double huge = std::ldexp(1.0 + static_cast<double>(random() % 1000) / 1000,
                                       30 + static_cast<int>(random() % 990));
        for (int decimals = 0; decimals <= 6; ++decimals)
            for (const double value : {tie, huge, -huge})
                ASSERT_EQ(Fixed(value, decimals), platform::Format("%.*f", decimals, value))
                    << value << " " << decimals;
    }
}

} // namespace
