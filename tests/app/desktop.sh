# A desktop of its own for the real game, sourced by the window tests once they have set `work`, a fresh
# folder: `fail` says what went wrong with the end of the game's output and log, the game and the X
# server are ended on exit, and `start_desktop WIDTHxHEIGHT` starts a virtual X server, which picks a
# free display number and writes it, and points the game at it with its home in `work`. `start_game`
# runs `game` on it and waits for its window and for the first frame's lines in its log.
x_pid=""
game_pid=""
cleanup() {
  [[ -n $game_pid ]] && kill -KILL "$game_pid" 2>/dev/null || true
  [[ -n $x_pid ]] && kill "$x_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL${fail_label:+ ($fail_label)}: $*" >&2
  for f in "$work"/game.out "$work"/home/windlass/windlass.log; do
    [[ -f $f ]] && { echo "--- $f" >&2; tail -n 40 "$f" >&2; }
  done
  exit 1
}
start_desktop() {
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  x_pid=$!
  for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.1; done
  [[ -s $work/display ]] || fail "the X server did not start"
  export DISPLAY=":$(head -n1 "$work/display")"
  export XDG_DATA_HOME="$work/home"
  export SDL_VIDEODRIVER=x11
  unset WAYLAND_DISPLAY
}
start_game() {
  "$game" >"$work/game.out" 2>&1 &
  game_pid=$!
  window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Windlass$' | head -n1) ||
    fail "no window appeared"
  for _ in $(seq 300); do
    grep -q '^\[frame [1-9]' "$XDG_DATA_HOME/windlass/windlass.log" 2>/dev/null && break
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended at start"
    sleep 0.1
  done
}
