#pragma once
// The game's music: eight bars in C major at 96 beats a minute (20 seconds) with a soft pad, a
// plucked bass and a simple melody. The loop is written on a wrapping canvas, so the notes
// that ring past the last bar sound on under the first one and the loop joins without a seam.

#include <memory>

#include "platform/core/PcmBuffer.h"

namespace nw {

inline constexpr double kMusicBeatsPerMinute = 96.0;
inline constexpr int kMusicBars = 8;
inline constexpr int kMusicBeatsPerBar = 4;

std::shared_ptr<const PcmBuffer> SynthesizeMusicLoop();

}  // namespace nw
