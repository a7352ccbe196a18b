#!/usr/bin/env bash
# The real program where its surroundings are not a usual desktop session: no
# window manager, a read-only home and no runtime directory, other locales, a
# scale factor of 2, two copies at once. In each the window comes up, a typed
# image number gives the Shap value zek-shape gives, and Esc then 是 ends it
# with exit code 0 and nothing on stderr. What the program shows is read
# through the accessibility bus, its windows through the X server.
# Usage: dbus-run-session -- program_faults_test.sh PROGRAM ZEK_SHAPE PYTHON
# with DISPLAY on a display with a window manager; PYTHON imports pyatspi.
set -euo pipefail
program="$1"
cli="$2"
python="$3"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
work="$(mktemp -d)"
started=()  # X servers, window managers and programs, stopped at the end whatever happens
stop_started() {
  local p
  for p in "${started[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap stop_started EXIT

# shellcheck source-path=SCRIPTDIR source=support/checks.sh
. "$here/support/checks.sh"

title="ZEK_装备外观计算器 V1.1"
question="温馨提示："
error_caption="错误警告："
shared_display="$DISPLAY"
# The test's own tools (xdotool, xprop, grep) read and match Chinese titles.
# Each case's program gets this too, but for the locale cases.
export LC_ALL=C.UTF-8
# Qt joins the accessibility bus only when asked to and when it already exists.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
"$python" "$here/support/window_texts.py"

has_window_manager() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# start_server VARIABLE SIZE [WINDOW_MANAGER]: a private Xvfb (and window manager).
# shellcheck source=../scripts/virtual-display.sh
. "$here/../scripts/virtual-display.sh"
start_server() {
  start_x_server "$1" "$2"
  started+=("$X_SERVER_PID")
  if [ -n "${3:-}" ]; then
    local status=0
    start_window_manager "${!1}" "$3" || status=$?
    # shellcheck disable=SC2206  # a list of process ids
    started+=($WINDOW_MANAGER_PIDS)
    return "$status"
  fi
}

# launch NAME COMMAND...: runs the program through COMMAND (env, a wrapper);
# its pid in pid, its stderr in $work/NAME.err.
launch() {
  local name="$1"
  shift
  "$@" 2>"$work/$name.err" &
  pid=$!
  started+=("$pid")
}

# wait_window PID TITLE: the id of that program's visible window with this
# title, once it is there (empty after 20 s).
wait_window() {
  timeout 20 xdotool search --all --sync --onlyvisible --pid "$1" --name "^$2\$" 2>/dev/null |
    head -n 1 || true
}

# The main window by its class, not its title, for the checks of the title.
wait_main_window() {
  timeout 20 xdotool search --all --sync --onlyvisible --pid "$1" --class '^zek-shape-calc$' 2>/dev/null |
    head -n 1 || true
}

wait_window_gone() {  # wait_window_gone PID TITLE
  for _ in $(seq 100); do
    xdotool search --all --onlyvisible --pid "$1" --name "^$2\$" >/dev/null 2>&1 || return 0
    sleep 0.05
  done
}

# Gives a window the keyboard: through the window manager when there is one,
# straight from the X server when not.
focus() {
  if has_window_manager; then
    timeout 5 xdotool windowactivate --sync "$1" 2>/dev/null || true
  else
    timeout 5 xdotool windowfocus --sync "$1" 2>/dev/null || true
  fi
}

running() { kill -0 "$1" 2>/dev/null; }
found() { [ -n "$1" ] && echo yes || echo no; }


# What the program shows: role, name and text of each control, a line each.
texts() { "$python" "$here/support/window_texts.py" "$1" || true; }

text_of() {  # text_of PID NAME: the text of the control with this accessible name
  texts "$1" | awk -F '\t' -v name="$2" '$2 == name { print $3; exit }'
}



# The buttons of the open message box, in order (AT-SPI calls the role "push
# button" up to Debian 12, "button" from Debian 13 on).
box_buttons() {
  awk -F '\t' '$1 == "alert" { box = 1 } box && $1 ~ /^(push )?button$/ { print $2 }' | xargs
}

weapon_file() { texts "$1" | awk -F '\t' '$1 == "combo box" { print $2; exit }'; }

# use_weapon_file PID WINDOW FILE: steps down the weapon list (just before the
# number box) until it shows FILE. The number box must have had the focus
# last: it has at the start and after a material is chosen; after a
# calculation the button keeps it, until Shift+Tab.
use_weapon_file() {
  local now="" previous end=$((SECONDS + 15))
  focus "$2"
  while [ -z "$now" ] && [ "$SECONDS" -lt "$end" ]; do now="$(weapon_file "$1")"; done
  while [ "$now" != "$3" ] && [ "$SECONDS" -lt "$end" ]; do
    previous="$now"
    xdotool key shift+Tab Down
    while [ "$now" = "$previous" ] && [ "$SECONDS" -lt "$end" ]; do now="$(weapon_file "$1")"; done
  done
}

# calculation_works LABEL PID WINDOW FILE NUMBER: typed over what the weapon
# number box holds and the calculate button after it pressed, the number
# gives the Shap value zek-shape gives.
calculation_works() {
  use_weapon_file "$2" "$3" "$4"
  xdotool key ctrl+a
  xdotool type "$5"
  xdotool key Tab space
  local expected
  expected="Shap值 = $("$cli" "$4" "$5")"
  check "$1: $4 image $5 gives zek-shape's answer" "$expected" "$(wait_text "$2" 武器结果 "$expected")"
}

# closes_with_yes LABEL PID WINDOW: Esc asks, 是 ends it with 0 and nothing on
# stderr. What the program showed with the question open is left in
# question_texts.
closes_with_yes() {
  focus "$3"
  xdotool key Escape
  local box
  box="$(wait_window "$2" "$question")"
  check "$1: Esc asks to close" yes "$(found "$box")"
  question_texts="$(wait_texts "$2" "^alert\t$question\t")"
  focus "$box"
  xdotool key y
  wait_exit "$2" 20
  check "$1: 是 ends it with exit code 0" 0 "$exit_code"
  check "$1: nothing on stderr" "" "$(cat "$work/$1.err")"
}

# window_size XWININFO_ARGUMENTS: WIDTHxHEIGHT of a window or (-root) the screen
window_size() { xwininfo "$@" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }'; }

echo "== no window manager: a bare Xvfb, keyboard focus straight from the X server"
bare_display=""
start_server bare_display 1280x800
export DISPLAY="$bare_display"
echo "   on $DISPLAY"
launch no-wm env "$program"
main="$(wait_window "$pid" "$title")"
check "no-wm: window appears" yes "$(found "$main")"
check "no-wm: nothing manages it" no "$(yes_if has_window_manager)"
calculation_works no-wm "$pid" "$main" Weapon.wzl 12000
closes_with_yes no-wm "$pid" "$main"
export DISPLAY="$shared_display"

echo "== read-only home, no runtime, config or cache directory"
home="$work/home"
mkdir -p "$home"
chmod a-w "$home"
# Root writes through any mode: it gets the home read-only in a mount
# namespace of its own, where the system lets it make one (a chroot whose root
# is no mount point, and many containers, do not). A command, not a function,
# so that the program keeps the pid it is started with.
read_only_home=()
cannot_make_read_only=""
if [ "$(id -u)" = 0 ]; then
  # shellcheck disable=SC2016  # expanded by that sh
  read_only_home=(unshare -m sh -c 'mount --bind -o ro "$0" "$0" && exec "$@"' "$home")
  if ! made="$("${read_only_home[@]}" true 2>&1)"; then
    cannot_make_read_only="${made:-unshare failed}"
  fi
fi
if [ -n "$cannot_make_read_only" ]; then
  skip "read-only home" "root cannot make a read-only home here: $cannot_make_read_only"
else
  # shellcheck disable=SC2016  # expanded by that sh
  check "read-only home: nothing can be written there" read-only "$("${read_only_home[@]}" \
    sh -c 'mkdir "$0/.cache" 2>/dev/null && echo writable || echo read-only' "$home" 2>&1)"
  launch "read-only home" "${read_only_home[@]}" env -u XDG_RUNTIME_DIR -u XDG_CONFIG_HOME \
    -u XDG_CACHE_HOME -u XDG_DATA_HOME HOME="$home" "$program"
  main="$(wait_window "$pid" "$title")"
  check "read-only home: window appears" yes "$(found "$main")"
  calculation_works "read-only home" "$pid" "$main" Weapon3.wzl 777
  closes_with_yes "read-only home" "$pid" "$main"
fi

echo "== locales: C, a decimal comma (de_DE), Chinese (zh_CN), built privately"
mkdir -p "$work/locales"
for built in de_DE zh_CN; do
  localedef -i "$built" -f UTF-8 "$work/locales/$built.UTF-8" >/dev/null 2>&1 || true
done
locale_unset=()
for variable in $(compgen -e | grep -E '^(LC_.*|LANGUAGE)$' || true); do
  locale_unset+=(-u "$variable")
done
# Each locale and its decimal point, which shows it is the one in use. The
# program shows the same in each: the same result, and the same texts, title
# and buttons in the window, the error box and the close question.
for case in "C ." "de_DE.UTF-8 ," "zh_CN.UTF-8 ."; do
  lang="${case% *}"
  in_locale=(env "${locale_unset[@]}" LANG="$lang")
  [ "$lang" = C ] || in_locale+=(LOCPATH="$work/locales")
  check "LANG=$lang: the locale is in use" "${case#* }" "$("${in_locale[@]}" locale decimal_point 2>&1)"
  launch "LANG=$lang" "${in_locale[@]}" "$program"
  main="$(wait_main_window "$pid")"
  check "LANG=$lang: window appears" yes "$(found "$main")"
  # Older window managers and X tools read WM_NAME, newer ones _NET_WM_NAME.
  check "LANG=$lang: both title properties read the title" "$title|$title" \
    "$(xprop -notype -id "$main" WM_NAME _NET_WM_NAME | sed -n 's/^[^=]* = "\(.*\)"$/\1/p' | paste -sd '|')"
  calculation_works "LANG=$lang" "$pid" "$main" Weapon5.wzl 4321
  xdotool key shift+Tab ctrl+a  # from the button back to the number box
  xdotool type 99999999
  xdotool key Tab space
  box="$(wait_window "$pid" "$error_caption")"
  check "LANG=$lang: out of range, the error box comes up" yes "$(found "$box")"
  error_texts="$(wait_texts "$pid" "^alert\t$error_caption\t")"
  focus "$box"
  xdotool key Return
  wait_window_gone "$pid" "$error_caption"
  closes_with_yes "LANG=$lang" "$pid" "$main"
  if [ "$lang" = C ]; then
    c_error_texts="$error_texts"
    c_question_texts="$question_texts"
    check "LANG=C: the close question's buttons" "是(Y) 否(N)" "$(box_buttons <<<"$question_texts")"
    check "LANG=C: the error box's button" "确定" "$(box_buttons <<<"$error_texts")"
  else
    check "LANG=$lang: window and error box read as in C" "$c_error_texts" "$error_texts"
    check "LANG=$lang: window and close question read as in C" "$c_question_texts" "$question_texts"
  fi
done

echo "== QT_SCALE_FACTOR=2 on a private display with openbox"
scaled_display=""
start_server scaled_display 1920x1200 openbox
export DISPLAY="$scaled_display"
echo "   on $DISPLAY"
launch unscaled env "$program"
main="$(wait_window "$pid" "$title")"
unscaled_size="$(window_size -id "$main")"
kill "$pid"
wait_exit "$pid" 20
launch scaled env QT_SCALE_FACTOR=2 "$program"
main="$(wait_window "$pid" "$title")"
check "scaled: window appears" yes "$(found "$main")"
check "scaled: twice the unscaled $unscaled_size" \
  "$(awk -F x '{ print 2 * $1 "x" 2 * $2 }' <<<"$unscaled_size")" "$(window_size -id "$main")"
check "scaled: wholly on the screen" yes "$(xwininfo -id "$main" | awk -v screen="$(window_size -root)" '
  /Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 }
  /Width:/ { w = $2 } /Height:/ { h = $2 }
  END { split(screen, s, "x"); print (x >= 0 && y >= 0 && x + w <= s[1] && y + h <= s[2]) ? "yes" : "no" }')"
calculation_works scaled "$pid" "$main" Weapon4.wzl 3000
closes_with_yes scaled "$pid" "$main"
export DISPLAY="$shared_display"

echo "== two instances at once, each with its own material and number"
launch first env "$program"
first="$pid"
launch second env "$program"
second="$pid"
first_main="$(wait_window "$first" "$title")"
second_main="$(wait_window "$second" "$title")"
check "two: both windows appear" yes \
  "$([ -n "$first_main" ] && [ -n "$second_main" ] && [ "$first_main" != "$second_main" ] && echo yes || echo no)"
calculation_works first "$first" "$first_main" Weapon.wzl 1200
calculation_works second "$second" "$second_main" Weapon2.wzl 2400
check "two: the first keeps its own result" "Shap值 = $("$cli" Weapon.wzl 1200)" "$(text_of "$first" 武器结果)"
closes_with_yes first "$first" "$first_main"
check "two: the second runs on after the first ends" yes "$(yes_if running "$second")"
focus "$second_main"
xdotool key shift+Tab  # from the button back to the number box
calculation_works second "$second" "$second_main" Weapon2.wzl 60
closes_with_yes second "$second" "$second_main"

finish_checks
