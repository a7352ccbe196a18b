#!/usr/bin/env bash
# The real program native on Wayland, under a headless sway driven with real
# Wayland input: what the compositor is told (app id, title, size), the close
# question answered No and then Yes, a termination signal, and the compositor
# going away. sway refuses to run as root: as root, the compositor and the
# program run as an unprivileged user of their own.
# Usage: program_wayland_test.sh PROGRAM
set -uo pipefail
program="$1"
work="$(mktemp -d)"
chmod 755 "$work"
compositor=""
cleanup() {
  [ -n "$compositor" ] && kill "$compositor" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

. "$(dirname "${BASH_SOURCE[0]}")/support/checks.sh"

for tool in sway swaymsg wtype grim python3; do
  command -v "$tool" >/dev/null || { echo "FAIL $tool is not installed (scripts/setup test)"; exit 1; }
done

user="zek-shape-test"
as_user=()
if [ "$(id -u)" -eq 0 ]; then
  id "$user" >/dev/null 2>&1 || useradd --system --no-create-home --shell /usr/sbin/nologin "$user"
  # setpriv runs the command in its own process: a signal reaches the program.
  as_user=(setpriv --reuid="$user" --regid="$user" --init-groups env HOME="$work")
  # The build tree may not be readable by that user.
  cp "$program" "$work/zek-shape-calc"
  chmod 755 "$work/zek-shape-calc"
  program="$work/zek-shape-calc"
fi
runtime="$work/runtime"
mkdir -m 700 "$runtime"
[ "${#as_user[@]}" -gt 0 ] && chown "$user" "$runtime" && chown "$user" "$work"

printf 'output HEADLESS-1 resolution 1280x800\n' >"$work/sway.conf"
socket=""
in_session() {
  "${as_user[@]}" env XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" \
    SWAYSOCK="$runtime/sway.sock" "$@"
}

start_compositor() {
  rm -f "$runtime"/wayland-* "$runtime/sway.sock"
  "${as_user[@]}" env XDG_RUNTIME_DIR="$runtime" WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 \
    WLR_RENDERER=pixman WAYLAND_DISPLAY= SWAYSOCK="$runtime/sway.sock" \
    sway -c "$work/sway.conf" >"$work/sway.log" 2>&1 &
  compositor=$!
  for _ in $(seq 100); do
    if in_session swaymsg -t get_version >/dev/null 2>&1; then break; fi
    sleep 0.05
  done
  # sway takes the first free name in its runtime directory.
  socket="$(cd "$runtime" && ls wayland-* 2>/dev/null | grep -v '\.lock$' | head -n 1)"
}

# The windows sway shows, one per line: app id, title, client width and height.
windows() {
  in_session swaymsg -t get_tree -r | python3 -c '
import json, sys
def walk(node):
    if node.get("app_id"):
        r = node["window_rect"]
        print(node["app_id"], node["name"], r["width"], r["height"], sep="\t")
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        walk(child)
walk(json.load(sys.stdin))'
}

wait_title() {  # wait_title TITLE: "yes" once a window with that title is shown
  for _ in $(seq 100); do
    windows | cut -f2 | grep -qxF "$1" && { sleep 0.3; echo yes; return; }
    sleep 0.1
  done
  echo no
}

wait_gone() {  # wait_gone TITLE
  for _ in $(seq 100); do
    windows | cut -f2 | grep -qxF "$1" || { echo yes; return; }
    sleep 0.1
  done
  echo no
}

# Each wtype call is a new virtual keyboard whose first key the client may
# miss: a harmless key goes first.
keys() { in_session wtype -k F1 -s 300 "$@"; }

wait_exit() {  # wait_exit PID: sets exit_code, or "timeout" after 10 s
  for _ in $(seq 200); do
    if ! kill -0 "$1" 2>/dev/null; then
      wait "$1"
      exit_code=$?
      return
    fi
    sleep 0.05
  done
  kill -9 "$1" 2>/dev/null
  wait "$1" 2>/dev/null
  exit_code=timeout
}

start_program() {
  # As a Wayland session starts it: the Wayland socket set, no X display.
  # A simple command, not a function, so that $! is the program itself.
  "${as_user[@]}" env -u DISPLAY XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM= \
    "$program" 2>"$work/program.err" &
  pid=$!
}

title="ZEK_装备外观计算器 V1.1"
question="温馨提示："

start_compositor
check "sway runs headless" yes "$(in_session swaymsg -t get_version >/dev/null 2>&1 && echo yes || echo no)"

# Start, then the close question: No keeps the program, Yes ends it with 0.
start_program
check "window appears" yes "$(wait_title "$title")"
check "app id, title and client size" \
  "$(printf 'com.example.zek_shape_calc\t%s\t327' "$title")" "$(windows | grep -F "$title" | cut -f1-3)"
keys -k Escape
check "Esc asks" yes "$(wait_title "$question")"
check "the question is its own window of the program" com.example.zek_shape_calc \
  "$(windows | grep -F "$question" | cut -f1)"
keys -k Escape
check "Esc on the question answers No" yes "$(wait_gone "$question")"
check "No keeps the window" yes "$(windows | cut -f2 | grep -qxF "$title" && echo yes || echo no)"
keys -k Escape
wait_title "$question" >/dev/null
keys -k Return
wait_exit "$pid"
check "Yes ends with exit code 0" 0 "$exit_code"
check "Yes: nothing on stderr" "" "$(cat "$work/program.err")"
check "Yes: the window is gone" yes "$(wait_gone "$title")"

# A termination signal is an orderly end.
start_program
wait_title "$title" >/dev/null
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
wait_exit "$pid"
check "compositor gone: exit code 255" 255 "$exit_code"
check "compositor gone: one line on stderr" 1 "$(wc -l <"$work/program.err")"
check "compositor gone: the line says so" yes \
  "$(grep -q 'fatal error: the connection to the display was lost' "$work/program.err" && echo yes || echo no)"

finish_checks
