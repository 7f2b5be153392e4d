#!/usr/bin/env bash
# What the karts' looks (drivers, turning wheels, skid marks, sparks, smoke, exhausts, shield, light tint)
# cost a rendered race at 1280x720 through the offscreen driver (Mesa llvmpipe): the same seeded race with
# them and without them (--bare-karts), single view and split screen, the four runs interleaved ROUNDS
# times so the machine's load falls on both alike. The runs step the game 0.02 s a frame (as screenshot
# runs do), so both sides draw the very same SECONDS of race, frame for frame: the intro, the countdown
# and the start. A run gives its CPU time a drawn frame (every thread, llvmpipe's too) and its mean frame
# time, from --benchmark; the summary gives the min and median of each and the share of the race's frame
# the looks take. On a loaded machine LP_NUM_THREADS=0 (llvmpipe drawing on the game's own thread) gives
# the steadiest CPU figures.
# Usage: bench/interface/kart_looks_cost.sh [BUILD_DIR] [ROUNDS] [SECONDS]   (default build/release, 3, 25)
set -euo pipefail
cd "$(dirname "$0")/../.."
build="${1:-build/release}"
rounds="${2:-3}"
seconds="${3:-25}"
game="$build/app/wildkart"
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
race=(--race CityTrack1 --character Rhino --autopilot --seed 4 --width 1280 --height 720 --benchmark
      --seconds "$seconds" --screenshot "$data/last-frame.png")
echo "llvmpipe threads: ${LP_NUM_THREADS:-$(nproc) (one a core)}; $rounds rounds of $seconds s of race"
for round in $(seq "$rounds"); do
    for mode in single split; do
        for looks in dressed bare; do
            extra=()
            [ "$mode" = split ] && extra+=(--player-two Pig)
            [ "$looks" = bare ] && extra+=(--bare-karts)
            out="$data/run.txt"
            "$game" "${race[@]}" "${extra[@]}" --data-dir "$(mktemp -d -p "$data")" >"$out" 2>/dev/null
            mean=$(sed -n 's/^mean frame: \([0-9.]*\) ms/\1/p' "$out")
            cpu=$(sed -n 's/^cpu time a frame[^:]*: \([0-9.]*\) ms/\1/p' "$out")
            echo "$mode $looks $cpu $mean" |
                tee -a "$data/all.txt" | sed "s/^/round $round: /; s/\$/  (cpu ms a frame, mean frame ms)/"
        done
    done
done
echo "== summary: min and median (cpu ms a frame | frame ms), and the looks' share of the dressed frame"
for mode in single split; do
    stats() { # column of one kind -> "min median"
        awk -v m="$mode" -v l="$1" -v c="$2" '$1 == m && $2 == l {print $c}' "$data/all.txt" | sort -g |
            awk '{v[NR] = $1} END {printf "%s %s", v[1], (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2)}'
    }
    read -r dcmin dcmed <<<"$(stats dressed 3)"
    read -r bcmin bcmed <<<"$(stats bare 3)"
    read -r dfmin dfmed <<<"$(stats dressed 4)"
    read -r bfmin bfmed <<<"$(stats bare 4)"
    awk -v m="$mode" -v a="$dcmin" -v b="$dcmed" -v c="$bcmin" -v d="$bcmed" -v e="$dfmin" -v f="$dfmed" \
        -v g="$bfmin" -v h="$bfmed" 'BEGIN {
        printf "%-6s cpu   dressed %6.2f %6.2f  bare %6.2f %6.2f  looks %5.1f%% (min) %5.1f%% (median)\n",
            m, a, b, c, d, 100 * (a - c) / a, 100 * (b - d) / b
        printf "%-6s frame dressed %6.2f %6.2f  bare %6.2f %6.2f  looks %5.1f%% (min) %5.1f%% (median)\n",
            m, e, f, g, h, 100 * (e - g) / e, 100 * (f - h) / f }'
done
