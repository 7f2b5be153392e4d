#!/usr/bin/env bash
# The same race side by side: frames per second natively (offscreen, Mesa llvmpipe) and in the browser edition
# (headless Chromium, its WebGL drawn by Mesa llvmpipe too, then by Chromium's own SwiftShader), and the browser
# edition's download size, plain and gzip-compressed.
# Usage: bench/web/race_fps.sh [NATIVE_BUILD_DIR] [SECONDS]   (default build/release, 40; scripts/web build first)
set -euo pipefail
cd "$(dirname "$0")/../.."
native="${1:-build/release}"
seconds="${2:-40}"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
echo "== native ($native, 1280x720 offscreen)"
SDL_VIDEODRIVER=offscreen "$native/app/wildkart" --race CityTrack1 --character Rhino --autopilot --seed 4 \
  --width 1280 --height 720 --benchmark --seconds "$seconds" --data-dir "$data" 2>/dev/null | grep -E "fps|frame"
for renderer in mesa swiftshader; do
  echo "== web (build/web, 1280x720 headless Chromium, WebGL through $renderer)"
  (cd web/test && WILDKART_WEBGL=$renderer node race-fps.mjs ../../build/web "$seconds")
done
echo "== download"
for file in build/web/wildkart.wasm build/web/wildkart.data build/web/wildkart.js; do
  printf '%-26s %8.1f MB  gzip %8.1f MB\n' "$file" "$(stat -c %s "$file" | awk '{print $1/1048576}')" \
    "$(gzip -9 -c "$file" | wc -c | awk '{print $1/1048576}')"
done
