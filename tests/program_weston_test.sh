#!/usr/bin/env bash
# The real program native on Wayland under a headless weston, which draws no
# title bars, so Qt draws its own: what weston shows (app id, title, a surface
# that carries Qt's title bar), the title bar's parts on a screenshot (icon,
# title, minimise and close), a click on its maximise button, a termination
# signal, and the compositor going away.
# Usage: program_weston_test.sh PROGRAM
# When a check fails, the screenshots stay in the folder printed at the end.
set -uo pipefail
program="$(realpath "$1")"
support="$(dirname "${BASH_SOURCE[0]}")/support"
work="$(mktemp -d)"
shots="$(mktemp -d "${TMPDIR:-/tmp}/program_weston_test.XXXXXX")"
compositor=""
xserver=""
cleanup() {
  [ -n "$compositor" ] && kill "$compositor" 2>/dev/null
  [ -n "$xserver" ] && kill "$xserver" 2>/dev/null
  rm -rf "$work"
  if [ "${failures:-0}" -eq 0 ]; then rm -rf "$shots"; else echo "screenshots: $shots"; fi
}
trap cleanup EXIT

. "$support/checks.sh"

for tool in weston weston-debug weston-screenshooter python3; do
  command -v "$tool" >/dev/null || { echo "FAIL $tool is not installed (scripts/setup test)"; exit 1; }
done

