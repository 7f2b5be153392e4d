# Shared by the instruction benches (sourced, with the bench's arguments): runs a headless race under
# callgrind for every binary given, all at once, and reads inclusive costs back.
#   BINARY[=ASSETS]... [-- RACE OPTIONS]
# A binary given as BINARY=ASSETS reads ASSETS before its own (an older build's generated assets kept
# aside). The bench sets `bench` (its name in messages) and `default_race` (an array) before sourcing.
# Afterwards: `binaries`, `out` (a folder removed on exit) holding callgrind's record `$out/N.out` and its
# inclusive listing `$out/N.txt` for binary N, and `cost N FUNCTION`.
binaries=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do binaries+=("$1"); shift; done
[ "${1:-}" = "--" ] && shift
race=("$@")
[ ${#race[@]} -gt 0 ] || race=("${default_race[@]}")
[ ${#binaries[@]} -gt 0 ] || binaries=(build/release/app/wildkart)
command -v valgrind >/dev/null || { echo "$bench: valgrind is not installed" >&2; exit 1; }

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for i in "${!binaries[@]}"; do
    program=${binaries[$i]%%=*}
    assets=()
    [[ "${binaries[$i]}" == *=* ]] && assets=(--assets "${binaries[$i]#*=}")
    [ -x "$program" ] || { echo "$bench: no game at $program" >&2; exit 1; }
    valgrind --tool=callgrind --callgrind-out-file="$out/$i.out" "$program" --headless "${race[@]}" \
        "${assets[@]}" --data-dir "$out/data$i" >"$out/$i.log" 2>&1 &
done
wait
for i in "${!binaries[@]}"; do
    echo "[$((i + 1))] ${binaries[$i]}"
    callgrind_annotate --inclusive=yes --threshold=100 "$out/$i.out" >"$out/$i.txt" 2>/dev/null
done

cost() { # binary index, function: its inclusive cost, 0 when it never ran
    awk -v part="$2" 'index($0, part) { gsub(",", "", $1); found = $1; exit } END { print found == "" ? 0 : found }' "$out/$1.txt"
}
