# The browser build (Emscripten, configured by scripts/web): what differs from a desktop
# configure. Only the game itself is built for the browser, with the level tool as a Node
# program to compile the levels; tests and benchmarks run on the desktop build.
set(NESTWARD_BUILD_TESTS OFF CACHE BOOL "" FORCE)
set(NESTWARD_BUILD_BENCH OFF CACHE BOOL "" FORCE)
set(NESTWARD_FUZZ OFF CACHE BOOL "" FORCE)

# Header-only libraries come from the host's Debian packages (they are the same source on every
# target), through a folder that holds only them, so no other host header leaks into the build.
set(NESTWARD_HOST_INCLUDE "/usr/include" CACHE PATH "Where glm/ and stb/ are (libglm-dev, libstb-dev)")
set(nw_web_headers "${CMAKE_BINARY_DIR}/host-headers")
file(MAKE_DIRECTORY "${nw_web_headers}")
foreach(link glm stb)
  file(CREATE_LINK "${NESTWARD_HOST_INCLUDE}/${link}" "${nw_web_headers}/${link}" SYMBOLIC)
endforeach()
add_library(nw_glm INTERFACE)
target_include_directories(nw_glm SYSTEM INTERFACE "${nw_web_headers}")
add_library(glm::glm ALIAS nw_glm)
add_library(nw_stb INTERFACE)
target_include_directories(nw_stb SYSTEM INTERFACE "${nw_web_headers}/stb")

# libc++ 13 has the coroutine support only under std::experimental (see Coroutine.h), which
# this clang flags as deprecated.
add_compile_options(-Wno-deprecated-experimental-coroutine)

# The level tool runs under Node at build time, with the real file system.
set(CMAKE_CROSSCOMPILING_EMULATOR "/usr/bin/node;--no-experimental-fetch" CACHE STRING "" FORCE)


# Nothing on the game's paths throws (the stored-file reader returns its errors), so the page is
# built without C++ exception catching, as Emscripten builds by default: smaller and faster.
