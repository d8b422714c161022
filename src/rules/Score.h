#pragma once
// The grass share of a try (the percent), how a try ends once the last egg is delivered, and
// the medal a level's best percent earns.

namespace nw::rules {

// The percent at the start of a try: a board without grass counts as fully covered.
inline float StartPercent(int grassTiles) {
    return grassTiles <= 0 ? 100.0f : 0.0f;
}

// What each first visit of a grass tile adds to the percent.
inline float PercentStep(int grassTiles) {
    return 100.0f / static_cast<float>(grassTiles);
}

// A first visit adds its step.
inline float PercentAfterVisit(float percent, float step) {
    return percent + step;
}

// The percent after `visited` first visits, summed a step at a time as a try adds them (in
// float, so that a full board may end just under 100).
inline float PercentAfter(int visited, int grassTiles) {
    float percent = StartPercent(grassTiles);
    for (int k = 0; k < visited && grassTiles > 0; ++k) {
        percent = PercentAfterVisit(percent, PercentStep(grassTiles));
    }
    return percent;
}

// The whole percent the HUD shows: 100 once every tile is visited, else the sum cut down.
inline int PercentShown(float percent, int visited, int grassTiles) {
    return visited == grassTiles ? 100 : static_cast<int>(percent);
}

enum class TryResult { NoWin, WellDone, Perfect };

// How a try ends with every egg delivered: a win needs some grass covered, the perfect mark
// all of it (over 99) and every egg in order.
inline TryResult ResultOfTry(float percent, bool allInOrder) {
    if (percent <= 0.0f) {
        return TryResult::NoWin;
    }
    return percent > 99.0f && allInOrder ? TryResult::Perfect : TryResult::WellDone;
}

// Medals, as colour indices of the level buttons: 0 none, 1 silver, 2 gold.
inline constexpr int kNoMedal = 0;
inline constexpr int kSilverMedal = 1;
inline constexpr int kGoldMedal = 2;

// The medal the level just finished shows for its best percent.
inline int MedalOfBest(float best) {
    return best > 99.0f ? kGoldMedal : best > 75.0f ? kSilverMedal : kNoMedal;
}

// The medal the level menu shows, built from the record's percent cut down to a whole one.
inline int MedalOfWholePercent(float best) {
    const int whole = static_cast<int>(best);
    return whole >= 99 ? kGoldMedal : whole > 75 ? kSilverMedal : kNoMedal;
}

}  // namespace nw::rules
