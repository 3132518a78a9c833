#!/usr/bin/env bash
# Record and replay: skarnveil-headless --record plays a session in the real window under Xvfb,
# driven through xdotool (Start, running, jumps, a shot, the wheel, Escape twice: a pause, then the
# quit), and writes its script and its state log; replaying the script headless must give the same log, line for line (but the
# process's resident memory, which no replay can repeat). Exit 77 (skipped) when no X server can
# be started.
# Usage: record_replay_test.sh BUILD_DIR
name=record
build=$(cd -- "$1" && pwd)
source "$(dirname -- "$0")/xsession.sh"
headless="$build/skarnveil-headless"

copy_game "$build/game"
start=$SECONDS
"$headless" --record "$tmp/session.script" --log "$tmp/recorded.log" --dir "$tmp/game" \
    >"$tmp/record.out" 2>&1 &
game_pid=$!
window=$(game_window)

# The recording's log is written as it goes: it tells when the menu and play have come.
wait_for_log() {
    for _ in $(seq 600); do
        grep -q "$1" "$tmp/recorded.log" 2>/dev/null && return
        kill -0 "$game_pid" 2>/dev/null || fail "the recording ended before $2"
        sleep 0.1
    done
    fail "the recording never reached $2"
}
wait_for_log ' state=0 ' "the menu"
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
# Start, from the cursor's start in the middle of the picture (full screen halves the motion on
# this screen of twice the picture).
xdotool mousemove_relative -- $(((115 - 320) * 2)) $(((261 - 240) * 2))
sleep 0.2
xdotool mousedown 1
sleep 0.1
xdotool mouseup 1
wait_for_log ' state=1 ' "play"
xdotool keydown d
sleep 0.6
xdotool key w
sleep 0.15
xdotool key space
sleep 0.6
xdotool mousemove_relative -- 300 -120
xdotool click 1
xdotool click 5 # the wheel: the next weapon
sleep 0.5
xdotool keyup d
sleep 0.5
xdotool key Escape # pauses play
sleep 0.3
xdotool key Escape # quits
wait_exit 20
[ "$status" = 0 ] || fail "the recording exited with status $status"
recorded=$((SECONDS - start))

script="$tmp/session.script"
for words in 'calendar' ' focus gained' ' button down 0' ' key down D' ' key up D' ' key down W' \
    ' key down Space' ' wheel ' ' mouse ' ' clock ' ' key down Escape'; do
    grep -q -- "$words" "$script" || fail "the recording has no '$words'"
done
grep -q ' state=1 .* px=\(3[5-9][0-9]\|[4-9][0-9][0-9]\|[0-9]\{4\}\)\.' "$tmp/recorded.log" ||
    fail "the player never ran right in the recording"
# The script ends in the recording's last pass: the game reads the Escape only in a pass that
# steps, so a replay ended right after its last input would lose the passes up to that step.
last_pass=$(tail -n 1 "$tmp/recorded.log" | sed 's/^pass=\([0-9]*\) .*/\1/')
[ "$(tail -n 1 "$script")" = "pass $last_pass quit" ] ||
    fail "the recording does not end with a quit in its last pass ($last_pass)"

# The replay, in a fresh copy of the game folder.
copy_game "$build/game"
start=$SECONDS
"$headless" --dir "$tmp/game" --log "$tmp/replayed.log" "$script" >"$tmp/replay.out" 2>&1 ||
    fail "the replay failed"
replayed=$((SECONDS - start))
strip() { sed 's/ rssKb=[0-9-]*//' "$1"; }
if ! cmp -s <(strip "$tmp/recorded.log") <(strip "$tmp/replayed.log"); then
    diff <(strip "$tmp/recorded.log") <(strip "$tmp/replayed.log") | head -n 6 >&2
    fail "the replay's state log differs from the recording's"
