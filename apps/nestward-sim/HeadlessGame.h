#pragma once
// The real game, scene and all, on the headless backend: what nestward-sim runs and what the
// game tests drive. Presses and taps go through the UI's input path, as keys and fingers do in
// the window: a shown menu's focus takes the presses it uses, the game gets the rest. One frame:
//   the clock moves on; presses, taps and gamepad changes of the frame go in, then are sampled;
//   the first-frame steps (Start) run; UI events of the frame run (for frames after 0 they run
//   before the input is sampled, as the script's order says; at frame 0 after the first-frame
//   steps, so that the UI they reach exists); then the updates and the rest of the frame.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "SimScript.h"
#include "platform/core/PackagedFiles.h"
#include "platform/core/Scene.h"
#include "platform/core/UiInput.h"
#include "platform/headless/FrameRecord.h"
#include "platform/headless/HeadlessPlatform.h"
#include "scene/NestwardScene.h"

namespace nw::sim {

struct HeadlessGameOptions {
    std::unique_ptr<PackagedFiles> packaged;
    std::string dataPath;  // an existing folder; the progress file is dataPath + "/save.dat"
    float dt = 1.0f / 60.0f;
    std::uint32_t seed = 1;
    bool android = false;
    // The screen the game lays itself out for (the screenshot mode draws at this size).
    int width = HeadlessDisplay::kWidth;
    int height = HeadlessDisplay::kHeight;
};

class HeadlessGame {
  public:
    explicit HeadlessGame(HeadlessGameOptions options);
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // Runs the next frame with these commands of the script (all for this frame).
    const FrameRecord& RunFrame(const std::vector<Command>& commands = {});
    void RunFrames(int count);

    // A UI event, as the script's call/slider/ad commands give it, applied at once.
    void Apply(const Command& command);

    std::string Dump() const;

    std::int64_t nextFrame() const { return nextFrame_; }
    bool quitRequested() const;
    const FrameRecord& lastRecord() const { return lastRecord_; }
    HeadlessPlatform& platform() { return *platform_; }
    Scene& scene() { return *scene_; }
    NestwardScene& game() { return *game_; }
    UiInput& ui() { return *ui_; }

  private:
    void Schedule(const Command& command);

    float dt_;
    std::unique_ptr<HeadlessPlatform> platform_;
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<NestwardScene> game_;
    std::unique_ptr<UiInput> ui_;
    std::int64_t nextFrame_ = 0;
    FrameRecord lastRecord_;
};

}  // namespace nw::sim
