/*
 * Inspects a running headless game and returns a sentence about the first broken rule it finds, or
 * nothing when all hold. Check is meant to run once per frame, because it compares the try timer
 * with the value it kept from the call before. It also keeps the try count and level name, and a
 * change in either marks a reset, the one moment when tile tags are compared with their map. Coins
 * come first, then tags, timer, eggs and bird; a failure returns at once, so values remembered
 * further down stay as they were.
 */
#include "PlayInvariants.h"

#include "HeadlessGame.h"
#include "board/EggBehaviour.h"
#include "board/EggManager.h"
#include "flow/GameManager.h"
#include "player/PlayerController.h"

namespace nw::soak {

namespace {

std::optional<std::string> CheckCoins(const GameManager& gm) {
    if (gm.Coins() < 0) {
        return "coins are negative: " + std::to_string(gm.Coins());
    }
    if (gm.Coins() != gm.playerData.coins) {
        return "coins " + std::to_string(gm.Coins()) + " differ from the record's " +
               std::to_string(gm.playerData.coins);
    }
    return std::nullopt;
}

// Empty places are skipped. `tagMap` is indexed without a check, so it must be at least as large
// as `tiles`.
std::optional<std::string> CheckTagsRestored(const GameManager& gm) {
    for (std::size_t x = 0; x < gm.tiles.size(); ++x) {
        for (std::size_t y = 0; y < gm.tiles[x].size(); ++y) {
            const GameObject* tile = gm.tiles[x][y].get();
            if (tile && tile->tag() != gm.tagMap[x][y]) {
                return "after a reset tile " + std::to_string(x) + "," + std::to_string(y) +
                       " is tagged " + tile->tag() + ", its tag map says " + gm.tagMap[x][y];
            }
        }
    }
    return std::nullopt;
}

std::optional<std::string> CheckEggs(const EggManager& em, const PlayerController& pc) {
    // The held id means something only while the bird carries an egg; an id outside the list is
    // passed over, not reported.
    if (!pc.hasEgg || em.heldEggID < 0 || em.heldEggID >= static_cast<int>(em.eggBe.size())) {
        return std::nullopt;
    }
    const EggBehaviour* held = em.eggBe[static_cast<std::size_t>(em.heldEggID)].get();
    if (held && held->isLost) {
        return "egg " + std::to_string(em.heldEggID) + " is carried and lost at once";
    }
    return std::nullopt;
}

std::optional<std::string> CheckBirdAndPercent(const GameManager& gm, const PlayerController& pc) {
    if (pc.x < 0 || pc.y < 0 || pc.x >= gm.gridSize || pc.y >= gm.gridSize) {
        return "the bird is off the board at " + std::to_string(pc.x) + "," + std::to_string(pc.y);
    }
    // Written as a negated range so that NaN is reported as well: NaN fails both comparisons,
    // whereas testing for below 0 or above 100 would let it through.
    if (!(gm.percent >= 0.0f && gm.percent <= 100.0f)) {
        return "the percent is " + std::to_string(gm.percent);
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> PlayInvariants::Check(nw::sim::HeadlessGame& game) {
    const GameManager& gm = game.game().gm();
    const PlayerController& pc = game.game().pc();
    if (auto broken = CheckCoins(gm)) {
        return broken;
    }
    const std::string level = gm.levelData.fileName.value_or("");
    // The level name counts too, since a new level may begin with the same try count as the last.
    const bool reset = gm.tries != lastTries_ || level != lastLevel_;
    lastTries_ = gm.tries;
    lastLevel_ = level;
    if (reset) {
        if (auto broken = CheckTagsRestored(gm)) {
            return broken;
        }
    }
    // One timer moves the try timer on by one frame's share of the limit at most; a restarted
    // timer starts again from nothing.
    const float share = game.scene().time().deltaTime / static_cast<float>(gm.universalTimer);
    // With a frame of 0.02 s and a limit of 40 s the share is 0.0005 and up to 0.0005015 is
    // allowed, the excess being for float rounding. Two timers running at once would add 0.001 and
    // be reported.
    const float allowed = share * 1.001f + 1e-6f;
    const bool restarted = gm.timerTime <= allowed;
    if (!restarted && gm.timerTime - lastTimerTime_ > allowed) {
        return "the try timer moved on by " + std::to_string(gm.timerTime - lastTimerTime_) +
               " in one frame, more than one timer's " + std::to_string(share);
    }
    lastTimerTime_ = gm.timerTime;
    if (auto broken = CheckEggs(game.game().em(), pc)) {
        return broken;
    }
    return CheckBirdAndPercent(gm, pc);
}

}  // namespace nw::soak
