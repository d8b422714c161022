/*
 * Checks UTF-8 by decoding each sequence to its code point and range-testing the result, and
 * separately renders arbitrary bytes as short, printable ASCII for error messages.
 */
#include "level/NrbfText.h"

#include <cstdint>

namespace nw::nrbf {

namespace {

// Counts input bytes, not output: 40 escaped bytes make 160 characters before the quotes and dots.
constexpr std::size_t kMaxQuoted = 40;

// How many continuation bytes follow a lead byte, and the smallest and largest code point the
// sequence may carry, or 0 continuation bytes with valid false for a bad lead byte.
struct LeadByte {
    bool valid;
    int continuations;
    std::uint32_t minimum;
};

// A stray continuation byte such as 0x80, or anything from 0xF8 up, matches no pattern and is a
// bad lead.
LeadByte Classify(std::uint8_t lead) {
    if (lead < 0x80) {
        return {true, 0, 0};
    }
    if ((lead & 0xE0) == 0xC0) {
        return {true, 1, 0x80};
    }
    if ((lead & 0xF0) == 0xE0) {
        return {true, 2, 0x800};
    }
    if ((lead & 0xF8) == 0xF0) {
        return {true, 3, 0x10000};
    }
    return {false, 0, 0};
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<std::uint8_t>(text[i]);
        const LeadByte kind = Classify(lead);
        if (!kind.valid || text.size() - i - 1 < static_cast<std::size_t>(kind.continuations)) {
            return false;
        }
        // Keeps the lead byte's payload: 5, 4 or 3 bits for 1, 2 or 3 continuations. E2 82 AC
        // gives 2, then 0x82, then 0x20AC.
        std::uint32_t code = kind.continuations == 0 ? lead : lead & (0x3Fu >> kind.continuations);
        for (int k = 1; k <= kind.continuations; ++k) {
            const auto next = static_cast<std::uint8_t>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            code = (code << 6) | (next & 0x3Fu);
        }
        // The minimum catches overlong forms: C0 80 decodes to 0, below 0x80.
        if (code < kind.minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return false;
        }
        i += 1 + static_cast<std::size_t>(kind.continuations);
    }
    return true;
}

std::string QuoteForMessage(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string quoted = "\"";
    for (std::size_t i = 0; i < text.size() && i < kMaxQuoted; ++i) {
        const auto c = static_cast<std::uint8_t>(text[i]);
        // Quote and backslash are escaped too, so neither can be mistaken for the closing quote or
        // an escape.
        if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
            quoted += static_cast<char>(c);
        } else {
            quoted += "\\x";
            quoted += kHex[c >> 4];
            quoted += kHex[c & 0xF];
        }
    }
    if (text.size() > kMaxQuoted) {
        quoted += "...";
    }
    return quoted + "\"";
}

}  // namespace nw::nrbf
