// The headless backend's frame loop: scripted input is sampled before the updates of its
// frame, and each frame's sounds, pulses and log lines are collected for that frame alone.

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/AudioSource.h"
#include "platform/core/Haptics.h"
#include "platform/core/InputSource.h"
#include "platform/core/Log.h"
#include "platform/core/MemoryPackagedFiles.h"
#include "platform/headless/HeadlessRunner.h"

namespace nw::test {
namespace {

// Plays a sound, pulses and logs whenever "A" is pressed in a frame.
class Reactor : public Component {
  public:
    Reactor() = default;
    Reactor(const Reactor&) = default;
    std::vector<std::int64_t> pressedFrames;

  protected:
    void Update() override {
        // GetButtonDown holds just for the frame of the press, so one scripted press gives one
        // entry, one sound, one pulse and one log line.
        if (!services().input->GetButtonDown(Action::A)) {
            return;
        }
        pressedFrames.push_back(time().frameCount);
        // The result is used without a check, so the object must carry an AudioSource next to its
        // Reactor.
        GetComponent<AudioSource>()->PlayOneShot(AudioClip("jump"));
        services().haptics->Pulse(HapticPulse::Medium);
        services().log->Info("pressed");
    }
};

TEST(HeadlessRunner, InputIsSampledForItsFrameAndRecordsBelongToTheFrameThatMadeThem) {
    // The folder has a fixed name and is removed at the end. The checks in between are all
    // EXPECTs, which let the test run on after a failure and so reach the removal.
    const auto folder = std::filesystem::temp_directory_path() / "nestward-runner-test";
    std::filesystem::create_directories(folder);
    HeadlessPlatform platform(std::make_unique<MemoryPackagedFiles>(), folder.string(), {});
    Scene scene(platform.services());
    GameObject& object = scene.CreateObject("reactor");
    object.AddComponent<AudioSource>();
    Reactor& reactor = object.AddComponent<Reactor>();
    scene.FinishLoading();
    // Both presses are scripted before the first frame runs; each waits for its own frame number.
    platform.input().Press(2, Action::A);
    platform.input().Press(5, Action::A);

    HeadlessRunner runner(platform, scene);
    std::vector<FrameRecord> records;
    for (int i = 0; i < 7; ++i) {
        // RunFrame returns what its frame made. Keeping all seven records lets the loop below
        // check that a press in frame 2 leaves nothing in the record of frame 3.
        records.push_back(runner.RunFrame());
    }
    EXPECT_EQ(reactor.pressedFrames, (std::vector<std::int64_t>{2, 5}));
    for (int frame = 0; frame < 7; ++frame) {
        const bool pressed = frame == 2 || frame == 5;
        EXPECT_EQ(records[frame].sounds,
                  pressed ? std::vector<std::string>{"jump"} : std::vector<std::string>{})
            << "frame " << frame;
        EXPECT_EQ(records[frame].haptics.size(), pressed ? 1u : 0u) << "frame " << frame;
        EXPECT_EQ(records[frame].log.size(), pressed ? 1u : 0u) << "frame " << frame;
    }
    // Frames 0 to 6 have run. Frame 0 stands at time 0, so the clock shows 6/60 s after seven
    // frames, not 7/60 s.
    EXPECT_EQ(runner.nextFrame(), 7);
    EXPECT_FLOAT_EQ(static_cast<float>(scene.time().time), 6.0f / 60.0f)
        << "the clock of the last frame run";
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace nw::test
