#!/usr/bin/env bash
# Builds the fuzz targets with clang (in build-fuzz/, beside the g++ build) and runs each
# for the given number of seconds, two at a time (FUZZ_JOBS to change that).
# Usage: fuzz/run.sh [seconds per target, default 60] [target ...]
# Inputs that crash, hang or break a checked property are kept in build-fuzz/findings/
# and make the script fail.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(bookmarkfile bookmarkexchange store address commandline title session)
jobs=${FUZZ_JOBS:-2}

bash "$here/scripts/setup.sh" --packages # clang-14 and libFuzzer among them
build="$here/build-fuzz"
cmake -S "$here/fuzz" -B "$build" -DCMAKE_CXX_COMPILER=clang++-14 \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j2 >/dev/null

declare -A dictionary=([bookmarkfile]=xml.dict [bookmarkexchange]=xml.dict [store]=json.dict [session]=json.dict)
declare -A maxLength=([bookmarkfile]=16384 [bookmarkexchange]=16384 [store]=16384 [session]=16384)
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

fuzz() {
    local target=$1
    # New inputs go to a working corpus; the committed seeds stay as they are.
    local work="$build/corpus/$target" findings="$build/findings/$target"
    mkdir -p "$work" "$findings"
    local options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048
                   -max_len="${maxLength[$target]:-4096}" -print_final_stats=1
                   -artifact_prefix="$findings/")
    [ -z "${dictionary[$target]:-}" ] || options+=(-dict="$here/fuzz/dict/${dictionary[$target]}")
    if "$build/fuzz_$target" "${options[@]}" "$work" "$here/fuzz/corpus/$target" \
            > "$build/fuzz_$target.log" 2>&1; then
        echo passed > "$build/fuzz_$target.status"
    else
        echo failed > "$build/fuzz_$target.status"
    fi
}

echo "Fuzzing ${targets[*]} for ${seconds} s each, $jobs at a time"
running=0
for target in "${targets[@]}"; do
    rm -f "$build/fuzz_$target.status"
    fuzz "$target" &
    running=$((running + 1))
    if [ "$running" -ge "$jobs" ]; then
        wait -n
        running=$((running - 1))
    fi
done
wait

failed=()
for target in "${targets[@]}"; do
    echo "== fuzz_$target: $(grep -E '^stat::(number_of_executed_units|peak_rss_mb)' \
        "$build/fuzz_$target.log" | tr -s ' \n' ' ')"
    if [ "$(cat "$build/fuzz_$target.status" 2>/dev/null)" != passed ]; then
        tail -n 60 "$build/fuzz_$target.log"
        failed+=("$target")
    fi
done
if [ ${#failed[@]} -gt 0 ]; then
    echo "Findings in: ${failed[*]} (inputs in $build/findings/)"
    exit 1
fi
