# Sourced first by the tests that run a Wayland compositor of their own and
# read the program through the accessibility bus.
# The test runs again in a session bus of its own, started with a runtime
# folder of its own and no X display, so that the accessibility bus it brings
# up is the test's alone (the launcher would publish it on the display's root
# window, or share a fixed path, with tests running beside this one).
# Then: work (a scratch folder), runtime (the compositor's XDG_RUNTIME_DIR,
# exported), compositor (its pid, once the test sets it, stopped at exit),
# system_python (the interpreter Debian's pyatspi is built for).
if [ -z "${ZEK_OWN_SESSION:-}" ]; then
  own_runtime="$(mktemp -d)"
  ZEK_OWN_SESSION="$own_runtime" XDG_RUNTIME_DIR="$own_runtime" exec env -u DISPLAY \
    dbus-run-session -- "$0" "$@"
fi
work="$(mktemp -d)"
compositor=""
stop_compositor_and_clean_up() {
  [ -n "$compositor" ] && kill "$compositor" 2>/dev/null
  rm -rf "$work" "$ZEK_OWN_SESSION"
}
trap stop_compositor_and_clean_up EXIT

system_python=/usr/bin/python3
"$system_python" -c 'import pyatspi' 2>/dev/null ||
  { echo "FAIL pyatspi is not installed for $system_python (scripts/setup test)"; exit 1; }

runtime="$work/runtime"
mkdir -m 700 "$runtime"
export XDG_RUNTIME_DIR="$runtime"

# socket_appears SOCKET: yes once the compositor listens on it (10 s at most).
socket_appears() {
  for _ in $(seq 200); do
    [ -S "$runtime/$1" ] && { echo yes; return; }
    sleep 0.05
  done
  echo no
}
