/*
 * Turns floating-point numbers into text and back by one of two routes. The public functions go
 * through ParseFloat and Shortest, which pick the charconv calls or the C library ones at compile
 * time, while the c_library functions take the C route in each build. On that route, printing
 * relies on reading: digits are added until the text reads back to the same value.
 */
#include "platform/core/NumberText.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <type_traits>

namespace nw {

namespace {

template <class T>
T ReadBack(const char* text, char** end) {
    // A float is read by strtof itself, since reading a double and narrowing it would round twice
    // and could land on a neighbouring float.
    if constexpr (std::is_same_v<T, float>) {
        return std::strtof(text, end);
    } else {
        return std::strtod(text, end);
    }
}

// strtod also takes leading spaces, a '+' and hexadecimal; from_chars takes none of them.
bool PlainDecimal(std::string_view word) {
    return !word.empty() && word.front() != '+' &&
           word.find_first_of(" \t\n\v\f\rxX") == std::string_view::npos;
}

template <class T>
bool ParseByStrtod(std::string_view word, T& out) {
    if (!PlainDecimal(word)) {
        return false;
    }
    // strtod needs a terminating zero, which a string_view does not promise, hence the copy.
    const std::string text(word);
    char* end = nullptr;
    // A successful strtod leaves errno alone, so an ERANGE left by an earlier call would otherwise
    // refuse a good word.
    errno = 0;
    const T value = ReadBack<T>(text.c_str(), &end);
    // The end check refuses trailing characters, as in "1.5m", and a word that strtod could not
    // begin to read.
    if (errno == ERANGE || end != text.c_str() + text.size()) {
        return false;
    }
    out = value;
    return true;
}

std::string Printed(const char* format, int digits, double value) {
    // Room for the longest fixed form: the largest double has 309 digits before the point, and
    // tiny ones need under 330 characters.
    char buffer[400];
    const int length = std::snprintf(buffer, sizeof buffer, format, digits, value);
    return std::string(buffer, static_cast<std::size_t>(length));
}

// The fewest significant digits that read back exactly, written as to_chars writes them: the
// shorter of fixed and scientific notation, fixed on a tie.
template <class T>
std::string ShortestByPrintf(T value) {
    // Only NaN differs from itself. It must leave here, as no text would ever compare equal to it
    // below.
    if (value != value) {
        return "nan";
    }
    if (value == std::numeric_limits<T>::infinity() ||
        value == -std::numeric_limits<T>::infinity()) {
        return value < 0 ? "-inf" : "inf";
    }
    constexpr int kMaxDigits = std::numeric_limits<T>::max_digits10;
    // The last count, 9 digits for float or 17 for double, is taken without a test because it is
    // enough for any value, so the loop ends.
    for (int digits = 1;; ++digits) {
        const std::string scientific = Printed("%.*e", digits - 1, value);
        if (digits < kMaxDigits && ReadBack<T>(scientific.c_str(), nullptr) != value) {
            continue;
        }
        const int exponent = std::atoi(scientific.c_str() + scientific.find('e') + 1);
        // Decimals that show the same digits in fixed form: 0.1f gives "1e-01", so 0 + 1 = 1
        // decimal and "0.1" wins with 3 characters against 5. For 1e20f the count stops at 0, and
        // the 21 fixed digits lose to "1e+20".
        const int decimals = digits - 1 - exponent > 0 ? digits - 1 - exponent : 0;
        const std::string fixed = Printed("%.*f", decimals, value);
        return fixed.size() <= scientific.size() ? fixed : scientific;
    }
}

#if defined(__cpp_lib_to_chars)
template <class T>
std::string ShortestByToChars(T value) {
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string("nan");
}
#endif

// The standard library's conversions where it has them for floats, else the C library's.
template <class T>
bool ParseFloat(std::string_view word, T& out) {
#if defined(__cpp_lib_to_chars)
    return FromCharsWhole(word, out);
#else
    return ParseByStrtod(word, out);
#endif
}

template <class T>
std::string Shortest(T value) {
#if defined(__cpp_lib_to_chars)
    return ShortestByToChars(value);
#else
    return ShortestByPrintf(value);
#endif
}

}  // namespace

bool ParseNumber(std::string_view word, float& out) {
    return ParseFloat(word, out);
}
bool ParseNumber(std::string_view word, double& out) {
    return ParseFloat(word, out);
}
std::string ShortestText(float value) {
    return Shortest(value);
}
std::string ShortestText(double value) {
    return Shortest(value);
}

namespace c_library {

bool ParseNumber(std::string_view word, float& out) {
    return ParseByStrtod(word, out);
}
bool ParseNumber(std::string_view word, double& out) {
    return ParseByStrtod(word, out);
}
std::string ShortestText(float value) {
    return ShortestByPrintf(value);
}
std::string ShortestText(double value) {
    return ShortestByPrintf(value);
}

}  // namespace c_library

}  // namespace nw
