#pragma once
// The seed economy: a seed pays for a dash, a push or a felled log; grass gives one back on a
// later landing; items give more. Counts of 99 and above (the crown's 999) are never spent.

namespace nw::rules {

inline constexpr int kNeverSpentSeeds = 99;
inline constexpr int kCrownSeeds = 999;
inline constexpr int kSeedBagSeeds = 5;
inline constexpr int kAppleSeeds = 10;

// Whether spending a seed from this count takes one away.
inline bool SpendsSeed(int seeds) {
    return seeds >= 1 && seeds < kNeverSpentSeeds;
}
// Whether a landing on visited grass with its seed still there takes the seed.
inline bool TakesGrassSeed(int seeds) {
    return seeds < kNeverSpentSeeds;
}

}  // namespace nw::rules
