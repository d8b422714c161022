/*
 * Converts a board state to and from a flat run of bytes whose length the level fixes. The
 * constructor takes the tile counts from the model, and Encode and Decode walk the same field
 * order, so a change to one needs the same change in the other. Seeds must stay the second byte,
 * because LeaveOutSeeds clears it by position.
 */
#include "BoardState.h"

#include <algorithm>
#include <cstring>

namespace nw::solve {

namespace {
constexpr std::size_t kFixedBytes = 4 + kEggSlots;

std::size_t SeedBytes(std::size_t grass) {
    return (grass + 7) / 8;
}
}  // namespace

int BoardState::delivered() const {
    return static_cast<int>(std::count(eggs.begin(), eggs.end(), kEggDelivered));
}

// With 10 grass cells, 1 pad, no logs and 2 boulders the size is 8 + 10 + 2 + 1 + 0 + 4 = 25
// bytes.
StateCodec::StateCodec(const LevelModel& model)
    : grass_(model.grassCells().size()),
      pads_(model.padCells().size()),
      logs_(model.logCells().size()),
      boulders_(model.boulderCells().size()) {
    size_ = kFixedBytes + grass_ + SeedBytes(grass_) + pads_ + logs_ + 2 * boulders_;
}

void StateCodec::Encode(const BoardState& state, std::uint8_t* out) const {
    *out++ = state.bird;
    *out++ = state.seeds;
    *out++ = state.held;
    *out++ = state.itemsFound;
    out = std::copy(state.eggs.begin(), state.eggs.end(), out);
    out = std::copy_n(state.grass.begin(), grass_, out);
    // The loop ORs single bits in, so stale bytes in the caller's buffer must be cleared first;
    // grass 10 lands in byte 1, bit 2.
    std::memset(out, 0, SeedBytes(grass_));
    for (std::size_t g = 0; g < grass_; ++g) {
        out[g / 8] = static_cast<std::uint8_t>(out[g / 8] | (state.seed[g] ? 1u << (g % 8) : 0u));
    }
    out += SeedBytes(grass_);
    out = std::copy_n(state.pad.begin(), pads_, out);
    out = std::copy_n(state.log.begin(), logs_, out);
    out = std::copy_n(state.boulder.begin(), boulders_, out);
    std::copy_n(state.boulderSink.begin(), boulders_, out);
}

BoardState StateCodec::Decode(const std::uint8_t* in) const {
    // Entries beyond the level's own counts are not stored and keep their zero defaults.
    BoardState state;
    state.bird = *in++;
    state.seeds = *in++;
    state.held = *in++;
    state.itemsFound = *in++;
    std::copy_n(in, kEggSlots, state.eggs.begin());
    in += kEggSlots;
    std::copy_n(in, grass_, state.grass.begin());
    in += grass_;
    for (std::size_t g = 0; g < grass_; ++g) {
        state.seed[g] = (in[g / 8] >> (g % 8)) & 1u;
    }
    in += SeedBytes(grass_);
    std::copy_n(in, pads_, state.pad.begin());
    in += pads_;
    std::copy_n(in, logs_, state.log.begin());
    in += logs_;
    std::copy_n(in, boulders_, state.boulder.begin());
    in += boulders_;
    std::copy_n(in, boulders_, state.boulderSink.begin());
    return state;
}

}  // namespace nw::solve
