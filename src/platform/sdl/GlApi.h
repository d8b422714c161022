#pragma once
// The OpenGL entry points the renderer calls. On the desktop libepoxy loads them from the
// driver (a 3.3 core context); in the browser Emscripten provides them as WebGL 2, which is
// OpenGL ES 3.0, so the renderer keeps to what both have.

#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
