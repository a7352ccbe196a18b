#!/usr/bin/env bash
# Usage: program_test.sh ZEK_SHAPE VERSION [EMULATOR...]
# Runs the real zek-shape binary: --version, one look-up, "-1" read as a value
# (not an option), a batch through a pipe, and no Qt library linked. Then the
# standard streams failing: input closed or a directory, output to a full disk,
# closed or into a broken pipe, standard error unwritable; and a file name
# with a line break and a terminal escape in it, echoed on one line.
# With an EMULATOR (wine64 for a Windows build) the program runs through it;
# Windows ends its lines with CR LF, which the checks take as LF.
set -uo pipefail
program=$1
version=$2
shift 2
emulator=("$@")
. "$(dirname "${BASH_SOURCE[0]}")/../../tests/support/checks.sh"

zek_shape() { "${emulator[@]}" "$program" "$@"; }
# check_output NAME EXPECTED ACTUAL: check, with Windows' line ends read as LF
# under the emulator only, so that a stray CR fails on Linux.
check_output() {
  if [ ${#emulator[@]} -gt 0 ]; then check "$1" "$2" "${3//$'\r'/}"; else check "$1" "$2" "$3"; fi
}

out=$(zek_shape --version); status=$?
check_output version_text "zek-shape $version" "$out"
check version_status 0 "$status"

out=$(zek_shape weapon2.wzl 1200); status=$?
check_output look_up_text 101 "$out"
check look_up_status 0 "$status"

err=$(zek_shape Weapon.wzl -1 2>&1 >/dev/null); status=$?
check_output minus_one_message "zek-shape: 请输入 0-45599 之间的数值！" "$err"
check minus_one_status 1 "$status"

out=$(printf '\xEF\xBB\xBFmaterial,image\r\nHum4.wzl,11375\r\nHum5.wzl,2400\r\n' |
  zek_shape --batch); status=$?
check_output batch_rows $'material,image,shap,error\nHum4.wzl,11375,209,\nHum5.wzl,2400,,请输入 0-2399 之间的数值！' "$out"
check batch_status 1 "$status"

if [ ${#emulator[@]} -gt 0 ]; then
  check no_qt_linked "" "$(x86_64-w64-mingw32-objdump -p "$program" | grep -i 'DLL Name: Qt')"
elif command -v ldd >/dev/null; then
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
  check_output "${1}_message" "$3"$'\n' "${err%.}"
}

cannot_read="zek-shape: cannot read standard input"
cannot_write="zek-shape: cannot write standard output"
# Where the C library has a number for the failure, its words; Windows' C
# runtime has none for a handle that cannot be read (what Wine gives a program
# for a closed or directory input) or a pipe without its reader, so there the
# reason is Windows' own error, in Wine's words.
if [ ${#emulator[@]} -gt 0 ]; then
  unreadable_closed="Invalid function" unreadable_directory="Invalid function"
  broken_pipe="Pipe not connected"
else
  unreadable_closed="Bad file descriptor" unreadable_directory="Is a directory"
  broken_pipe="Broken pipe"
fi

zek_shape --batch <&- >"$tmp/out" 2>"$tmp/err"; status=$?
check_trouble closed_input "$status" "$cannot_read: $unreadable_closed"
check_output closed_input_heading_only "material,image,shap,error" "$(cat "$tmp/out")"

zek_shape --batch </ >/dev/null 2>"$tmp/err"; status=$?
check_trouble directory_input "$status" "$cannot_read: $unreadable_directory"

for call in --list "Weapon2.wzl 1200" --help --version; do
  # shellcheck disable=SC2086 # the look-up is two words
  zek_shape $call >/dev/full 2>"$tmp/err"; status=$?
  check_trouble "full_disk_${call// /_}" "$status" "$cannot_write: No space left on device"
done

zek_shape --list >&- 2>"$tmp/err"; status=$?
check_trouble closed_output "$status" "$cannot_write: Bad file descriptor"

# A long batch read from a file: what is left unread afterwards shows whether it
# stopped at the failure or ground through every row.
big=$tmp/big.csv
rows=1000000
yes Hum.wzl,0 | head -n "$rows" >"$big"
size=$(wc -c <"$big")

{
  zek_shape --batch >/dev/full 2>"$tmp/err"; status=$?
  unread=$(wc -c)
} <"$big"
check_trouble long_batch_full_disk "$status" "$cannot_write: No space left on device"
check long_batch_full_disk_stops_early yes "$([ "$unread" -gt $((size / 2)) ] && echo yes)"

# SIGPIPE ignored, as some shells and services start programs: the write fails instead.
{
  (
    trap '' PIPE
    zek_shape --batch 2>"$tmp/err"
    echo $? >"$tmp/status"
  ) | head -c1 >/dev/null
  unread=$(wc -c)
} <"$big"
check_trouble broken_pipe "$(cat "$tmp/status")" "$cannot_write: $broken_pipe"
check broken_pipe_stops_early yes "$([ "$unread" -gt $((size / 2)) ] && echo yes)"

# A message that cannot be shown still makes the status 2.
zek_shape --list >/dev/full 2>&-; status=$?
check closed_error_and_full_disk_status 2 "$status"
zek_shape Hum5.wzl 2400 2>/dev/full; status=$?
check failed_look_up_message_lost_status 2 "$status"
out=$(zek_shape Weapon2.wzl 1200 2>&-); status=$?
check_output closed_error_nothing_to_say "101 0" "$out $status"

zek_shape $'Weap\non\e[31m.wzl' 0 2>"$tmp/err"; status=$?
check_trouble control_characters_in_a_name "$status" \
  "zek-shape: unknown material file 'Weap\\non\\x1b[31m.wzl' (--list names the ten files)"
check control_characters_no_raw_escape no "$(grep -q $'\e' "$tmp/err" && echo yes || echo no)"

finish_checks
