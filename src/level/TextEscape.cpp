/*
 * Turns raw bytes into printable text in three dialects, and reads one of them back. The quoting
 * functions share a single loop, Quote, and differ only in the QuoteStyle they hand it. That loop
 * asks Utf8SequenceLength at each byte from 0x80 up whether a whole sequence can be copied or the
 * byte must be replaced. UnquoteSourceString reverses QuoteSourceString, so an escape added to the
 * source dialect on one side needs its counterpart on the other.
 */
#include "level/TextEscape.h"

#include <array>
#include <cassert>

namespace nw {

namespace {

constexpr std::array<char, 16> kHexDigits{'0', '1', '2', '3', '4', '5', '6', '7',
                                          '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'};

// Where char is signed, a byte such as 0xC3 would be negative and pass for ASCII in the range
// tests; the cast prevents that.
unsigned char ByteAt(std::string_view text, std::size_t pos) {
    return static_cast<unsigned char>(text[pos]);
}

// Continuation bytes have the form 10xxxxxx, so only the top two bits are compared.
bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0u) == 0x80u;
}

// With the prefix \x, byte 0x1B becomes \x1B: the high four bits give the first digit, the low
// four the second.
void AppendHexByte(std::string& out, std::string_view prefix, unsigned char byte) {
    out += prefix;
    out += kHexDigits[byte >> 4];
    out += kHexDigits[byte & 0x0Fu];
}

// Takes both letter cases, though AppendHexByte writes capitals only; -1 marks a character that is
// no hex digit.
int HexValue(char digit) {
    if (digit >= '0' && digit <= '9') {
        return digit - '0';
    }
    if (digit >= 'a' && digit <= 'f') {
        return digit - 'a' + 10;
    }
    if (digit >= 'A' && digit <= 'F') {
        return digit - 'A' + 10;
    }
    return -1;
}

}  // namespace

// The lead byte fixes the length and the range of the second byte. E2 82 AC gives 3, while E0 80
// 80 gives 0 because after E0 the second byte must be at least A0.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t pos) {
    assert(pos < text.size());
    const unsigned char lead = ByteAt(text, pos);
    if (lead < 0x80u) {
        return 1;
    }
    std::size_t length = 0;
    unsigned char low = 0x80u;   // the allowed range of the second byte excludes overlongs,
    unsigned char high = 0xBFu;  // surrogates and code points past U+10FFFF
    if (lead >= 0xC2u && lead <= 0xDFu) {
        length = 2;
    } else if (lead >= 0xE0u && lead <= 0xEFu) {
        length = 3;
        low = lead == 0xE0u ? 0xA0u : 0x80u;
        high = lead == 0xEDu ? 0x9Fu : 0xBFu;
    } else if (lead >= 0xF0u && lead <= 0xF4u) {
        length = 4;
        low = lead == 0xF0u ? 0x90u : 0x80u;
        high = lead == 0xF4u ? 0x8Fu : 0xBFu;
    } else {
        return 0;
    }
    // Subtracting cannot wrap, since pos is below the size, and the check must precede the reads
    // of the later bytes.
    if (text.size() - pos < length) {
        return 0;
    }
    const unsigned char second = ByteAt(text, pos + 1);
    if (second < low || second > high) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (!IsContinuation(ByteAt(text, pos + i))) {
            return 0;
        }
    }
    return length;
}

// Empty text counts as well-formed.
bool IsUtf8(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t length = Utf8SequenceLength(text, pos);
        if (length == 0) {
            return false;
        }
        pos += length;
    }
    return true;
}

