#!/usr/bin/env bash
# The real program native on Wayland under GNOME's compositor, mutter, headless:
# the window and its texts read through the AT-SPI accessibility bus, a
# calculation and the range error box by keyboard, the instructions toggle,
# the close question answered No and then Yes, a termination signal, Qt's own
# title bar (mutter draws none) and a click on its maximise button, and the
# compositor going away. mutter offers no Wayland protocol for virtual input:
# keys and the pointer come through its remote-desktop D-Bus interface
# (support/mutter_input.py). Nothing here takes screenshots: mutter alone
# offers no way to.
# Usage: program_mutter_test.sh PROGRAM
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
. "$here/support/own_session.sh"
program="$1"

. "$here/support/checks.sh"
. "$here/support/program_texts.sh"

command -v mutter >/dev/null || { echo "FAIL mutter is not installed (scripts/setup test)"; exit 1; }

socket="zek-mutter-$$"

mutter --headless --wayland --no-x11 --virtual-monitor 1280x800 --wayland-display="$socket" \
  >"$work/mutter.log" 2>&1 &
compositor=$!
check "mutter runs headless" yes "$(socket_appears "$socket")"

# The keyboard and pointer, through a remote-desktop session the helper keeps.
coproc input_helper { "$system_python" "$here/support/mutter_input.py" 2>"$work/input.err"; }
read -r -t 10 -u "${input_helper[0]}" answer
check "a remote-desktop session for input" ok "${answer:-}"
input() {  # input keys NAME... | input move X Y | input click X Y
  local reply=""
  echo "$*" >&"${input_helper[1]}"
  read -r -t 10 -u "${input_helper[0]}" reply
  [ "$reply" = ok ] || echo "input $*: ${reply:-no answer}" >&2
}

start_program() {  # start_program [VARIABLE=VALUE...]
  # As a Wayland session starts it: the Wayland socket set, no X display.
  env -u DISPLAY WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM= QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
    "$@" "$program" 2>"$work/program.err" &
  pid=$!
}

# Everything the program wrote to stderr but the Wayland protocol log.
program_errors() { grep -v -E '^\[ *[0-9]+\.[0-9]+\] ' "$work/program.err"; }

# Qt joins the accessibility bus only when it is already there.
"$system_python" "$here/support/window_texts.py"

# The window in use, by keyboard; the focus starts in the weapon number box,
# its caret before the 0, and the calculate button comes next.
start_program
start="$(wait_texts "$pid" '^text\t衣服结果\t')"
check "window appears with its title" yes "$(grep -q -P "^filler\t\Q$title\E\t" <<<"$start" && echo yes || echo no)"
check "start: weapon material" Weapon.wzl "$(awk -F '\t' '$1 == "combo box" { print $2 }' <<<"$start" | head -n 1)"
check "start: clothes material" Hum.wzl "$(awk -F '\t' '$1 == "combo box" { print $2 }' <<<"$start" | sed -n 2p)"
check "start: weapon image-number box" 0 "$(field text 武器图片编号 <<<"$start")"
check "start: weapon result box" "$result_start" "$(field text 武器结果 <<<"$start")"
check "start: summary box shows the credits" "$credits" "$(field text 提示 <<<"$start")"
check "start: status bar hint" "选择素材(或同名PAK),输入任意一张图片号开始计算。" \
  "$(awk -F '\t' '$1 == "status bar" { bar = 1; next } bar && $1 == "label" && $2 != "提示：" { print $2; exit }' <<<"$start")"

# 1200 typed before the 0 makes 12000: Weapon.wzl, block 10 of 1200 images, offset 1.
input keys 1 2 0 0 Tab space
check "keyboard: weapon result" "Shap值 = 11" "$(wait_text "$pid" 武器结果 "Shap值 = 11")"
check "keyboard: summary" "$(summary Weapon.wzl 12000 "Shap值 = 11")" \
  "$(wait_text "$pid" 提示 "$(summary Weapon.wzl 12000 "Shap值 = 11")")"
check "keyboard: clothes result untouched" "$result_start" "$(text_of "$pid" 衣服结果)"

# Out of range (Weapon.wzl goes up to 45599): back into the box (Shift+Tab), 99999 typed
# over what it holds; the error box has the keyboard, Return dismisses it and
# the box reads 0.
input keys ISO_Left_Tab End BackSpace BackSpace BackSpace BackSpace BackSpace 9 9 9 9 9 Tab space
check "range error: the error box appears" yes "$(shows "$pid" alert "$error_title")"
check "range error: the box names the range" "请输入 0-45599 之间的数值！" \
  "$(wait_texts "$pid" '^alert\t' | awk -F '\t' '$1 == "alert" { box = 1 } box && $1 == "label" && $2 != "" { print $2; exit }')"
