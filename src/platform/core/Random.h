#pragma once
// The game's one seeded random source. Everything random in the game draws from it, so a
// headless run with the same seed repeats exactly. Distributions are written out here rather
// than taken from <random>, whose distributions differ between standard libraries.

#include <cstdint>
#include <random>

namespace nw {

class Random {
  public:
    explicit Random(std::uint32_t seed = 1) : engine_(seed) {}

    void Seed(std::uint32_t seed) {
        engine_.seed(seed);
        draws_ = 0;
    }

    // A float in [min, max], both bounds included.
    float Range(float min, float max) {
        const double unit = static_cast<double>(Next()) / static_cast<double>(Engine::max());
        return static_cast<float>(min + (static_cast<double>(max) - min) * unit);
    }

    // An int in [min, max): the upper bound excluded. Returns min when the range is empty.
    int Range(int min, int max) {
        if (max <= min) {
            return min;
        }
        const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
        return static_cast<int>(min + static_cast<std::int64_t>(Next() % span));
    }

    // How many numbers have been drawn since construction or the last Seed.
    std::uint64_t Draws() const { return draws_; }

  private:
    using Engine = std::mt19937;

    std::uint32_t Next() {
        ++draws_;
        return static_cast<std::uint32_t>(engine_());
    }

    Engine engine_;
    std::uint64_t draws_ = 0;
};

}  // namespace nw
