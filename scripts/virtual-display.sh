# Sourced by the scripts and the tests: private X servers and window managers.
#   start_virtual_display [WINDOW_MANAGER]
#       a private Xvfb (1280x800) with openbox, or with the window manager
#       named (openbox or mutter), exported as DISPLAY; both are stopped when
#       the sourcing shell exits
#   start_x_server VARIABLE [WIDTHxHEIGHT]
#       a private Xvfb on a display number it picks itself, so it never takes
#       one in use; sets VARIABLE to its display and X_SERVER_PID
#   start_window_manager DISPLAY WINDOW_MANAGER
#       openbox or mutter (GNOME's, with a session bus of its own) on DISPLAY,
#       once it has taken the screen; sets WINDOW_MANAGER_PIDS (also when it
#       fails: to stop what did start)
# Each fails with a message when what it starts does not come up in time.

start_x_server() {
  local fd_file pid
  fd_file="$(mktemp)"
  # -noreset: by default the server resets whenever its last client leaves,
  # and drops a client that connects during the reset (a window manager
  # starting while a check of the display disconnects).
  Xvfb -displayfd 9 -screen 0 "${2:-1280x800}x24" -nolisten tcp -noreset 9>"$fd_file" >/dev/null 2>&1 &
  pid=$!
  X_SERVER_PID=$pid
  for _ in $(seq 100); do
    [ -s "$fd_file" ] && break
    sleep 0.05
  done
  if [ ! -s "$fd_file" ]; then
    rm -f "$fd_file"
    echo "error: the virtual X server (Xvfb) did not start; is the xvfb package installed?" >&2
    return 1
  fi
  printf -v "$1" ':%s' "$(tr -d '[:space:]' <"$fd_file")"
  rm -f "$fd_file"
}

start_window_manager() {
  local display="$1" manager="$2" bus_file bus
  WINDOW_MANAGER_PIDS=""
  WINDOW_MANAGER_LOG=""
  case "$manager" in
    openbox)
      DISPLAY="$display" openbox >/dev/null 2>&1 &
      WINDOW_MANAGER_PIDS="$!"
      ;;
    mutter)
      # mutter wants a session bus; a private one, stopped with it.
      bus_file="$(mktemp)"
      dbus-daemon --session --nofork --print-address=9 9>"$bus_file" >/dev/null 2>&1 &
      WINDOW_MANAGER_PIDS="$!"
      for _ in $(seq 100); do
        [ -s "$bus_file" ] && break
        sleep 0.05
      done
      bus="$(cat "$bus_file")"
      rm -f "$bus_file"
      WINDOW_MANAGER_LOG="$(mktemp)"
      DISPLAY="$display" DBUS_SESSION_BUS_ADDRESS="$bus" \
        mutter --x11 --replace --sm-disable >"$WINDOW_MANAGER_LOG" 2>&1 &
      WINDOW_MANAGER_PIDS="$! $WINDOW_MANAGER_PIDS"
      ;;
    *)
      echo "error: no window manager '$manager' (openbox or mutter)" >&2
      return 1
      ;;
  esac
  # mutter may take seconds on a loaded machine
  for _ in $(seq 600); do
    DISPLAY="$display" xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' &&
      { rm -f "$WINDOW_MANAGER_LOG"; return 0; }
    sleep 0.05
  done
  echo "error: the window manager ($manager) did not start on $display" >&2
  [ -n "${WINDOW_MANAGER_LOG:-}" ] && tail -n 20 "$WINDOW_MANAGER_LOG" >&2
  return 1
}

start_virtual_display() {
  local display
  start_x_server display || return 1
  VIRTUAL_DISPLAY_PIDS="$X_SERVER_PID"
  # The window manager first: it ends on its own when its X server goes.
  trap 'kill $VIRTUAL_DISPLAY_PIDS 2>/dev/null || true' EXIT
  export DISPLAY="$display"
  local status=0
  start_window_manager "$display" "${1:-openbox}" || status=$?
  VIRTUAL_DISPLAY_PIDS="${WINDOW_MANAGER_PIDS:-} $VIRTUAL_DISPLAY_PIDS"
  return "$status"
}
