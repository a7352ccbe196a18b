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
. "$here/../scripts/virtual-display.sh"

# Debian keeps the session manager itself out of PATH.
session_manager=/usr/libexec/gnome-session-binary
[ -x "$session_manager" ] || { echo "FAIL gnome-session is not installed (scripts/setup test)"; exit 1; }
for tool in gnome-session-quit mutter Xvfb xdotool gdbus dbus-daemon; do
  command -v "$tool" >/dev/null || { echo "FAIL $tool is not installed (scripts/setup test)"; exit 1; }
done

# The current session: its folder, log, process, X server (X11 only), and the
# input helper's (Wayland only).
dir=""
session_log=""
session_pid=""
x_server=""
input_helper_pid=""

# What the session started (the log names each process), the program, and
# the X server go too; gnome-session leaves its X11 session protocol socket
# behind when it is killed.
stop_session() {
  local started pid
  if [ -n "$input_helper_pid" ]; then
    exec {input_helper[1]}>&-
    wait "$input_helper_pid" 2>/dev/null
    input_helper_pid=""
  fi
  if [ -n "$session_pid" ]; then
    started="$(grep -o 'GsmAutostartApp: started pid:[0-9]*' "$session_log" | grep -o '[0-9]*$')"
    kill "$session_pid" 2>/dev/null
    wait_exit "$session_pid" 15
    for pid in $(cat "$dir/program.pid" 2>/dev/null) $started; do
      kill -9 "$pid" 2>/dev/null
    done
    rm -f "/tmp/.ICE-unix/$session_pid"
    session_pid=""
  fi
  if [ -n "$x_server" ]; then
    kill "$x_server" 2>/dev/null
    wait "$x_server" 2>/dev/null
    x_server=""
  fi
}

# gnome-session will not start without a system bus; a private one, with
# nothing on it (no logind, no systemd: it warns and goes on).
system_bus_file="$work/system-bus"
dbus-daemon --session --nofork --print-address=9 9>"$system_bus_file" >/dev/null 2>&1 &
system_bus=$!
end_test() {
  stop_session
  kill "$system_bus" 2>/dev/null
  stop_compositor_and_clean_up
}
trap end_test EXIT
for _ in $(seq 100); do
  [ -s "$system_bus_file" ] && break
  sleep 0.05
done
DBUS_SYSTEM_BUS_ADDRESS="$(cat "$system_bus_file")"
export DBUS_SYSTEM_BUS_ADDRESS
[ -n "$DBUS_SYSTEM_BUS_ADDRESS" ] || { echo "FAIL a private system bus (dbus-daemon) did not start"; exit 1; }

# start_session NAME x11|wayland: a session of its own in $work/NAME, whose
# one required component is mutter (the window manager on a fresh Xvfb, or the
# headless Wayland display server), with the program as an autostart entry
# through a script that keeps its process id, exit code and standard error.
# Sets dir, session_log, session_pid, pid (the program's, once it runs) and,
# under X11, display.
start_session() {
  local name="$1" kind="$2" component
  dir="$work/$name"
  session_log="$dir/session.log"
  pid=""
  mkdir -p "$dir/config/gnome-session/sessions" "$dir/data/applications" "$dir/autostart" \
    "$dir/cache" "$dir/state"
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

  local environment=(XDG_CONFIG_HOME="$dir/config" XDG_DATA_HOME="$dir/data"
                     XDG_CACHE_HOME="$dir/cache" XDG_STATE_HOME="$dir/state")
  if [ "$kind" = x11 ]; then
    start_x_server display || return 1
    x_server=$X_SERVER_PID
    component="Exec=mutter --x11 --replace\nX-GNOME-Autostart-Phase=WindowManager"
    environment+=(DISPLAY="$display" XDG_SESSION_TYPE=x11)
  else
    component="Exec=mutter --headless --wayland --no-x11 --virtual-monitor 1280x800 --wayland-display=zek-gnome-session-$$\nX-GNOME-Autostart-Phase=DisplayServer"
    environment+=(XDG_SESSION_TYPE=wayland)
    # Qt joins the accessibility bus only when it is already there; the
    # previous session's end stopped it (its parts are the session's clients).
    "$system_python" "$here/support/window_texts.py"
  fi
  printf "[Desktop Entry]\nType=Application\nName=mutter\n$component\nX-GNOME-AutoRestart=false\n" \
    >"$dir/data/applications/zek-mutter.desktop"

  env -u WAYLAND_DISPLAY "${environment[@]}" "$session_manager" --builtin --session=zek \
    --autostart="$dir/autostart" --disable-acceleration-check --debug >"$session_log" 2>&1 &
  session_pid=$!
  for _ in $(seq 600); do
    [ -s "$dir/program.pid" ] && break
    sleep 0.05
  done
  pid="$(cat "$dir/program.pid" 2>/dev/null)"
  [ -n "$pid" ]
}

