#!/usr/bin/env bash
# The real game in a real window: started under a virtual X server, it takes a click and key presses
# sent through that server on the title menu, and quits cleanly, once when its window is closed and
# once by the menu's Quit chosen with the keys. Each run must exit with 0 and log no error.
# Usage: window_test.sh PATH/TO/windlass
set -euo pipefail
game=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
source "$here/desktop.sh"

start_desktop 1280x720
mkdir -p "$XDG_DATA_HOME"

# The title menu's buttons in window pixels from the top left: the canvas is 1024 x 768 scaled to the
# window's 720 rows, centred, with each button's centre at its anchored position.
point() { awk -v x="$1" -v y="$2" 'BEGIN { s = 720 / 768; printf "%d %d\n", 640 + x * s, 360 - y * s }'; }

# The game's start, then a second more for the menu's buttons to settle, and the focus.
start_menu() {
  start_game
  sleep 1
  xdotool windowfocus --sync "$window" 2>/dev/null || true
}

# Waits for the game to end by itself and checks that it ended well.
finish_game() {
  for _ in $(seq 300); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$game_pid" 2>/dev/null && fail "the game did not quit ($1)"
  status=0
  wait "$game_pid" || status=$?
  game_pid=""
  [[ $status -eq 0 ]] || fail "the game exited with $status ($1)"
  if grep -Eq '(^|\] )(error|exception): ' "$XDG_DATA_HOME/windlass/windlass.log" "$work/game.out"; then
    fail "an error was logged ($1)"
  fi
}

press() { for key in "$@"; do xdotool key --delay 120 "$key"; sleep 0.15; done; }

# First run: a click on English selects it; six presses of the right arrow walk along the languages to
# Russian, and return chooses it. Then the window is closed.
start_menu
read -r x y < <(point -420 10)
xdotool mousemove --window "$window" "$x" "$y" click 1
sleep 0.3
press Right Right Right Right Right Right Return
for _ in $(seq 50); do grep -q 'Language: Russian' "$XDG_DATA_HOME/windlass/windlass.log" && break; sleep 0.1; done
grep -q 'Language: English' "$XDG_DATA_HOME/windlass/windlass.log" || fail "the click did not choose English"
grep -q 'Language: Russian' "$XDG_DATA_HOME/windlass/windlass.log" || fail "the keys did not reach Russian"
/usr/bin/python3 "$here/close_window.py" "$window"
finish_game "closing the window"

# Second run, in the same home: a click selects Erase; the right arrow twice walks up to the display
# row and along it, the down arrow comes down onto Quit, and return quits.
start_menu
read -r x y < <(point -160 -310)
xdotool mousemove --window "$window" "$x" "$y" click 1
sleep 0.3
press Right Right Down Return
finish_game "Quit chosen with the keys"
echo "the game started, took the keys and quit cleanly, twice"
