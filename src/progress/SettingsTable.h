#pragma once
// The player's settings, each declared once: its range, its default, the progress member it is
// kept in and how the game turns it into what it sets. The menus build their controls from
// these, the progress store repairs a record with them, and the game converts with them.

namespace nw::settings {

// A slider's whole positions.
struct SliderSetting {
    const char* member;  // the PlayerData member, by its stored name
    float lowest;
    float highest;
    float byDefault;
};

// Game speed: 10 is normal; the game-time scale is position / 10 (0.5 to 2).
inline constexpr SliderSetting kSpeed{"speedSliderPosition", 5.0f, 20.0f, 10.0f};
// Volume of the sounds and the music: 0 to 10, as 0 to 1.
inline constexpr SliderSetting kVolume{"volumeSliderPosition", 0.0f, 10.0f, 5.0f};

// Visual quality: 0 "Fast", 1 "Balanced", 2 "Fancy".
struct ChoiceSetting {
    const char* member;
    int lowest;
    int highest;
    int byDefault;
};
inline constexpr ChoiceSetting kQuality{"visualQuality", 0, 2, 1};

// Music on or off (the member keeps "muted").
struct ToggleSetting {
    const char* member;
    bool byDefault;
};
inline constexpr ToggleSetting kMusicMuted{"muteMusic", false};

constexpr float TimeScaleOf(float speedPosition) {
    return speedPosition / 10.0f;
}
constexpr float VolumeOf(float volumePosition) {
    return volumePosition / 10.0f;
}
// The game runs at normal speed (best times are kept only then).
constexpr bool AtNormalSpeed(float timeScale) {
    return timeScale == TimeScaleOf(kSpeed.byDefault);
}

}  // namespace nw::settings
