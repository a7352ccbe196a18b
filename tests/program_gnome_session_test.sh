#!/usr/bin/env bash
# The real program's answer to a log-off from GNOME's own session manager,
# gnome-session, each time in a fresh session of its own with the program as
# one of its autostart entries. Under X11 (Xvfb, mutter as the session's
# window manager) gnome-session speaks the X11 session protocol with it:
# No cancels the log-off, Yes lets it go on, a forced log-off asks nothing.
# Under Wayland (mutter headless as the session's display server) it speaks
# gnome-session's D-Bus client interface: the program holds the log-off with
# the question's text as its reason while it asks, No keeps holding it, the
# session's forced end and Yes end it with 0. gnome-session's --debug log
# tells the phases it went through and each client's answers.
# Usage: program_gnome_session_test.sh PROGRAM
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
. "$here/support/own_session.sh"
program="$1"

. "$here/support/checks.sh"
. "$here/support/program_texts.sh"
. "$here/support/x_program.sh"
# Each read of the program's texts bounded: a program stuck in a log-off
# would keep the reader waiting on its answers.
texts() { timeout 20 "$system_python" "$here/support/window_texts.py" "$1" 2>/dev/null || true; }
. "$here/../scripts/virtual-display.sh"

# Debian keeps the session manager itself out of PATH.
session_manager=/usr/libexec/gnome-session-binary
[ -x "$session_manager" ] ||
  { echo "FAIL gnome-session is not installed (scripts/setup test)"; exit 1; }
# It starts the session itself, not through systemd (none on the session's
# own bus): gnome-session 43 (Debian 12) is told so; 48 (Debian 13) has no
# such option, refuses to start with it, and starts it itself once it finds
# no systemd.
builtin=()
"$session_manager" --help-all 2>/dev/null | grep -q -e '--builtin' && builtin=(--builtin)
for tool in gnome-session-quit mutter Xvfb xdotool xprop gdbus dbus-daemon; do
  command -v "$tool" >/dev/null ||
    { echo "FAIL $tool is not installed (scripts/setup test)"; exit 1; }
done

# The current session: its folder, log, process, session bus, X server (X11
# only), and the input helper's (Wayland only).
dir=""
session_log=""
failures_before=0
session_pid=""
session_bus=""
x_server=""
input_helper_pid=""

# Ends what is left of the current session: gnome-session, what it started
# (its log names each process), the program, the session's bus and X server.
# Killed, gnome-session leaves its X11 session protocol socket behind.
stop_session() {
  local started pid
  # After a failure: what gnome-session went through and heard from its clients.
  if [ -n "$session_log" ] && [ "$failures" -gt "$failures_before" ]; then
    echo "--- $dir: gnome-session's phases and its clients' answers"
    grep -E -e 'phase|Response from|Interact(Request|Done)|EndSessionResponse|Cancelling' \
      -e 'Inhibitor (added|removed)|Logout called|QueryEndSession signal|stopped client' \
      "$session_log" | sed -E 's/^gnome-session-binary\[[0-9]+\]: DEBUG\(\+\): //'
    echo "---"
  fi
  if [ -n "$input_helper_pid" ]; then
    local input_fd="${input_helper[1]:-}"
    [ -n "$input_fd" ] && exec {input_fd}>&-
    wait "$input_helper_pid" 2>/dev/null
    input_helper_pid=""
  fi
  if [ -n "$session_pid" ]; then
    started="$(grep -o 'GsmAutostartApp: started pid:[0-9]*' "$session_log" | grep -o '[0-9]*$')"
    kill "$session_pid" 2>/dev/null
    wait_exit "$session_pid" 15
    # Only what still runs in this session: a process id may have been reused.
    for pid in $(cat "$dir/program.pid" 2>/dev/null) $started; do
      tr '\0' '\n' 2>/dev/null <"/proc/$pid/environ" |
        grep -q -x -F "XDG_RUNTIME_DIR=$dir/runtime" && kill -9 "$pid" 2>/dev/null
    done
    rm -f "/tmp/.ICE-unix/$session_pid"
    session_pid=""
  fi
  session_log=""
  if [ -n "$session_bus" ]; then
    kill "$session_bus" 2>/dev/null
    wait "$session_bus" 2>/dev/null
    session_bus=""
  fi
  if [ -n "$x_server" ]; then
    kill "$x_server" 2>/dev/null
    wait "$x_server" 2>/dev/null
    x_server=""
  fi
  unset DISPLAY
}

