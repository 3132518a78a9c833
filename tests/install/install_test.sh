#!/usr/bin/env bash
# Installs the built game into a temporary prefix, checks what was installed, and starts the
# installed launcher under Xvfb with a window manager: full screen, then in a window of twice the
# picture; Escape must end each run with status 0. Exit 77 (skipped) when no X server can be run.
# Usage: install_test.sh BUILD_DIR
set -euo pipefail

build=$(cd -- "$1" && pwd)
tmp=$(mktemp -d "${TMPDIR:-/tmp}/skarnveil-install.XXXXXX")
xvfb_pid= wm_pid= game_pid=
cleanup() {
    for pid in $game_pid $wm_pid $xvfb_pid; do
        kill "$pid" 2>/dev/null || true
    done
    wait 2>/dev/null || true
    [ -n "${KEEP:-}" ] || rm -rf -- "$tmp"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    for f in "$tmp"/*.log; do [ -f "$f" ] && { echo "--- $f"; cat "$f"; } >&2; done
    exit 1
}

# --- installing ---
prefix="$tmp/prefix with space"
cmake --install "$build" --prefix "$prefix" >"$tmp/install.log" 2>&1 || fail "cmake --install failed"
[ -x "$prefix/bin/skarnveil" ] || fail "no launcher on bin"
[ -x "$prefix/libexec/skarnveil/skarnveil" ] || fail "no game binary"
[ -f "$prefix/share/skarnveil/LiberationSans-Regular.ttf" ] || fail "no font in the content pack"
[ -d "$prefix/share/skarnveil/Graphics" ] || fail "no Graphics folder in the content pack"
[ ! -e "$prefix/share/skarnveil/score.tbl" ] || fail "a score table was installed"
desktop="$prefix/share/applications/skarnveil.desktop"
[ -f "$desktop" ] || fail "no desktop entry"
grep -q '^Exec=skarnveil$' "$desktop" || fail "a prefix with a space must not go into Exec= unquoted"
grep -q '^Icon=skarnveil$' "$desktop" || fail "desktop entry names no icon"
if [ -f "$build/game/skarnveil.png" ]; then
    [ -f "$prefix/share/icons/hicolor/64x64/apps/skarnveil.png" ] || fail "icon not installed"
else
    grep -q "No icon" "$tmp/install.log" || fail "a missing icon is not reported"
fi

plain="$tmp/prefix"
cmake --install "$build" --prefix "$plain" >"$tmp/install2.log" 2>&1 || fail "second install failed"
grep -qx "Exec=$plain/bin/skarnveil" "$plain/share/applications/skarnveil.desktop" ||
    fail "the desktop entry does not start the installed launcher"

# The launcher refuses a broken installation with a message, not a crash.
mkdir -p "$tmp/broken/bin"
cp "$plain/bin/skarnveil" "$tmp/broken/bin/"
if HOME="$tmp/home" "$tmp/broken/bin/skarnveil" 2>"$tmp/broken.log"; then
    fail "a launcher without its game succeeded"
fi
grep -q "installation is incomplete" "$tmp/broken.log" || fail "no message for a broken installation"

# --- starting it under X ---
for tool in Xvfb openbox xdotool; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed (tools/install-deps.sh --test installs it)"
        exit 77
    fi
done
exec 3>"$tmp/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$tmp/xvfb.log" 2>&1 &
xvfb_pid=$!
exec 3>&-
for _ in $(seq 100); do
    [ -s "$tmp/display" ] && break
    sleep 0.1
done
if [ ! -s "$tmp/display" ]; then
    echo "SKIP: Xvfb could not be started"
    exit 77
fi
export DISPLAY=":$(head -n1 "$tmp/display")"
openbox >"$tmp/openbox.log" 2>&1 &
wm_pid=$!
sleep 1

export HOME="$tmp/home" XDG_DATA_HOME="$tmp/data" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
# SDL loads the X11 libraries itself and unloads them at exit; LeakSanitizer then reports a few
# of their allocations with no module to name or suppress. The game's own code is checked for
# leaks by the headless tests; this test is about installing and starting.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
mkdir -p "$HOME"
user_dir="$XDG_DATA_HOME/skarnveil"

# Runs the installed launcher with the given options, waits for its window, checks its size when
# one is given (WIDTHxHEIGHT), presses Escape and expects status 0.
play() {
    local size=$1
    shift
    "$plain/bin/skarnveil" "$@" >"$tmp/game.log" 2>&1 &
    game_pid=$!
    local window=
    for _ in $(seq 200); do
        window=$(xdotool search --onlyvisible --name '^Skarnveil$' 2>/dev/null | head -n1) || true
        [ -n "$window" ] && break
        kill -0 "$game_pid" 2>/dev/null || fail "the game ended before showing its window"
        sleep 0.1
    done
    [ -n "$window" ] || fail "no game window appeared"
    [ "$(readlink "/proc/$game_pid/cwd")" = "$user_dir" ] || fail "the game does not run in $user_dir"
    if [ -n "$size" ]; then
        local geometry
        geometry=$(timeout 5 xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')
        [ "$geometry" = "$size" ] || fail "window inside is $geometry, not $size"
    fi
    sleep 4 # the splash
    # Escape until the game has gone (a busy machine may take a while to reach the menu).
    local status=
    for _ in $(seq 30); do
        timeout 5 xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
        xdotool keydown Escape
        sleep 0.3
        xdotool keyup Escape
        for _ in $(seq 10); do
            if ! kill -0 "$game_pid" 2>/dev/null; then
                wait "$game_pid" && status=0 || status=$?
                break 2
            fi
            sleep 0.1
        done
    done
    [ -n "$status" ] || fail "Escape did not end the game"
    game_pid=
    [ "$status" = 0 ] || fail "the game exited with status $status"
}

play ""
[ -L "$user_dir/Graphics" ] || fail "the user folder has no link to the content"
[ "$(readlink -f "$user_dir/Graphics")" = "$(readlink -f "$plain/share/skarnveil/Graphics")" ] ||
    fail "the user folder links elsewhere"
[ -L "$user_dir/Sound FX" ] || fail "names with spaces are not linked"

# A file of the user's own is kept; the game runs again from the same folder.
echo mine >"$user_dir/notes.txt"
play "1280x960" --windowed --scale 2
[ "$(cat "$user_dir/notes.txt")" = mine ] || fail "the launcher touched a file of the user's"
echo "install and launch: ok"
