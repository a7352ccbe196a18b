#!/usr/bin/env bash
# Usage: bench/zek_shape_batch_bench.sh ZEK_SHAPE [ROUNDS]
# Times `zek-shape --batch` on a 1,000,000-row CSV file against `wc -l` on the
# same file, the two interleaved over ROUNDS rounds (default 5) so that both
# see the same machine load, and prints rows per second for each and how many
# times longer the batch takes: median and min-max over the rounds.
set -euo pipefail
if [ "${1:-}" = --help ] || [ "${1:-}" = -h ] || [ $# -lt 1 ]; then
  sed -n '2,/^[^#]/s/^# \{0,1\}//p' "$0"
  exit 0
fi
program=$1
rounds=${2:-5}
rows=1000000

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
input="$work/rows.csv"

# Rows as a maintainer's file holds them: a heading, CRLF line ends, the
# files in turn (names and image counts from --list), images spread over each
# file, and every 100th row one past its file's end, so it carries an error.
"$program" --list | awk -v rows="$rows" '
  NR > 1 { files[++n] = $1; counts[n] = $2 }
  END {
    printf "material,image\r\n"
    for (i = 0; i < rows; i++) {
      f = i % n + 1
      printf "%s,%d\r\n", files[f], i % 100 == 99 ? counts[f] : (i * 7919) % counts[f]
    }
  }' >"$input"

# Seconds one command takes, from bash's microsecond clock.
seconds() {
  local start=$EPOCHREALTIME
  "$@"
  local end=$EPOCHREALTIME
  awk -v s="$start" -v e="$end" 'BEGIN { printf "%.6f\n", e - s }'
}
# zek-shape exits 1 when some rows fail, as some do here.
batch() { "$program" --batch <"$input" >"$work/out.csv" || [ $? -eq 1 ]; }
count_lines() { wc -l <"$input" >/dev/null; }

batch  # warm the page cache and the program
count_lines
[ "$(wc -l <"$work/out.csv")" -eq $((rows + 1)) ] || { echo "wrong row count" >&2; exit 1; }

results=()
for ((round = 1; round <= rounds; ++round)); do
  results+=("$(seconds batch) $(seconds count_lines)")
done

# Median, min and max of one column of numbers (mawk has no sort of its own).
summary() {
  sort -g | awk '{ v[NR] = $1 }
    END { m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
          printf "median %.3g (min %.3g, max %.3g)\n", m, v[1], v[NR] }'
}
column() {  # rows/s of the batch, rows/s of wc -l, batch time / wc -l time
  printf '%s\n' "${results[@]}" | awk -v rows="$rows" -v c="$1" '
    { print c == 1 ? rows / $1 : c == 2 ? rows / $2 : $1 / $2 }'
}

echo "$rows rows, $rounds interleaved rounds"
echo "zek-shape --batch rows/s: $(column 1 | summary)"
echo "wc -l rows/s:             $(column 2 | summary)"
echo "batch time / wc -l time:  $(column 3 | summary)"