runtime="$work/runtime"
mkdir -m 700 "$runtime"
socket="zek-weston-$$"
in_session() { env XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" "$@"; }

# start_compositor BACKEND [X_DISPLAY]: weston on headless-backend.so, or on
# x11-backend.so as a window of that X server.
start_compositor() {
  rm -f "$runtime"/*
  # --debug lets weston-debug read the scene graph and the screenshooter take pictures.
  env -u DISPLAY -u WAYLAND_DISPLAY ${2:+DISPLAY="$2"} XDG_RUNTIME_DIR="$runtime" \
    weston --backend="$1" --socket="$socket" --width=1280 --height=800 \
    --use-pixman --debug --idle-time=0 >"$work/weston-${1%%-*}.log" 2>&1 &
  compositor=$!
  for _ in $(seq 100); do
    in_session weston-debug scene-graph >/dev/null 2>&1 && return
    sleep 0.05
  done
}

# The program's top-level surface as weston's scene graph shows it, one line:
# title, app id, surface left top right bottom, opaque left top right bottom.
window() {
  in_session weston-debug scene-graph 2>/dev/null | python3 -c '
import re, sys
text = sys.stdin.read()
for m in re.finditer(r"top-level window \x27(.*)\x27 of (\S+), \S+\n\s*position: \((-?\d+), (-?\d+)\) -> \((-?\d+), (-?\d+)\)\n\s*\[opaque: \((-?\d+), (-?\d+)\) -> \((-?\d+), (-?\d+)\)\]", text):
    print(*m.groups(), sep="\t")'
}

wait_title() {  # wait_title TITLE: "yes" once a window with that title is shown
  for _ in $(seq 100); do
    window | cut -f1 | grep -qxF "$1" && { sleep 0.5; echo yes; return; }
    sleep 0.1
  done
  echo no
}

screenshot() {  # screenshot NAME: a picture of the screen as NAME.png in the shots folder
  # The screenshooter names its file by the time, in the current directory.
  (cd "$shots" && in_session weston-screenshooter >/dev/null 2>&1)
  local made
  for made in "$shots"/wayland-screenshot-*.png; do
    [ -e "$made" ] && mv "$made" "$shots/$1.png"
  done
}


start_program() {  # start_program [VARIABLE=VALUE...]
  # As a Wayland session starts it: the Wayland socket set, no X display.
  env -u DISPLAY XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM= \
    "$@" "$program" 2>"$work/program.err" &
  pid=$!
}
# With WAYLAND_DEBUG=1 the client's protocol log goes to standard error too:
# the requests it makes and the events it gets, a line each, time-stamped.
protocol() { grep -E -e "$1" "$work/program.err"; }
program_errors() { grep -v -E '^\[ *[0-9]+\.[0-9]+\] ' "$work/program.err"; }
asks() { eventually 5 protocol "$1"; }  # asks PATTERN: "yes" once the protocol log has it

title="ZEK_装备外观计算器 V1.1"
app_id="com.example.zek_shape_calc"

start_compositor headless-backend.so
check "weston runs headless" yes "$(yes_if in_session weston-debug scene-graph)"

start_program
check "window appears" yes "$(wait_title "$title")"
read -r shown_id left top right bottom o_left o_top o_right o_bottom \
  <<<"$(window | awk -F '\t' -v t="$title" '$1 == t' | head -n 1 | cut -f2- | tr '\t' ' ')"
check "app id" "$app_id" "${shown_id:-}"
# Qt's own title bar is part of the surface: 30 pixels above the content and
# a 3-pixel border on the other sides; the content keeps its fixed width.
check "Qt draws its own title bar above the content" 30 "$((o_top - top))"
check "the frame's sides" "3 3 3" "$((o_left - left)) $((right - o_right)) $((bottom - o_bottom))"
check "content width" 327 "$((o_right - o_left))"

screenshot window
if [ -f "$shots/window.png" ]; then
  parts="$(python3 "$support/title_bar.py" "$shots/window.png" "$left" "$top" "$((right - left))")"
  drawn() { [ "$(echo "$parts" | awk -v p="$1" '$1 == p { print $2 }')" -gt 0 ] && echo yes || echo no; }
  check "title bar: the icon is drawn" yes "$(drawn icon)"
  check "title bar: the title is drawn" yes "$(drawn title)"
  check "title bar: minimise is offered" yes "$(drawn minimise)"
  check "title bar: close is offered" yes "$(drawn close)"
  # Qt's own title bar (Qt 6.4 to 6.8) draws maximise on every window, whatever
  # its flags and size: a click on it must change nothing (below).
  check "title bar: maximise is drawn" yes "$(drawn maximise)"
else
  check "screenshot taken" yes no
fi

# A termination signal is an orderly end.
kill -TERM "$pid"
wait_exit "$pid"
check "SIGTERM: exit code 0" 0 "$exit_code"
check "SIGTERM: nothing on stderr" "" "$(cat "$work/program.err")"

# The compositor going away is a lost display: 255 and one line.
start_program
check "before the compositor goes: window appears" yes "$(wait_title "$title")"
kill "$compositor"
wait "$compositor" 2>/dev/null
compositor=""
check_display_lost "compositor gone" "$pid" "$work/program.err"

# A click on Qt's maximise button: weston grants maximise and drops a client
# whose window keeps another size, so the window must take the size for that
# moment and be restored at once. weston headless has no input devices; under
# its X11 backend, on an X server of the test's own, xdotool clicks for real.
# The X screen is larger than weston's window, so that the pointer can enter
# that window from outside: on some machines weston took no motion from a
# pointer that had been inside since its window appeared.
if command -v Xvfb >/dev/null && command -v xdotool >/dev/null; then
  . "$(dirname "${BASH_SOURCE[0]}")/../scripts/virtual-display.sh"
  start_x_server x_display 1400x900
  xserver=$X_SERVER_PID
  start_compositor x11-backend.so "$x_display"
  check "weston runs on its X11 backend" yes "$(yes_if in_session weston-debug scene-graph)"
  start_program WAYLAND_DEBUG=1
  check "X11 backend: window appears" yes "$(wait_title "$title")"
  before="$(window | awk -F '\t' -v t="$title" '$1 == t' | cut -f2-6)"
  read -r _ left top right _ <<<"$(echo "$before" | tr '\t' ' ')"
  # From outside weston's window into the program's, then to the maximise
  # button's middle: 40 pixels in from the right edge, 15 down.
  DISPLAY="$x_display" xdotool mousemove 1350 850 sleep 0.2 mousemove $((left + 20)) $((top + 60))
  check "maximise click: the pointer enters the window" yes \
    "$(asks 'wl_pointer[@#][0-9]+\.enter\(')"
  DISPLAY="$x_display" xdotool mousemove $((right - 40)) $((top + 15)) sleep 0.2 click 1
  # The click landed when the program asks weston to maximise its window.
  check "maximise click: the program asks to maximise" yes \
    "$(asks '-> xdg_toplevel[@#][0-9]+\.set_maximized\(')"
  screenshot after-maximise-click
  # Esc asks the close question: once it shows, the click before it was handled.
  DISPLAY="$x_display" xdotool sleep 0.3 key Escape
  check "maximise click: the program goes on (Esc after it asks)" yes "$(wait_title "温馨提示：")"
  check "maximise click: same place and size" "$before" \
    "$(window | awk -F '\t' -v t="$title" '$1 == t' | cut -f2-6)"
  screenshot after-maximise-click-question
  kill -TERM "$pid" 2>/dev/null
  wait_exit "$pid"
  check "maximise click: SIGTERM ends with exit code 0" 0 "$exit_code"
  check "maximise click: nothing on stderr but the protocol log" "" "$(program_errors)"
  kill "$compositor" "$xserver" 2>/dev/null
  wait "$compositor" "$xserver" 2>/dev/null
  xserver=""
  compositor=""
else
  skip "maximise click" "Xvfb or xdotool is not installed (scripts/setup)"
fi

finish_checks
