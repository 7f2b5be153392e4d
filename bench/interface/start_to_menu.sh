#!/usr/bin/env bash
# Launch to the first picture, to the loading screen's first frame and to the menu's first frame of the
# whole game in an offscreen window, over ROUNDS fresh runs (a new data folder each, as a first start):
# each run's figures, then min and median. The loading screen itself fills its bar for a second and
# opens the game 1.5 seconds later, so the menu comes 2.5 s after the loading screen's first frame at
# the soonest.
# Usage: bench/interface/start_to_menu.sh [BUILD_DIR] [ROUNDS]   (default build/release, 5)
set -euo pipefail
cd "$(dirname "$0")/../.."
build="${1:-build/release}"
rounds="${2:-5}"
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for ((round = 1; round <= rounds; ++round)); do
    "$build/app/wildkart" --benchmark --seconds 3.5 --data-dir "$(mktemp -d -p "$work")" 2>/dev/null |
        awk -v round="$round" '/^launch to first frame:/ {first = $5}
             /^launch to the loading screen/ {loading = $8}
             /^launch to the game.s first frame/ {menu = $10}
             END {printf "round %d: first frame %s ms, loading screen %s ms, menu %s ms\n", round, first, loading, menu
                  print first, loading, menu > "/dev/stderr"}' 2>>"$work/figures"
done
for column in 1 2 3; do
    name=$(echo "first frame|loading screen|menu" | cut -d'|' -f$column)
    cut -d' ' -f$column "$work/figures" | sort -n |
        awk -v name="$name" '{v[NR] = $1} END {printf "== launch to the %s: min %d ms, median %d ms\n", name, v[1],
            (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2)}'
done
