// The yardstick of the window benchmark: the least an SDL2 + OpenGL program does to show a
// frame. It asks for the same window and context as the game (1280x720, GL 3.3 core, double
// buffered, depth and stencil, vsync where there is one), then clears and presents at 60 frames
// a second until it is closed. After its first frame is presented it prints
// "first-frame-ns N" on standard error, N the wall clock in nanoseconds, as the game does
// under NESTWARD_REPORT_FIRST_FRAME.

#include <SDL.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstdio>

namespace {

long long WallClockNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

int main(int, char**) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_Window* window =
        SDL_CreateWindow("bare window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                         SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 1;
    }
    if (SDL_GL_SetSwapInterval(-1) != 0) {
        SDL_GL_SetSwapInterval(1);
    }
    bool first = true;
    bool open = true;
    while (open) {
        const Uint64 start = SDL_GetPerformanceCounter();
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            open = open && event.type != SDL_QUIT;
        }
        glClearColor(0.47f, 0.66f, 0.71f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        SDL_GL_SwapWindow(window);
        if (first) {
            first = false;
            std::fprintf(stderr, "first-frame-ns %lld\n", WallClockNanoseconds());
        }
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - start) /
                             static_cast<double>(SDL_GetPerformanceFrequency());
        if (const double wait = 1.0 / 60.0 - spent; wait > 0.001) {
            SDL_Delay(static_cast<Uint32>(wait * 1000.0));
        }
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
