// In sanitized builds AddressSanitizer stays on for the game, its leak check off: the system's
// GL stack (EGL, Mesa's drivers) leaves allocations behind at exit that LeakSanitizer cannot
// pin on anything, their libraries being unloaded by the time it looks. Read by the sanitizer
// at start-up; unused in builds without it.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}