input keys Return
check "range error: Return dismisses the box" yes "$(gone "$pid" alert "$error_title")"
check "range error: the number box reads 0" 0 "$(wait_text "$pid" 武器图片编号 0)"
check "range error: the result stays" "Shap值 = 11" "$(text_of "$pid" 武器结果)"

# The toggle, pressed through its accessible action: the summary box swaps.
act "$pid" press 使用说明
check "toggle: the instructions" "$instructions" "$(wait_text "$pid" 提示 "$instructions")"
act "$pid" press 使用说明
check "toggle again: the credits" "$credits" "$(wait_text "$pid" 提示 "$credits")"

# The close question: Esc asks, Esc answers No, then Return (Yes) ends with 0.
input keys Escape
check "Esc asks" yes "$(shows "$pid" alert "$question")"
input keys Escape
check "Esc on the question answers No" yes "$(gone "$pid" alert "$question")"
check "No keeps the program" yes "$(kill -0 "$pid" 2>/dev/null && echo yes || echo no)"
input keys Escape
check "Esc asks again" yes "$(shows "$pid" alert "$question")"
input keys Return
wait_exit "$pid"
check "Yes ends with exit code 0" 0 "$exit_code"
check "Yes: nothing on stderr" "" "$(program_errors)"

# A termination signal is an orderly end.
start_program
check "before SIGTERM: window appears" yes "$(shows "$pid" text 提示)"
kill -TERM "$pid"
wait_exit "$pid"
check "SIGTERM: exit code 0" 0 "$exit_code"
check "SIGTERM: nothing on stderr" "" "$(program_errors)"

# Qt's own title bar, its buttons clicked. The client's protocol log tells
# what it asks of mutter and where the pointer is on its surface; the surface
# is found by moving the pointer over the screen until it enters. Qt's title
# bar (Qt 6.4 to 6.8) is 30 pixels high, its buttons 18 pixels square, 5
# apart, 8 from the right edge: on this 333-pixel surface close's middle is
# at 316,15, maximise's at 293,15, minimise's at 270,15.
start_program WAYLAND_DEBUG=1
check "title bar: window appears" yes "$(shows "$pid" text 提示)"
protocol() { grep -E -e "$1" "$work/program.err"; }
waits_for() { eventually 15 protocol "$1"; }  # waits_for PATTERN: "yes" once the protocol log has it
main_toplevel="$(protocol '-> xdg_toplevel[@#][0-9]+\.set_title\("ZEK_' | head -n 1 | grep -o -E 'xdg_toplevel[@#][0-9]+')"
sizes() {  # the fixed size the window last told mutter: "MIN_W MIN_H MAX_W MAX_H"
  echo "$(protocol "-> $main_toplevel\.set_min_size" | tail -n 1 | grep -o -E '[0-9]+, [0-9]+')" \
    "$(protocol "-> $main_toplevel\.set_max_size" | tail -n 1 | grep -o -E '[0-9]+, [0-9]+')" | tr -d ,
}
# One size, the content's (Qt 6.4) or the surface's with its title bar (Qt 6.8).
one_size() {
  local geometry
  geometry="$(protocol '-> xdg_surface[@#][0-9]+\.set_window_geometry\(0, 0, ' | tail -n 1 |
    sed -E 's/.*\(0, 0, ([0-9]+), ([0-9]+)\).*/\1 \2/')"
  case "$(sizes)" in
    "327 177 327 177" | "$geometry $geometry") echo yes ;;
    *) echo "no: $(sizes) (surface $geometry)" ;;
  esac
}
check "title bar: mutter is told the window's one size" yes "$(one_size)"
# The close question in this run, from the protocol log too (shown once the
# keyboard enters a window after its title was set): the program is
# slow with its log on, and a sanitized build then keeps the accessibility
# bus's reader waiting (its answers are checked above, without the log).
question_shown() {  # question_shown N: "yes" once the Nth question has the keyboard (15 s at most)
  local line
  for _ in $(seq 300); do
    line="$(grep -n -E -e "-> xdg_toplevel[@#][0-9]+\.set_title\\(\"$question\"\\)" "$work/program.err" |
      sed -n "$1p")"
    [ -n "$line" ] && tail -n +"${line%%:*}" "$work/program.err" | grep -q -E 'wl_keyboard[@#][0-9]+\.enter\(' &&
      { echo yes; return; }
    sleep 0.05
  done
  echo no
}
question_gone() {  # "yes" once the last question's window is gone (15 s at most)
  local line id
  line="$(grep -n -E -e "-> xdg_toplevel[@#][0-9]+\.set_title\\(\"$question\"\\)" "$work/program.err" | tail -n 1)"
  id="$(grep -o -E 'xdg_toplevel[@#][0-9]+' <<<"$line")"
  for _ in $(seq 300); do
    tail -n +"${line%%:*}" "$work/program.err" | grep -q -E -e "-> $id\.destroy\(" && { echo yes; return; }
    sleep 0.05
  done
  echo no
}
at_surface() {  # at_surface X Y: "yes" once the pointer is reported there on the surface
  local where="$1\.0+, $2\.0+\)$"
  for _ in $(seq 50); do
    protocol 'wl_pointer[@#][0-9]+\.(enter|motion)' | tail -n 1 | grep -q -E ", $where" && { echo yes; return; }
    sleep 0.05
  done
  echo no
}
for y in $(seq 20 60 780); do
  for x in $(seq 20 60 1260); do
    input move "$x" "$y"
    for _ in 1 2 3 4 5; do
      protocol 'wl_pointer[@#][0-9]+\.enter' >/dev/null && break 3
      sleep 0.01
    done
  done
done
read -r sx sy <<<"$(protocol 'wl_pointer[@#][0-9]+\.enter' | head -n 1 |
  sed -E 's/.*, ([0-9]+)\.[0-9]+, ([0-9]+)\.[0-9]+\)$/\1 \2/')"
