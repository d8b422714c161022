/*
 * Opens an SDL window with an OpenGL context and reports a failed step as text. Open creates the
 * SdlWindow object first and records in it what each step obtained, so an early return lets the
 * destructor undo just the steps that were done. The context attributes are set before the window
 * is created, because SDL chooses the window's pixel format from them. CreateContext then makes
 * the context current, which the version check, the description strings and the swap interval all
 * depend on.
 */
#include "platform/sdl/SdlWindow.h"

#include <SDL.h>
#include "platform/sdl/GlApi.h"

#include <string_view>

namespace nw {

namespace {

// The desktop asks for OpenGL 3.3 core; a browser offers WebGL 2, which is OpenGL ES 3.0.
#if defined(__EMSCRIPTEN__)
constexpr int kGlMajor = 3;
constexpr int kGlMinor = 0;
constexpr int kGlProfile = SDL_GL_CONTEXT_PROFILE_ES;
constexpr const char* kGlName = "OpenGL ES";
constexpr const char* kContextKind = "context";
#else
constexpr int kGlMajor = 3;
constexpr int kGlMinor = 3;
constexpr int kGlProfile = SDL_GL_CONTEXT_PROFILE_CORE;
constexpr const char* kGlName = "OpenGL";
constexpr const char* kContextKind = "core context";
#endif

// SDL keeps only its latest error message, so this has to run before another SDL call can replace
// it.
std::string SdlError(std::string_view what) {
    return std::string(what) + ": " + SDL_GetError();
}

// SDL's attributes are global and outlast a window, so the reset drops whatever was requested
// earlier. The depth and stencil sizes are minimums; a driver may give more.
void RequestContext() {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, kGlProfile);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kGlMajor);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kGlMinor);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
}

// The context's version as major * 10 + minor.
int ContextVersion() {
#if defined(__EMSCRIPTEN__)
    GLint major = 0;
    GLint minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    return major * 10 + minor;
#else
    // epoxy uses the same encoding: 3.3 gives 33.
    return epoxy_gl_version();
#endif
}

}  // namespace

std::string SdlWindow::ValidateOptions(const WindowOptions& options) {
    // Both limits are inclusive: 1 and 16384 pass, 0 and 16385 do not.
    if (options.width <= 0 || options.height <= 0 || options.width > kMaxSide ||
        options.height > kMaxSide) {
        return "window size " + std::to_string(options.width) + "x" +
               std::to_string(options.height) + " is out of range (1 to " +
               std::to_string(kMaxSide) + " pixels a side)";
    }
    return {};
}

Result<std::unique_ptr<SdlWindow>, std::string> SdlWindow::Open(const WindowOptions& options) {
    if (std::string invalid = ValidateOptions(options); !invalid.empty()) {
        return Fail(std::move(invalid));
    }
    // The constructor is private, so std::make_unique cannot be used here. From this point on, a
    // failing return destroys the object and releases what it holds.
    std::unique_ptr<SdlWindow> window(new SdlWindow());
    if (!options.videoDriver.empty()) {
        // Override priority is what lets the option win over the environment variable.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, options.videoDriver.c_str(),
                                SDL_HINT_OVERRIDE);
    }
    const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    // The hint is process-wide; a later window must not inherit this one's choice.
    std::string startError = started ? std::string() : SDL_GetError();
    // Done after the error text is copied and before the failure return, so the hint is dropped
    // whether or not video started.
    if (!options.videoDriver.empty()) {
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    }
    if (!started) {
        return Fail("no display: SDL could not start its video system: " + startError);
    }
    // Tells the destructor that there is one subsystem start to balance.
    window->videoStarted_ = true;
    RequestContext();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    window->window_ =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         options.width, options.height, flags);
    if (!window->window_) {
        return Fail(SdlError("could not open a window"));
    }
    if (std::string failed = window->CreateContext(options); !failed.empty()) {
        return Fail(std::move(failed));
    }
    if (options.fullscreen) {
        // A refusal here does not fail the opening: the window stays as it was created and
        // fullscreen() stays false.
        window->SetFullscreen(true);
    }
    return window;
}

// Returns an empty string on success. When a later step fails, context_ stays set and the
// destructor deletes it.
std::string SdlWindow::CreateContext(const WindowOptions& options) {
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        return SdlError("no " + std::string(kGlName) + " " + std::to_string(kGlMajor) + "." +
                        std::to_string(kGlMinor) + " " + kContextKind);
    }
    if (SDL_GL_MakeCurrent(window_, context_) != 0) {
        return SdlError("the OpenGL context could not be made current");
    }
    // A driver may hand back an older context than asked for; the renderer needs 3.3 (ES 3.0).
    const int version = ContextVersion();
    // On the desktop the bound is 3 * 10 + 3 = 33: a 3.2 context (32) is refused and a 4.1 context
    // (41) passes.
    if (version < kGlMajor * 10 + kGlMinor) {
        return std::string(kGlName) + " " + std::to_string(kGlMajor) + "." +
               std::to_string(kGlMinor) + " is needed, the driver offers " +
               std::to_string(version / 10) + "." + std::to_string(version % 10);
    }
    // glGetString may return null, and building a std::string from null is undefined, hence the
    // question marks below.
    const auto* versionText = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* rendererText = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    glDescription_ =
        std::string(versionText ? versionText : "?") + ", " + (rendererText ? rendererText : "?");
    // Adaptive sync first, then plain; a driver without either just runs unsynced.
    if (options.vsync && SDL_GL_SetSwapInterval(-1) != 0) {
        SDL_GL_SetSwapInterval(1);
    } else if (!options.vsync) {
        SDL_GL_SetSwapInterval(0);
    }
    return {};
}

// Undoes Open in reverse: the context needs its window and the window needs the video system. The
// checks cover a window whose opening stopped halfway.
SdlWindow::~SdlWindow() {
    if (context_) {
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    }
    if (window_) {
        SDL_DestroyWindow(window_);
    }
    if (videoStarted_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

glm::ivec2 SdlWindow::drawableSize() const {
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    return {width, height};
}

bool SdlWindow::SetFullscreen(bool fullscreen) {
    const Uint32 flags = fullscreen ? Uint32{SDL_WINDOW_FULLSCREEN_DESKTOP} : Uint32{0};
    if (SDL_SetWindowFullscreen(window_, flags) != 0) {
        return false;
    }
    // Updated only after SDL agreed, so after a refusal ToggleFullscreen asks for the same change
    // again.
    fullscreen_ = fullscreen;
    return true;
}

void SdlWindow::Present() {
    SDL_GL_SwapWindow(window_);
}

}  // namespace nw
