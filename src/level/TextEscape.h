#pragma once
// Quoting of stored strings for the level source and for JSON. Strings read from a file are
// bytes: usually UTF-8, but nothing guarantees it, so both forms keep every byte recoverable
// (the level source exactly, JSON with U+FFFD for bytes that are not UTF-8).

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/core/Result.h"

namespace nw {

// The length of the well-formed UTF-8 sequence starting at text[pos], or 0 when the byte there
// does not start one (stray continuation byte, overlong form, surrogate, beyond U+10FFFF, cut).
std::size_t Utf8SequenceLength(std::string_view text, std::size_t pos);

// True when the whole text is well-formed UTF-8.
bool IsUtf8(std::string_view text);

// A double-quoted level-source string: \" \\ \n \r \t, \xHH for other control bytes and for
// bytes that are not UTF-8; printable ASCII and UTF-8 sequences stand as they are.
std::string QuoteSourceString(std::string_view bytes);

struct UnquoteError {
    std::size_t column = 0;  // 0-based position in the text where the problem is
    std::string what;
};

struct Unquoted {
    std::string value;
    std::size_t end = 0;  // one past the closing quote
};

// Reads the quoted string whose opening quote is text[start].
Result<Unquoted, UnquoteError> UnquoteSourceString(std::string_view text, std::size_t start);

// A JSON string literal; bytes that are not UTF-8 become U+FFFD.
std::string QuoteJsonString(std::string_view bytes);

// Text from a file made safe to print to a terminal, unquoted: tabs as \t, and control bytes
// (C0, DEL, and C1 written as UTF-8) and bytes that are not UTF-8 as \xHH, so that no escape
// sequence in it can reach the terminal. Printable text stands as it is.
std::string EscapeForTerminal(std::string_view bytes);

}  // namespace nw
