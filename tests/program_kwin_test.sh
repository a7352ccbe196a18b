#!/usr/bin/env bash
# The real program native on Wayland under KDE Plasma's compositor, KWin, on
# its virtual (headless) backend: what KWin makes of the window (its app id,
# size, and the actions its title bar offers), the texts read and the controls
# used through the AT-SPI accessibility bus (a calculation, the range error
# box, the instructions toggle), a window-manager close answered No and then
# Yes, KWin 6's log-out answered the same way, a termination signal, and the
# compositor going away. KWin gives input
# injection only to the clients its desktop files allow: the test acts
# through the accessibility bus and KWin's own scripts (D-Bus), as a user's
# screen reader and desktop would.
# Usage: program_kwin_test.sh PROGRAM
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
. "$here/support/own_session.sh"
program="$1"

. "$here/support/checks.sh"
. "$here/support/program_texts.sh"

kwin="$(command -v kwin_wayland)" || { echo "FAIL kwin_wayland is not installed (scripts/setup test)"; exit 1; }

socket="zek-kwin-$$"
# KWin's binary carries a file capability (cap_sys_resource, to raise its
# limits) that a container's bounding set may lack, and then it cannot start at
# all; a plain copy runs without it.
cp "$kwin" "$work/kwin_wayland"
"$work/kwin_wayland" --virtual --socket "$socket" --width 1280 --height 800 --no-lockscreen \
  --no-global-shortcuts >"$work/kwin.log" 2>&1 &
compositor=$!
check "KWin runs on its virtual backend" yes "$(socket_appears "$socket")"

# kwin_script NAME JAVASCRIPT: runs a KWin script; what it prints is in KWin's log.
kwin_script() {
  printf '%s\n' "$2" >"$work/$1.js"
  dbus-send --session --print-reply --dest=org.kde.KWin /Scripting \
    org.kde.kwin.Scripting.loadScript "string:$work/$1.js" "string:zek-$1" >/dev/null &&
    dbus-send --session --print-reply --dest=org.kde.KWin /Scripting \
      org.kde.kwin.Scripting.start >/dev/null
}
# KWin 5 (Debian 12) and 6 (Debian 13) name their window lists differently.
windows_js='(workspace.windowList ? workspace.windowList() : workspace.clientList())'
# kwin_window: what KWin says of the program's main window, one line: app id,
# maximizable, minimizable, closeable, resizeable, client width and height.
kwin_window() {
  local mark="zek-window-$RANDOM$RANDOM"
  kwin_script "$mark" "var all = $windows_js;
for (var i = 0; i < all.length; i++) { var w = all[i];
  var size = w.clientGeometry || w.frameGeometry;  // KWin 5 has no client geometry: no title bar here
  if (w.caption == '$title') print('$mark', w.resourceClass, w.maximizable, w.minimizable,
    w.closeable, w.resizeable, size.width, size.height); }"
  for _ in $(seq 50); do
    grep -q "$mark " "$work/kwin.log" && break
    sleep 0.05
  done
  grep "$mark " "$work/kwin.log" | head -n 1 | sed "s/.*$mark //"
}
close_by_kwin() {  # the window manager's close, as a title bar's close button asks it
  kwin_script "close-$RANDOM$RANDOM" "var all = $windows_js;
for (var i = 0; i < all.length; i++) if (all[i].caption == '$title') all[i].closeWindow();"
}

start_program() {
  env -u DISPLAY WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM= QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
    "$program" 2>"$work/program.err" &
  pid=$!
}
"$system_python" "$here/support/window_texts.py"  # the accessibility bus first
start_program
start="$(wait_texts "$pid" '^text\t衣服结果\t')"
check "window appears with its title" yes "$(grep -q -P "^filler\t\Q$title\E\t" <<<"$start" && echo yes || echo no)"
check "start: summary box shows the credits" "$credits" "$(field text 提示 <<<"$start")"
# Fixed size: KWin offers minimise and close, not maximise or resize.
check "KWin: app id, maximise, minimise, close, resize, size" \
  "com.example.zek_shape_calc false true true false 327 177" "$(kwin_window)"

act "$pid" set 武器图片编号 12000
act "$pid" press 武器计算
check "calculation: weapon result" "Shap值 = 11" "$(wait_text "$pid" 武器结果 "Shap值 = 11")"
check "calculation: summary" "$(summary Weapon.wzl 12000 "Shap值 = 11")" \
  "$(wait_text "$pid" 提示 "$(summary Weapon.wzl 12000 "Shap值 = 11")")"

