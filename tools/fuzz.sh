#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, AddressSanitizer, UndefinedBehaviorSanitizer) and runs each
# for a bounded time on its seed corpus.
# Usage: tools/fuzz.sh [--time SECONDS] [--jobs N] [--build DIR] [TARGET...]   (level tiles ...)
# New inputs go to DIR/corpus/<target>/, crashes to DIR/findings/<target>/ and each run's output
# to DIR/logs/<target>.log (DIR is build/fuzz by default). Exits non-zero when a target found a
# fault.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=20
jobs=5
build=build/fuzz
targets=()
while [[ $# -gt 0 ]]; do
    case "$1" in
        --time) seconds="$2"; shift 2 ;;
        --jobs) jobs="$2"; shift 2 ;;
        --build) build="$2"; shift 2 ;;
        -h|--help) sed -n 2,7p "$0"; exit 0 ;;
        *) targets+=("$1"); shift ;;
    esac
done
# Absolute paths: a target may change its working directory.
root=$(pwd)
[[ "$build" == /* ]] || build="$root/$build"
if [[ ${#targets[@]} -eq 0 ]]; then
    for source in tests/fuzz/fuzz_*.cpp; do
        name=$(basename "$source" .cpp)
        targets+=("${name#fuzz_}")
    done
fi

cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++ \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSKARNVEIL_SANITIZE=ON -DSKARNVEIL_TESTS=OFF \
      -DSKARNVEIL_FUZZ=ON >/dev/null
cores=$(nproc 2>/dev/null || echo 2)
cmake --build "$build" --target fuzz_targets -j "$((cores < 8 ? cores : 8))" >/dev/null

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

run_one() {
    local name=$1
    local exe="$build/tests/fuzz/fuzz_$name"
    local corpus="$build/corpus/$name" findings="$build/findings/$name"
    mkdir -p "$corpus" "$findings" "$build/logs"
    if [[ ! -x "$exe" ]]; then
        echo "fuzz $name: no such target" >"$build/logs/$name.log"
        return 1
    fi
    # The first corpus folder takes what the run finds; the seeds in the tree stay as they are.
    "$exe" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
           -artifact_prefix="$findings/" "$corpus" "$root/tests/fuzz/corpus/$name" \
           >"$build/logs/$name.log" 2>&1
}

pids=()
names=()
for name in "${targets[@]}"; do
    while [[ $(jobs -rp | wc -l) -ge $jobs ]]; do
        wait -n || true
    done
    run_one "$name" &
    pids+=($!)
    names+=("$name")
done

failed=0
for i in "${!pids[@]}"; do
    name=${names[$i]}
    status=0
    wait "${pids[$i]}" || status=$?
    executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/logs/$name.log" | tail -n 1)
    if [[ $status -eq 0 ]]; then
        echo "fuzz $name: ${executions:-?} executions in ${seconds} s, nothing found"
    else
        failed=1
        echo "fuzz $name: FAILED (status $status), see $build/logs/$name.log" >&2
        ls "$build/findings/$name" >&2 || true
        grep -m 5 -E 'ERROR|runtime error|SUMMARY' "$build/logs/$name.log" >&2 || true
    fi
done
exit $failed
