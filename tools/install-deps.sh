#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only those missing.
# Usage: tools/install-deps.sh [--test] [--package]
#   --test adds what the real-window tests and the fuzz targets need, --package what building the
#   Debian package needs (dpkg-shlibdeps, and file, which cpack uses to find the programs).
set -euo pipefail

packages=(cmake g++ make pkg-config libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev
          fonts-liberation2 libgtest-dev libgmock-dev libbenchmark-dev)
for option in "$@"; do
    case $option in
    --test)
        packages+=(xvfb openbox xdotool x11-apps x11-utils imagemagick)
        # The fuzz targets: clang with its sanitizer and libFuzzer runtimes.
        packages+=(clang libclang-rt-dev)
        ;;
    --package) packages+=(dpkg-dev file) ;;
    *) echo "usage: tools/install-deps.sh [--test] [--package]" >&2; exit 2 ;;
    esac
done

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}" >&2
sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
