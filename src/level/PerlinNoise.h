#pragma once
// Classic 2-D gradient (Perlin) noise, used to lay out random levels. The permutation table is
// fixed, so the same point always gives the same value on every platform.

#include <array>
#include <cstdint>

namespace nw {

class PerlinNoise {
  public:
    // Noise at (x, y), scaled from its natural range to 0-1. Zero (scaled: 0.5) at every
    // lattice point; smooth in between.
    static float Noise01(float x, float y);

    // The unscaled noise, within [-1, 1].
    static float Noise(float x, float y);

  private:
    static const std::array<std::uint8_t, 512>& Permutation();
};

}  // namespace nw
