#pragma once
// Numbers to and from text the way the tools and the dumps write them: whole words only, and
// floats in the shortest form that reads back to the same value ("0.1", "2.5", "1e+20").
//
//   int frames = 0;
//   if (!ParseNumber("120", frames)) { ... not a number, or out of range ... }
//   ShortestText(0.1f) == "0.1"
//
// std::from_chars and std::to_chars do it where the standard library has them for floats;
// elsewhere (libc++ 13, in the browser build) the C library's conversions give the same text.

#include <charconv>
#include <concepts>
#include <string>
#include <string_view>
#include <system_error>

namespace nw {

// std::from_chars over the whole word; `out` is set only on success.
template <class T>
bool FromCharsWhole(std::string_view word, T& out) {
    const char* end = word.data() + word.size();
    T value{};
    const auto [ptr, ec] = std::from_chars(word.data(), end, value);
    if (ec != std::errc() || ptr != end) {
        return false;
    }
    out = value;
    return true;
}

// Every character of `word` is the number (no spaces, no '+', no hexadecimal); `out` is set
// only on success.
template <std::integral T>
bool ParseNumber(std::string_view word, T& out) {
    return FromCharsWhole(word, out);
}
bool ParseNumber(std::string_view word, float& out);
bool ParseNumber(std::string_view word, double& out);

std::string ShortestText(float value);
std::string ShortestText(double value);

// The same through the C library's strtod and snprintf: what the functions above use where the
// standard library has no float from_chars and to_chars. Compiled everywhere, so the tests hold
// it to the standard library's answers.
namespace c_library {
bool ParseNumber(std::string_view word, float& out);
bool ParseNumber(std::string_view word, double& out);
std::string ShortestText(float value);
std::string ShortestText(double value);
}  // namespace c_library

}  // namespace nw
