#pragma once
// Tuning values the scene gives the game's components, and the layout numbers the scene's own
// pieces share.

#include "rules/Timings.h"

namespace nw::tuning {

inline constexpr int kSpacing = 16;
inline constexpr int kGridSize = 10;
inline constexpr int kMoveSpeed = rules::kMoveSpeed;
inline constexpr int kUniversalTimer = rules::kUniversalTimer;
inline constexpr int kRipplePoolCount = 32;
inline constexpr int kBoomPoolCount = 3;
inline constexpr float kCamRotStep = 90.0f;
inline constexpr float kSplashRotationSpeed = 5.0f;
inline constexpr float kTileScaleSpeed = rules::kTileScaleSpeed;

// Board pieces stand at their cell's corner; their models are centred this far in on both
// axes, which is where the game's ripples (offset by (1 - size) x 7.5) come out centred too.
inline constexpr float kCellCentre = 7.5f;
inline constexpr float kTileWidth = 15.0f;  // a tile leaves a one-unit seam to its neighbour

// The HUD and menus are laid out in pixels around the screen's centre, for a 1280 x 720 view.
inline constexpr float kUiHalfWidth = 640.0f;
inline constexpr float kUiHalfHeight = 360.0f;

}  // namespace nw::tuning
