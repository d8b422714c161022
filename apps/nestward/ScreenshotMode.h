#pragma once
// nestward --screenshot: the game run as nestward-sim runs it (fixed 1/60 s frames, the same
// script and dumps, a fresh data folder unless one is given), drawn as the window would show
// it, the last frame written as a PNG. Needs no display: without one it draws through SDL's
// offscreen video driver (EGL).
//
// Exit status: 0 written; 2 bad arguments or script; 1 anything else (no GL 3.3, a missing
// packaged folder or font, a file that cannot be written), with a message on `err`.

#include <iosfwd>

#include "GameOptions.h"

namespace nw::app {

int RunScreenshot(const GameOptions& options, std::istream& in, std::ostream& out,
                  std::ostream& err);

}  // namespace nw::app
