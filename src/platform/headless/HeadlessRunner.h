#pragma once
// Steps a scene on the headless backend at a fixed frame time: scripted input first, then the
// scene's frame, then what the frame played, pulsed and logged is collected. Given the same
// files, script and seed, two runs step through the same frames exactly.

#include <cstdint>

#include "platform/core/Scene.h"
#include "platform/headless/FrameRecord.h"
#include "platform/headless/HeadlessPlatform.h"

namespace nw {

class HeadlessRunner {
  public:
    static constexpr float kDefaultFrameSeconds = 1.0f / 60.0f;

    HeadlessRunner(HeadlessPlatform& platform, Scene& scene,
                   float frameSeconds = kDefaultFrameSeconds);

    // Runs one frame and returns what it recorded (the first frame's record also holds what
    // start-up did before it).
    const FrameRecord& RunFrame();
    void RunFrames(int count);

    // The frame that runs next: 0 before the first.
    std::int64_t nextFrame() const { return nextFrame_; }
    const FrameRecord& lastRecord() const { return lastRecord_; }
    float frameSeconds() const { return frameSeconds_; }

  private:
    HeadlessPlatform& platform_;
    Scene& scene_;
    float frameSeconds_;
    std::int64_t nextFrame_ = 0;
    FrameRecord lastRecord_;
};

}  // namespace nw
