# Sourced by the real-window tests: a scratch folder, an X server (Xvfb) with a window manager
# (openbox), and helpers to find, capture and read the game's window. Exits 77 (skipped) when no X
# server can be started. Callers set $name (and may set $screen) before sourcing.
set -euo pipefail

tmp=$(mktemp -d "${TMPDIR:-/tmp}/skarnveil-$name.$$.XXXXXX")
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
    for f in "$tmp"/*.out; do [ -f "$f" ] && { echo "--- $f"; tail -n 40 "$f"; } >&2; done
    exit 1
}

for tool in Xvfb openbox xdotool xwd convert; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed (tools/install-deps.sh --test installs it)"
        exit 77
    fi
done
# The screen is twice the picture: full screen shows every picture pixel as a 2 x 2 square.
# A caller may set $screen (WIDTHxHEIGHTxDEPTH) before sourcing.
exec 3>"$tmp/display"
Xvfb -displayfd 3 -screen 0 "${screen:-1280x960x24}" -nolisten tcp >"$tmp/xvfb.log" 2>&1 &
xvfb_pid=$!
exec 3>&-
for _ in $(seq 100); do
    [ -s "$tmp/display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
done
if [ ! -s "$tmp/display" ]; then
    echo "SKIP: no X server could be started (Xvfb: $(tail -n1 "$tmp/xvfb.log" 2>/dev/null))"
    exit 77
fi
export DISPLAY=":$(head -n1 "$tmp/display")"
openbox >"$tmp/openbox.log" 2>&1 &
wm_pid=$!
for _ in $(seq 50); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done

# SDL is told its drivers: without a name it would pick another one silently.
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
# SDL loads the X11 libraries itself and unloads them at exit; LeakSanitizer then reports some of
# their allocations with no module to name or suppress. Leaks of the game's own code are checked
# by the headless tests.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

# A copy of the built game folder, so that the test's scores and screenshots stay its own.
copy_game() {
    rm -rf -- "$tmp/game"
    cp -r -- "$1" "$tmp/game"
}

# Waits for the game's visible window; prints its id.
game_window() {
    local window=
    for _ in $(seq 300); do
        window=$(xdotool search --onlyvisible --name '^Skarnveil$' 2>/dev/null | head -n1) || true
        [ -n "$window" ] && break
        kill -0 "$game_pid" 2>/dev/null || fail "the game ended before showing its window"
        sleep 0.1
    done
    [ -n "$window" ] || fail "no game window appeared"
    echo "$window"
}

# The inside of a window, WIDTHxHEIGHT.
window_size() {
    xwininfo -id "$1" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}'
}

# Captures window $1 into $2 (PNG) at the picture's 640 x 480, one sample a picture pixel.
capture() {
    xwd -silent -id "$1" | convert xwd:- -sample 640x480\! "$2" || fail "cannot capture the window"
}

# The colour of pixel (x, y) of a PNG, as RRGGBB.
pixel() {
    convert "$1" -format "%[hex:p{$2,$3}]" info: | cut -c1-6
}

# The number of pixels of colour #$6 in the rectangle (x $2, y $3, width $4, height $5) of $1.
count_colour() {
    convert "$1" -crop "$4x$5+$2+$3" +repage -fill black +opaque "#$6" -fill white -opaque "#$6" \
        -format '%[fx:round(mean*w*h)]' info:
}

# Waits until the game's process ends; sets $status, or fails after $1 seconds.
wait_exit() {
    status=
    for _ in $(seq $(($1 * 10))); do
        if ! kill -0 "$game_pid" 2>/dev/null; then
            wait "$game_pid" && status=0 || status=$?
            game_pid=
            return
        fi
        sleep 0.1
    done
    fail "the game did not end within $1 s"
}
