# Sourced by the tests that drive a real program from the shell: named checks
# that count passes, failures and skips, and the summary line that ends the test.
failures=0
passes=0
skips=0

check() {  # check NAME EXPECTED ACTUAL
  if [ "$2" = "$3" ]; then
    passes=$((passes + 1))
    echo "PASS $1"
  else
    failures=$((failures + 1))
    echo "FAIL $1: expected '$2', got '$3'"
  fi
}

# skip NAME REASON: a case the environment cannot give, not a failure of the program.
skip() {
  skips=$((skips + 1))
  echo "SKIP $1: $2"
}

# "yes" when the command succeeds, "no" otherwise, for check.
yes_if() { "$@" >/dev/null 2>&1 && echo yes || echo no; }

# eventually SECONDS COMMAND...: "yes" once the command succeeds, tried every
# 50 ms, or "no" when it has not within SECONDS.
eventually() {
  local seconds="$1"
  shift
  for _ in $(seq $((seconds * 20))); do
    "$@" >/dev/null 2>&1 && { echo yes; return; }
    sleep 0.05
  done
  echo no
}

# wait_exit PID [SECONDS]: waits for the process to end (10 s unless told)
# and sets exit_code to its exit code, or to "timeout" once it is killed.
# Safe under set -e.
wait_exit() {
  for _ in $(seq $((${2:-10} * 20))); do
    if ! kill -0 "$1" 2>/dev/null; then
      exit_code=0
      wait "$1" || exit_code=$?
      return
    fi
    sleep 0.05
  done
  kill -9 "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
  exit_code=timeout
}

# check_display_lost NAME PID STDERR_FILE: the program, whose display went
# away, ends as a fatal error: exit code 255 and one line saying so.
check_display_lost() {
  wait_exit "$2"
  check "$1: exit code 255" 255 "$exit_code"
  check "$1: one line on stderr" 1 "$(wc -l <"$3")"
  check "$1: the line says so" yes \
    "$(grep -q 'fatal error: the connection to the display was lost' "$3" && echo yes || echo no)"
}

# For tests that read the program's controls: they define texts PID (every
# control, a line each) and text_of PID NAME (one control's text).
# wait_text PID NAME EXPECTED: polls until the control holds EXPECTED, for
# 15 s at most, then prints what it holds.
wait_text() {
  local now="" end=$((SECONDS + 15))
  while [ "$SECONDS" -lt "$end" ]; do
    now="$(text_of "$1" "$2")"
    [ "$now" = "$3" ] && break
    sleep 0.1
  done
  printf '%s\n' "$now"
}

# wait_texts PID PATTERN: everything the program shows, once it matches the
# pattern and two reads in a row agree (15 s at most).
wait_texts() {
  local before="" now="" end=$((SECONDS + 15))
  while [ "$SECONDS" -lt "$end" ]; do
    now="$(texts "$1")"
    grep -qP "$2" <<<"$now" && [ "$now" = "$before" ] && break
    before="$now"
    sleep 0.1
  done
  printf '%s\n' "$now"
}

# Prints the counts and fails the test when any check failed.
finish_checks() {
  echo "$passes passed, $failures failed, $skips skipped"
  [ "$failures" -eq 0 ]
}
