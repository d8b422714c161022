#!/usr/bin/env bash
# The game in a real window next to the bare SDL2 + OpenGL program (bare_window.cpp), run in
# turns under one virtual display: launch to the first presented frame, resident memory, and
# CPU while idle on the title screen and in the settings menu (and the bare program's 60 fps
# clear-and-present loop). Prints each run, then the medians, and for launch and memory the
# median and the spread of each run's comparison (game and bare program measured in turn).
#
#   bench/window/window_bench.sh [BUILD_DIR] [RUNS]      (default build/release, 9 runs)
#
# Needs xvfb-run and xdotool (scripts/deps.sh game) unless DISPLAY is already set.
set -euo pipefail

build=${1:-build/release}
runs=${2:-9}
if [[ -z "${DISPLAY:-}" ]]; then
    exec xvfb-run -a -s "-screen 0 1280x720x24" "$0" "$build" "$runs"
fi
bare="$build/bench/bench_bare_window"
game="$build/apps/nestward/nestward"
for program in "$bare" "$game"; do
    [[ -x "$program" ]] || { echo "no $program: build the release preset first" >&2; exit 1; }
done
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
ticks=$(getconf CLK_TCK)
idle_seconds=5

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
rss_mb() { awk '/^VmRSS:/ {printf "%.1f", $2 / 1024}' "/proc/$1/status"; }
# Percent of one core the process used over the next idle_seconds.
idle_percent() {
    local before after
    before=$(cpu_ticks "$1")
    sleep "$idle_seconds"
    after=$(cpu_ticks "$1")
    awk -v d=$((after - before)) -v t="$ticks" -v s="$idle_seconds" \
        'BEGIN {printf "%.1f", 100 * d / t / s}'
}

# Starts a program, waits for its first frame; sets pid and launch_ms.
launch() {
    local log="$scratch/err" start first
    : >"$log"
    start=$(date +%s%N)
    NESTWARD_REPORT_FIRST_FRAME=1 "$@" 2>"$log" &
    pid=$!
    for _ in $(seq 1 600); do
        first=$(awk '/^first-frame-ns / {print $2; exit}' "$log")
        [[ -n "$first" ]] && break
        sleep 0.01
    done
    [[ -n "$first" ]] || { echo "no first frame from $1:" >&2; cat "$log" >&2; exit 1; }
    launch_ms=$(awk -v a="$start" -v b="$first" 'BEGIN {printf "%.1f", (b - a) / 1e6}')
}

stop() {
    kill -TERM "$1"
    wait "$1" || true
}

median() { sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

: >"$scratch/results"
for run in $(seq 1 "$runs"); do
    launch "$bare"
    bare_launch=$launch_ms
    sleep 2
    bare_rss=$(rss_mb "$pid")
    bare_idle=$(idle_percent "$pid")
    stop "$pid"

    rm -rf "$scratch/data" && mkdir "$scratch/data"
    launch "$game" --data "$scratch/data"
    game_launch=$launch_ms
    sleep 2
    game_rss=$(rss_mb "$pid")
    title_idle=$(idle_percent "$pid")
    window=$(xdotool search --sync --pid "$pid" | head -n 1)
    xdotool key --window "$window" Escape
    sleep 1
    menu_idle=$(idle_percent "$pid")
    stop "$pid"

    echo "run $run: launch bare ${bare_launch} ms, game ${game_launch} ms;" \
         "memory bare ${bare_rss} MB, game ${game_rss} MB;" \
         "idle CPU bare loop ${bare_idle} %, title ${title_idle} %, settings ${menu_idle} %"
    echo "$bare_launch $game_launch $bare_rss $game_rss $bare_idle $title_idle $menu_idle" \
        >>"$scratch/results"
done

column() { awk -v c="$1" '{print $c}' "$scratch/results" | median; }
# Each run's game over the bare program's, from the same run: the pair shares the machine's
# load at that moment, so the median of these ratios swings less than a ratio of medians.
paired() { awk "{print $1}" "$scratch/results"; }
spread() { sort -g | awk '{v[NR] = $1} END {printf "%.2f to %.2f", v[1], v[NR]}'; }
bl=$(column 1) gl=$(column 2) br=$(column 3) gr=$(column 4)
bi=$(column 5) ti=$(column 6) mi=$(column 7)
launch_ratio=$(paired '$2 / $1' | median)
launch_spread=$(paired '$2 / $1' | spread)
memory_difference=$(paired '$4 - $3' | median)
memory_spread=$(paired '$4 - $3' | spread)
echo "median of $runs runs:"
awk -v bl="$bl" -v gl="$gl" -v r="$launch_ratio" -v s="$launch_spread" 'BEGIN {printf "  launch to first frame: bare %.1f ms, game %.1f ms; game over bare, median of the runs %.2f (%s; target at most 1.3)\n", bl, gl, r, s}'
awk -v br="$br" -v gr="$gr" -v d="$memory_difference" -v s="$memory_spread" 'BEGIN {printf "  resident memory: bare %.1f MB, game %.1f MB; difference, median of the runs %.1f MB (%s; target at most 20)\n", br, gr, d, s}'
echo "  idle CPU, % of one core: bare loop $bi, title $ti, settings menu $mi (target at most 30)"
