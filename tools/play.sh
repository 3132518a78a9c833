#!/usr/bin/env bash
# The play command: installs what is missing, builds the game and its folder, and starts it there.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DSKARNVEIL_TESTS=OFF
cmake --build build/release -j "$jobs"
cd build/release/game
exec ../skarnveil "$@"
