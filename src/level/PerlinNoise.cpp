#include "level/PerlinNoise.h"

#include <algorithm>
#include <cmath>

namespace nw {

namespace {

// Our own fixed table: 0-255 shuffled by Fisher-Yates with a small xorshift generator from a
// fixed seed, then repeated once so lookups need no wrap.
constexpr std::array<std::uint8_t, 512> MakePermutation() {
    std::array<std::uint8_t, 256> table{};
    for (int i = 0; i < 256; ++i) {
        table[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    }
    std::uint32_t state = 0x6E657374u;  // any fixed non-zero seed
    for (int i = 255; i > 0; --i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        const auto j = static_cast<std::size_t>(state % static_cast<std::uint32_t>(i + 1));
        const std::uint8_t swap = table[static_cast<std::size_t>(i)];
        table[static_cast<std::size_t>(i)] = table[j];
        table[j] = swap;
    }
    std::array<std::uint8_t, 512> doubled{};
    for (std::size_t i = 0; i < 512; ++i) {
        doubled[i] = table[i % 256];
    }
    return doubled;
}

constexpr std::array<std::uint8_t, 512> kPermutation = MakePermutation();

float Fade(float t) {
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

float Lerp(float a, float b, float t) {
    return a + t * (b - a);
}

// Dot product of the offset (x, y) with one of eight gradient directions.
float Gradient(std::uint8_t hash, float x, float y) {
    switch (hash & 7) {
        case 0:
            return x + y;
        case 1:
            return -x + y;
        case 2:
            return x - y;
        case 3:
            return -x - y;
        case 4:
            return x;
        case 5:
            return -x;
        case 6:
            return y;
        default:
            return -y;
    }
}

}  // namespace

const std::array<std::uint8_t, 512>& PerlinNoise::Permutation() {
    return kPermutation;
}

float PerlinNoise::Noise(float x, float y) {
    const float floorX = std::floor(x);
    const float floorY = std::floor(y);
    // Lattice coordinates wrap every 256 cells; the mask keeps negative cells in range too.
    const auto cellX = static_cast<std::size_t>(static_cast<long long>(floorX) & 255);
    const auto cellY = static_cast<std::size_t>(static_cast<long long>(floorY) & 255);
    const float fx = x - floorX;
    const float fy = y - floorY;
    const auto& p = Permutation();
    const std::uint8_t aa = p[p[cellX] + cellY];
    const std::uint8_t ab = p[p[cellX] + cellY + 1];
    const std::uint8_t ba = p[p[cellX + 1] + cellY];
    const std::uint8_t bb = p[p[cellX + 1] + cellY + 1];
    const float u = Fade(fx);
    const float v = Fade(fy);
    const float bottom = Lerp(Gradient(aa, fx, fy), Gradient(ba, fx - 1.0f, fy), u);
    const float top = Lerp(Gradient(ab, fx, fy - 1.0f), Gradient(bb, fx - 1.0f, fy - 1.0f), u);
    return std::clamp(Lerp(bottom, top, v), -1.0f, 1.0f);
}

float PerlinNoise::Noise01(float x, float y) {
    return std::clamp((Noise(x, y) + 1.0f) * 0.5f, 0.0f, 1.0f);
}

}  // namespace nw