fi
# The viewer of `skarnveil --replay` (headless, its pace kept on a manual clock) at the game's pace
# and at eight times it: the same log again.
for speed in 1 8; do
    "$headless" --viewer "$speed" --dir "$tmp/game" --log "$tmp/viewer$speed.log" "$script" \
        >"$tmp/viewer$speed.out" 2>&1 || fail "the viewer at ${speed}x failed"
    cmp -s <(strip "$tmp/recorded.log") <(strip "$tmp/viewer$speed.log") ||
        fail "the viewer's state log at ${speed}x differs from the recording's"
done
echo "recorded $(wc -l <"$tmp/recorded.log") passes in ${recorded} s, replayed in ${replayed} s:" \
    "identical logs, in the viewer too"

# The game records itself: a game played in its window leaves runs/YYYYMMDD-HHMMSS.run, naming
# its version and content pack, which the viewer replays.
copy_game "$build/game"
(cd "$tmp/game" && exec "$build/skarnveil" --windowed) >"$tmp/game.out" 2>&1 &
game_pid=$!
window=$(game_window)
run=
for _ in $(seq 300); do
    run=$(ls "$tmp/game/runs/"*.run 2>/dev/null | head -n1) || true
    [ -n "$run" ] && grep -q '^pass [0-9]* clock' "$run" && break
    sleep 0.1
done
[ -n "$run" ] || fail "the game wrote no recording into runs/"
basename -- "$run" | grep -qx '[0-9]\{8\}-[0-9]\{6\}\.run' || fail "the recording is named $run"
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
xdotool mousemove --window "$window" 115 261 click 1
for _ in $(seq 100); do grep -q ' trail ' "$run" && break; sleep 0.1; done
grep -q ' trail ' "$run" || fail "the recording never saw play"
xdotool keydown d
sleep 0.8
xdotool key w
sleep 0.4
xdotool keyup d
xdotool key Escape
sleep 0.3
xdotool key Escape
wait_exit 20
[ "$status" = 0 ] || fail "the recorded game exited with status $status"
for words in 'pass 0 version ' 'pass 0 pack ' ' key down D' ' quit'; do
    grep -q -- "$words" "$run" || fail "the game's recording has no '$words'"
done
"$headless" --viewer 8 --dir "$tmp/game" --log "$tmp/own.log" "$run" >"$tmp/own.out" 2>&1 ||
    fail "the game's own recording does not replay"
grep -q ' state=1 .* px=\(3[1-9][0-9]\|[4-9][0-9][0-9]\)\.' "$tmp/own.log" ||
    fail "the replay of the game's own recording never ran right"
echo "the game's own recording ($(wc -c <"$run") bytes) replays in the viewer"

# Watched in the window: the corner's label in the pixel font (yellow) changes with ← (half the
# speed, so that the short run lasts) and with Space (the pause), the game sees none of those
# keys, and Escape leaves; no table is written and the replay is not recorded.
(cd "$tmp/game" && exec "$build/skarnveil" --windowed --replay "$run") >"$tmp/watch.out" 2>&1 &
game_pid=$!
window=$(game_window)
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
sleep 1
capture "$window" "$tmp/watch-1x.png"
[ "$(count_colour "$tmp/watch-1x.png" 500 440 140 40 ffff00)" -gt 20 ] ||
    fail "the replay shows no label in its corner"
xdotool key Left
sleep 0.5
capture "$window" "$tmp/watch-half.png"
xdotool key space
sleep 0.5
capture "$window" "$tmp/watch-paused.png"
label() { convert "$1" -crop 140x40+500+440 +repage -fill black +opaque '#ffff00' png:- | md5sum; }
[ "$(label "$tmp/watch-1x.png")" != "$(label "$tmp/watch-half.png")" ] ||
    fail "the label does not change with the speed"
[ "$(label "$tmp/watch-half.png")" != "$(label "$tmp/watch-paused.png")" ] ||
    fail "the label does not show the pause"
xdotool key Escape
wait_exit 20
[ "$status" = 0 ] || fail "leaving the replay gave status $status"
[ ! -e "$tmp/game/score.tbl" ] || fail "the replay wrote score.tbl"
[ "$(ls "$tmp/game/runs/"*.run | wc -l)" = 1 ] || fail "the replay was recorded"
echo "watched in the window: the label follows the speed and the pause, Escape leaves"
