#!/usr/bin/env bash
# A drawn race frame against the bare draw of the same work, side by side: the game at 1280x720 (single
# view, then split screen) mid-race on CityTrack1, then bare_draw with the draws and triangles the game
# reported, plainly lit and then shaded as the game's "Fantastic" level (per-pixel sun, rim and a shadow
# map), each ROUNDS times interleaved. The game steps a steady frame (as a screenshot run does), so
# every round draws the same pictures. Prints each run and the min and median of the frame time (wall
# clock) and of the processor time a frame of every thread, which stays meaningful on a busy machine.
# The game's frame time is that of the frames --benchmark does not split into parts (those wait for the
# device after each part, as the bare draw never does); its processor time is that of the split frames.
# The software rasteriser's threads: LP_NUM_THREADS (Mesa's default is one a core).
# Usage: bench/render/frame_vs_bare.sh [BUILD_DIR] [ROUNDS] [FRAMES]   (default build/release, 3, 1500)
set -euo pipefail
cd "$(dirname "$0")/../.."
build="${1:-build/release}"
rounds="${2:-3}"
frames="${3:-1500}"
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
echo "llvmpipe threads: ${LP_NUM_THREADS:-default ($(nproc) cores)}"

game_run() { # $1: single|split; prints "wall_ms process_ms draws triangles"
    local extra=()
    [ "$1" = split ] && extra=(--player-two Pig)
    "$build/app/wildkart" --race CityTrack1 --character Rhino --autopilot --seed 4 --width 1280 --height 720 \
        --benchmark --frames "$frames" --screenshot "$work/shot.png" --data-dir "$(mktemp -d -p "$work")" \
        "${extra[@]}" 2>/dev/null |
        awk '/^mean frame:/ {wall = $3}
             /^frame split, processor time/ {sub(/.*every thread\):/, ""); n = split($0, parts, ",");
                 for (i = 1; i <= n; ++i) {m = split(parts[i], w, " "); process += w[m]}}
             /^draw calls a frame:/ {gsub(",", ""); draws = $5; triangles = $9}
             END {printf "%.2f %.2f %d %d\n", wall, process, draws, triangles}'
}

bare_run() { # $1 draws, $2 triangles, $3 plain|game; prints "wall_ms process_ms"
    "$build/bench/render/bare_draw" --draws "$1" --triangles "$2" --shading "$3" --frames 300 |
        awk '{for (i = 1; i <= NF; ++i) {if ($i == "mean") wall = $(i + 1); if ($i == "processor") process = $(i + 2)}}
             END {printf "%.2f %.2f\n", wall, process}'
}

stats() { # min and median of the numbers on stdin
    sort -n | awk '{v[NR] = $1} END {printf "min %.2f median %.2f", v[1], (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2)}'
}

for mode in single split; do
    : >"$work/game" && : >"$work/plain" && : >"$work/shaded"
    for ((round = 1; round <= rounds; ++round)); do
        read -r wall process draws triangles < <(game_run "$mode")
        echo "$mode round $round: game $wall ms a frame, processor $process ms ($draws draws, $triangles triangles)"
        echo "$wall $process" >>"$work/game"
        for shading in plain game; do
            read -r bwall bprocess < <(bare_run "$draws" "$triangles" "$shading")
            echo "$mode round $round: bare ($shading shading) $bwall ms a frame, processor $bprocess ms"
            echo "$bwall $bprocess" >>"$work/$([ "$shading" = plain ] && echo plain || echo shaded)"
        done
    done
    for run in game plain shaded; do
        echo "== $mode $run: frame $(cut -d' ' -f1 "$work/$run" | stats) ms," \
            "processor $(cut -d' ' -f2 "$work/$run" | stats) ms"
    done
done
