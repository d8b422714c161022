#!/usr/bin/env bash
# Installs the Debian packages Nestward needs, if any is missing.
#
#   scripts/deps.sh [test|game|web]
#
#   test  (default) what the build, the tests, the fuzzer and the benchmarks need, with the
#         virtual display and key typer the windowed game's tests run it under, and the web group
#   game  the test group plus screenshot tools for looking at the on-screen game
#   web   what scripts/web needs to build the web page and its browser test to play it
#
# As root it runs apt-get itself; otherwise it prints the apt-get line to run and exits 1.
# Prints nothing when everything is already there.
set -euo pipefail

# Build, tests, fuzzer, benchmarks, and the libraries the game code uses.
test_packages=(
  cmake ninja-build pkg-config # build
  g++                          # compiler (g++ 12)
  clang libclang-rt-14-dev     # the fuzz build: clang 14 and its libFuzzer runtime
  libgtest-dev libgmock-dev googletest # tests
  nlohmann-json3-dev           # the game tests read the simulator's JSON dumps
  libbenchmark-dev             # benchmarks
  libglm-dev                   # vector and matrix maths
  libstb-dev                   # stb_truetype, stb_image_write
  fonts-dejavu-core            # the font the HUD and menus are drawn in
  python3                      # scripts/level-measures, checked in CI
  # The SDL2 backend is built and tested here too: audio on SDL's dummy driver, the renderer
  # offscreen through Mesa's EGL (software rendering, no display needed).
  libsdl2-dev libepoxy-dev
  libgl1-mesa-dri libegl1 libegl-mesa0 libglx-mesa0 libgl-dev
  # The windowed game's tests (tests/app): a virtual X display to open the window on, and
  # xdotool to type real key events into it; the X fonts SDL's message boxes are drawn with.
  xvfb xauth xdotool xfonts-base
)

# The web page (scripts/web): Emscripten, the tools to fetch and unpack Debian's SDL2 source
# package, and fonttools to cut the fonts down to the characters the game draws; its browser
# test drives Debian's Chromium.
web_packages=(
  emscripten dpkg-dev xz-utils fonttools
  chromium
)

# For looking at the on-screen game under the virtual display, and for the level measures.
game_packages=(
  imagemagick
  gnuplot-nox                  # the level pack's difficulty plot (scripts/level-measures)
)

usage() {
  echo "usage: scripts/deps.sh [test|game|web]" >&2
  exit 2
}

group="${1:-test}"
case "$group" in
  test) wanted=("${test_packages[@]}" "${web_packages[@]}") ;;
  game) wanted=("${test_packages[@]}" "${web_packages[@]}" "${game_packages[@]}") ;;
  web) wanted=("${web_packages[@]}") ;;
  -h | --help) usage ;;
  *) echo "scripts/deps.sh: unknown group '$group'" >&2; usage ;;
esac

if ! command -v dpkg-query >/dev/null 2>&1; then
  echo "scripts/deps.sh: dpkg-query not found: this script installs Debian packages and needs Debian (12)." >&2
  echo "Install these by hand: ${wanted[*]}" >&2
  exit 1
fi

is_installed() {
  # "ii" = wanted and installed; "rc" (removed, config left) and the like count as missing.
  [[ "$(dpkg-query -W -f='${db:Status-Abbrev}' "$1" 2>/dev/null)" == ii* ]]
}

missing=()
for package in "${wanted[@]}"; do
  is_installed "$package" || missing+=("$package")
done

# The browser test's npm packages (tests/web/package-lock.json), installed into
# tests/web/node_modules whenever the lock file has changed since the last install.
npm_packages() {
  local dir
  dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/tests/web"
  if [[ "$group" == "game" ]] || cmp -s "$dir/package-lock.json" "$dir/node_modules/.installed-lock.json" 2>/dev/null; then
    return 0
  fi
  echo "== installing npm packages for the browser test (tests/web)"
  local log
  log="$(mktemp)"
  if ! (cd "$dir" && npm ci --no-audit --no-fund) >"$log" 2>&1; then
    cat "$log" >&2
    rm -f "$log"
    echo "scripts/deps.sh: npm ci failed in $dir (its output is above)" >&2
    exit 1
  fi
  rm -f "$log"
  cp "$dir/package-lock.json" "$dir/node_modules/.installed-lock.json"
}

if [[ ${#missing[@]} -eq 0 ]]; then
  npm_packages
  exit 0
fi

install_line="apt-get install -y --no-install-recommends ${missing[*]}"

if [[ "$(id -u)" -ne 0 ]]; then
  echo "Nestward needs these Debian packages, which are not installed: ${missing[*]}" >&2
  echo "Install them with:" >&2
  echo "  sudo apt-get update && sudo $install_line" >&2
  echo "then run this command again." >&2
  exit 1
fi

echo "== installing Debian packages: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
if ! apt-get update -q >"$log" 2>&1 || ! $install_line -q </dev/null >>"$log" 2>&1; then
  cat "$log" >&2
  echo "scripts/deps.sh: apt-get failed (its output is above)" >&2
  exit 1
fi

still_missing=()
for package in "${missing[@]}"; do
  is_installed "$package" || still_missing+=("$package")
done
if [[ ${#still_missing[@]} -ne 0 ]]; then
  cat "$log" >&2
  echo "scripts/deps.sh: still not installed after apt-get: ${still_missing[*]}" >&2
  exit 1
fi

npm_packages