# The log's lines for one thing, counted.
logged() { grep -c -F -e "$1" "$session_log"; }
phase_started() { logged "GsmManager: starting phase $1"; }
# registered: "yes" once the program registered with the id the session gave it (15 s at most).
registered() {
  local id
  id="$(grep -o 'starting zek-program.desktop: command=.* startup-id=[0-9a-f]*' "$session_log" | grep -o '[0-9a-f]*$')"
  [ -n "$id" ] && eventually 15 grep -q -E "(received RegisterClient\\(|GsmManager: RegisterClient )$id" \
    "$session_log" || echo no
}
log_off() { timeout 10 gnome-session-quit --logout "$@" 2>>"$dir/quit.err"; }

# A call to gnome-session, its answer as gdbus prints it.
manager() {  # manager OBJECT METHOD [ARGUMENT...]
  local interface=org.gnome.SessionManager
  case "$1" in
    */Inhibitor*) interface+=.Inhibitor ;;
    */Client*) interface+=.Client ;;
  esac
  timeout 10 gdbus call --session --dest org.gnome.SessionManager --object-path "$1" \
    --method "$interface.$2" "${@:3}" 2>/dev/null
}
# "yes" while the session is in its running phase (not ending a log-off).
session_running() { [ "$(manager /org/gnome/SessionManager IsSessionRunning)" = "(true,)" ] && echo yes || echo no; }
# The reasons of the log-off inhibitors the program holds, a line each.
program_inhibitors() {
  local inhibitor client
  for inhibitor in $(manager /org/gnome/SessionManager GetInhibitors | grep -o '/org/gnome/SessionManager/Inhibitor[0-9]*'); do
    client="$(manager "$inhibitor" GetClientId | grep -o "/org/gnome/SessionManager/Client[0-9]*")"
    [ -n "$client" ] && [ "$(manager "$client" GetUnixProcessId)" = "(uint32 $pid,)" ] &&
      manager "$inhibitor" GetReason | sed -E "s/^\('(.*)',\)$/\1/"
  done
}
# holds REASON: "yes" once the program holds the log-off with this reason (10 s at most).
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
# The session's end: gnome-session's exit code, and its last phase.
session_end() {
  wait_exit "$session_pid" 30
  echo "$exit_code $(phase_started EXIT)"
}

# X11: the program's windows by their exact title, on the session's display.
program_windows() { DISPLAY="$display" xdotool search --all --onlyvisible --pid "$pid" --name "^$1\$" 2>/dev/null; }
wait_window() {  # wait_window TITLE: the window's id, once it is there (10 s at most)
  DISPLAY="$display" timeout 10 xdotool search --all --sync --onlyvisible --pid "$pid" --name "^$1\$" \
    2>/dev/null | head -n 1
  sleep 0.3
}
press() {  # press WINDOW KEY
  DISPLAY="$display" timeout 5 xdotool windowactivate --sync "$1" 2>/dev/null
  DISPLAY="$display" xdotool key "$2"
}
window_gone() {  # "yes" once the program shows no window with this title (5 s at most)
  for _ in $(seq 50); do
    program_windows "$1" >/dev/null || { echo yes; return; }
    sleep 0.1
  done
  echo no
}