# start_bus FILE: a private bus daemon, its address written to FILE; sets bus_pid.
start_bus() {
  dbus-daemon --session --nofork --print-address=9 9>"$1" >/dev/null 2>&1 &
  bus_pid=$!
  for _ in $(seq 100); do
    [ -s "$1" ] && return 0
    sleep 0.05
  done
  echo "FAIL a private bus (dbus-daemon) did not start"
  return 1
}

# gnome-session will not start without a system bus; a private one, with
# nothing on it (no logind, no systemd: it warns and goes on).
start_bus "$work/system-bus" || exit 1
system_bus=$bus_pid
end_test() {
  stop_session
  kill "$system_bus" 2>/dev/null
  stop_compositor_and_clean_up
}
trap end_test EXIT
DBUS_SYSTEM_BUS_ADDRESS="$(cat "$work/system-bus")"
export DBUS_SYSTEM_BUS_ADDRESS

# start_session NAME x11|wayland: a session of its own in $work/NAME, whose
# one required component is mutter (the window manager on a fresh Xvfb, or the
# headless Wayland display server), with the program as an autostart entry
# through a script that keeps its process id, exit code and standard error.
# As at a login, the session has a session bus and a runtime folder of its
# own: nothing of one session's (the accessibility bus, the environment the
# bus hands the programs it starts) reaches the next. Its configuration,
# data and caches (mutter's, Mesa's, dconf's) stay in its folder too. The
# test's own calls use them all. Sets dir, session_log, session_pid, pid (the
# program's, once it runs) and, under X11, DISPLAY; fails when the program
# does not start (30 s at most).
start_session() {
  local name="$1" kind="$2" component
  dir="$work/$name"
  session_log="$dir/session.log"
  failures_before=$failures
  pid=""
  mkdir -p "$dir/config/gnome-session/sessions" "$dir/data/applications" "$dir/autostart" \
    "$dir/cache" "$dir/state"
  mkdir -m 700 "$dir/runtime"
  export XDG_RUNTIME_DIR="$dir/runtime" XDG_CONFIG_HOME="$dir/config" XDG_DATA_HOME="$dir/data" \
    XDG_CACHE_HOME="$dir/cache" XDG_STATE_HOME="$dir/state"
  # The X server first: the bus hands the programs it starts its DISPLAY.
  if [ "$kind" = x11 ]; then
    start_x_server display || return 1
    x_server=$X_SERVER_PID
    export DISPLAY="$display"
  fi
  start_bus "$dir/session-bus" || return 1
  session_bus=$bus_pid
  DBUS_SESSION_BUS_ADDRESS="$(cat "$dir/session-bus")"
  export DBUS_SESSION_BUS_ADDRESS
  printf '[GNOME Session]\nName=%s\nRequiredComponents=zek-mutter;\n' "$name" \
    >"$dir/config/gnome-session/sessions/zek.session"
  # As the program is started in such a session: with the session's own
  # environment (mutter hands gnome-session WAYLAND_DISPLAY), the choice of
  # Qt's platform plugin left to the program.
  {
    echo '#!/bin/bash'
    echo 'unset QT_QPA_PLATFORM'
    [ "$kind" = wayland ] && echo 'export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1'
    printf '%q 2>%q &\n' "$program" "$dir/program.err"
    printf 'echo $! >%q\n' "$dir/program.pid"
    echo 'wait $!'
    printf 'echo $? >%q\n' "$dir/program.rc"
  } >"$dir/start-program"
  chmod +x "$dir/start-program"
  printf '[Desktop Entry]\nType=Application\nName=program\nExec=%s\n' "$dir/start-program" \
    >"$dir/autostart/zek-program.desktop"

  local session_type=wayland
  if [ "$kind" = x11 ]; then
    session_type=x11
    # GNOME's X11 window manager registers with the session as it does there.
    component=("Exec=mutter --x11 --replace" "X-GNOME-Autostart-Phase=WindowManager")
  else
    local compositor_command="mutter --headless --wayland --no-x11 --virtual-monitor 1280x800"
    component=("Exec=$compositor_command --wayland-display=zek-gnome-session-$$"
               "X-GNOME-Autostart-Phase=DisplayServer")
    # Qt joins the accessibility bus only when it is already there.
    timeout 20 "$system_python" "$here/support/window_texts.py"
  fi
  printf '%s\n' "[Desktop Entry]" "Type=Application" "Name=mutter" "${component[@]}" \
    "X-GNOME-AutoRestart=false" >"$dir/data/applications/zek-mutter.desktop"

  # As the display manager starts it, with the type of the session.
  env -u WAYLAND_DISPLAY XDG_SESSION_TYPE="$session_type" "$session_manager" "${builtin[@]}" \
    --session=zek --autostart="$dir/autostart" --disable-acceleration-check --debug \
    >"$session_log" 2>&1 &
  session_pid=$!
  for _ in $(seq 600); do
    [ -s "$dir/program.pid" ] && break
    sleep 0.05
  done
  pid="$(cat "$dir/program.pid" 2>/dev/null)"
  [ -n "$pid" ]
}

