#pragma once
// The colours of the scene. Colours that carry meaning (the eggs' delivery order, medals, the
// chosen quality level) differ in lightness as well as hue, so players who tell hues apart
// poorly can still read them.

#include <array>

#include "platform/core/Color.h"

namespace nw::colors {

constexpr Color Rgb(int r, int g, int b) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
            static_cast<float>(b) / 255.0f, 1.0f};
}

// Egg slots in delivery order, lightest first: yellow, sky blue, vermilion, deep blue.
inline constexpr std::array<Color, 4> kEggs = {Rgb(240, 228, 66), Rgb(86, 180, 233),
                                               Rgb(213, 94, 0), Rgb(0, 114, 178)};

// The try timer from a fresh try to its last second.
inline constexpr Color kTimerStart = Rgb(120, 210, 140);
inline constexpr Color kTimerEnd = Rgb(200, 40, 40);

// Quality buttons: not chosen, chosen.
inline constexpr Color kGfxNotChosen = Rgb(205, 210, 215);
inline constexpr Color kGfxChosen = Rgb(255, 196, 60);

// Medals of won levels: bronze, silver, gold.
inline constexpr Color kBronze = Rgb(176, 112, 52);
inline constexpr Color kSilver = Rgb(186, 206, 232);  // light and cool, never the locked grey
inline constexpr Color kGold = Rgb(255, 214, 0);

// A level button not yet won; none of the medal colours.
inline constexpr Color kLevelButton = Rgb(236, 244, 250);
// What a locked level button is dimmed by: dark and half see-through, so no medal looks locked.
inline constexpr Color kLockedLevel = {0.32f, 0.34f, 0.38f, 0.6f};

inline constexpr Color kPanel = {0.08f, 0.16f, 0.2f, 0.85f};
inline constexpr Color kButton = Rgb(245, 240, 228);
inline constexpr Color kIcon = Rgb(255, 255, 255);
inline constexpr Color kCrown = Rgb(255, 205, 40);
inline constexpr Color kHand = Rgb(255, 236, 214);

}  // namespace nw::colors
