#!/usr/bin/env bash
# Peak memory of a race drawn at 1280x720 through the offscreen video driver (Mesa llvmpipe, which keeps
# the device's textures and buffers in the game's own memory) and of the same race headless, with where
# the drawn race's memory lies: the graphics driver's code, the program and its libraries, the heap and
# other anonymous blocks, and what the device holds by kind (images, render targets, shadow map, vertex,
# index and colour-stream buffers). Several runs give the lowest and the middle peak.
# Usage: bench/render/memory.sh [BUILD_DIR] [RUNS] [SECONDS]   (default build/release, 3, 20 s of game time:
#        the race under way with its display)
set -euo pipefail
cd "$(dirname "$0")/../.."
build="${1:-build/release}"
runs="${2:-3}"
seconds="${3:-20}"
game="$build/app/wildkart"
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
race=(--race CityTrack1 --character Rhino --autopilot --seed 4)
drawn=()
headless=()
# A scripted run steps the game 0.02 s a frame, so every run draws the same frames (a screenshot would
# too, but its read-back and encoding would add their own few megabytes at the end).
echo "wait $seconds" >"$data/wait.txt"
for run in $(seq "$runs"); do
    report="$("$game" "${race[@]}" --width 1280 --height 720 --input-script "$data/wait.txt" --benchmark \
        --data-dir "$(mktemp -d -p "$data")" 2>/dev/null)"
    drawn+=("$(sed -n 's/^memory: peak \([0-9.]*\) MB.*/\1/p' <<<"$report")")
    [ "$run" = 1 ] && grep -E "^(memory|device memory)" <<<"$report"
    headless+=("$("$game" --headless "${race[@]}" --laps 3 --data-dir "$(mktemp -d -p "$data")" 2>/dev/null |
        sed -n 's/^peak memory: \([0-9.]*\) MB/\1/p')")
done
summary() {
    sort -n | awk '{v[NR]=$1} END {printf "lowest %.1f MB, middle %.1f MB of %d runs\n", v[1], v[int((NR+1)/2)], NR}'
}
echo "drawn race peak (1280x720): $(printf '%s\n' "${drawn[@]}" | summary)"
echo "headless race peak: $(printf '%s\n' "${headless[@]}" | summary)"
