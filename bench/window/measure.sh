#!/usr/bin/env bash
# The game in a real window under Xvfb (with openbox), measured as a player would run it: CPU use
# and frames presented per second in the menu, in play, paused and at game over, the time from
# launch to the window shown, and the intervals of the steps over a minute of play.
#   bench/window/measure.sh [--seconds N] [--play-seconds N] NAME GAME [GAME_OPTIONS...]
# NAME labels the figures; GAME is the skarnveil executable (its game folder, BUILD/game, is
# copied); GAME_OPTIONS go to it (e.g. --renderer software). Set GAME_ENV to pass environment
# (e.g. GAME_ENV=SDL_RENDER_DRIVER=software). The game plays windowed at twice the picture.
# Play: Return starts, G makes the player invulnerable while play is measured standing still;
# P pauses; then, vulnerable, the player runs right and jumps until the game is over.
set -euo pipefail
here=$(cd -- "$(dirname -- "$0")" && pwd)
seconds=10 play_seconds=60
while [ $# -gt 0 ]; do
  case $1 in
    --seconds) seconds=$2; shift 2 ;;
    --play-seconds) play_seconds=$2; shift 2 ;;
    *) break ;;
  esac
done
label=$1 game=$(cd -- "$(dirname -- "$2")" && pwd)/$(basename -- "$2"); shift 2
for tool in python3 gcc; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
# The X server, the window manager, the scratch folder and its clean-up: as the window tests.
name=measure screen=1600x1200x24
source "$here/../../tests/window/xsession.sh"
gcc -O2 -shared -fPIC "$here/present_log.c" -o "$tmp/present_log.so" -ldl
cp -r "$(dirname -- "$game")/game" "$tmp/game"

ticks() { awk '{print $14 + $15}' "/proc/$game_pid/stat"; }
now_ns() { date +%s%N; }
# Marks a phase: its start and end on the wall clock and the process's CPU ticks.
measure() {
  local phase=$1 length=$2 t0 c0 t1 c1
  t0=$(now_ns); c0=$(ticks)
  sleep "$length"
  t1=$(now_ns); c1=$(ticks)
  echo "$phase $t0 $t1 $c0 $c1" >>"$tmp/phases"
}
is_game_over() {
  xwd -silent -id "$window" | convert xwd:- -sample 640x480\! "$tmp/shot.png" 2>/dev/null || return 1
  for p in 600,460 30,460 620,20; do
    [ "$(convert "$tmp/shot.png" -format "%[hex:p{${p%,*},${p#*,}}]" info: | cut -c1-6)" = \
      "$(convert "$tmp/game/Graphics/gameOver.png" -format "%[hex:p{${p%,*},${p#*,}}]" info: | cut -c1-6)" ] || return 1
  done
}

launch=$(now_ns)
(cd "$tmp/game" && exec env ${GAME_ENV:-} PRESENT_LOG="$tmp/presents" LD_PRELOAD="$tmp/present_log.so" \
  "$game" --windowed --scale 2 "$@") >"$tmp/game.out" 2>&1 &
game_pid=$!
window=
for _ in $(seq 300); do
  window=$(xdotool search --onlyvisible --name '^Skarnveil$' 2>/dev/null | head -n1) || true
  [ -n "$window" ] && break
  sleep 0.05
done
[ -n "$window" ] || { echo "FAIL: no window"; cat "$tmp/game.out"; exit 1; }
sleep 4.5 # the splash's 3 s and the load
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
xdotool mousemove --window "$window" 1100 100
sleep 0.5
measure menu "$seconds"
xdotool key Return
sleep 1
xdotool key g
sleep 1
measure play "$play_seconds"
xdotool key p
sleep 1
measure pause "$seconds"
xdotool key p
sleep 0.3
xdotool key g
xdotool keydown d
over=0
for i in $(seq 240); do
  xdotool key w
  sleep 0.5
  if [ $((i % 4)) = 0 ] && is_game_over; then over=1; break; fi
done
xdotool keyup d
if [ "$over" = 1 ]; then
  sleep 1
  measure gameover "$seconds"
fi
xdotool key Escape
for _ in $(seq 100); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
kill "$game_pid" 2>/dev/null || true
wait "$game_pid" 2>/dev/null || true
game_pid=
python3 "$here/figures.py" "$label" "$launch" "$tmp/phases" "$tmp/presents" \
  "$(getconf CLK_TCK)" "$(grep -m1 'drawing' "$tmp/game.out" || true)"
