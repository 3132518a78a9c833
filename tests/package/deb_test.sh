#!/usr/bin/env bash
# The Debian package: built from a build with cpack, checked for what it holds (the game, the
# content pack, the launcher, the desktop entry, the icon; nothing a player left in the build's
# game folder) and what it depends on (the packages of the libraries the game links, as
# dpkg-shlibdeps finds them), unpacked into a scratch root and started there under Xvfb with a
# scratch HOME: it must show its window, run in the user's folder and write nothing into the
# installed tree. Exit 77 (skipped) when the Debian tools are missing or no X server can be started.
# Usage: deb_test.sh BUILD_DIR [CPACK]
set -euo pipefail

build=$(cd -- "$1" && pwd)
cpack=${2:-cpack}
here=$(cd -- "$(dirname -- "$0")" && pwd)
for tool in dpkg-deb dpkg-shlibdeps file objdump "$cpack"; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed (tools/install-deps.sh --package installs it)"
        exit 77
    fi
done

work=$(mktemp -d "${TMPDIR:-/tmp}/skarnveil-deb.XXXXXX")
cleanup() { [ -n "${KEEP:-}" ] || rm -rf -- "$work"; }
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    for f in "$work"/*.out; do [ -f "$f" ] && { echo "--- $f"; tail -n 40 "$f"; } >&2; done
    exit 1
}

# --- building it, with a player's files in the game folder ---
# The other tests copy the build's game folder while this one runs, so the player's files go into
# a copy of it, mounted over it for the package build alone (a mount namespace of its own).
cp -a -- "$build/game" "$work/game"
player_files=(score.tbl score.tbl.new score.tbl.bad screenshot-20270101-120000.png
              times.tbl times.tbl.new settings.txt settings.txt.bad)
for f in "${player_files[@]}"; do echo "ABC 100" >"$work/game/$f"; done
mkdir "$work/game/runs"
echo "pass 0 quit" >"$work/game/runs/20270101-120000.run"
unshare=(unshare --mount)
[ "$(id -u)" = 0 ] || unshare+=(--map-root-user)
if "${unshare[@]}" true 2>/dev/null; then
    "${unshare[@]}" sh -c 'mount --bind "$1" "$2" && shift 2 && exec "$@"' sh \
        "$work/game" "$build/game" "$cpack" --config "$build/CPackConfig.cmake" -G DEB \
        -B "$work/out" >"$work/cpack.out" 2>&1 || fail "cpack failed"
else
    echo "NOTE: no mount namespace here: the package is built without a player's files planted"
    "$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.out" 2>&1 ||
        fail "cpack failed"
fi

version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
deb="$work/out/skarnveil_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || fail "no $(basename "$deb"): $(ls "$work/out")"
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes"

# --- what it holds ---
dpkg-deb --contents "$deb" >"$work/contents.txt" || fail "dpkg-deb cannot list the package"
# The path is what follows the mode, owner, size, date and time (names may hold spaces).
sed -E 's/^([^ ]+ +){5}//; s/ -> .*$//; s|^\./|/|; s|/$||' "$work/contents.txt" >"$work/paths.txt"
has() { grep -qxF -- "$1" "$work/paths.txt"; }
mode() { grep -E "^[^ ]+ +[^ ]+ +[^ ]+ +[^ ]+ +[^ ]+ +\\.$1/?\$" "$work/contents.txt" | cut -c1-10; }
for f in /usr/bin/skarnveil /usr/libexec/skarnveil/skarnveil; do
    [ "$(mode "$f")" = -rwxr-xr-x ] || fail "$f is not an executable file in the package"
done
for f in /usr/share/skarnveil/LiberationSans-Regular.ttf /usr/share/applications/skarnveil.desktop \
         /usr/share/icons/hicolor/64x64/apps/skarnveil.png; do
    has "$f" || fail "$f is not in the package"
done
# The whole built content pack.
(cd "$build/game" && find Graphics "Sound FX" -type f) >"$work/pack.txt"
[ -s "$work/pack.txt" ] || fail "the build has no content pack"
while IFS= read -r f; do
    has "/usr/share/skarnveil/$f" || fail "$f of the content pack is not in the package"
done <"$work/pack.txt"
outside=$(grep -v -e '^/usr$' -e '^/usr/' "$work/paths.txt" | grep -v '^$' || true)
[ -z "$outside" ] || fail "the package installs outside /usr: $outside"
for f in "${player_files[@]}" runs; do
    if grep -q -- "/$f\$" "$work/paths.txt"; then
        fail "the player's $f went into the package"
    fi
done
echo "contents: $(grep -c . "$work/paths.txt") paths, $(grep -c '^/usr/share/skarnveil/' "$work/paths.txt") of the content pack"

# --- what it depends on ---
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for lib in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-ttf-2.0-0; do
    grep -Eq "(^|, )$lib \\(>= [^)]+\\)(,|$)" <<<"$depends" ||
        fail "Depends does not ask for $lib at a version: $depends"
done
# Exactly the packages of the libraries the game links, the way dpkg-shlibdeps finds them.
root="$work/root"
dpkg -x "$deb" "$root" || fail "dpkg -x cannot unpack the package"
game="$root/usr/libexec/skarnveil/skarnveil"
ldd "$game" >"$work/ldd.out" 2>&1 || fail "ldd cannot read the game"
for lib in $(objdump -p "$game" | awk '$1 == "NEEDED" { print $2 }'); do
    path=$(awk -v lib="$lib" '$1 == lib && $2 == "=>" { print $3 }' "$work/ldd.out")
    [ -n "$path" ] || fail "$lib is not found on this machine"
    owner=
    for p in "$path" "/usr$path" "$(readlink -f "$path")"; do
        owner=$(dpkg -S "$p" 2>/dev/null | head -n1 | cut -d: -f1) && [ -n "$owner" ] && break
    done
    [ -n "$owner" ] || fail "no package holds $path"
    echo "$owner"
done | sort -u >"$work/wanted.txt"
tr ',|' '\n\n' <<<"$depends" | sed -E 's/^ +//; s/[ (].*$//; s/:.*$//' | grep . | sort -u \
    >"$work/named.txt"
diff "$work/wanted.txt" "$work/named.txt" >"$work/depends.out" ||
    fail "Depends names other packages than those of the libraries the game links (< linked, > named)"

# --- installed into a scratch root and started ---
grep -qx 'Exec=/usr/bin/skarnveil' "$root/usr/share/applications/skarnveil.desktop" ||
    fail "the desktop entry does not start /usr/bin/skarnveil"
grep -qx 'Icon=skarnveil' "$root/usr/share/applications/skarnveil.desktop" ||
    fail "the desktop entry names no icon"
tree() { (cd "$root" && find . -printf '%p %y %s %m %T@\n' | LC_ALL=C sort); }
tree >"$work/tree-before.txt"

# The X session and the game, in a subshell: a skip or a failure there ends the test with its
# status, and this script's scratch folder is still removed.
(
    name=package
    source "$here/../window/xsession.sh"
    export HOME="$work/home"
    unset XDG_DATA_HOME
    mkdir -p "$HOME"
    user_dir="$HOME/.local/share/skarnveil"
    "$root/usr/bin/skarnveil" --windowed >"$tmp/game.out" 2>&1 &
    game_pid=$!
    window=$(game_window)
    [ "$(readlink "/proc/$game_pid/cwd")" = "$user_dir" ] || fail "the game does not run in $user_dir"
    # A screenshot (F12) is written into the folder the game runs in: the user's, never the tree.
    shot=
    for _ in $(seq 60); do
        timeout 5 xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
        xdotool key F12
        sleep 0.5
        shot=$(find "$user_dir" -maxdepth 1 -name 'screenshot-*.png' | head -n1)
        [ -n "$shot" ] && break
        kill -0 "$game_pid" 2>/dev/null || fail "the game ended before a screenshot"
    done
    [ -n "$shot" ] || fail "no screenshot in $user_dir after F12"
    # Escape leaves the menu at once; pressed again while a busy machine has not taken it yet.
    for _ in $(seq 20); do
        timeout 5 xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
        xdotool key Escape
        for _ in $(seq 10); do
            kill -0 "$game_pid" 2>/dev/null || break 2
            sleep 0.1
        done
    done
    wait_exit 10
    [ "$status" = 0 ] || fail "the game exited with status $status"
    [ -L "$user_dir/Graphics" ] || fail "the user's folder has no link to the content"
)

tree >"$work/tree-after.txt"
diff "$work/tree-before.txt" "$work/tree-after.txt" >"$work/tree.out" ||
    fail "the game or its launcher wrote into the installed tree"
echo "package, unpacked and started: ok"
