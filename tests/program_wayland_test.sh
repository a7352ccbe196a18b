#!/usr/bin/env bash
# The real program native on Wayland, under a headless sway driven with real
# Wayland input: what the compositor is told (app id, title, size), the close
# question answered No and then Yes, a termination signal, the compositor
# going away, and the window used as a user uses it: its texts read through
# the AT-SPI accessibility bus, calculations by keyboard and by pointer, the
# range error box, the instructions toggle, and screenshots. sway refuses to
# run as root: as root, the compositor and the program run as an unprivileged
# user of their own.
# Usage: program_wayland_test.sh PROGRAM
# With ZEK_SCREENSHOTS=DIR the screenshots are kept in DIR.
set -uo pipefail
program="$1"
work="$(mktemp -d)"
chmod 755 "$work"
compositor=""
bus_keeper=""
cleanup() {
  [ -n "$compositor" ] && kill "$compositor" 2>/dev/null
  # Ending the session bus's only client ends the bus and the AT-SPI daemons.
  [ -n "$bus_keeper" ] && kill "$bus_keeper" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

. "$(dirname "${BASH_SOURCE[0]}")/support/checks.sh"

for tool in sway swaymsg wtype grim dbus-run-session; do
  command -v "$tool" >/dev/null || { echo "FAIL $tool is not installed (scripts/setup test)"; exit 1; }
done
# Debian's pyatspi is built for the system interpreter only; that one also
# starts fast, unlike a version manager's shim earlier on PATH.
system_python=/usr/bin/python3
"$system_python" -c 'import pyatspi' 2>/dev/null ||
  { echo "FAIL pyatspi is not installed for $system_python (scripts/setup test)"; exit 1; }

user="zek-shape-test"
as_user=()
if [ "$(id -u)" -eq 0 ]; then
  id "$user" >/dev/null 2>&1 || useradd --system --no-create-home --shell /usr/sbin/nologin "$user"
  # setpriv runs the command in its own process: a signal reaches the program.
  as_user=(setpriv --reuid="$user" --regid="$user" --init-groups env HOME="$work")
  # The build tree may not be readable by that user.
  cp "$program" "$work/zek-shape-calc"
  chmod 755 "$work/zek-shape-calc"
  program="$work/zek-shape-calc"
  # Nor the checkout, which a root user's clone puts in /root (mode 700): the
  # sanitizer's suppressions go along with the program.
  suppressions_pattern="suppressions='([^']*)'"
  if [[ "${LSAN_OPTIONS:-}" =~ $suppressions_pattern ]]; then
    install -m 644 "${BASH_REMATCH[1]}" "$work/lsan.supp"
    readable="suppressions='$work/lsan.supp'"
    LSAN_OPTIONS="${LSAN_OPTIONS/"${BASH_REMATCH[0]}"/$readable}"
  fi
fi
# The helpers that user runs, for the same reason.
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
cp "$here/support/window_texts.py" "$here/support/wayland_pointer.py" "$work/"
chmod 644 "$work/window_texts.py" "$work/wayland_pointer.py"
runtime="$work/runtime"
mkdir -m 700 "$runtime"
[ "${#as_user[@]}" -gt 0 ] && chown "$user" "$runtime" && chown "$user" "$work"

screen_width=1280
screen_height=800
printf 'output HEADLESS-1 resolution %dx%d\n' "$screen_width" "$screen_height" >"$work/sway.conf"
socket=""
in_session() {
  "${as_user[@]}" env XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" \
    SWAYSOCK="$runtime/sway.sock" "$@"
}

start_compositor() {
  rm -f "$runtime"/wayland-* "$runtime/sway.sock"
  "${as_user[@]}" env XDG_RUNTIME_DIR="$runtime" WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 \
    WLR_RENDERER=pixman WAYLAND_DISPLAY= SWAYSOCK="$runtime/sway.sock" \
    sway -c "$work/sway.conf" >"$work/sway.log" 2>&1 &
  compositor=$!
  for _ in $(seq 100); do
    if in_session swaymsg -t get_version >/dev/null 2>&1; then break; fi
    sleep 0.05
  done
  # sway takes the first free name in its runtime directory.
  socket="$(cd "$runtime" && ls wayland-* 2>/dev/null | grep -v '\.lock$' | head -n 1)"
}

# The windows sway shows, one per line: app id, title, client width and height.
windows() {
  in_session swaymsg -t get_tree -r | "$system_python" -c '
import json, sys
def walk(node):
    if node.get("app_id"):
        r = node["window_rect"]
        print(node["app_id"], node["name"], r["width"], r["height"], sep="\t")
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        walk(child)
walk(json.load(sys.stdin))'
}

wait_title() {  # wait_title TITLE: "yes" once a window with that title is shown
  for _ in $(seq 100); do
    windows | cut -f2 | grep -qxF "$1" && { sleep 0.3; echo yes; return; }
    sleep 0.1
  done
  echo no
}

wait_gone() {  # wait_gone TITLE
  for _ in $(seq 100); do
    windows | cut -f2 | grep -qxF "$1" || { echo yes; return; }
    sleep 0.1
  done
  echo no
}

# Each wtype call is a new virtual keyboard whose first key the client may
# miss: a harmless key goes first.
keys() { in_session wtype -k F1 -s 300 "$@"; }


start_program() {  # start_program [VARIABLE=VALUE...]
  # As a Wayland session starts it: the Wayland socket set, no X display.
  # A simple command, not a function, so that $! is the program itself.
  "${as_user[@]}" env -u DISPLAY XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM= \
    "$@" "$program" 2>"$work/program.err" &
  pid=$!
}

# A session bus of that user's own (no X display: its accessibility bus must
# not be published on the shared display), shared by the program and the reader of
# its texts: the accessibility bus comes up through it.
start_bus() {
  # shellcheck disable=SC2016  # expanded by the bus's own shell
  "${as_user[@]}" env -u DISPLAY XDG_RUNTIME_DIR="$runtime" dbus-run-session -- sh -c \
    'echo $$ >"$2"; echo "$DBUS_SESSION_BUS_ADDRESS" >"$1.part" && mv "$1.part" "$1"; exec sleep infinity' \
    sh "$work/bus" "$work/bus-keeper" >/dev/null 2>&1 &
  for _ in $(seq 100); do [ -s "$work/bus" ] && break; sleep 0.05; done
  bus="$(cat "$work/bus" 2>/dev/null)"
  bus_keeper="$(cat "$work/bus-keeper" 2>/dev/null)"
}
on_bus() { in_session env DBUS_SESSION_BUS_ADDRESS="$bus" "$@"; }

# What the program shows: role, name and text of each control, a line each
# (line breaks in a text written as \n).
texts() { on_bus "$system_python" "$work/window_texts.py" "$1" 2>/dev/null || true; }
field() {  # field ROLE NAME: the text of that control in texts' output on stdin
  awk -F '\t' -v role="$1" -v name="$2" '$1 == role && $2 == name { print $3; exit }'
}
text_of() { texts "$1" | field text "$2"; }  # text_of PID NAME: a text box's text



# The headless output has no pointer: a virtual one, driven through a pipe.
# Not in a subshell: the pipe's ends are variables of this shell.
start_pointer() {
  coproc pointer_helper {
    in_session "$system_python" "$work/wayland_pointer.py" "$screen_width" "$screen_height" 2>"$work/pointer.err"
  }
  local answer=""
  read -r -t 10 -u "${pointer_helper[0]}" answer
  pointer_ready="$([ "$answer" = ok ] && echo yes || echo no)"
}
pointer() {  # pointer move|click X Y: returns once the compositor has it
  local answer=""
  echo "$*" >&"${pointer_helper[1]}"
  read -r -t 10 -u "${pointer_helper[0]}" answer
  [ "$answer" = ok ] || echo "pointer $*: ${answer:-no answer}" >&2
}
stop_pointer() {
  # shellcheck disable=SC2154  # set by coproc
  local helper="$pointer_helper_PID"
  eval "exec ${pointer_helper[1]}>&-"
  wait "$helper" 2>/dev/null
}

# window_rect TITLE [outer]: X Y WIDTH HEIGHT of the window's client area on
# the output; with "outer" of all that sway draws for it, title bar included.
window_rect() {
  in_session swaymsg -t get_tree -r | "$system_python" -c '
import json, sys
title, outer = sys.argv[1], len(sys.argv) > 2
def walk(node):
    if node.get("app_id") and node["name"] == title:
        r, w, d = node["rect"], node["window_rect"], node["deco_rect"]
        if outer:
            print(r["x"], r["y"] - d["height"], r["width"], r["height"] + d["height"])
        else:
            print(r["x"] + w["x"], r["y"] + w["y"], w["width"], w["height"])
        sys.exit()
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        walk(child)
walk(json.load(sys.stdin))' "$@"
}

# layout_rect NAME: X Y WIDTH HEIGHT of a control in the window's client area,
# from the layout table the program is built from; a panel's controls are
# placed in its frame.
layout_rect() {
  "$system_python" - "$here/../ui/window/layout.h" "$1" <<'PY'
import re, sys
rows = {m[0]: m[1:] for m in re.findall(
    r'\{"([^"]+)", ControlKind::(\w+), (\w+), (-?\d+), (-?\d+), (\d+), (\d+)', open(sys.argv[1]).read())}
kind, panel, *box = rows[sys.argv[2]]
x, y, w, h = map(int, box)
if panel != "WINDOW":
    frame = next(r for r in rows.values() if r[0] == "frame" and r[1] == panel)
    x, y = x + int(frame[2]), y + int(frame[3])
print(x, y, w, h)
PY
}

click_control() {  # click_control NAME [DX]: a left click on the control's middle, or DX from its left
  local cx cy cw ch wx wy
  read -r cx cy cw ch <<<"$(layout_rect "$1")"
  read -r wx wy _ <<<"$(window_rect "$title")"
  pointer click $((wx + cx + ${2:-$((cw / 2))})) $((wy + cy + ch / 2))
}

# Screenshots, kept only when ZEK_SCREENSHOTS names a folder for them.
shots="$work/shots"
mkdir "$shots"
[ "${#as_user[@]}" -gt 0 ] && chown "$user" "$shots"
shot() {  # shot NAME: the main window with what sway draws around it and over it
  local x y w h
  read -r x y w h <<<"$(window_rect "$title" outer)"
  in_session grim -g "$x,$y ${w}x$h" "$shots/$1.png"
}
# pixels NAME X Y W H: a part of the main window's client area, as a PPM file
pixels() {
  local wx wy
  read -r wx wy _ <<<"$(window_rect "$title")"
  in_session grim -t ppm -g "$((wx + $2)),$((wy + $3)) ${4}x$5" "$shots/$1.ppm"
}
colours() {  # colours FILE.ppm: how many different colours it has
  "$system_python" -c '
import re, sys
data = open(sys.argv[1], "rb").read()
header = re.match(rb"P6\s+\d+\s+\d+\s+\d+\s", data)
pixels = data[header.end():]
print(len({pixels[i:i + 3] for i in range(0, len(pixels), 3)}))' "$1"
}
# stable_pixels NAME X Y W H: captures until two in a row agree (3 s at most),
# so that a repaint under way is not what is compared.
stable_pixels() {
  local name="$1"
  shift
  pixels "$name" "$@"
  for _ in $(seq 15); do
    sleep 0.2
    pixels "$name.again" "$@"
    cmp -s "$shots/$name.ppm" "$shots/$name.again.ppm" && return
    mv "$shots/$name.again.ppm" "$shots/$name.ppm"
  done
}
same_pixels() { cmp -s "$shots/$1.ppm" "$shots/$2.ppm" && echo yes || echo no; }

title="ZEK_装备外观计算器 V1.1"
question="温馨提示："

start_compositor
check "sway runs headless" yes "$(in_session swaymsg -t get_version >/dev/null 2>&1 && echo yes || echo no)"

# Start, then the close question: No keeps the program, Yes ends it with 0.
start_program
check "window appears" yes "$(wait_title "$title")"
check "app id, title and client size" \
  "$(printf 'com.example.zek_shape_calc\t%s\t327' "$title")" "$(windows | grep -F "$title" | cut -f1-3)"
keys -k Escape
check "Esc asks" yes "$(wait_title "$question")"
check "the question is its own window of the program" com.example.zek_shape_calc \
  "$(windows | grep -F "$question" | cut -f1)"
keys -k Escape
check "Esc on the question answers No" yes "$(wait_gone "$question")"
check "No keeps the window" yes "$(windows | cut -f2 | grep -qxF "$title" && echo yes || echo no)"
keys -k Escape
wait_title "$question" >/dev/null
# The closing effect, frame by frame: the surface stays where it is, and the
# picture shrinks about its middle with the desktop showing around it.
read -r ex ey ew eh <<<"$(window_rect "$title")"
in_session grim -t ppm -g "0,0 1x1" "$shots/desktop.ppm"
keys -k Return &
typist=$!
for n in $(seq 80); do
  in_session grim -t ppm -g "$ex,$ey ${ew}x$eh" "$shots/effect-$n.ppm" 2>/dev/null
  kill -0 "$pid" 2>/dev/null || break
done
wait "$typist"
check "Yes: the effect shrinks about the window's middle" yes "$("$system_python" - "$shots" <<'PY'
import glob, re, sys
def read(path):
    data = open(path, "rb").read()
    m = re.match(rb"P6\s+(\d+)\s+(\d+)\s+\d+\s", data)
    w, h = int(m[1]), int(m[2])
    px = data[m.end():]
    return w, h, [px[y * w * 3:(y + 1) * w * 3] for y in range(h)]
_, _, desktop = read(sys.argv[1] + "/desktop.ppm")
empty = lambda row: row == desktop[0] * (len(row) // 3)
shrunk = 0
for path in glob.glob(sys.argv[1] + "/effect-*.ppm"):
    w, h, rows = read(path)
    drawn = [y for y, row in enumerate(rows) if not empty(row)]
    # Some rows drawn, the top and bottom ones not, and the drawn band about
    # the middle (each step drops its fractions, which moves it up a little).
    if drawn and drawn[0] > 0 and drawn[-1] < h - 1 and abs((drawn[0] + drawn[-1]) / 2 - (h - 1) / 2) <= h / 10:
        shrunk += 1
print("yes" if shrunk else "no: %d frames" % len(glob.glob(sys.argv[1] + "/effect-*.ppm")))
PY
)"
wait_exit "$pid"
check "Yes ends with exit code 0" 0 "$exit_code"
check "Yes: nothing on stderr" "" "$(cat "$work/program.err")"
check "Yes: the window is gone" yes "$(wait_gone "$title")"

# A termination signal is an orderly end.
start_program
wait_title "$title" >/dev/null
kill -TERM "$pid"
wait_exit "$pid"
check "SIGTERM: exit code 0" 0 "$exit_code"
check "SIGTERM: nothing on stderr" "" "$(cat "$work/program.err")"

# The window in use, its texts read through the accessibility bus: the start,
# a calculation by keyboard and one by pointer, the range error, the
# instructions toggle, and Esc then Yes.
error_title="错误警告："
result_start="DB字段Shap值"
# As window_texts.py writes line breaks.
credits='软件作者：ZEK 示例工作室（虚构）\n联系电话：000-0000-0000\n电子邮箱：zek.author@example.com'
instructions='①、支持同名 .PAK 文件的衣服和武器外观计算。\n②、计算显示结果为 DB数据库 字段的 Shap 值。\n③、软件只计算到盛大素材，如需扩展推荐新建 PAK 文件。'
summary() { printf '当前选中素材：%s\\n选中图片编号：%s\\nDB数据库字段：%s' "$@"; }

start_bus
check "a session bus for the accessibility bus" yes "$([ -n "$bus" ] && [ -n "$bus_keeper" ] && echo yes || echo no)"
# Qt joins the accessibility bus only when it is already there.
on_bus "$system_python" "$work/window_texts.py"
start_pointer
check "a virtual pointer" yes "$pointer_ready"
start_program DBUS_SESSION_BUS_ADDRESS="$bus" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
check "accessible: window appears" yes "$(wait_title "$title")"
start="$(wait_texts "$pid" '^text\t衣服结果\t')"
check "accessible: the program is on the accessibility bus" yes "$([ -n "$start" ] && echo yes || echo no)"
check "start: weapon material" Weapon.wzl "$(awk -F '\t' '$1 == "combo box" { print $2 }' <<<"$start" | head -n 1)"
check "start: clothes material" Hum.wzl "$(awk -F '\t' '$1 == "combo box" { print $2 }' <<<"$start" | sed -n 2p)"
check "start: weapon image-number box" 0 "$(field text 武器图片编号 <<<"$start")"
check "start: clothes image-number box" 0 "$(field text 衣服图片编号 <<<"$start")"
check "start: weapon result box" "$result_start" "$(field text 武器结果 <<<"$start")"
check "start: clothes result box" "$result_start" "$(field text 衣服结果 <<<"$start")"
check "start: summary box shows the credits" "$credits" "$(field text 提示 <<<"$start")"
check "start: status bar hint" "选择素材(或同名PAK),输入任意一张图片号开始计算。" \
  "$(awk -F '\t' '$1 == "status bar" { bar = 1; next } bar && $1 == "label" && $2 != "提示：" { print $2; exit }' <<<"$start")"
shot start
read -r _ _ client_width client_height <<<"$(window_rect "$title")"
pixels client 0 0 "$client_width" "$client_height"
check "start: the client area is drawn" yes "$([ "$(colours "$shots/client.ppm")" -gt 16 ] && echo yes || echo no)"

# What needs the texts read on the way; left out when the program is not on
# the accessibility bus at all, as each of its waits would run out.
window_in_use() {
  # By keyboard: the focus starts in the weapon number box, its caret before the
  # 0, and the calculate button comes next. 1200 typed there makes 12000:
  # Weapon.wzl, block 10 of 1200 images, offset 1.
  keys 1200 -k Tab -k space
  check "keyboard: weapon result" "Shap值 = 11" "$(wait_text "$pid" 武器结果 "Shap值 = 11")"
  check "keyboard: summary" "$(summary Weapon.wzl 12000 "Shap值 = 11")" \
    "$(wait_text "$pid" 提示 "$(summary Weapon.wzl 12000 "Shap值 = 11")")"
  check "keyboard: clothes result untouched" "$result_start" "$(texts "$pid" | field text 衣服结果)"

  empty_box=(-k End -k BackSpace -k BackSpace -k BackSpace -k BackSpace -k BackSpace -k BackSpace)
  # By pointer: a click into the clothes number box, the number typed over what
  # it holds, a click on its calculate button. Hum.wzl, image 2400: block 2, offset 1.
  click_control 编辑框_衣服图片编号
  # Emptied from its end, not selected: Qt's Wayland plugin keeps a selected
  # text (the primary selection) alive past the end, which the sanitized
  # build reports as a leak.
  keys "${empty_box[@]}" 2400
  click_control 超级按钮_衣服计算
  check "pointer: clothes result" "Shap值 = 3" "$(wait_text "$pid" 衣服结果 "Shap值 = 3")"
  check "pointer: summary" "$(summary Hum.wzl 2400 "Shap值 = 3")" \
    "$(wait_text "$pid" 提示 "$(summary Hum.wzl 2400 "Shap值 = 3")")"
  check "pointer: weapon result untouched" "Shap值 = 11" "$(texts "$pid" | field text 武器结果)"

  # Out of range (Hum.wzl goes up to 14399): the error box, a window of the
  # program that has the keyboard; Return dismisses it and the box reads 0.
  range_error() {
    click_control 编辑框_衣服图片编号
    keys "${empty_box[@]}" 99999
    click_control 超级按钮_衣服计算
    wait_title "$error_title"
  }
  check "range error: the error box appears" yes "$(range_error)"
  check "range error: the box is a window of the program" com.example.zek_shape_calc \
    "$(windows | grep -F "$error_title" | cut -f1)"
  check "range error: the box names the range" "请输入 0-14399 之间的数值！" \
    "$(wait_texts "$pid" '^alert\t' | awk -F '\t' '$1 == "alert" { box = 1 } box && $1 == "label" && $2 != "" { print $2; exit }')"
  shot error-box
  keys -k Return
  check "range error: Return dismisses the box" yes "$(wait_gone "$error_title")"
  check "range error: the number box reads 0" 0 "$(wait_text "$pid" 衣服图片编号 0)"
  check "range error: the result stays" "Shap值 = 3" "$(texts "$pid" | field text 衣服结果)"
  check "range error: summary" "$(summary Hum.wzl 0 "Shap值 = 3")" \
    "$(wait_text "$pid" 提示 "$(summary Hum.wzl 0 "Shap值 = 3")")"
  # The box is modal: a click on the toggle's end, which the box does not cover,
  # does nothing. sway gives that window the keyboard, so the box is focused
  # again. The program handles its input in order: once the Return after the
  # click has dismissed the box, the click has been handled too.
  check "range error again: the error box appears" yes "$(range_error)"
  click_control 按钮_使用说明 4
  check "range error: the box stays after a click behind it" yes \
    "$(windows | cut -f2 | grep -qxF "$error_title" && echo yes || echo no)"
  in_session swaymsg "[title=\"$error_title\"] focus" >/dev/null
  keys -k Return
  check "range error again: Return dismisses the box" yes "$(wait_gone "$error_title")"
  check "range error: the window behind took no click" "$(summary Hum.wzl 0 "Shap值 = 3")" \
    "$(texts "$pid" | field text 提示)"

  # The toggle: each press swaps the summary box's text and the button's
  # caption. The caption is no text on the accessibility bus (the button's name
  # is fixed), so its pixels are compared: after one press and the next they
  # differ, after the third they are the first's again. The pointer leaves the
  # window before each capture, so hover is the same.
  read -r toggle_x toggle_y toggle_w toggle_h <<<"$(layout_rect 按钮_使用说明)"
  toggle() {  # toggle SHOT EXPECTED_SUMMARY
    click_control 按钮_使用说明
    pointer move 0 0
    wait_text "$pid" 提示 "$2"
    stable_pixels "$1" "$toggle_x" "$toggle_y" "$toggle_w" "$toggle_h"
  }
  check "toggle: the instructions" "$instructions" "$(toggle caption1 "$instructions")"
  shot toggled
  check "toggle again: the credits" "$credits" "$(toggle caption2 "$credits")"
  check "toggle: the caption changes" no "$(same_pixels caption1 caption2)"
  check "toggle a third time: the instructions" "$instructions" "$(toggle caption3 "$instructions")"
  check "toggle: the caption comes back" yes "$(same_pixels caption1 caption3)"
}
[ -n "$start" ] && window_in_use

keys -k Escape
check "accessible: Esc asks" yes "$(wait_title "$question")"
shot question
keys -k Return
wait_exit "$pid"
check "accessible: Yes ends with exit code 0" 0 "$exit_code"
check "accessible: nothing on stderr" "" "$(cat "$work/program.err")"
stop_pointer
kill "$bus_keeper" 2>/dev/null
bus_keeper=""

if [ -n "${ZEK_SCREENSHOTS:-}" ]; then
  mkdir -p "$ZEK_SCREENSHOTS"
  cp "$shots"/*.png "$ZEK_SCREENSHOTS"/
  echo "screenshots in $ZEK_SCREENSHOTS: $(cd "$shots" && echo ./*.png)"
fi

# The compositor going away is a lost display: 255 and one line.
start_program
check "before the compositor goes: window appears" yes "$(wait_title "$title")"
kill "$compositor"
wait "$compositor" 2>/dev/null
compositor=""
check_display_lost "compositor gone" "$pid" "$work/program.err"

finish_checks