# What gnome-session logged: the lines about one thing, counted.
logged() { grep -c -F -e "$1" "$session_log"; }
phase_started() { logged "GsmManager: starting phase $1"; }
# The startup id gnome-session gave the program, as a client's GetStartupId answers.
given_startup_id() {
  echo "('$(grep -o 'starting zek-program.desktop: command=.* startup-id=[0-9a-f]*' "$session_log" |
    grep -o '[0-9a-f]*$')',)"
}
log_off() { timeout 10 gnome-session-quit --logout "$@" 2>>"$dir/quit.err"; }

# A call to gnome-session, its answer as gdbus prints it.
objects=/org/gnome/SessionManager
manager() {  # manager OBJECT METHOD [ARGUMENT...]
  local interface=org.gnome.SessionManager
  case "$1" in
    */Inhibitor*) interface+=.Inhibitor ;;
    */Client*) interface+=.Client ;;
  esac
  timeout 10 gdbus call --session --dest org.gnome.SessionManager --object-path "$1" \
    --method "$interface.$2" "${@:3}" 2>/dev/null
}
# In its running phase, not ending a log-off.
session_runs() { [ "$(manager "$objects" IsSessionRunning)" = "(true,)" ]; }
# client_with METHOD ANSWER: the object of the session's client for which
# METHOD answers so, once gnome-session lists one (10 s at most).
client_with() {
  local client
  for _ in $(seq 100); do
    for client in $(manager "$objects" GetClients | grep -o "$objects/Client[0-9]*"); do
      [ "$(manager "$client" "$1")" = "$2" ] && { echo "$client"; return; }
    done
    sleep 0.1
  done
}
# The reasons of the log-off inhibitors the program holds, a line each.
program_inhibitors() {
  local inhibitor client
  for inhibitor in $(manager "$objects" GetInhibitors | grep -o "$objects/Inhibitor[0-9]*"); do
    client="$(manager "$inhibitor" GetClientId | grep -o "$objects/Client[0-9]*")"
    [ -n "$client" ] && [ "$(manager "$client" GetUnixProcessId)" = "(uint32 $pid,)" ] &&
      manager "$inhibitor" GetReason | sed -E "s/^\('(.*)',\)$/\1/"
  done
}
# holds REASON: "yes" once the program holds the log-off with this reason
# alone (10 s at most), or what it holds.
holds() {
  for _ in $(seq 100); do
    [ "$(program_inhibitors)" = "$1" ] && { echo yes; return; }
    sleep 0.1
  done
  echo "no: '$(program_inhibitors)'"
}

# wait_program SECONDS: sets exit_code to the program's, once it ended, or to "timeout".
wait_program() {
  for _ in $(seq $(($1 * 20))); do
    [ -s "$dir/program.rc" ] && { exit_code="$(cat "$dir/program.rc")"; return; }
    sleep 0.05
  done
  exit_code=timeout
}
running() { kill -0 "$pid" 2>/dev/null && echo yes || echo no; }
# The session's end: sets exit_code to gnome-session's (30 s at most).
session_ends() { wait_exit "$session_pid" 30; }

