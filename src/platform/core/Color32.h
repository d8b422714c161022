#pragma once
// A colour as four 8-bit channels, as text labels keep their face colour.

#include <cstdint>

namespace nw {

struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;

    bool operator==(const Color32&) const = default;
};

}  // namespace nw
