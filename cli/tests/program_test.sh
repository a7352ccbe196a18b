#!/usr/bin/env bash
# Usage: program_test.sh ZEK_SHAPE VERSION
# Runs the real zek-shape binary: --version, one look-up, "-1" read as a value
# (not an option), a batch through a pipe, and no Qt library linked. Then the
# standard streams failing: input closed or a directory, output to a full disk,
# closed or into a broken pipe, standard error unwritable; and a file name
# with a line break and a terminal escape in it, echoed on one line.
set -uo pipefail
program=$1
version=$2
. "$(dirname "${BASH_SOURCE[0]}")/../../tests/support/checks.sh"

out=$("$program" --version); status=$?
check version_text "zek-shape $version" "$out"
check version_status 0 "$status"

out=$("$program" weapon2.wzl 1200); status=$?
check look_up_text 101 "$out"
check look_up_status 0 "$status"

err=$("$program" Weapon.wzl -1 2>&1 >/dev/null); status=$?
check minus_one_message "zek-shape: 请输入 0-45599 之间的数值！" "$err"
check minus_one_status 1 "$status"

out=$(printf '\xEF\xBB\xBFmaterial,image\r\nHum4.wzl,11375\r\nHum5.wzl,2400\r\n' |
  "$program" --batch); status=$?
check batch_rows $'material,image,shap,error\nHum4.wzl,11375,209,\nHum5.wzl,2400,,请输入 0-2399 之间的数值！' "$out"
check batch_status 1 "$status"

if command -v ldd >/dev/null; then
  check no_qt_linked "" "$(ldd "$program" | grep -i qt)"
fi

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# check_trouble NAME STATUS MESSAGE: the status was 2 and standard error, kept
# in $tmp/err, is exactly the one line MESSAGE.
check_trouble() {
  check "${1}_status" 2 "$2"
  local err
  err=$(cat "$tmp/err"; printf .)
  check "${1}_message" "$3"$'\n' "${err%.}"
}

cannot_read="zek-shape: cannot read standard input"
cannot_write="zek-shape: cannot write standard output"

"$program" --batch <&- >"$tmp/out" 2>"$tmp/err"; status=$?
check_trouble closed_input "$status" "$cannot_read: Bad file descriptor"
check closed_input_heading_only "material,image,shap,error" "$(cat "$tmp/out")"

"$program" --batch </ >/dev/null 2>"$tmp/err"; status=$?
check_trouble directory_input "$status" "$cannot_read: Is a directory"

for call in --list "Weapon2.wzl 1200" --help --version; do
  # shellcheck disable=SC2086 # the look-up is two words
  "$program" $call >/dev/full 2>"$tmp/err"; status=$?
  check_trouble "full_disk_${call// /_}" "$status" "$cannot_write: No space left on device"
done

"$program" --list >&- 2>"$tmp/err"; status=$?
check_trouble closed_output "$status" "$cannot_write: Bad file descriptor"

# A long batch read from a file: what is left unread afterwards shows whether it
# stopped at the failure or ground through every row.
big=$tmp/big.csv
rows=1000000
yes Hum.wzl,0 | head -n "$rows" >"$big"
size=$(wc -c <"$big")

{
  "$program" --batch >/dev/full 2>"$tmp/err"; status=$?
  unread=$(wc -c)
} <"$big"
check_trouble long_batch_full_disk "$status" "$cannot_write: No space left on device"
check long_batch_full_disk_stops_early yes "$([ "$unread" -gt $((size / 2)) ] && echo yes)"

# SIGPIPE ignored, as some shells and services start programs: the write fails instead.
{
  (
    trap '' PIPE
    "$program" --batch 2>"$tmp/err"
    echo $? >"$tmp/status"
  ) | head -c1 >/dev/null
  unread=$(wc -c)
} <"$big"
check_trouble broken_pipe "$(cat "$tmp/status")" "$cannot_write: Broken pipe"
check broken_pipe_stops_early yes "$([ "$unread" -gt $((size / 2)) ] && echo yes)"

# A message that cannot be shown still makes the status 2.
"$program" --list >/dev/full 2>&-; status=$?
check closed_error_and_full_disk_status 2 "$status"
"$program" Hum5.wzl 2400 2>/dev/full; status=$?
check failed_look_up_message_lost_status 2 "$status"
out=$("$program" Weapon2.wzl 1200 2>&-); status=$?
check closed_error_nothing_to_say "101 0" "$out $status"

"$program" $'Weap\non\e[31m.wzl' 0 2>"$tmp/err"; status=$?
check_trouble control_characters_in_a_name "$status" \
  "zek-shape: unknown material file 'Weap\\non\\x1b[31m.wzl' (--list names the ten files)"
check control_characters_no_raw_escape no "$(grep -q $'\e' "$tmp/err" && echo yes || echo no)"

finish_checks
