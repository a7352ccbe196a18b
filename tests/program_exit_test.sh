#!/usr/bin/env bash
# The real program under X: exit codes after a close, on the fatal paths with
# and without a display, on termination signals, the command line being
# ignored, and what the window manager offers and asks.
# Usage: program_exit_test.sh PROGRAM FATAL_PATHS_PROGRAM FAULT...
# (the faults FATAL_PATHS_PROGRAM injects: window, memory)
set -uo pipefail
program="$1"
fatal_paths_program="$2"
faults=("${@:3}")
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

. "$(dirname "${BASH_SOURCE[0]}")/support/checks.sh"
. "$(dirname "${BASH_SOURCE[0]}")/support/x_program.sh"

title="ZEK_装备外观计算器 V1.1"

# Close: No keeps it running, Yes ends it with 0 after the closing effect.
"$program" -reverse -qwindowgeometry 10x10+0+0 2>"$work/close.err" &
pid=$!
main="$(wait_window "$title")"
check "window appears" yes "$([ -n "$main" ] && echo yes || echo no)"
width="$(xwininfo -id "$main" | awk '/Width:/ {print $2}')"
check "Qt options on the command line are ignored" 327 "$width"
actions="$(xprop -id "$main" _NET_WM_ALLOWED_ACTIONS)"
check "can be minimised" yes "$(grep -q MINIMIZE <<<"$actions" && echo yes || echo no)"
check "cannot be maximised or resized" no "$(grep -q -e MAXIMIZE -e RESIZE <<<"$actions" && echo yes || echo no)"
# The window manager's allowed actions behind the title-bar buttons, sorted.
button_actions() {
  xprop -id "$1" _NET_WM_ALLOWED_ACTIONS | grep -o -e CLOSE -e MINIMIZE -e MAXIMIZE -e RESIZE | sort -u | xargs
}
# A window-manager close on a box answers it as Esc does; the box goes and
# the program goes on with its window where it was.
close_box_by_window_manager() {  # close_box_by_window_manager TITLE
  local placed
  placed="$(xwininfo -id "$main" | grep -e 'Absolute' -e 'Width:' -e 'Height:' -e 'Map State:')"
  wmctrl -c "$1"
  for _ in $(seq 100); do
    program_windows "$1" >/dev/null || break
    sleep 0.05
  done
  check "$1 closed by the window manager: box gone" "" "$(program_windows "$1")"
  check "$1 closed by the window manager: program running" yes "$(kill -0 "$pid" 2>/dev/null && echo yes || echo no)"
  check "$1 closed by the window manager: window unchanged" "$placed" \
    "$(xwininfo -id "$main" | grep -e 'Absolute' -e 'Width:' -e 'Height:' -e 'Map State:')"
}
check "main window offers minimise and close only" "CLOSE MINIMIZE" "$(button_actions "$main")"
# An image number out of range (typed into the weapon box, which has the
# focus, then the calculate button after it) brings up the error box.
timeout 10 xdotool windowactivate --sync "$main" type 99999999
xdotool key Tab space
box="$(wait_window "错误警告：")"
check "out-of-range number shows the error box" yes "$([ -n "$box" ] && echo yes || echo no)"
check "error box offers close only" CLOSE "$(button_actions "$box")"
close_box_by_window_manager "错误警告："
timeout 10 xdotool windowactivate --sync "$main" key Escape
box="$(wait_window "温馨提示：")"
check "Esc asks to close" yes "$([ -n "$box" ] && echo yes || echo no)"
check "close question offers close only" CLOSE "$(button_actions "$box")"
close_box_by_window_manager "温馨提示："
timeout 10 xdotool windowactivate --sync "$main" key Escape
box="$(wait_window "温馨提示：")"
press "$box" n
# Once the question is gone, No has been handled: an end would have begun by then.
check "No: the question goes" yes "$(window_gone 温馨提示：)"
check "No keeps the program running" yes "$(kill -0 "$pid" 2>/dev/null && echo yes || echo no)"
timeout 10 xdotool windowactivate --sync "$main" key alt+F4
box="$(wait_window "温馨提示：")"
check "Alt+F4 asks to close" yes "$([ -n "$box" ] && echo yes || echo no)"
press "$box" y
wait_exit "$pid"
check "Yes ends with exit code 0" 0 "$exit_code"
check "nothing written to standard error" "" "$(cat "$work/close.err")"

# A window-manager close while the Esc question is open ends nothing: the
# program and its question stay, and No leaves the window as it was.
"$program" 2>"$work/nested.err" &
pid=$!
main="$(wait_window "$title")"
before="$(xwininfo -id "$main" | grep -e 'Absolute' -e 'Width:' -e 'Height:' -e 'Map State:')"
timeout 10 xdotool windowactivate --sync "$main" key Escape
box="$(wait_window "温馨提示：")"
wmctrl -i -c "$main"
# The window manager handles requests in order: once it has moved the box,
# it has passed the close on, and the program gets that before any key sent
# after the move.
box_x() { xwininfo -id "$box" | awk '/Absolute upper-left X:/ {print $4}'; }
box_at="$(box_x)"
box_moved() { [ "$(box_x)" != "$box_at" ]; }
wmctrl -i -r "$box" -e "0,$((box_at + 40)),-1,-1,-1"
check "close during the question: the window manager moved the box after it" yes \
  "$(eventually 5 box_moved)"
check "close during the question: program still running" yes "$(kill -0 "$pid" 2>/dev/null && echo yes || echo no)"
check "close during the question: question still open" yes \
  "$(program_windows 温馨提示： >/dev/null && echo yes || echo no)"
