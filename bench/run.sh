#!/usr/bin/env bash
# Builds Mistpane, the bare engine program and the benchmarks in Release (build-release/),
# compares Mistpane with the bare engine program on a private X display, then runs every
# other benchmark of bench/. Options go to the comparison, e.g.
#   bash bench/run.sh --runs 5 --cycles 300 --verbose
set -euo pipefail
cd "$(dirname "$0")/.."
build=build-release

MISTPANE_BUILD_TYPE=Release MISTPANE_TARGETS=benchmarks bash scripts/setup.sh "$build"

logs="$build/bench/logs"
mkdir -p "$logs"
echo "== Mistpane against the bare engine program (the programs' output: $logs)"
"$build/bench/driver/compare_bare" --mistpane "$build/mistpane" \
    --bare "$build/bench/bare/bare_engine" --logs "$logs" "$@"

# The other benchmarks run headless in a HOME of their own, so that no user's files are
# touched.
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
found_store=0
for program in "$build"/bench/bench_*; do
    [ -x "$program" ] && [ -f "$program" ] || continue
    case $(basename "$program") in *store*|*settings*|*registry*) found_store=1 ;; esac
    echo
    echo "== $(basename "$program")"
    HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" \
        XDG_CACHE_HOME="$home/.cache" QT_QPA_PLATFORM=offscreen "$program"
done
[ -x "$build/bench/bench_bookmarks" ] \
    || printf '\n== bench_bookmarks: skipped, not in bench/ yet (bookmark file and editor at 10,000 and 100,000 entries)\n'
[ $found_store = 1 ] \
    || printf '\n== settings store benchmark: skipped, not in bench/ yet (store read and write with 100 history entries)\n'