# The session client id the program's X11 windows name, as a session manager
# finds the client of a window (SM_CLIENT_ID on their client leader).
window_client_id() {
  local leader
  leader="$(timeout 5 xprop -id "$1" WM_CLIENT_LEADER | grep -o '0x[0-9a-f]*$')"
  [ -n "$leader" ] && timeout 5 xprop -id "$leader" SM_CLIENT_ID | sed -n 's/^.* = "\(.*\)"$/\1/p'
}

# Wayland: keys through mutter's remote-desktop interface, a helper per session.
start_input() {
  coproc input_helper { "$system_python" "$here/support/mutter_input.py" 2>>"$dir/input.err"; }
  # shellcheck disable=SC2154  # set by coproc
  input_helper_pid=$input_helper_PID
  local answer=""
  read -r -t 10 -u "${input_helper[0]}" answer
  check "$1: a remote-desktop session for input" ok "${answer:-}"
}
input() {  # input keys NAME...
  local reply=""
  echo "$*" >&"${input_helper[1]}"
  read -r -t 10 -u "${input_helper[0]}" reply
  [ "$reply" = ok ] || echo "input $*: ${reply:-no answer}" >&2
}

# The program's answer while it asks under Wayland: the log-off held, with
# the question's text as the reason.
reason="程序将要关闭，确定要关闭吗？"
yes_if_set() { [ -n "$1" ] && echo yes || echo no; }

# Log-off under X11 answered No, asked again, then Yes.
x11_logoff() {
  start_session x11-logoff x11
  check "X11: the session starts the program" yes "$(yes_if_set "$pid")"
  [ -n "$pid" ] || return
  local main box sm_id
  main="$(wait_window "$title")"
  check "X11: the program's window appears" yes "$(yes_if_set "$main")"
  sm_id="$(window_client_id "$main")"
  check "X11: the program is a client of the session, as its window says" yes \
    "$(yes_if_set "$([ -n "$sm_id" ] && client_with GetStartupId "('$sm_id',)")")"
  check "X11: the session runs" yes "$(yes_if session_runs)"

  log_off --no-prompt
  box="$(wait_window "$question")"
  check "X11 log-off: the program asks" yes "$(yes_if_set "$box")"
  check "X11 log-off: it asked the session for leave to ask" 1 \
    "$(logged 'received InteractRequest')"
  check "X11 log-off: the session waits for the answer" "1 no" \
    "$(phase_started QUERY_END_SESSION) $(yes_if session_runs)"
  press "$box" Escape
  check "X11 log-off, No: the question goes" yes "$(window_gone "$question")"
  check "X11 log-off, No: the session runs again" yes "$(eventually 10 session_runs)"
  check "X11 log-off, No: one cancel, with the end of the interaction" 1 \
    "$(logged 'received InteractDone(cancel_shutdown = True)')"
  check "X11 log-off, No: gnome-session cancelled the log-off" 1 \
    "$(logged 'GsmManager: Cancelling the end of session')"
  check "X11 log-off, No: the session never reached its end phase" 0 "$(phase_started END_SESSION)"
  check "X11 log-off, No: the program runs on" yes "$(running)"
  check "X11 log-off, No: with its window" yes "$(yes_if_set "$(program_windows "$title")")"

  log_off --no-prompt
  box="$(wait_window "$question")"
  check "X11 second log-off: the program asks again" yes "$(yes_if_set "$box")"
  # Return answers the question's default button, Yes.
  press "$box" Return
  wait_program 15
  check "X11 log-off, Yes: exit code 0" 0 "$exit_code"
  check "X11 log-off, Yes: nothing on stderr" "" "$(cat "$dir/program.err")"
  check "X11 log-off, Yes: the interaction ends without a cancel" 1 \
    "$(logged 'received InteractDone(cancel_shutdown = False)')"
  session_ends
  check "X11 log-off, Yes: the session ends" 0 "$exit_code"
  check "X11 log-off, Yes: through its end phase and exit" "1 1" \
    "$(phase_started END_SESSION) $(phase_started EXIT)"
}

