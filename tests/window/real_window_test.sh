#!/usr/bin/env bash
# The real game in a real window: under Xvfb with openbox, in a copy of the built game folder.
# Waits for the menu, clicks Start where the button is, runs and jumps, checks a screenshot by its
# pixels (the HUD's health fill, the level's sky and ground, the player), switches to a window and
# back with Alt+Enter, and quits with Escape; a second run is closed through the window manager.
# Both must end with status 0. Exit 77 (skipped) when no X server can be started.
# Usage: real_window_test.sh BUILD_DIR
name=window
build=$(cd -- "$1" && pwd)
source "$(dirname -- "$0")/xsession.sh"

copy_game "$build/game"
menu="$tmp/game/Graphics/menu2.png"
# Points of the menu picture that nothing is drawn over (the cursor starts in the middle).
menu_points="600,50 30,400 115,261"

start_game() {
    (cd "$tmp/game" && exec "$build/skarnveil") >"$tmp/game$1.out" 2>&1 &
    game_pid=$!
    window=$(game_window)
}

wait_for_menu() {
    for _ in $(seq 600); do
        kill -0 "$game_pid" 2>/dev/null || fail "the game ended before its menu"
        capture "$window" "$tmp/menu.png"
        local shown=1
        for p in $menu_points; do
            [ "$(pixel "$tmp/menu.png" "${p%,*}" "${p#*,}")" = "$(pixel "$menu" "${p%,*}" "${p#*,}")" ] ||
                shown=0
        done
        [ "$shown" = 1 ] && return
        sleep 0.1
    done
    fail "the menu never showed"
}

wait_for_size() {
    for _ in $(seq 100); do
        [ "$(window_size "$window")" = "$1" ] && return
        sleep 0.1
    done
    fail "the window is $(window_size "$window"), not $1"
}

start=$SECONDS
start_game 1
wait_for_size 1280x960 # full screen
wait_for_menu
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true

# Full screen holds the pointer: the game's cursor starts in the middle of the picture and moves
# by the pointer's motion, halved on this screen of twice the picture. Start is at x 50-181,
# y 245-277 of the picture.
xdotool mousemove_relative -- $(((115 - 320) * 2)) $(((261 - 240) * 2))
sleep 0.2
xdotool mousedown 1
sleep 0.1
xdotool mouseup 1
# Play has begun once the HUD's health fill shows (pick1 of the actors' palette, full health).
for _ in $(seq 100); do
    capture "$window" "$tmp/play.png"
    [ "$(pixel "$tmp/play.png" 100 27)" = 3FA34A ] && break
    sleep 0.1
done
[ "$(pixel "$tmp/play.png" 100 27)" = 3FA34A ] || fail "clicking Start did not start the game"

xdotool keydown d
for _ in 1 2 3; do
    sleep 0.8
    xdotool key w
done
sleep 0.5
xdotool keyup d
sleep 1 # landed
capture "$window" "$tmp/play.png"
shot="$tmp/play.png"
# The health fill, full: ramped top to bottom in bands of two rows (teal4, teal3, pick1, teal2,
# teal1 from y 23), the same in every column, so pick1 runs along its middle row.
[ "$(pixel "$shot" 60 27)" = 3FA34A ] || fail "HUD health fill at (60, 27) is $(pixel "$shot" 60 27)"
[ "$(pixel "$shot" 100 27)" = 3FA34A ] || fail "HUD health fill at (100, 27) is $(pixel "$shot" 100 27)"
[ "$(pixel "$shot" 150 27)" = 3FA34A ] || fail "HUD health fill at (150, 27) is $(pixel "$shot" 150 27)"
[ "$(pixel "$shot" 100 23)" = 9EE6B8 ] || fail "HUD health fill at (100, 23) is $(pixel "$shot" 100 23)"
[ "$(pixel "$shot" 100 32)" = 1B5566 ] || fail "HUD health fill at (100, 32) is $(pixel "$shot" 100 32)"
# Level 1's dusk sky: night (sky0) across y 100, dithered from sky1 into sky2 across y 200 (a
# tree or a vine may stand in front of some of it).
sky1=$(count_colour "$shot" 0 100 640 1 1D1238)
[ "$sky1" -ge 320 ] || fail "only $sky1 of 640 pixels at y 100 are the sky (#1D1238)"
sky2=$(($(count_colour "$shot" 0 200 640 1 3A1D5C) + $(count_colour "$shot" 0 200 640 1 6B2F6E)))
[ "$sky2" -ge 320 ] || fail "only $sky2 of 640 pixels at y 200 are the lower sky (#3A1D5C, #6B2F6E)"
# The ground near the start: soil2 under the grass, across the bottom of the picture.
soil=$(count_colour "$shot" 0 470 640 1 5A3440)
[ "$soil" -ge 200 ] || fail "only $soil of 640 pixels at y 470 are the soil (#5A3440)"
# The player, where the camera keeps it near the middle: its teal armour.
armour=$(($(count_colour "$shot" 200 120 260 240 25857F) + $(count_colour "$shot" 200 120 260 240 4CB89A)))
[ "$armour" -ge 20 ] || fail "no player near the middle of the picture ($armour armour pixels)"

# Alt+Enter: a window of the picture's size, then full screen again.
xdotool key alt+Return
wait_for_size 640x480
xdotool key alt+Return
wait_for_size 1280x960

xdotool key Escape
wait_exit 10
[ "$status" = 0 ] || fail "the game exited with status $status after Escape"
echo "played, captured and quit in $((SECONDS - start)) s"

# Closed through the window manager (openbox's Alt+F4 asks the window to close).
start=$SECONDS
start_game 2
wait_for_menu
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
xdotool key alt+F4
wait_exit 10
[ "$status" = 0 ] || fail "the game exited with status $status when its window was closed"
echo "closed by the window manager in $((SECONDS - start)) s"
echo "real window: ok"
