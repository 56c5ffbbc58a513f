#!/usr/bin/env bash
# The game's window on a desktop of a given size, as a player meets it: the window shows the whole
# picture that the replay tool draws at the window's size; a click on Play opens the play panel; a
# windowed display preset makes the window that size and holds at the next start; a window dragged to
# 4:3 shows the scenes' 4:3 framing, filling the window. Screenshots of the window are compared with the
# replay tool's pictures of the same moments; both are left in the folder given as the third argument.
# Usage: display_test.sh PATH/TO/windlass PATH/TO/windlass-replay WIDTHxHEIGHT [SHOTS]
set -euo pipefail
game=$(realpath "$1")
replay=$(realpath "$2")
desktop=$3
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
shots=${4:-$work/shots}
mkdir -p "$shots"
shots=$(realpath "$shots")
fail_label=$desktop
source "$here/desktop.sh"
picture() { /usr/bin/python3 "$here/window_picture.py" "$@"; }

desktop_width=${desktop%x*}
desktop_height=${desktop#*x}
# The windowed preset chosen, the menu's place of its button, and the 4:3 size the window is dragged to.
if ((desktop_width >= 1920)); then
  preset=(3 190 -215 1280 720)
  square=(1024 768)
else
  preset=(4 380 -215 1024 576)
  square=(768 576)
fi

start_desktop "$desktop"
mkdir -p "$XDG_DATA_HOME"

# A point of the title menu, anchored at (X, Y) from the centre of its 1024 x 768 canvas, which is scaled
# to the screen's height: in window pixels from the top left for `window`, from the bottom left for
# `replay`.
point() {
  awk -v w="$1" -v h="$2" -v x="$3" -v y="$4" -v from="$5" 'BEGIN {
    s = h / 768; px = w / 2 + x * s; py = h / 2 + y * s
    if (from == "window") py = h - py
    printf "%d %d\n", px, py }'
}

window_size() { xdotool getwindowgeometry "$window" | awk '/Geometry:/ { print $2 }'; }
# Waits for the window to take a size, then gives it the keyboard: with no window manager to do that,
# a window that was moved or resized may have lost it, and the game pauses without it.
wait_for_size() {
  for _ in $(seq 100); do
    if [[ $(window_size) == "$1" ]]; then
      timeout 5 xdotool windowfocus --sync "$window" 2>/dev/null || true
      return 0
    fi
    sleep 0.1
  done
  fail "the window is $(window_size), not $1 ($2)"
}

quit_game() {
  /usr/bin/python3 "$here/close_window.py" "$window"
  for _ in $(seq 300); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$game_pid" 2>/dev/null && fail "the game did not quit"
  status=0
  wait "$game_pid" || status=$?
  game_pid=""
  [[ $status -eq 0 ]] || fail "the game exited with $status"
  if grep -Eq '(^|\] )(error|exception): ' "$XDG_DATA_HOME/windlass/windlass.log"; then
    fail "an error was logged"
  fi
}

# Captures the window until it shows the expected picture, for a few seconds at most: a loaded machine
# may take a while to draw the window anew after it changed.
expect_picture() {
  local name=$1 limit=$2
  shift 2
  for _ in 1 2 3 4 5; do
    picture capture "$window" "$shots/window_$name.png"
    picture compare "$shots/window_$name.png" "$shots/replay_$name.png" "$limit" "$@" && return 0
    sleep 1
  done
  return 1
}

click() {
  read -r x y < <(point "$1" "$2" "$3" "$4" window)
  xdotool mousemove --window "$window" "$x" "$y" click 1
}

# The same moments in the replay tool, at the desktop's size; its clicks land where the window's do.
read -r play_x play_y < <(point "$desktop_width" "$desktop_height" 0 210 replay)
read -r preset_x preset_y < <(point "$desktop_width" "$desktop_height" "${preset[1]}" "${preset[2]}" replay)
cat >"$work/desktop.replay" <<EOF
start
wait 3
screenshot $shots/replay_title.png
mouse move $play_x $play_y
mouse down
frames 1
mouse up
wait 1
screenshot $shots/replay_play.png
mouse move $preset_x $preset_y
mouse down
frames 1
mouse up
wait 1
expect - Screen.width == ${preset[3]}
screenshot $shots/replay_windowed.png
EOF
"$replay" --size "$desktop" "$work/desktop.replay" >"$work/replay.out" 2>&1 ||
  { cat "$work/replay.out" >&2; fail "the replay of the desktop's pictures failed"; }
printf 'start\nwait 3\nscreenshot %s\n' "$shots/replay_square.png" >"$work/square.replay"
"$replay" --size "${square[0]}x${square[1]}" "$work/square.replay" >"$work/replay.out" 2>&1 ||
  { cat "$work/replay.out" >&2; fail "the replay of the 4:3 picture failed"; }

# First start: the screen's own size is the desktop's, so the window covers it.
start_game
wait_for_size "$desktop" "the first start covers the desktop"
sleep 2
expect_picture title 4 ||
  fail "the window does not show the title as the replay tool draws it"

# A click on the centre of Play opens the play panel just below it.
click "$desktop_width" "$desktop_height" 0 210
sleep 1
expect_picture play 4 0.38 0.26 0.62 0.38 ||
  fail "the click on Play did not open the play panel"

# A windowed preset makes the window that size, with the whole picture in it.
click "$desktop_width" "$desktop_height" "${preset[1]}" "${preset[2]}"
wait_for_size "${preset[3]}x${preset[4]}" "the windowed preset"
sleep 1
expect_picture windowed 4 ||
  fail "the window of the preset's size does not show the whole picture"
quit_game

# The next start keeps the preset; dragged to 4:3, the window shows the 4:3 framing. The replay chose
# no preset, so its display buttons are lit otherwise: only the picture above them counts.
start_game
wait_for_size "${preset[3]}x${preset[4]}" "the preset after a restart"
xdotool windowsize "$window" "${square[0]}" "${square[1]}"
wait_for_size "${square[0]}x${square[1]}" "the window dragged to 4:3"
sleep 1
expect_picture square 4 0 0 1 0.72 ||
  fail "the 4:3 window does not show the 4:3 framing"
quit_game
echo "on a $desktop desktop the window showed the whole picture, took a click on Play and its presets"