press "$box" n
check "close during the question, then No: the question goes" yes "$(window_gone 温馨提示：)"
check "close during the question, then No: still running" yes "$(kill -0 "$pid" 2>/dev/null && echo yes || echo no)"
check "close during the question, then No: window unchanged" "$before" \
  "$(xwininfo -id "$main" 2>/dev/null | grep -e 'Absolute' -e 'Width:' -e 'Height:' -e 'Map State:')"
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null

# Fatal errors with a display: one line on stderr, an error box, then 255.
for what in "${faults[@]}"; do
  "$fatal_paths_program" "$what" 2>"$work/$what.err" &
  pid=$!
  box="$(wait_window "错误警告：")"
  check "fatal ($what): error box shown" yes "$([ -n "$box" ] && echo yes || echo no)"
  check "fatal ($what): still waiting for the box" yes "$(kill -0 "$pid" 2>/dev/null && echo yes || echo no)"
  press "$box" Return
  wait_exit "$pid"
  check "fatal ($what): exit code 255" 255 "$exit_code"
  check "fatal ($what): one line on stderr" 1 "$(wc -l <"$work/$what.err")"
  check "fatal ($what): the line says so" yes "$(grep -q 'fatal error' "$work/$what.err" && echo yes || echo no)"
done

# No display, or one that cannot be reached: no abort, no core, one line that
# says which display, 255.
env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$program" 2>"$work/nodisplay.err"
check "no display: exit code 255" 255 "$?"
check "no display: one line on stderr" 1 "$(wc -l <"$work/nodisplay.err")"
check "no display: the line says DISPLAY is not set" yes \
  "$(grep -q 'fatal error: .*DISPLAY is not set' "$work/nodisplay.err" && echo yes || echo no)"

# The same with a standard error that nobody reads any more: the line is lost,
# the exit code is not. A write to a pipe or socket whose reader is gone raises
# SIGPIPE, as a write to the X server's connection does when the server dies
# under the program; set to its default here, whatever this shell inherited.
mkfifo "$work/unread"
exec {unread_both}<>"$work/unread"
exec {unread_writer}>"$work/unread"
exec {unread_both}<&-
env --default-signal=PIPE -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$program" \
  2>&"$unread_writer"
check "no display, standard error unread: exit code 255" 255 "$?"
exec {unread_writer}>&-

env -u WAYLAND_DISPLAY DISPLAY=:4711 QT_QPA_PLATFORM=xcb "$program" 2>"$work/unreachable.err"
check "unreachable display: exit code 255" 255 "$?"
check "unreachable display: one line on stderr" 1 "$(wc -l <"$work/unreachable.err")"
check "unreachable display: the line names it" yes \
  "$(grep -q 'fatal error: cannot connect to the X display ":4711"' "$work/unreachable.err" && echo yes || echo no)"

# A platform plugin that does not exist: the same clean failure.
QT_QPA_PLATFORM=no-such-platform "$program" 2>"$work/noplugin.err"
check "missing platform plugin: exit code 255" 255 "$?"
check "missing platform plugin: one line on stderr" 1 "$(wc -l <"$work/noplugin.err")"
check "missing platform plugin: the line names it" yes \
  "$(grep -q 'fatal error: .*plugin "no-such-platform"' "$work/noplugin.err" && echo yes || echo no)"

# The display going away under the running program: a fatal error, 255, one
# line, no core. It runs on a private X server that the test then kills, with
# the window manager the test runs under, if it was started by
# support/under_window_manager.sh.
. "$(dirname "${BASH_SOURCE[0]}")/../scripts/virtual-display.sh"
start_x_server lost_display 800x600
server=$X_SERVER_PID
WINDOW_MANAGER_PIDS=""
if [ -n "${ZEK_TEST_WINDOW_MANAGER:-}" ]; then
  managed=yes
  start_window_manager "$lost_display" "$ZEK_TEST_WINDOW_MANAGER" || managed=no
  check "display lost: $ZEK_TEST_WINDOW_MANAGER runs there" yes "$managed"
fi
DISPLAY="$lost_display" "$program" 2>"$work/lost.err" &
pid=$!
lost_window="$(DISPLAY="$lost_display" timeout 10 xdotool search --all --sync --onlyvisible --pid "$pid" --name "^$title\$" 2>/dev/null | head -n 1)"
check "display lost: window appeared first" yes "$([ -n "$lost_window" ] && echo yes || echo no)"
kill "$server"
wait "$server" 2>/dev/null
check_display_lost "display lost" "$pid" "$work/lost.err"
# shellcheck disable=SC2086  # a list of process ids
kill $WINDOW_MANAGER_PIDS 2>/dev/null

# Termination signals are a log-off that may not ask: an orderly end with exit
# code 0 and nothing on stderr, also while the question or the error box is open.
for case in "TERM idle" "INT question" "HUP question" "TERM error-box"; do
  signal="${case% *}"
  state="${case#* }"
  "$program" 2>"$work/signal.err" &
  pid=$!
  main="$(wait_window "$title")"
  case "$state" in
    question)
      timeout 10 xdotool windowactivate --sync "$main" key Escape
      open="$(wait_window "温馨提示：")" ;;
    error-box)
      timeout 10 xdotool windowactivate --sync "$main" type 99999999
      xdotool key Tab space
      open="$(wait_window "错误警告：")" ;;
    *) open=none ;;
  esac
  check "SIG$signal ($state): ready" yes "$([ -n "$open" ] && echo yes || echo no)"
  kill -s "$signal" "$pid"
  wait_exit "$pid"
  check "SIG$signal ($state): exit code 0" 0 "$exit_code"
  check "SIG$signal ($state): nothing on stderr" "" "$(cat "$work/signal.err")"
done

finish_checks
