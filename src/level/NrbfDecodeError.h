#pragma once
// Why a stored stream could not be read, and where: the byte offset of the field or record at
// fault, and what was wrong with it.

#include <cstddef>
#include <string>

namespace nw {

struct DecodeError {
    std::size_t offset = 0;
    std::string what;  // e.g. "unknown record type 42"

    // "byte 123: unknown record type 42"
    std::string ToString() const { return "byte " + std::to_string(offset) + ": " + what; }

    bool operator==(const DecodeError&) const = default;
};

}  // namespace nw