if [ -n "${sx:-}" ]; then
  left=$((x - sx))
  top=$((y - sy))
  # Steps are not accelerated: a second place reads where it should.
  input move $((left + 100)) $((top + 100))
  check "title bar: the pointer lands where it is sent" yes "$(at_surface 100 100)"

  input click $((left + 316)) $((top + 15))
  check "title bar: close asks the close question" yes "$(question_shown 1)"
  input keys Escape
  check "title bar: Esc answers No" yes "$(question_gone)"

  # Maximise: the click lands when the client asks mutter to maximise and
  # mutter grants it, with the screen's size; the program then asks to be
  # restored at once, and ends at its own size in its old place.
  input click $((left + 293)) $((top + 15))
  check "title bar: maximise asks mutter to maximise" yes "$(waits_for "-> $main_toplevel\.set_maximized\(")"
  check "title bar: mutter grants it" yes "$(waits_for "$main_toplevel\.configure\(1280, 800,")"
  check "title bar: the program asks to be restored" yes "$(waits_for "-> $main_toplevel\.unset_maximized\(")"
  check "title bar: mutter restores the window's size" yes \
    "$(for _ in $(seq 100); do
         protocol "$main_toplevel\.configure\(" | tail -n 1 | grep -q -E 'configure\(333, 210,' && { echo yes; exit; }
         sleep 0.05
       done; echo no)"
  check "title bar: the fixed size is told again" yes "$(one_size)"
  input move $((left + 100)) $((top + 100))
  check "title bar: the window stays where it was" yes "$(at_surface 100 100)"
  input keys Escape
  check "title bar: the program goes on (Esc asks)" yes "$(question_shown 2)"
  input keys Escape
  check "title bar: Esc answers No again" yes "$(question_gone)"

  input click $((left + 270)) $((top + 15))
  check "title bar: minimise asks mutter to minimise" yes "$(waits_for "-> $main_toplevel\.set_minimized\(")"
else
  check "title bar: the pointer finds the window" yes no
fi
kill -TERM "$pid"
wait_exit "$pid"
check "title bar: SIGTERM ends with exit code 0" 0 "$exit_code"
check "title bar: nothing on stderr but the protocol log" "" "$(program_errors)"

# The compositor going away is a lost display: 255 and one line. The window
# is known to be up once it has the keyboard, from the protocol log: after a
# run with the log on, a sanitized build was seen to leave the accessibility
# bus's reader failing on Debian 13.
start_program WAYLAND_DEBUG=1
check "before the compositor goes: window appears" yes "$(waits_for 'wl_keyboard[@#][0-9]+\.enter\(')"
kill "$compositor"
wait "$compositor" 2>/dev/null
compositor=""
wait_exit "$pid"
check "compositor gone: exit code 255" 255 "$exit_code"
check "compositor gone: one line on stderr but the protocol log" 1 "$(program_errors | wc -l)"
check "compositor gone: the line says so" yes \
  "$(program_errors | grep -q 'fatal error: the connection to the display was lost' && echo yes || echo no)"

exec {input_helper[1]}>&-
finish_checks
