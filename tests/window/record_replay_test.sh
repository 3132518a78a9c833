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
echo "recorded $(wc -l <"$tmp/recorded.log") passes in ${recorded} s, replayed in ${replayed} s:" \
    "identical logs"
