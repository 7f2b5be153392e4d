#!/usr/bin/env bash
# What the physics step costs in a whole headless race, in instructions (callgrind: steady, unlike wall
# time on a shared machine): the run, the world's step, and its parts (Bullet's narrow phase, solver,
# bounds and broad phase, islands; the contact hooks' bookkeeping). Several binaries side by side compare
# builds or changes; a change that alters races also changes their length, so compare the step's cost a
# step, over several seeds.
#
#   bench/physics/step_instructions.sh [BINARY[=ASSETS]...] [-- RACE OPTIONS]
#
# Defaults: build/release/app/wildkart; CityTrack1, Rhino, the autopilot, 3 laps, seed 1. Runs one at a time
# per binary, all binaries at once.
set -euo pipefail
cd "$(dirname "$0")/../.."
bench=step_instructions
default_race=(--race CityTrack1 --character Rhino --autopilot --laps 3 --seed 1)
source bench/callgrind_races.sh "$@"

# Functions whose inclusive cost makes up a row; a part some build inlines counts in the row above it.
names=(step "engine::BulletWorld::Step(" simulation "btDiscreteDynamicsWorld::stepSimulation("
       detection "btCollisionWorld::performDiscreteCollisionDetection(" narrow "dispatchAllCollisionPairs("
       solver "btDiscreteDynamicsWorld::solveConstraints(" islands "calculateSimulationIslands("
       hooks "engine::ContactTracker::Report(")
steps() { # binary index: the calls of the world's step, from callgrind's call records
    local id
    # Callgrind names a function once, in whichever record meets it first, and by its number after that.
    id=$(grep -m1 -o '([0-9]*) engine::BulletWorld::Step(float)' "$out/$1.out" | grep -o '^([0-9]*)')
    awk -v id="$id" 'index($0, "cfn=" id) == 1 { want = 1; next }
                     want && /^calls=/ { split($0, a, "[= ]"); n += a[2] } { want = 0 } END { print n + 0 }' \
        "$out/$1.out"
}
printf '%-28s' ""
for i in "${!binaries[@]}"; do printf ' %10s' "[$((i + 1))]"; done
echo
row() { # label, then one figure per binary
    printf '%-28s' "$1"; shift
    for v in "$@"; do printf ' %9.3fG' "$(echo "$v / 1000000000" | bc -l)"; done; echo
}
declare -A at
for i in "${!binaries[@]}"; do
    at[$i,run]=$(grep -m1 '^summary:' "$out/$i.out" | awk '{print $2}')
    for ((n = 0; n < ${#names[@]}; n += 2)); do at[$i,${names[n]}]=$(cost "$i" "${names[n + 1]}"); done
done
figures() { # an arithmetic expression over the names, for every binary
    local i expression
    for i in "${!binaries[@]}"; do
        expression=$1
        for key in run step simulation detection narrow solver islands hooks; do
            expression=${expression//$key/${at[$i,$key]}}
        done
        echo $((expression))
    done
}
printf '%-28s' "physics steps"
for i in "${!binaries[@]}"; do printf ' %10d' "$(steps "$i")"; done
echo
printf '%-28s' "thousands a step"
for i in "${!binaries[@]}"; do printf ' %10.1f' "$(echo "${at[$i,step]} / $(steps "$i") / 1000" | bc -l)"; done
echo
row "whole run" $(figures run)
row "physics step" $(figures step)
row "  narrow phase" $(figures narrow)
row "  bounds and broad phase" $(figures "detection - narrow")
row "  solver" $(figures solver)
row "  islands" $(figures islands)
row "  Bullet's rest" $(figures "simulation - detection - solver - islands")
row "  contact hooks" $(figures hooks)
row "  our sync and poses" $(figures "step - simulation - hooks")
