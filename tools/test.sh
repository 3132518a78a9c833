#!/usr/bin/env bash
# The test command: installs what is missing, builds everything with the sanitizers and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh --test --package
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DSKARNVEIL_SANITIZE=ON -DSKARNVEIL_TESTS=ON
cmake --build build/test -j "$jobs"
ctest --test-dir build/test --output-on-failure -j "$jobs"
# Every reader of files and scripts, fuzzed for a short bounded time on its seed corpus.
tools/fuzz.sh --time 20
