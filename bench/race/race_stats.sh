#!/usr/bin/env bash
# What a change did to the races themselves: over seeded headless races, the winner's time, the spread
# from the winner to the last finisher, and the items used and the hits they scored (mean and standard
# deviation a race), with the simulation's speed. Run it before and after a change that alters races.
#
#   bench/race/race_stats.sh [BUILD_DIR] [SEEDS] [TRACK] [LAPS]
#
# Defaults: build/release, seeds 1-12, CityTrack1, 3 laps. Races run four at a time.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build/release}
seeds=${2:-12}
track=${3:-CityTrack1}
laps=${4:-3}
game="$build/app/wildkart"
[[ -x "$game" ]] || { echo "no game at $game (build it first)" >&2; exit 1; }

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
seq 1 "$seeds" | xargs -P 4 -I{} sh -c \
    '"$0" --headless --race "$1" --character Rhino --autopilot --laps "$2" --seed {} > "$3/{}.txt" 2>/dev/null' \
    "$game" "$track" "$laps" "$out"

awk -v track="$track" -v laps="$laps" '
    function seconds(text,    parts) { split(text, parts, ":"); return parts[1] * 60 + parts[2] }
    function add(name, value) { sum[name] += value; squares[name] += value * value }
    function report(name, label,    mean) {
        mean = sum[name] / races
        printf "%-24s %9.2f %9.2f\n", label, mean, sqrt(squares[name] / races - mean * mean)
    }
    FNR == 1 { if (NR > 1) finish(); first = ""; last = ""; used = 0; hits = 0 }
    / race [0-9]+:[0-9.]+/ {
        for (i = 1; i <= NF; i++) if ($i == "race") time = seconds($(i + 1))
        if (first == "") first = time
        last = time
    }
    $1 == "item" { used += $4; hits += $6 }
    /^speed:/ { add("speed", $2 + 0) }
    function finish() {
        races++
        add("winner", first); add("spread", last - first); add("used", used); add("hits", hits)
    }
    END {
        finish()
        printf "%d races on %s, %d laps\n%-24s %9s %9s\n", races, track, laps, "", "mean", "std dev"
        report("winner", "winner time (s)")
        report("spread", "winner to last (s)")
        report("used", "items used")
        report("hits", "item hits")
        if (sum["speed"]) report("speed", "speed (x real time)")
    }' $(ls "$out"/*.txt | sort -V)
