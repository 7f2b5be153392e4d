#!/usr/bin/env bash
# The computer drivers' three levels measured with the autopilot as the player: seeded headless races per
# level and track, and for each level and track the player's mean finishing place, its wins and podiums,
# the winner's mean race time and the mean finish spread (the last kart's time less the winner's).
#
#   bench/race/difficulty.sh [build dir] [races per level and track] [laps] [track...]
#
# Defaults: build/release, 12 races, 3 laps, the city, forest and desert tracks. Races run JOBS at a time
# (default 4), each with a data folder of its own so no saved setting leaks in.
set -euo pipefail

build=${1:-build/release}
races=${2:-12}
laps=${3:-3}
shift $(( $# < 3 ? $# : 3 ))
tracks=("$@")
[[ ${#tracks[@]} -gt 0 ]] || tracks=(CityTrack1 ForestTrack1 DesertTrack1)
game="$build/app/wildkart"
[[ -x "$game" ]] || { echo "no game at $game (build it first)" >&2; exit 1; }

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for level in easy normal hard; do
    for track in "${tracks[@]}"; do
        for seed in $(seq 1 "$races"); do
            echo "$level $track $seed"
        done
    done
done | xargs -P "${JOBS:-4}" -n 3 sh -c \
    'mkdir -p "'"$out"'/data-$0-$1-$2" &&
     "'"$game"'" --headless --race "$1" --character Rhino --autopilot --laps '"$laps"' --seed "$2" \
         --difficulty "$0" --data-dir "'"$out"'/data-$0-$1-$2" > "'"$out"'/$0-$1-$2.txt" 2>/dev/null || true'

printf "%d races a level and track, %d laps, the autopilot as Rhino\n\n" "$races" "$laps"
awk '
    function seconds(text,   parts) { split(text, parts, ":"); return parts[1] * 60 + parts[2] }
    FNR == 1 {
        split(FILENAME, path, "/"); split(path[length(path)], key, "-")
        level = key[1]; track = key[2]; group = level " " track
        if (!(group in runs)) order[++groups] = group
        runs[group]++; first = -1; last = -1
    }
    /^ *[0-9]+\. / && / race [0-9]/ {
        place = $1 + 0
        for (i = 1; i <= NF; i++) if ($i == "race") time = seconds($(i + 1))
        if (place == 1) first = time
        if (time > last) last = time
        if ($0 ~ /player one/) {
            placeSum[group] += place
            if (place == 1) wins[group]++
            if (place <= 3) podiums[group]++
        }
    }
    /^item objects left/ { winner[group] += first; spread[group] += last - first }
    END {
        printf "%-7s %-14s %6s %6s %8s %11s %11s %10s\n", "level", "track", "races", "wins", "podiums",
               "mean place", "winner (s)", "spread (s)"
        for (g = 1; g <= groups; g++) {
            group = order[g]; split(group, part, " "); n = runs[group]
            printf "%-7s %-14s %6d %6d %8d %11.2f %11.1f %10.1f\n", part[1], part[2], n, wins[group],
                   podiums[group], placeSum[group] / n, winner[group] / n, spread[group] / n
        }
    }
' $(for level in easy normal hard; do for track in "${tracks[@]}"; do ls "$out/$level-$track-"*.txt | sort -t- -k3 -n; done; done)
