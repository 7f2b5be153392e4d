#!/usr/bin/env bash
# Frames per second of a whole race with the race display at 1280x720, single view and split screen,
# drawn through the offscreen video driver (Mesa llvmpipe without a GPU). The race runs on the wall
# clock for the given seconds (default 120: the three laps, the finish and the results).
# Usage: bench/interface/race_fps.sh [BUILD_DIR] [SECONDS]   (default build/release, 120)
set -euo pipefail
cd "$(dirname "$0")/../.."
build="${1:-build/release}"
seconds="${2:-120}"
game="$build/app/wildkart"
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
race=(--race CityTrack1 --character Rhino --autopilot --seed 4 --width 1280 --height 720 --benchmark
      --seconds "$seconds")
for mode in single split; do
    extra=()
    [ "$mode" = split ] && extra=(--player-two Pig)
    echo "== $mode"
    "$game" "${race[@]}" "${extra[@]}" --data-dir "$(mktemp -d -p "$data")" 2>/dev/null | grep -E "fps|frame"
done
