#pragma once
// The game's rules (src/rules) on frame granularity: what one press does from a state, and what
// waiting for the board's next event does. Nothing that drowns the bird or loses an egg is
// offered: no win lies beyond those. A press that the game would turn into something the model
// does not follow (a boulder pushed onto a sunken pad, a log felled across a pad, a dash over an
// egg lying on a sunken pad) is not offered either, and is counted (leftOut), so that "no win"
// is said only when nothing was left out.

#include <array>
#include <bitset>
#include <cstdint>
#include <vector>

#include "BoardState.h"
#include "LevelModel.h"

namespace nw::solve {

enum class Goal { Perfect, AnyWin };

// The kinds of move a search may be told to do without, to prove that a level needs one.
enum class Move : std::uint8_t { Dash, Push, Fall, Swap, Wait };
inline constexpr std::array<const char*, 5> kMoveNames = {"dash", "push", "fall", "swap", "wait"};

// What a search plays by besides the rules: the moves it leaves out, and the fewest frames
// between two presses (0: as fast as the game takes them).
struct Playstyle {
    std::uint8_t movesLeftOut = 0;  // bit (1 << Move)
    int paceFrames = 0;

    bool Allows(Move move) const {
        return (movesLeftOut & (1u << static_cast<unsigned>(move))) == 0;
    }
};

struct Successor {
    BoardState state;
    int now = 0;               // the first frame the bird can press again
    int pressFrame = -1;       // the frame of the press, or -1 for a wait
    int step = -1;             // the board step pressed, or -1 for a wait
    bool won = false;          // the try ended in a win at the landing, frame now - 1
    bool boardShrank = false;  // grass sank, a log fell or the last seed went on the way here
};

class Rules {
  public:
    Rules(const LevelModel& model, Goal goal, Playstyle style = {});

    BoardState Start() const;
    static int StartFrame();

    // Every press from `state` at frame `now`, and the wait for the next event near the bird.
    void Expand(const BoardState& state, int now, std::vector<Successor>& out) const;

    // A lower bound on the presses still needed to win: each visits at most one grass tile
    // or delivers one egg.
    int MovesStillNeeded(const BoardState& state) const;

    // False when no win can follow any more (grass out of reach of a perfect win, too little
    // time left).
    bool Hopeful(const Successor& next) const;

    // Presses left out so far because the model does not follow them.
    std::int64_t leftOut() const { return leftOut_; }
    void ForgetLeftOut() { leftOut_ = 0; }

    // Landings on a pad whose dip is still under way (they leave the dip as it is). Off, such
    // a landing is left out: a board of many pads is searched much faster without them, and
    // few wins need them.
    void AllowLandingOnDippingPads(bool allow) { relanding_ = allow; }
    bool landingOnDippingPads() const { return relanding_; }

  private:
    class Play;

    // The tiles the bird can still get to, by what decides them on a board without logs (where
    // the bird is, whether a seed can still be had, the boulders, the sunken grass): the
    // same few boards come up again and again in a search.
    class ReachCache {
      public:
        static constexpr std::size_t kKeyBytes = 24;
        using Key = std::array<std::uint8_t, kKeyBytes>;
        using Cells = std::bitset<kCells>;
        const Cells* Find(const Key& key) const;
        void Store(const Key& key, const Cells& cells);

      private:
        struct Entry {
            Key key{};
            bool used = false;
            Cells cells;
        };
        static std::size_t SlotOf(const Key& key);
        std::vector<Entry> entries_ = std::vector<Entry>(4096);
    };

    void MeasureDistances();
    int Distance(int from, int to) const {
        return distance_[static_cast<std::size_t>(from)][static_cast<std::size_t>(to)];
    }
    // The presses still needed to carry the eggs left, in order, to the nest.
    int EggLegs(const BoardState& state) const;

    const LevelModel& model_;
    Goal goal_;
    Playstyle style_;
    // Fewest presses between two tiles on a board where nothing but stone blocks ever stops
    // the bird and every dash has a seed: a lower bound on any real walk.
    std::array<std::array<std::uint8_t, kCells>, kCells> distance_{};
    std::vector<int> nests_;
    mutable std::int64_t leftOut_ = 0;
    mutable ReachCache reach_;
    bool relanding_ = true;
};

}  // namespace nw::solve
