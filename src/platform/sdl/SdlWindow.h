#pragma once
// The game's window and its OpenGL 3.3 core context. Opening fails with a message, never a
// crash, when there is no display, no OpenGL 3.3 or the context cannot be made:
//
//   auto window = SdlWindow::Open({});
//   if (!window) { report window.error(); exit non-zero }
//   ... each frame: draw into framebuffer 0 at (*window)->drawableSize(), then Present() ...
//
// A hidden window serves screenshots: draw into an offscreen framebuffer instead (see
// OffscreenTarget). Without a display, SDL's "offscreen" video driver (SDL_VIDEODRIVER=offscreen)
// gives a context through EGL.

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "platform/core/Result.h"

struct SDL_Window;

namespace nw {

struct WindowOptions {
    std::string title = "Nestward";
    int width = 1280;
    int height = 720;
    bool resizable = true;
    bool fullscreen = false;
    bool hidden = false;  // for screenshots and tests
    bool vsync = true;
    // An SDL video driver to use ("offscreen", "x11", ...), over SDL_VIDEODRIVER; empty:
    // SDL's own choice, which follows SDL_VIDEODRIVER. Applies while no other window is open.
    std::string videoDriver;
};

class SdlWindow {
  public:
    static constexpr int kMaxSide = 16384;

    static Result<std::unique_ptr<SdlWindow>, std::string> Open(const WindowOptions& options);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // The size of the default framebuffer in pixels (larger than the window on high-DPI screens).
    glm::ivec2 drawableSize() const;
    bool fullscreen() const { return fullscreen_; }
    // Desktop-sized borderless fullscreen, so toggling never changes the screen's mode.
    bool SetFullscreen(bool fullscreen);
    bool ToggleFullscreen() { return SetFullscreen(!fullscreen_); }
    // Shows the frame drawn into framebuffer 0.
    void Present();

    SDL_Window* sdlWindow() const { return window_; }
    // "4.5 (Core Profile) Mesa ..., llvmpipe ...": what the context turned out to be.
    const std::string& glDescription() const { return glDescription_; }

  private:
    SdlWindow() = default;
    static std::string ValidateOptions(const WindowOptions& options);
    std::string CreateContext(const WindowOptions& options);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;  // SDL_GLContext
    bool videoStarted_ = false;
    bool fullscreen_ = false;
    std::string glDescription_;
};

}  // namespace nw
