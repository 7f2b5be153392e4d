#!/usr/bin/env bash
# Item statistics over seeded headless races: per item, how often it was used and how often it hit another
# kart, and the item objects still alive once each race was left for the menu (there should be none).
# Vents are the tracks' own; they are never used, only counted for their hits.
#
#   bench/items/item_stats.sh [build dir] [races per track] [laps]
#
# Defaults: build/release, 20 races a track, 3 laps. Races run six at a time.
set -euo pipefail

build=${1:-build/release}
races=${2:-20}
laps=${3:-3}
game="$build/app/wildkart"
tracks=(CityTrack1 BeachTrack1 ForestTrack1 SnowTrack1 DesertTrack1 VolcanoTrack1)
[[ -x "$game" ]] || { echo "no game at $game (build it first)" >&2; exit 1; }

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for track in "${tracks[@]}"; do
    for seed in $(seq 1 "$races"); do
        echo "$track $seed"
    done
done | xargs -P 6 -n 2 sh -c \
    '"$0" --headless --race "$1" --character Rhino --autopilot --laps '"$laps"' --seed "$2" > "'"$out"'/$1-$2.txt" 2>/dev/null' \
    "$game"

awk '
    FNR == 1 { split(FILENAME, parts, "/"); name = parts[length(parts)]; sub(/-[0-9]+\.txt$/, "", name);
               track[name]++; total++ }
    $1 == "item" { used[$2] += $4; hits[$2] += $6; tused[name, $2] += $4; thits[name, $2] += $6 }
    /^item objects left after the race:/ { left += $NF; if ($NF > 0) leaky++; reported++ }
    /^speed:/ { speed += $2 + 0; speeds++ }
    END {
        printf "%d races (%d reported the objects left)\n\n", total, reported
        printf "%-9s %8s %8s %9s\n", "item", "used", "hits", "hits/use"
        n = split("Rocket Homing Balloon Turbo Tank Hammer Tornado Block Vent", sorted, " ")
        for (i = 1; i <= n; i++) {
            it = sorted[i]
            printf "%-9s %8d %8d %9s\n", it, used[it], hits[it], used[it] ? sprintf("%.2f", hits[it] / used[it]) : "-"
        }
        printf "\nper track (used/hits):\n%-14s", ""
        for (i = 1; i <= n; i++) printf " %13s", sorted[i]
        printf "\n"
        for (t in track) {
            printf "%-14s", t
            for (i = 1; i <= n; i++) printf " %6d/%-6d", tused[t, sorted[i]], thits[t, sorted[i]]
            printf "\n"
        }
        printf "\nitem objects left after the races: %d (in %d races)\n", left, leaky + 0
        if (speeds) printf "mean simulation speed: %.1fx real time\n", speed / speeds
    }' "$out"/*.txt
