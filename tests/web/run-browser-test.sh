#!/usr/bin/env bash
# Runs the browser test, or skips it (status 77) with the reason when Emscripten is not installed.
# Usage: run-browser-test.sh WEB_BUILD_DIR OUT_DIR EMCC NODE
set -euo pipefail
web_build="$1" out="$2" emcc="$3" node="$4"
if [ -z "$emcc" ] || [ ! -x "$emcc" ]; then
  echo "SKIPPED: Emscripten (emcc) is not installed, so there is no browser build to test; scripts/setup-web installs it"
  exit 77
fi
cd "$(dirname "$0")/../../web/test"
exec "$node" browser-test.mjs "$web_build" "$out"
