// Numbers as text: the C library route the browser build takes must give the standard
// library's answers, word for word and digit for digit.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "platform/core/NumberText.h"

namespace nw {
namespace {

// Runs the same input through the functions in c_library and through their plain namesakes, and
// accepts no difference between them. The first test turns floating-point values into text, from
// tables of edge cases and from random bits. The second turns words into numbers and compares both
// the verdict and the value left behind.
TEST(NumberText, TheCLibraryWritesFloatsAsToCharsDoes) {
    // Among these are negative zero, the smallest and the largest positive double, and sizes
    // around which notation may switch to an exponent.
    const double doubles[] = {0.0,         -0.0,
                              0.1,         2.5,
                              1.0 / 3.0,   1e20,
                              1e21,        1e-7,
                              123456789.0, 99.99999237060547,
                              5e-324,      1.7976931348623157e308,
                              -42.0,       1e16,
                              0.001,       1234.5678};
    for (double value : doubles) {
        EXPECT_EQ(c_library::ShortestText(value), ShortestText(value)) << value;
    }
    const float floats[] = {0.0f,          0.1f,     2.5f,   1e20f,  1e-7f, 16777216.0f,
                            3.4028235e38f, 1.4e-45f, -7.25f, 100.0f, 0.3f};
    for (float value : floats) {
        EXPECT_EQ(c_library::ShortestText(value), ShortestText(value)) << value;
    }
    // Random bit patterns cover exponents and digit counts the table does not.
    std::mt19937_64 random(7);
    for (int i = 0; i < 2000; ++i) {
        // One draw serves twice: all 64 bits form the double, the low 32 the float.
        const std::uint64_t bits = random();
        double d = 0.0;
        std::memcpy(&d, &bits, sizeof d);
        float f = 0.0f;
        const auto low = static_cast<std::uint32_t>(bits);
        std::memcpy(&f, &low, sizeof f);
        // Random bits can also spell infinity or NaN, which are left out.
        if (std::isfinite(d)) {
            ASSERT_EQ(c_library::ShortestText(d), ShortestText(d)) << bits;
        }
        if (std::isfinite(f)) {
            ASSERT_EQ(c_library::ShortestText(f), ShortestText(f)) << low;
        }
    }
}

TEST(NumberText, TheCLibraryTakesTheWordsFromCharsTakes) {
    // strtod skips leading spaces and takes "+1" and "0x10" as numbers, while from_chars does not,
    // so these words show whether the two routes agree.
    const char* words[] = {"1.5",  "0",     "-2", "1e3",    "2.5e-3", ".5", "5.",
                           "+1",   " 1",    "1 ", "0x10",   "1e",     "",   "abc",
                           "1.5x", "1e999", "-",  "1e-999", "00.25"};
    for (const char* word : words) {
        // Both results start at the same value, so a rejected word must leave the same number
        // behind on either route.
        double standard = -1.0;
        double c = -1.0;
        EXPECT_EQ(c_library::ParseNumber(word, c), ParseNumber(word, standard)) << word;
        EXPECT_EQ(c, standard) << word;
        float standardFloat = -1.0f;
        float cFloat = -1.0f;
        EXPECT_EQ(c_library::ParseNumber(word, cFloat), ParseNumber(word, standardFloat)) << word;
        EXPECT_EQ(cFloat, standardFloat) << word;
    }
}

}  // namespace
}  // namespace nw