# Wayland: keys through mutter's remote-desktop interface, a helper per session.
start_input() {
  coproc input_helper { "$system_python" "$here/support/mutter_input.py" 2>>"$dir/input.err"; }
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

# --- X11 ---

# Log-off answered No, twice asked, then Yes.
start_session x11-logoff x11
check "X11: the session starts the program" yes "$([ -n "$pid" ] && echo yes || echo no)"
main="$(wait_window "$title")"
check "X11: the program's window appears" yes "$([ -n "$main" ] && echo yes || echo no)"
check "X11: the program joins the session" yes "$(registered)"
check "X11: the session runs" yes "$(session_running)"
log_off --no-prompt
box="$(wait_window "$question")"
check "X11 log-off: the program asks" yes "$([ -n "$box" ] && echo yes || echo no)"
check "X11 log-off: it asked for leave to ask" 1 "$(logged 'received InteractRequest')"
check "X11 log-off: the session waits for the answer" no "$(session_running)"
press "$box" Escape
check "X11 log-off, No: the question goes" yes "$(window_gone "$question")"
check "X11 log-off, No: the session runs again" yes "$(eventually 10 test "$(session_running)" = yes)"
check "X11 log-off, No: one cancel, told with the end of the interaction" 1 \
  "$(logged 'received InteractDone(cancel_shutdown = True)')"
check "X11 log-off, No: gnome-session cancelled the log-off" 1 "$(logged 'GsmManager: Cancelling the end of session')"
check "X11 log-off, No: the session never reached its end phase" 0 "$(phase_started END_SESSION)"
check "X11 log-off, No: the program runs on" yes "$(running)"
check "X11 log-off, No: with its window" yes "$([ -n "$(program_windows "$title")" ] && echo yes || echo no)"

log_off --no-prompt
box="$(wait_window "$question")"
check "X11 second log-off: the program asks again" yes "$([ -n "$box" ] && echo yes || echo no)"
# Return answers the question's default button: Yes.
press "$box" Return
wait_program 15
check "X11 log-off, Yes: exit code 0" 0 "$exit_code"
check "X11 log-off, Yes: nothing on stderr" "" "$(cat "$dir/program.err")"
check "X11 log-off, Yes: the interaction ends without a cancel" 1 \
  "$(logged 'received InteractDone(cancel_shutdown = False)')"
check "X11 log-off, Yes: the session goes on to its end" "0 1" "$(session_end)"
check "X11 log-off, Yes: through its end phase" 1 "$(phase_started END_SESSION)"
stop_session

# A forced log-off asks nothing. A question window, if one shows, is seen by
# a search that runs until the program has ended.
start_session x11-forced x11
check "X11 forced log-off: the program's window appears" yes "$([ -n "$(wait_window "$title")" ] && echo yes || echo no)"
check "X11 forced log-off: the program joins the session" yes "$(registered)"
DISPLAY="$display" timeout 20 xdotool search --all --sync --onlyvisible --pid "$pid" --name "^$question\$" \
  >"$dir/question-seen" 2>/dev/null &
watcher=$!
log_off --force
wait_program 15
kill "$watcher" 2>/dev/null
wait "$watcher" 2>/dev/null
check "X11 forced log-off: exit code 0" 0 "$exit_code"
check "X11 forced log-off: nothing on stderr" "" "$(cat "$dir/program.err")"
check "X11 forced log-off: no question window" "" "$(cat "$dir/question-seen")"
check "X11 forced log-off: no leave to ask was asked for" 0 "$(logged 'received InteractRequest')"
check "X11 forced log-off: the session ends" "0 1" "$(session_end)"
stop_session

# --- Wayland ---
unset display

# Log-off answered No: the program holds it; then the session's forced end.
start_session wayland-logoff wayland
check "Wayland: the session starts the program" yes "$([ -n "$pid" ] && echo yes || echo no)"
check "Wayland: the program's window appears" yes "$(shows "$pid" text 提示)"
check "Wayland: the program joins the session" yes "$(registered)"
start_input "Wayland"
log_off --no-prompt
check "Wayland log-off: the program asks" yes "$(shows "$pid" alert "$question")"
check "Wayland log-off: it holds the log-off with the question as its reason" yes \
  "$(holds "程序将要关闭，确定要关闭吗？")"
check "Wayland log-off: the session waits" no "$(session_running)"
input keys Escape
check "Wayland log-off, No: the question goes" yes "$(gone "$pid" alert "$question")"
check "Wayland log-off, No: the program runs on" yes "$(running)"
check "Wayland log-off, No: with its window" yes "$(shows "$pid" text 提示)"
check "Wayland log-off, No: it still holds the log-off" yes "$(holds "程序将要关闭，确定要关闭吗？")"
check "Wayland log-off, No: the session has not reached its end phase" 0 "$(phase_started END_SESSION)"
# Logging out anyway: GNOME Shell's dialog would; a forced log-off does the same here.
log_off --force
wait_program 15
check "Wayland session's end: exit code 0" 0 "$exit_code"
check "Wayland session's end: nothing on stderr" "" "$(cat "$dir/program.err")"
check "Wayland session's end: the session ends" "0 1" "$(session_end)"
stop_session

# Log-off answered Yes, in a fresh session. 是(Y) by its key: Return, the
# default button, is checked under X11.
start_session wayland-yes wayland
check "Wayland (fresh): the program's window appears" yes "$(shows "$pid" text 提示)"
check "Wayland (fresh): the program joins the session" yes "$(registered)"
start_input "Wayland (fresh)"
log_off --no-prompt
check "Wayland (fresh) log-off: the program asks" yes "$(shows "$pid" alert "$question")"
check "Wayland (fresh) log-off: it holds the log-off" yes "$(holds "程序将要关闭，确定要关闭吗？")"
input keys y
wait_program 15
check "Wayland log-off, Yes: exit code 0" 0 "$exit_code"
check "Wayland log-off, Yes: nothing on stderr" "" "$(cat "$dir/program.err")"
check "Wayland log-off, Yes: the session goes on to its end" "0 1" "$(session_end)"
check "Wayland log-off, Yes: through its end phase" 1 "$(phase_started END_SESSION)"
stop_session

finish_checks
