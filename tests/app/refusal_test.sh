#!/usr/bin/env bash
# The game refused its player folder, as a player meets it: with a limit of one byte on the size of
# files, it shows a box that fits the screen and names the folder and the true reason, and it ends,
# box and all, when asked to end while the box is up.
# Usage: refusal_test.sh PATH/TO/windlass [SHOTS]
set -euo pipefail
game=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
shots=${2:-$work}
mkdir -p "$shots"
source "$here/desktop.sh"

start_desktop 1280x720

# The limit binds files only: the game's output goes through a pipe. A shell that ignores the signal of
# a file grown past its limit passes that on, so that writes fail with their error instead.
/usr/bin/python3 -c '
import os, resource, signal, sys
signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
resource.setrlimit(resource.RLIMIT_FSIZE, (1, 1))
os.execv(sys.argv[1], [sys.argv[1]])' "$game" 2>&1 | cat >"$work/game.out" &
for _ in $(seq 100); do
  game_pid=$(pgrep -f -x "$game" | head -n1 || true)
  [[ -n $game_pid ]] && break
  sleep 0.1
done
[[ -n $game_pid ]] || fail "the game did not start"
# The box's window, as the X server lists it: "ID "Windlass cannot start": ()  WxH+X+Y  +X+Y".
box_window() { xwininfo -root -tree | awk '/"Windlass cannot start"/ { print $1, $(NF-1); exit }'; }
for _ in $(seq 300); do
  read -r box geometry < <(box_window) && break
  kill -0 "$game_pid" 2>/dev/null || fail "the game ended without a box"
  sleep 0.1
done
[[ -n ${box:-} ]] || fail "no box appeared"
sleep 0.5
/usr/bin/python3 "$here/window_picture.py" capture "$((box))" "$shots/refusal_box.png"
IFS='x+' read -r width height left top <<<"$geometry"
((left >= 0 && top >= 0 && left + width <= 1280 && top + height <= 720)) ||
  fail "the box ($geometry) does not fit the 1280x720 screen"

folder="$XDG_DATA_HOME/windlass"
grep -qF "$folder" "$work/game.out" || fail "the message does not name $folder"
grep -q "File too large" "$work/game.out" || fail "the message does not give the limit as the reason"
grep -q "Success" "$work/game.out" && fail "the message calls the refusal a success"

kill -TERM "$game_pid"
for _ in $(seq 50); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$game_pid" 2>/dev/null && fail "the game did not end on SIGTERM while its box was up"
game_pid=""
for _ in $(seq 50); do [[ -z $(box_window) ]] && break; sleep 0.1; done
[[ -n $(box_window) ]] && fail "the box stayed up"
pgrep -f -x "$game" >/dev/null && fail "a process of the game stayed behind"
echo "the refusal named $folder and its reason in a box of ${width}x${height}, and ended on SIGTERM"
