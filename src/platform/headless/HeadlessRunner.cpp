/*
 * Runs frames one at a time, numbering them from 0 and keeping only the latest record.
 */
#include "platform/headless/HeadlessRunner.h"

#include <cassert>

namespace nw {

HeadlessRunner::HeadlessRunner(HeadlessPlatform& platform, Scene& scene, float frameSeconds)
    : platform_(platform), scene_(scene), frameSeconds_(frameSeconds) {
    assert(frameSeconds > 0.0f);
}

const FrameRecord& HeadlessRunner::RunFrame() {
    platform_.BeginFrame(nextFrame_);
    scene_.Step(frameSeconds_);
    lastRecord_ = platform_.TakeFrameRecord();
    ++nextFrame_;
    // This refers to the member, so the next RunFrame overwrites it; copy the record to keep it.
    return lastRecord_;
}

void HeadlessRunner::RunFrames(int count) {
    for (int i = 0; i < count; ++i) {
        RunFrame();
    }
}

}  // namespace nw
