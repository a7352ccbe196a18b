#!/usr/bin/env bash
# Usage: program_test.sh ZEK_SHAPE VERSION
# Runs the real zek-shape binary: --version, one look-up, "-1" read as a value
# (not an option), a batch through a pipe, and no Qt library linked.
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

finish_checks
