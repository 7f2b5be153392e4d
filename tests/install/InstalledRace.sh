#!/usr/bin/env bash
# Installs the build into a temporary prefix and races headless from it: the installed files are in their
# FHS places, a moved prefix still finds its assets (and no others), a program elsewhere finds them through
# WILDKART_ASSETS, and a missing asset folder is refused in one line.
# Usage: InstalledRace.sh BUILD_DIR CMAKE
set -euo pipefail
build="$1"
cmake="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

"$cmake" --install "$build" --prefix "$work/prefix" >"$work/install.log"
for file in bin/wildkart share/wildkart/Globals.txt share/wildkart/SharedData.txt \
    share/wildkart/BundleAssets/Shared/Textures/UI/Atlas.png share/applications/wildkart.desktop \
    share/icons/hicolor/256x256/apps/wildkart.png; do
    [ -f "$work/prefix/$file" ] || fail "the install has no $file"
done
[ -z "$(find "$work/prefix/share/wildkart" -name '*.stamp')" ] || fail "build stamps were installed"
grep -qx "Exec=wildkart" "$work/prefix/share/applications/wildkart.desktop" || fail "the desktop entry runs no wildkart"

# A one-lap race; its log names the asset folders it searched, in order.
race() {
    local name="$1"
    shift
    "$@" --headless --race CityTrack1 --character Rhino --autopilot --laps 1 --seed 3 \
        --data-dir "$work/data-$name" --log >"$work/$name.out" 2>&1 || fail "$name: the race did not run: $(tail -3 "$work/$name.out")"
    grep -q "^ 1\. .* race " "$work/$name.out" || fail "$name: no finishing order"
    grep "Assets: " "$work/$name.out" | sed 's/.*Assets: //' >"$work/$name.roots"
}

mv "$work/prefix" "$work/moved"
race moved "$work/moved/bin/wildkart"
[ "$(cat "$work/moved.roots")" = "$work/moved/share/wildkart" ] || fail "a moved prefix searched: $(cat "$work/moved.roots")"

# A program beside an empty asset folder plays entirely from the override.
mkdir -p "$work/elsewhere/bin" "$work/elsewhere/share/wildkart"
cp "$work/moved/bin/wildkart" "$work/elsewhere/bin/"
WILDKART_ASSETS="$work/moved/share/wildkart" race override "$work/elsewhere/bin/wildkart"
printf '%s\n%s\n' "$work/moved/share/wildkart" "$work/elsewhere/share/wildkart" >"$work/expected.roots"
cmp -s "$work/override.roots" "$work/expected.roots" || fail "the override searched: $(cat "$work/override.roots")"

# The option wins over the environment; a folder that is not there stops the start in one line.
if WILDKART_ASSETS="$work/moved/share/wildkart" "$work/moved/bin/wildkart" --headless --frames 1 --assets "$work/nowhere" \
    >"$work/missing.out" 2>&1; then
    fail "a missing asset folder was accepted"
fi
grep -q "^wildkart: the asset folder $work/nowhere is not there" "$work/missing.out" || fail "no message: $(cat "$work/missing.out")"
echo "installed races pass"
