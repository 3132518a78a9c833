#!/usr/bin/env bash
# The real game in a real window: under Xvfb with openbox, in a copy of the built game folder.
# Checks the splash fills the full screen, waits for the menu, clicks Start where the button is,
# runs and jumps, checks a screenshot by its pixels (the HUD's health fill, the level's sky and
# ground, the player), switches to a window and back with Alt+Enter, pauses and quits with two
# Escapes; a second run is closed through the window manager; a third ends the game at once and
# types a name on the game-over screen; a fourth asks for a window larger than the screen. Each
# must end with status 0. Exit 77 (skipped) when no X server can be started.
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

# Full screen holds the pointer: the game's cursor starts in the middle of the picture and moves
# by the pointer's motion, halved on this screen of twice the picture. Start is at x 50-181,
# y 245-277 of the picture.
click_start() {
    xdotool mousemove_relative -- $(((115 - 320) * 2)) $(((261 - 240) * 2))
    sleep 0.2
    xdotool mousedown 1
    sleep 0.1
    xdotool mouseup 1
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

# The splash in full screen: from its first frames the logo fills the screen at twice its size,
# in every quarter of it (not a quarter of the screen under a title bar).
splash_seen() {
    local logo="$tmp/game/Graphics/OmbrelLogo.png"
    for p in 40,40 600,40 40,440 600,440 320,130 320,345 470,345; do
        [ "$(pixel "$1" "${p%,*}" "${p#*,}")" = "$(pixel "$logo" "${p%,*}" "${p#*,}")" ] || return 1
    done
}

start=$SECONDS
start_game 1
seen=0
for _ in $(seq 40); do
    capture "$window" "$tmp/splash.png"
    if splash_seen "$tmp/splash.png"; then
        seen=1
        break
    fi
    sleep 0.05
done
[ "$seen" = 1 ] || fail "the splash never filled the full screen"
[ "$(window_size "$window")" = 1280x960 ] || fail "the splash showed in a $(window_size "$window") window"
wait_for_size 1280x960 # full screen
wait_for_menu
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true

click_start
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

# Escape in play pauses (the picture dims, the game goes on); a second Escape quits.
xdotool key Escape
sleep 0.5
kill -0 "$game_pid" 2>/dev/null || fail "one Escape in play ended the game"
capture "$window" "$tmp/paused.png"
[ "$(pixel "$tmp/paused.png" 100 27)" != 3FA34A ] || fail "Escape in play did not pause"
xdotool key Escape
wait_exit 10
[ "$status" = 0 ] || fail "the game exited with status $status after Escape"
echo "played, paused, captured and quit in $((SECONDS - start)) s"

# Closed through the window manager (openbox's Alt+F4 asks the window to close).
start=$SECONDS
start_game 2
wait_for_menu
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
xdotool key alt+F4
wait_exit 10
[ "$status" = 0 ] || fail "the game exited with status $status when its window was closed"
echo "closed by the window manager in $((SECONDS - start)) s"

# The end of a game: on a level 1 whose first floor hurts (a box of type 7 under the start, met
# before the floor) the game ends in a few seconds. The first score of an empty table asks for a
# name: the row shows the letters typed and a blinking mark, a line says what to do; after the
# name Return goes back to the menu.
start=$SECONDS
copy_game "$build/game"
awk 'done != 1 && $0 == "32 352 640 16 1" { print "32 352 640 16 7"; print "B"; print; done = 1; next }
     { print }' "$build/game/Graphics/level1.level" >"$tmp/game/Graphics/level1.level"
grep -q "^32 352 640 16 7$" "$tmp/game/Graphics/level1.level" || fail "cannot make the hurting floor"
start_game 3
wait_for_size 1280x960
wait_for_menu
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
click_start
over="$tmp/game/Graphics/gameOver.png"
for _ in $(seq 200); do
    capture "$window" "$tmp/over.png"
    [ "$(pixel "$tmp/over.png" 600 20)" = "$(pixel "$over" 600 20)" ] &&
        [ "$(pixel "$tmp/over.png" 600 460)" = "$(pixel "$over" 600 460)" ] && break
    sleep 0.1
done
[ "$(pixel "$tmp/over.png" 600 460)" = "$(pixel "$over" 600 460)" ] || fail "the game never ended"
sleep 0.3
xdotool key a
sleep 0.3
capture "$window" "$tmp/name.png"
# Yellow lettering in the first row (the typed letter and the score) and on the hint line.
row=$(count_colour "$tmp/name.png" 20 50 120 25 FFFF00)
[ "$row" -ge 10 ] || fail "the name row shows no letters ($row yellow pixels)"
hint=$(count_colour "$tmp/name.png" 20 400 300 25 FFFF00)
[ "$hint" -ge 30 ] || fail "no line says to type the name ($hint yellow pixels)"
xdotool key b
sleep 0.2
xdotool key c
sleep 0.5
grep -qx "ABC 0" "$tmp/game/score.tbl" || fail "the name was not saved: $(cat "$tmp/game/score.tbl")"
# The cursor back to the middle, off the menu points the check reads.
xdotool mousemove_relative -- $(((320 - 115) * 2)) $(((240 - 261) * 2))
xdotool key Return
wait_for_menu
xdotool key Escape
wait_exit 10
[ "$status" = 0 ] || fail "the game exited with status $status after Escape in the menu"
echo "game over, named, back to the menu and quit in $((SECONDS - start)) s"

# A window larger than the screen: --scale 3 on this 1280 x 960 screen takes the largest whole
# scale whose picture fits (2) and says so.
start=$SECONDS
(cd "$tmp/game" && exec "$build/skarnveil" --windowed --scale 3) >"$tmp/game4.out" 2>&1 &
game_pid=$!
window=$(game_window)
wait_for_size 1280x960
grep -q "does not fit the screen; using scale 2" "$tmp/game4.out" ||
    fail "nothing said about the scale: $(cat "$tmp/game4.out")"
sleep 4 # the splash, then the menu (where the window manager puts a window this large is its own)
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
xdotool key Escape
wait_exit 10
[ "$status" = 0 ] || fail "the game exited with status $status after Escape in the menu"
echo "a window fitted to the screen in $((SECONDS - start)) s"
echo "real window: ok"
