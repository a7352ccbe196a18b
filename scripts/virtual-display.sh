# Sourced by the scripts: starts a private Xvfb with openbox and exports DISPLAY.
# Both are stopped when the sourcing shell exits. Fails with a message when
# either does not come up within a few seconds.
start_virtual_display() {
  local fd_file
  fd_file="$(mktemp)"
  Xvfb -displayfd 9 -screen 0 1280x800x24 -nolisten tcp 9>"$fd_file" >/dev/null 2>&1 &
  VIRTUAL_DISPLAY_PIDS="$!"
  trap 'kill $VIRTUAL_DISPLAY_PIDS 2>/dev/null || true' EXIT
  for _ in $(seq 100); do
    [ -s "$fd_file" ] && break
    sleep 0.05
  done
  if [ ! -s "$fd_file" ]; then
    rm -f "$fd_file"
    echo "error: the virtual X server (Xvfb) did not start; is the xvfb package installed?" >&2
    return 1
  fi
  export DISPLAY=":$(tr -d '[:space:]' <"$fd_file")"
  rm -f "$fd_file"
  openbox >/dev/null 2>&1 &
  VIRTUAL_DISPLAY_PIDS="$VIRTUAL_DISPLAY_PIDS $!"
  # wait until the window manager has taken the screen
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    sleep 0.05
  done
  echo "error: the window manager (openbox) did not start on $DISPLAY" >&2
  return 1
}
