#pragma once
// One hidden window and renderer shared by a test suite: making a GL context costs more than
// the tests that use it. The suite's environment picks SDL's offscreen driver (see CMake).

#include <gtest/gtest.h>

#include <memory>

#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/SdlWindow.h"

namespace nw {

class GlTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        WindowOptions options;
        options.hidden = true;
        options.vsync = false;
        auto opened = SdlWindow::Open(options);
        ASSERT_TRUE(opened) << opened.error();
        window_ = std::move(opened).value();
        auto made = SceneRenderer::Create();
        ASSERT_TRUE(made) << made.error();
        renderer_ = std::move(made).value();
    }
    static void TearDownTestSuite() {
        renderer_.reset();
        window_.reset();
    }
    void SetUp() override {
        ASSERT_TRUE(window_ && renderer_) << "no GL context for this suite";
        renderer_->SetOverlayHook({});
    }

    static SceneRenderer& renderer() { return *renderer_; }

    static inline std::unique_ptr<SdlWindow> window_;
    static inline std::unique_ptr<SceneRenderer> renderer_;
};

}  // namespace nw
