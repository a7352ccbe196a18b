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

# Prints the counts and fails the test when any check failed.
finish_checks() {
  echo "$passes passed, $failures failed, $skips skipped"
  [ "$failures" -eq 0 ]
}