# A forced log-off under X11 asks nothing. A question, were one shown, would be
# seen by a search for its window that runs until the program has ended.
x11_forced_logoff() {
  start_session x11-forced x11
  check "X11 forced log-off: the session starts the program" yes "$(yes_if_set "$pid")"
  [ -n "$pid" ] || return
  check "X11 forced log-off: the program's window appears" yes \
    "$(yes_if_set "$(wait_window "$title")")"
  timeout 20 xdotool search --all --sync --onlyvisible --pid "$pid" --name "^$question\$" \
    >"$dir/question-seen" 2>/dev/null &
  local watcher=$!
  log_off --force
  wait_program 15
  kill "$watcher" 2>/dev/null
  wait "$watcher" 2>/dev/null
  check "X11 forced log-off: exit code 0" 0 "$exit_code"
  check "X11 forced log-off: nothing on stderr" "" "$(cat "$dir/program.err")"
  check "X11 forced log-off: no question window" "" "$(cat "$dir/question-seen")"
  check "X11 forced log-off: no leave to ask was asked for" 0 "$(logged 'received InteractRequest')"
  session_ends
  check "X11 forced log-off: the session ends" 0 "$exit_code"
}

# Log-off under Wayland answered No: the program holds it; then the session's
# forced end.
wayland_logoff() {
  start_session wayland-logoff wayland
  check "Wayland: the session starts the program" yes "$(yes_if_set "$pid")"
  [ -n "$pid" ] || return
  check "Wayland: the program's window appears" yes "$(shows "$pid" text 提示)"
  local client
  client="$(client_with GetUnixProcessId "(uint32 $pid,)")"
  check "Wayland: the program joins the session with the startup id it was given" \
    "$(given_startup_id)" "$(manager "$client" GetStartupId)"
  start_input "Wayland"

  log_off --no-prompt
  check "Wayland log-off: the program asks" yes "$(shows "$pid" alert "$question")"
  check "Wayland log-off: it holds the log-off with the question as its reason" yes \
    "$(holds "$reason")"
  check "Wayland log-off: the session waits" "1 no" \
    "$(phase_started QUERY_END_SESSION) $(yes_if session_runs)"
  input keys Escape
  check "Wayland log-off, No: the question goes" yes "$(gone "$pid" alert "$question")"
  check "Wayland log-off, No: the program runs on" yes "$(running)"
  check "Wayland log-off, No: with its window" yes "$(shows "$pid" text 提示)"
  check "Wayland log-off, No: it still holds the log-off" yes "$(holds "$reason")"
  check "Wayland log-off, No: the session has not reached its end phase" 0 \
    "$(phase_started END_SESSION)"

  # Logging out anyway, as GNOME Shell's dialog offers; without the shell a
  # forced log-off does it.
  log_off --force
  wait_program 15
  check "Wayland session's end: exit code 0" 0 "$exit_code"
  check "Wayland session's end: nothing on stderr" "" "$(cat "$dir/program.err")"
  session_ends
  check "Wayland session's end: the session ends" 0 "$exit_code"
}

# Log-off under Wayland answered Yes, in a fresh session: the program lets the
# log-off go on. 是(Y) by its key; Return, the default button, is checked under X11.
wayland_logoff_yes() {
  start_session wayland-yes wayland
  check "Wayland (fresh): the session starts the program" yes "$(yes_if_set "$pid")"
  [ -n "$pid" ] || return
  check "Wayland (fresh): the program's window appears" yes "$(shows "$pid" text 提示)"
  check "Wayland (fresh): the program joins the session" yes \
    "$(yes_if_set "$(client_with GetUnixProcessId "(uint32 $pid,)")")"
  start_input "Wayland (fresh)"

  log_off --no-prompt
  check "Wayland (fresh) log-off: the program asks" yes "$(shows "$pid" alert "$question")"
  check "Wayland (fresh) log-off: it holds the log-off" yes "$(holds "$reason")"
  input keys y
  wait_program 15
  check "Wayland log-off, Yes: exit code 0" 0 "$exit_code"
  check "Wayland log-off, Yes: nothing on stderr" "" "$(cat "$dir/program.err")"
  session_ends
  check "Wayland log-off, Yes: the session ends" 0 "$exit_code"
  check "Wayland log-off, Yes: its hold went, the session through its end phase and exit" \
    "1 1 1" "$(logged 'Inhibitor removed') $(phase_started END_SESSION) $(phase_started EXIT)"
}

for session in x11_logoff x11_forced_logoff wayland_logoff wayland_logoff_yes; do
  "$session"
  stop_session
done
finish_checks
