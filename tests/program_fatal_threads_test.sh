#!/usr/bin/env bash
# Fatal errors reported by several threads at once: one line, exit code 255,
# every time; and when the first reporter cannot write its line (standard
# error is a full pipe nobody reads) the others still end the process.
# Usage: program_fatal_threads_test.sh FATAL_PATHS_PROGRAM
set -uo pipefail
program="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
. "$(dirname "${BASH_SOURCE[0]}")/support/checks.sh"
export QT_QPA_PLATFORM=offscreen

# The race is short: it runs often enough to lose it now and then.
runs=20
right=0
for run in $(seq "$runs"); do
  "$program" threads 2>"$work/err" &
  pid=$!
  wait_exit "$pid" 20
  if [ "$exit_code" = 255 ] && [ "$(wc -l <"$work/err")" = 1 ] &&
    grep -q '^[^ ]*: fatal error: reported by thread [0-9]$' "$work/err"; then
    right=$((right + 1))
  else
    echo "run $run: exit code $exit_code, standard error:"
    cat "$work/err"
  fi
done
check "threads at once: exit code 255 and one line, in every run" "$runs" "$right"

# A pipe filled to its capacity: the first reporter's line blocks.
mkfifo "$work/full"
exec 7<>"$work/full"
python3 -c 'import fcntl, os; os.write(7, b"x" * fcntl.fcntl(7, 1032))'  # F_GETPIPE_SZ
"$program" threads 2>"$work/full" &
pid=$!
wait_exit "$pid" 20
check "standard error blocked: the process still ends with 255" 255 "$exit_code"
exec 7>&-

finish_checks
