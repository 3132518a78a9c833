#!/usr/bin/env bash
# The package command: installs what is missing, builds the release with its content pack and
# makes the Debian package build/release/skarnveil_VERSION_ARCH.deb from it.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh --package
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DSKARNVEIL_TESTS=OFF
cmake --build build/release -j "$jobs"
cd build/release
cpack -G DEB
ls -- "$PWD"/skarnveil_*.deb
