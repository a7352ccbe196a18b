# Sourced by the tests that drive the real program under X with xdotool: its
# windows found by title and keys typed into them. Needs pid (the program's).

# The program's own windows ($pid's) with this exact title: GNOME's mutter
# (Debian 13) draws its frames in a client of its own, whose frame windows
# carry the same titles.
program_windows() { xdotool search --all --onlyvisible --pid "$pid" --name "^$1\$" 2>/dev/null; }

# Waits for a window of the program with this exact title and prints its id,
# once it is ready for input.
wait_window() {
  timeout 10 xdotool search --all --sync --onlyvisible --pid "$pid" --name "^$1\$" 2>/dev/null | head -n 1
  sleep 0.3
}

# "yes" once the program shows no window with this title (5 s at most).
window_gone() {
  for _ in $(seq 50); do
    program_windows "$1" >/dev/null || { echo yes; return; }
    sleep 0.1
  done
  echo no
}

# Types a key into a window through XTEST, so the release reaches the server
# even when the window is gone by then (no key is left held down).
press() {
  timeout 5 xdotool windowactivate --sync "$1" 2>/dev/null || true
  xdotool key "$2"
}
