#pragma once
// The game's scene booted on the headless backend, with the packaged fonts, for tests that
// drive its HUD and menus through the UI input and renderer.

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/TempFolder.h"
#include "level/LevelData.h"
#include "level/LevelFile.h"
#include "platform/core/MemoryPackagedFiles.h"
#include "platform/core/Scene.h"
#include "platform/core/Settings.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/HeadlessRunner.h"
#include "scene/NestwardScene.h"

namespace nw::test {

// The bytes of a font the build packaged; empty when it is not there.
inline PackagedFiles::Bytes PackagedFont(const std::string& name) {
    std::ifstream in(std::string(NESTWARD_PACKAGED_DIR) + "/" + name, std::ios::binary);
    const std::vector<char> chars((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
    PackagedFiles::Bytes bytes(chars.size());
    for (std::size_t i = 0; i < chars.size(); ++i) {
        bytes[i] = static_cast<std::byte>(chars[i]);
    }
    return bytes;
}

class UiBoot {
  public:
    static constexpr float kFrame = 1.0f / 60.0f;

    explicit UiBoot(int levels = 3) {
        auto packaged = std::make_unique<MemoryPackagedFiles>();
        for (int i = 1; i <= levels; ++i) {
            packaged->Add("0" + std::to_string(i) + ".dat",
                          WriteLevel(LevelData(), settings::kNrbfLibraryName));
        }
        for (const char* font : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"}) {
            packaged->Add(font, PackagedFont(font));
        }
        packaged_ = packaged.get();
        platform_ = std::make_unique<HeadlessPlatform>(std::move(packaged), data_.path().string(),
                                                       HeadlessPlatform::Options{});
        scene_ = std::make_unique<Scene>(platform_->services());
        game_ = std::make_unique<NestwardScene>(*scene_);
        scene_->FinishLoading();
        runner_ = std::make_unique<HeadlessRunner>(*platform_, *scene_, kFrame);
    }
    ~UiBoot() {
        runner_.reset();
        scene_.reset();  // the scene's objects point at the assets the game owns
        game_.reset();
    }
    UiBoot(const UiBoot&) = delete;
    UiBoot& operator=(const UiBoot&) = delete;

    void Frames(int count) { runner_->RunFrames(count); }
    Scene& scene() { return *scene_; }
    NestwardScene& game() { return *game_; }
    const PackagedFiles& packaged() const { return *packaged_; }

  private:
    TempFolder data_;
    const PackagedFiles* packaged_ = nullptr;
    std::unique_ptr<HeadlessPlatform> platform_;
    std::unique_ptr<NestwardScene> game_;
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<HeadlessRunner> runner_;
};

}  // namespace nw::test