namespace {

// How a quoting dialect writes what it cannot write as it is.
struct QuoteStyle {
    std::string_view controlPrefix;  // before two hex digits of a control byte
    bool escapeDelete;               // 0x7F too
    std::string_view badUtf8;        // in place of a byte that starts no UTF-8 sequence; empty: hex
    bool quoted = true;              // in double quotes, with " and \ escaped
    bool escapeC1 = false;           // U+0080 to U+009F (C2 80 to C2 9F) as hex too
};

// Each pass handles one byte or one whole UTF-8 sequence; the branches that consume more than one
// byte advance pos themselves and skip the increment at the bottom.
std::string Quote(std::string_view bytes, const QuoteStyle& style) {
    std::string out = style.quoted ? "\"" : "";
    for (std::size_t pos = 0; pos < bytes.size();) {
        const unsigned char byte = ByteAt(bytes, pos);
        if (style.quoted && (byte == '"' || byte == '\\')) {
            out += '\\';
            out += static_cast<char>(byte);
        } else if (byte == '\n') {
            out += "\\n";
        } else if (byte == '\r') {
            out += "\\r";
        } else if (byte == '\t') {
            out += "\\t";
        } else if (byte < 0x20u || (style.escapeDelete && byte == 0x7Fu)) {
            AppendHexByte(out, style.controlPrefix, byte);
        } else if (byte >= 0x80u) {
            const std::size_t length = Utf8SequenceLength(bytes, pos);
            // A length of 2 guarantees that the second byte exists. C2 9B comes out as \xC2\x9B,
            // while C2 A0 is copied as it is.
            if (style.escapeC1 && length == 2 && byte == 0xC2u && ByteAt(bytes, pos + 1) < 0xA0u) {
                AppendHexByte(out, style.controlPrefix, byte);
                AppendHexByte(out, style.controlPrefix, ByteAt(bytes, pos + 1));
                pos += 2;
                continue;
            }
            if (length == 0) {
                if (style.badUtf8.empty()) {
                    AppendHexByte(out, style.controlPrefix, byte);
                } else {
                    out += style.badUtf8;
                }
            } else {
                out += bytes.substr(pos, length);
                pos += length;
                continue;
            }
        } else {
            out += static_cast<char>(byte);
        }
        ++pos;
    }
    if (style.quoted) {
        out += '"';
    }
    return out;
}

}  // namespace

std::string QuoteSourceString(std::string_view bytes) {
    return Quote(bytes, {"\\x", true, {}});
}

// On success, end lets the caller go on after the string: for "a\n" at start 0, written with a
// backslash and an n, it is 5. Bytes outside escapes are taken unchanged.
Result<Unquoted, UnquoteError> UnquoteSourceString(std::string_view text, std::size_t start) {
    assert(start < text.size() && text[start] == '"');
    Unquoted result;
    std::size_t pos = start + 1;
    while (pos < text.size()) {
        const char c = text[pos];
        if (c == '"') {
            result.end = pos + 1;
            return result;
        }
        if (c != '\\') {
            result.value += c;
            ++pos;
            continue;
        }
        // A backslash as the last character has nothing to escape, so it is reported as a missing
        // closing quote.
        if (pos + 1 >= text.size()) {
            break;
        }
        const char escaped = text[pos + 1];
        switch (escaped) {
            case '"':
            case '\\':
                result.value += escaped;
                break;
            case 'n':
                result.value += '\n';
                break;
            case 'r':
                result.value += '\r';
                break;
            case 't':
                result.value += '\t';
                break;
            case 'x': {
                // Each digit is bounds-checked before it is read, so a cut escape fails at its
                // backslash. For \x0A the digits are 0 and 10, giving byte 10.
                const int high = pos + 2 < text.size() ? HexValue(text[pos + 2]) : -1;
                const int low = pos + 3 < text.size() ? HexValue(text[pos + 3]) : -1;
                if (high < 0 || low < 0) {
                    return Fail(UnquoteError{pos, "\\x needs two hex digits (like \\x0A)"});
                }
                result.value += static_cast<char>(high * 16 + low);
                pos += 4;
                continue;
            }
            default:
                return Fail(UnquoteError{pos, std::string("unknown escape \\") + escaped +
                                                  " (use \\\" \\\\ \\n \\r \\t or \\xHH)"});
        }
        pos += 2;
    }
    return Fail(UnquoteError{start, "the string has no closing quote"});
}

std::string QuoteJsonString(std::string_view bytes) {
    return Quote(bytes, {"\\u00", false, "\\uFFFD"});
}

// Without quoting, a backslash in the input is not doubled, so the output cannot be turned back
// into the original bytes unambiguously.
std::string EscapeForTerminal(std::string_view bytes) {
    return Quote(bytes, {"\\x", true, {}, false, true});
}

}  // namespace nw
