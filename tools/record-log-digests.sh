#!/usr/bin/env bash
# Re-records tests/data/log_digests: the digests of the state logs of the full run and the level
# runs, which the end-to-end test RecordedLogs checks every replay against. Run it after a change
# that is meant to alter those runs (gameplay, levels, regenerated scripts), then commit the
# digests with the change.
#   tools/record-log-digests.sh [BUILD_DIR]
# builds the tests in BUILD_DIR (default build/digests, configured for Release when new; an
# existing build keeps its own configuration) and plays each run once.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/digests}
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DSKARNVEIL_TESTS=ON >/dev/null
fi
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" --target skarnveil_tests
mkdir -p tests/data/log_digests
SKARNVEIL_RECORD_LOG_DIGESTS=1 "$build/skarnveil_tests" --gtest_filter='Runs/RecordedLogs.*'
git status --short tests/data/log_digests
