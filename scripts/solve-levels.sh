#!/bin/sh
# Writes the committed solutions of every level (docs/solver.md): for levels/NAME.level,
# levels/solutions/NAME.script and NAME.mirror.script, and NAME.relaxed.script at three presses
# a second, solved on the build's packaged level.
#   scripts/solve-levels.sh BUILD_DIR [NAME...]
# A level without a perfect win is reported and keeps no solution file; the run then exits 1.
set -u
build=${1:?usage: scripts/solve-levels.sh BUILD_DIR [NAME...]}
shift
root=$(cd "$(dirname "$0")/.." && pwd)
solver="$build/apps/nestward-solve/nestward-solve"
packaged="$build/packaged"
mkdir -p "$root/levels/solutions"
if [ $# -eq 0 ]; then
    set -- $(cd "$root/levels" && ls *.level | sed 's/\.level$//')
fi
status=0
for name in "$@"; do
    for mode in normal mirror relaxed; do
        case $mode in
            mirror) out="$root/levels/solutions/$name.mirror.script"; flag=--mirror ;;
            relaxed) out="$root/levels/solutions/$name.relaxed.script"; flag="--pace 3" ;;
            *) out="$root/levels/solutions/$name.script"; flag= ;;
        esac
        # Written beside the target and renamed, so a failed run leaves the old file as it was.
        if "$solver" "$packaged/$name.dat" $flag > "$out.tmp"; then
            mv "$out.tmp" "$out"
            echo "$name $mode: $(grep '^# moves' "$out")"
        else
            rm -f "$out.tmp"
            echo "$name $mode: no solution written" >&2
            status=1
        fi
    done
done
exit $status
