#!/usr/bin/env bash
# What loading costs in a headless race, in instructions (callgrind: steady, unlike wall time on a shared
# machine): the run, then the load's parts (model files and their JSON, image decoding, mesh conversion,
# collider shapes with the track's collision trees and edge info, interface layouts, the track scene, the
# karts' and items' templates, the track's set-up). A part's figure is its inclusive cost where it is
# called from outside itself, so recursion counts once. Several binaries side by side compare builds or
# changes; a binary given as BINARY=ASSETS reads ASSETS before its own (an older build's generated assets
# kept aside).
#
#   bench/loading/load_instructions.sh [BINARY[=ASSETS]...] [-- RACE OPTIONS]
#
# Defaults: build/release/app/wildkart; CityTrack1, Rhino, the autopilot, 1 lap, seed 1. All binaries run at
# once.
set -euo pipefail
cd "$(dirname "$0")/../.."
bench=load_instructions
default_race=(--race CityTrack1 --character Rhino --autopilot --laps 1 --seed 1)
source bench/callgrind_races.sh "$@"

# Row label, then the functions whose inclusive costs add up to it.
rows=("model files|engine::GltfLoader::Load(|engine::GltfLoader::LoadScene("
      "  their JSON|tinygltf::TinyGLTF::LoadFromString("
      "  base64 text|tinygltf::base64_decode("
      "  mesh conversion|Converter::ConvertMeshes("
      "image decoding|engine::ImageCodec::Decode("
      "collider shapes|engine::ColliderShapes::Build("
      "  mesh trees|btBvhTriangleMeshShape::btBvhTriangleMeshShape("
      "  internal edges|btGenerateInternalEdgeInfo("
      "interface layouts|engine::UILayout::Load("
      "track scene|game::GameScenes::BuildTrack("
      "templates|game::Loader::LoadInstance("
      "track set-up|game::TrackManager::SetupTrack(")
printf '%-22s' ""
for i in "${!binaries[@]}"; do printf ' %9s' "[$((i + 1))]"; done
echo
printf '%-22s' "whole run"
for i in "${!binaries[@]}"; do
    printf ' %8.3fG' "$(echo "$(grep -m1 '^summary:' "$out/$i.out" | awk '{print $2}') / 1000000000" | bc -l)"
done
echo
for row in "${rows[@]}"; do
    IFS='|' read -r -a parts <<<"$row"
    printf '%-22s' "${parts[0]}"
    for i in "${!binaries[@]}"; do
        sum=0
        for function in "${parts[@]:1}"; do sum=$((sum + $(cost "$i" "$function"))); done
        printf ' %8.1fM' "$(echo "$sum / 1000000" | bc -l)"
    done
    echo
done