act "$pid" set 武器图片编号 99999
act "$pid" press 武器计算
check "range error: the error box appears" yes "$(shows "$pid" alert "$error_title")"
act "$pid" press "确定"
check "range error: its button dismisses it" yes "$(gone "$pid" alert "$error_title")"
check "range error: the number box reads 0" 0 "$(wait_text "$pid" 武器图片编号 0)"

act "$pid" press 使用说明
check "toggle: the instructions" "$instructions" "$(wait_text "$pid" 提示 "$instructions")"
act "$pid" press 使用说明
check "toggle again: the credits" "$credits" "$(wait_text "$pid" 提示 "$credits")"

close_by_kwin
check "KWin's close asks" yes "$(shows "$pid" alert "$question")"
act "$pid" press "否(N)"
check "No dismisses the question" yes "$(gone "$pid" alert "$question")"
check "No keeps the program, at its size" \
  "com.example.zek_shape_calc false true true false 327 177" "$(kwin_window)"
close_by_kwin
check "KWin's close asks again" yes "$(shows "$pid" alert "$question")"
act "$pid" press "是(Y)"
wait_exit "$pid"
check "Yes ends with exit code 0" 0 "$exit_code"
check "Yes: nothing on stderr" "" "$(cat "$work/program.err")"

# Plasma 6 logs out through KWin's closeWaylandWindows: KWin closes each
# window and answers true once all are gone. A window still open after 10 s
# gets a notification (its event is frameworkintegration6's); with no
# notification server on this bus it stays, so the call waits, for at most
# KWin's 2 minutes. Plasma 5.27 asks Wayland windows nothing at log-out.
case "$("$work/kwin_wayland" --version 2>/dev/null)" in
  "kwin 5."*)
    check "KWin 5 offers no closeWaylandWindows: Plasma 5.27 asks nothing" \
      org.freedesktop.DBus.Error.UnknownMethod "$(dbus-send --session --print-reply \
        --dest=org.kde.KWin /Session org.kde.KWin.Session.closeWaylandWindows 2>&1 |
        sed -n 's/^Error \([^:]*\):.*/\1/p')"
    ;;
  *)
    check "log-out: KWin's notification event is there (scripts/setup test)" yes \
      "$(yes_if grep -qxF '[Event/cancellogout]' /usr/share/knotifications6/plasma_workspace.notifyrc)"
    start_program
    check "before the log-out: window appears" yes "$(shows "$pid" text 提示)"
    # Waits less than KWin's 2 minutes, after which it answers true regardless.
    timeout 110 dbus-send --session --print-reply --reply-timeout=100000 --dest=org.kde.KWin \
      /Session org.kde.KWin.Session.closeWaylandWindows >"$work/logout" 2>&1 &
    logout=$!
    check "log-out asks" yes "$(shows "$pid" alert "$question")"
    act "$pid" press "否(N)"
    check "log-out, No: the question goes" yes "$(gone "$pid" alert "$question")"
    check "log-out, No: the program stays, at its size" \
      "com.example.zek_shape_calc false true true false 327 177" "$(kwin_window)"
    check "log-out, No: KWin's call is still waiting" "" "$(cat "$work/logout")"
    close_by_kwin
    check "log-out, then KWin's close asks again" yes "$(shows "$pid" alert "$question")"
    act "$pid" press "是(Y)"
    wait_exit "$pid"
    check "log-out, Yes: exit code 0" 0 "$exit_code"
    check "log-out, Yes: nothing on stderr" "" "$(cat "$work/program.err")"
    wait "$logout"
    check "log-out, Yes: KWin's call answers true" true \
      "$(sed -n 's/^ *boolean //p' "$work/logout")"
    ;;
esac

start_program
check "before SIGTERM: window appears" yes "$(shows "$pid" text 提示)"
kill -TERM "$pid"
wait_exit "$pid"
check "SIGTERM: exit code 0" 0 "$exit_code"
check "SIGTERM: nothing on stderr" "" "$(cat "$work/program.err")"

start_program
check "before the compositor goes: window appears" yes "$(shows "$pid" text 提示)"
kill "$compositor"
wait "$compositor" 2>/dev/null
compositor=""
check_display_lost "compositor gone" "$pid" "$work/program.err"

finish_checks
