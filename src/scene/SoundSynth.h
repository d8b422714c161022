#pragma once
// Every sound of the game, made in code: the effects, the eight egg notes and the music loop,
// by the names the scene's clips carry. The on-screen audio backend asks for them; the
// headless one never needs samples.

#include <memory>
#include <string_view>

#include "platform/core/PcmBuffer.h"

namespace nw {

// The sound for a clip name, 44100 Hz mono, peaks at most 0.8; null for a name we have no
// sound for. The same name always gives the same samples. "music" takes longest (about a
// tenth of a second in an optimised build): make it ahead of time, not in the middle of a frame.
std::shared_ptr<const PcmBuffer> SynthesizeSound(std::string_view name);

}  // namespace nw
