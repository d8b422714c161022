#pragma once
// A seeded random player: for each frame, the script lines a restless player might make of it
// (presses of any of the ten actions, menu operations, video results, slider moves). The lines
// are nestward-sim script text, so a run that breaks can be written out and replayed as it was.
// Like a player, it looks at the screen: it closes menus, starts play from the title and
// watches a video when out of coins often enough that most frames are spent on the board.

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace nw::soak {

// What the player sees of the game before a frame.
struct Screen {
    bool inGame = false;
    bool menuOpen = false;
    int coins = 0;
};

class RandomPlay {
  public:
    RandomPlay(std::uint32_t seed, int levelCount) : engine_(seed), levelCount_(levelCount) {}

    // The script lines of this frame (often none).
    std::vector<std::string> LinesFor(std::int64_t frame, const Screen& screen);

  private:
    int Below(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(engine_); }
    bool Chance(double p) { return std::bernoulli_distribution(p)(engine_); }
    std::string Press();
    std::string UiEvent();
    std::string Recovery(const Screen& screen);

    std::mt19937 engine_;
    int levelCount_;
};

}  // namespace nw::soak
