#!/usr/bin/env bash
# The real program's log-off answer under X, against a session manager of the
# tests' own that speaks the X11 session protocol (xsmp_manager): a shut-down
# asks the close question; No cancels it in one message and leaves the
# program as it was, and the next one asks again; Yes ends with 0; a shut-down
# that allows no questions, the manager's Die (also while the question is
# open) and the manager going away end with 0, unasked, and nothing on stderr.
# Usage: program_xsmp_test.sh PROGRAM XSMP_MANAGER
set -uo pipefail
program="$1"
manager_program="$2"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
work="$(mktemp -d)"
manager_pid=""
trap '[ -n "$manager_pid" ] && kill "$manager_pid" 2>/dev/null; [ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT
. "$here/support/checks.sh"
. "$here/support/x_program.sh"

title="ZEK_装备外观计算器 V1.1"
question="温馨提示："

start_manager() {
  coproc manager { "$manager_program" 2>"$work/manager.err"; }
  # shellcheck disable=SC2154  # set by coproc
  manager_pid=$manager_PID
  : >"$work/events"
  local line=""
  read -r -t 10 -u "${manager[0]}" line
  session_manager="${line#SESSION_MANAGER=}"
}
tell() { echo "$1" >&"${manager[1]}"; }
# next_event: the manager's next line, or "none" after 10 s; every line is
# kept in $work/events for the checks that look at all of them.
next_event() {
  local line=""
  if read -r -t 10 -u "${manager[0]}" line; then
    echo "$line" >>"$work/events"
    echo "$line"
  else
    echo none
  fi
}
# until_goodbye: the manager's lines up to the client's goodbye, on one line.
until_goodbye() {
  local line lines=()
  while line="$(next_event)"; [ "$line" != none ]; do
    lines+=("$line")
    [ "$line" = close-connection ] && break
  done
  echo "${lines[*]}"
}
# events_since N: the lines the manager printed after the first N.
events_since() { tail -n +"$(($1 + 1))" "$work/events" | xargs; }
event_count() { wc -l <"$work/events"; }

start_program() {  # start_program NAME: under the manager, registered, its first save done
  SESSION_MANAGER="$session_manager" "$program" 2>"$work/$1.err" &
  pid=$!
  main="$(wait_window "$title")"
  check "$1: window appears" yes "$([ -n "$main" ] && echo yes || echo no)"
  check "$1: registers with the manager" register "$(next_event)"
  check "$1: saves its state once registered" "save-yourself-done success=1" "$(next_event)"
}
running() { kill -0 "$pid" 2>/dev/null && echo yes || echo no; }
# What the user sees of the window, in a shot of its pixels.
window_shot() { import -window "$main" "$work/$1.png" 2>/dev/null; }
# A shot of the window once two in a row agree (5 s at most): the result painted.
settled_shot() {
  window_shot "$1"
  for _ in $(seq 50); do
    sleep 0.1
    window_shot "$1.again"
    [ "$(compare -metric AE "$work/$1.png" "$work/$1.again.png" null: 2>&1)" = 0 ] && return
    mv "$work/$1.again.png" "$work/$1.png"
  done
}
# "yes" once a shot of the window equals the shot NAME, within two of the
# caret's blinks (the shot may have caught the caret on or off).
looks_as() {
  for _ in $(seq 20); do
    window_shot "now"
    [ "$(compare -metric AE "$work/$1.png" "$work/now.png" null: 2>&1)" = 0 ] && { echo yes; return; }
    sleep 0.1
  done
  echo no
}

start_manager
check "the manager listens" yes "$([ -n "$session_manager" ] && echo yes || echo no)"

# No: one InteractDone that carries the cancel, then the failed save; the
# window stays as it was; a second shut-down asks again, and Yes ends with 0.
start_program no-then-yes
# A result on show (the number box keeps 1200 when it loses the focus).
timeout 10 xdotool windowactivate --sync "$main" type 1200
xdotool key Tab space
settled_shot before
tell "save-yourself any"
check "shut-down: the program asks to talk to the user" "interact-request normal" "$(next_event)"
box="$(wait_window "$question")"
check "shut-down: the close question appears" yes "$([ -n "$box" ] && echo yes || echo no)"
press "$box" n
check "No: the interaction ends with the cancel" "interact-done cancel=1" "$(next_event)"
check "No: the save reports failure" "save-yourself-done success=0" "$(next_event)"
tell shutdown-cancelled
check "No: the question goes" yes "$(window_gone "$question")"
check "No: the program runs on" yes "$(running)"
check "No: the window looks as before" yes "$(looks_as before)"
seen=$(event_count)
tell "save-yourself any"
check "second shut-down: asks again" "interact-request normal" "$(next_event)"
box="$(wait_window "$question")"
check "second shut-down: the close question appears" yes "$([ -n "$box" ] && echo yes || echo no)"
press "$box" y
check "Yes: the interaction ends without a cancel" "interact-done cancel=0" "$(next_event)"
check "Yes: the save succeeds" "save-yourself-done success=1" "$(next_event)"
check "Yes: the program says goodbye" close-connection "$(next_event)"
wait_exit "$pid"
check "Yes: exit code 0" 0 "$exit_code"
check "Yes: nothing on stderr" "" "$(cat "$work/no-then-yes.err")"
check "the whole exchange: one interaction each time, no second one for errors" \
  "interact-request normal interact-done cancel=0 save-yourself-done success=1 close-connection" \
  "$(events_since "$seen")"

# No questions allowed (errors only, or none): nothing is asked, the save
# succeeds, and the Die that follows ends the program with 0.
for style in errors none; do
  start_program "style-$style"
  tell "save-yourself $style"
  check "style $style: the save succeeds unasked" "save-yourself-done success=1" "$(next_event)"
  check "style $style: no question" "" "$(program_windows "$question")"
  tell die
  check "style $style, Die: the program says goodbye" close-connection "$(next_event)"
  wait_exit "$pid"
  check "style $style, Die: exit code 0" 0 "$exit_code"
  check "style $style, Die: nothing on stderr" "" "$(cat "$work/style-$style.err")"
done

# Die while the question is open: the question goes with the program.
start_program die-during-question
tell "save-yourself any"
check "Die during the question: asked" "interact-request normal" "$(next_event)"
box="$(wait_window "$question")"
check "Die during the question: the question appears" yes "$([ -n "$box" ] && echo yes || echo no)"
tell die
check "Die during the question: the save ends, the program says goodbye" \
  "save-yourself-done success=1 close-connection" "$(until_goodbye)"
wait_exit "$pid"
check "Die during the question: exit code 0" 0 "$exit_code"
check "Die during the question: nothing on stderr" "" "$(cat "$work/die-during-question.err")"

# The manager going away, with the program idle and with the question open.
for when in idle question; do
  start_program "manager-gone-$when"
  if [ "$when" = question ]; then
    tell "save-yourself any"
    check "manager gone ($when): asked" "interact-request normal" "$(next_event)"
    check "manager gone ($when): the question appears" yes \
      "$([ -n "$(wait_window "$question")" ] && echo yes || echo no)"
  fi
  tell vanish
  wait "$manager_pid" 2>/dev/null
  manager_pid=""
  wait_exit "$pid"
  check "manager gone ($when): exit code 0" 0 "$exit_code"
  check "manager gone ($when): nothing on stderr" "" "$(cat "$work/manager-gone-$when.err")"
  [ "$when" = idle ] && start_manager
done

finish_checks
