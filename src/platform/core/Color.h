#pragma once
// A colour as four float channels, 0 to 1.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/core/Color32.h"

namespace nw {

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    // From a to b; t is clamped to 0-1.
    static Color Lerp(const Color& a, const Color& b, float t) {
        t = std::isnan(t) ? 0.0f : std::clamp(t, 0.0f, 1.0f);
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                a.a + (b.a - a.a) * t};
    }

    // Each channel clamped to 0-1 and scaled to 0-255, rounded to the nearest step.
    Color32 ToColor32() const { return {Channel(r), Channel(g), Channel(b), Channel(a)}; }
    static Color FromColor32(const Color32& c) {
        return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
    }

    bool operator==(const Color&) const = default;

  private:
    static std::uint8_t Channel(float value) {
        const float clamped = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
        return static_cast<std::uint8_t>(std::lround(clamped * 255.0f));
    }
};

}  // namespace nw
