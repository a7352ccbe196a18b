# Sourced by the tests that use the real program through the AT-SPI
# accessibility bus, after checks.sh (whose wait_text and wait_texts use
# texts and text_of from here): the program's own texts, and reading and
# acting on its controls. Needs here (the tests folder) and system_python
# (an interpreter with pyatspi).

title="ZEK_装备外观计算器 V1.1"
question="温馨提示："
error_title="错误警告："
result_start="DB字段Shap值"
# As window_texts.py writes line breaks.
credits='软件作者：ZEK 示例工作室（虚构）\n联系电话：000-0000-0000\n电子邮箱：zek.author@example.com'
instructions='①、支持同名 .PAK 文件的衣服和武器外观计算。\n②、计算显示结果为 DB数据库 字段的 Shap 值。\n③、软件只计算到盛大素材，如需扩展推荐新建 PAK 文件。'
summary() { printf '当前选中素材：%s\\n选中图片编号：%s\\nDB数据库字段：%s' "$@"; }

# What the program shows: role, name and text of each control, a line each.
texts() { "$system_python" "$here/support/window_texts.py" "$1" 2>/dev/null || true; }
field() {  # field ROLE NAME: the text of that control in texts' output on stdin
  awk -F '\t' -v role="$1" -v name="$2" '$1 == role && $2 == name { print $3; exit }'
}
text_of() { texts "$1" | field text "$2"; }
shown() {  # shown PID ROLE NAME yes|no: "yes" once the object is (or is no longer) there, 15 s at most
  local want=1
  [ "$4" = yes ] || want=0
  for _ in $(seq 150); do
    texts "$1" | awk -F '\t' -v role="$2" -v name="$3" -v want="$want" \
      '$1 == role && $2 == name { found = 1 } END { exit found != want }' && { echo yes; return; }
    sleep 0.1
  done
  echo no
}
shows() { shown "$1" "$2" "$3" yes; }  # shows PID ROLE NAME
gone() { shown "$1" "$2" "$3" no; }    # gone PID ROLE NAME
# act PID press NAME | act PID set NAME TEXT: as a screen reader presses a
# button or sets a text box's text.
act() { "$system_python" "$here/support/window_action.py" "$@"; }
