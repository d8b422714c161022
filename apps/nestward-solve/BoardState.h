#pragma once
// What changes on a board during a try, at the frame the bird may next press: where the bird
// is, its seeds and egg, the eggs, the items found, and the time-keeping tiles. Times are kept
// relative to that frame (frames until the tile's next event, plus one; 0 for none), so two
// states that differ only by when they happen compare equal, and the earlier one is the better.

#include <array>
#include <cstdint>
#include <vector>

#include "LevelModel.h"
#include "rules/Seeds.h"

namespace nw::solve {

inline constexpr std::uint8_t kNoEggHeld = 255;
inline constexpr std::uint8_t kEggHeld = 200;
inline constexpr std::uint8_t kEggDelivered = 201;
inline constexpr std::uint8_t kEggAbsent = 255;
inline constexpr std::uint8_t kGrassUnvisited = 0;
inline constexpr std::uint8_t kGrassSunk = 255;
inline constexpr std::uint8_t kBoulderGone = 255;
// 99 seeds and more are never spent (the crown's too), so they are all one count.
inline constexpr std::uint8_t kUnlimitedSeeds = rules::kNeverSpentSeeds;

struct BoardState {
    std::uint8_t bird = 0;
    std::uint8_t seeds = 0;
    std::uint8_t held = kNoEggHeld;
    std::uint8_t itemsFound = 0;                 // bit per entry of LevelModel::items()
    std::array<std::uint8_t, kEggSlots> eggs{};  // cell, kEggHeld, kEggDelivered or kEggAbsent
    // By index among the level's grass, pad, log and boulder cells:
    std::array<std::uint8_t, kCells> grass{};    // unvisited, sunk, or frames until it sinks + 1
    std::array<std::uint8_t, kCells> seed{};     // 1 while its seed can still be taken
    std::array<std::uint8_t, kCells> pad{};      // 0 at rest, else frames until its dip ends + 1
    std::array<std::uint8_t, kCells> log{};      // 0 standing, else 1 + the step it fell along
    std::array<std::uint8_t, kCells> boulder{};  // the cell it stands on, or kBoulderGone
    std::array<std::uint8_t, kCells> boulderSink{};  // 0, or frames until its tile is water + 1

    int delivered() const;
};

// Packs the parts of a state that the level uses into a few bytes, and back.
class StateCodec {
  public:
    explicit StateCodec(const LevelModel& model);
    std::size_t size() const { return size_; }
    void Encode(const BoardState& state, std::uint8_t* out) const;
    BoardState Decode(const std::uint8_t* in) const;
    // Zeroes the seeds of an encoded state (a search key leaves them out).
    static void LeaveOutSeeds(std::uint8_t* encoded) { encoded[1] = 0; }

  private:
    std::size_t grass_ = 0;
    std::size_t pads_ = 0;
    std::size_t logs_ = 0;
    std::size_t boulders_ = 0;
    std::size_t size_ = 0;
};

}  // namespace nw::solve
