"""A seeded monkey in front of the real program: random clicks, keys, wheel
turns, pastes, material choices, calculations, error boxes and close
questions, all as real X input (xdotool, xclip, wmctrl), with the program read
back through the AT-SPI accessibility bus after every action and held to rules
the test computes itself, from its own copy of the material lists and the
number rules.

Usage: dbus-run-session -- python3 monkey_test.py PROGRAM [--seed N] [--actions N]
with DISPLAY set to a display with a window manager (scripts/virtual-display.sh).
The seed is printed first; the same seed replays the same sequence.
"""

import argparse
import os
import random
import re
import signal
import subprocess
import sys
import tempfile
import time

import pyatspi
from gi.repository import Atspi

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "support"))
from atspi_program import WINDOW_TITLE, find_application, start  # noqa: E402

# ---------------------------------------------------------------------------
# The test's own model of the program.

# Per list, in combo order: file name, highest image number, Shap offset.
WEAPONS = [
    ("Weapon.wzl", 45599, 1),
    ("Weapon2.wzl", 25199, 100),
    ("Weapon3.wzl", 32399, 150),
    ("Weapon4.wzl", 32399, 200),
    ("Weapon5.wzl", 10799, 250),
]
CLOTHES = [
    ("Hum.wzl", 14399, 1),
    ("Hum2.wzl", 14399, 100),
    ("Hum3.wzl", 27599, 150),
    ("Hum4.wzl", 11375, 200),
    ("Hum5.wzl", 2399, 250),
]
IMAGES_PER_SHAPE = 1200
MATERIALS = {name: (top, offset) for name, top, offset in WEAPONS + CLOTHES}

RESULT_INITIAL = "DB字段Shap值"
IMAGE_INITIAL = "0"
RANGE_RESET = "0"
CREDITS = "软件作者：ZEK 示例工作室（虚构）\n联系电话：000-0000-0000\n电子邮箱：zek.author@example.com"
INSTRUCTIONS = (
    "①、支持同名 .PAK 文件的衣服和武器外观计算。\n"
    "②、计算显示结果为 DB数据库 字段的 Shap 值。\n"
    "③、软件只计算到盛大素材，如需扩展推荐新建 PAK 文件。"
)
QUESTION_TITLE = "温馨提示："
QUESTION_TEXT = "程序将要关闭，确定要关闭吗？"
ERROR_TITLE = "错误警告："
YES, NO, OK = "是(Y)", "否(N)", "确定"
SUMMARY = re.compile("当前选中素材：(.*)\n选中图片编号：(.*)\nDB数据库字段：(.*)", re.S)
INT32_MIN, INT32_MAX = -(2**31), 2**31 - 1
MAX_LENGTH = 32767  # QLineEdit's default


def count_text(top):
    return f"{top + 1} 张图片"


def shap_text(value):
    return f"Shap值 = {value}"


def range_text(top):
    return f"请输入 0-{top} 之间的数值！"


def summary_text(material, image, result):
    return f"当前选中素材：{material}\n选中图片编号：{image}\nDB数据库字段：{result}"


def normalised(text):
    """What a number box keeps on losing the focus: a leading decimal integer
    of the UTF-8 text (C blanks skipped, one sign), clamped to 32 bits,
    written plainly, zero as nothing."""
    data = text.encode("utf-8", "surrogatepass")
    i = 0
    while i < len(data) and data[i] in b" \t\n\v\f\r":
        i += 1
    negative = False
    if i < len(data) and data[i] in b"+-":
        negative = data[i] == ord("-")
        i += 1
    end = i
    while end < len(data) and 0x30 <= data[end] <= 0x39:
        end += 1
    digits = data[i:end].lstrip(b"0")
    value = INT32_MAX + 1 if len(digits) > 12 else int(digits or b"0")
    value = max(INT32_MIN, min(INT32_MAX, -value if negative else value))
    return "" if value == 0 else str(value)


def bmp(text):
    return all(ord(c) <= 0xFFFF for c in text)


def settled_box_text(text):
    """A number box that lost the focus holds its normalised text, or the "0"
    it starts with or is reset to after an out-of-range number."""
    return text in (IMAGE_INITIAL, RANGE_RESET) or normalised(text) == text


def calculation(image_text, material):
    """(valid, result text) for a calculation on a settled box text."""
    top, offset = MATERIALS[material]
    value = int(image_text) if image_text not in ("", "-") else 0
    if not 0 <= value <= top:
        return False, None
    return True, shap_text(value // IMAGES_PER_SHAPE + offset)


def possible_results(material):
    top, offset = MATERIALS[material]
    shaps = {shap_text(offset + block) for block in range(top // IMAGES_PER_SHAPE + 1)}
    return {RESULT_INITIAL, count_text(top)} | shaps


class Failure(Exception):
    pass


# ---------------------------------------------------------------------------
# The program as read through the accessibility bus.

PANELS = [
    # name, combo's list, title label, box, result, button
    ("weapon", WEAPONS, "武器外观计算(盛大素材)", "武器图片编号", "武器结果", "武器计算"),
    ("clothes", CLOTHES, "衣服外观计算(盛大素材)", "衣服图片编号", "衣服结果", "衣服计算"),
]


def states(node):
    return node.getState()


def extents(node):
    e = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return (e.x, e.y, e.width, e.height)


def text_of(node):
    return node.queryText().getText(0, -1)


class Panel:
    def __init__(self, frame, row):
        self.name, _, _, box_name, result_name, button_name = row
        self.combo = self.box = self.result = self.button = None
        for node in frame:
            role = node.getRole()
            if role == pyatspi.ROLE_COMBO_BOX:
                self.combo = node
            elif role == pyatspi.ROLE_TEXT and node.name == box_name:
                self.box = node
            elif role == pyatspi.ROLE_TEXT and node.name == result_name:
                self.result = node
            elif role == pyatspi.ROLE_PUSH_BUTTON and node.name == button_name:
                self.button = node
        if None in (self.combo, self.box, self.result, self.button):
            raise Failure(f"{self.name} panel: a control is missing on the accessibility bus")
        self.list = self.combo[0]

    def combo_face(self):
        """The part of the combo box that takes clicks: the number box,
        stacked above it, covers its lowest pixels."""
        x, y, w, h = extents(self.combo)
        return x, y, w, min(h, extents(self.box)[1] - y)


class Program:
    """One run of the program, from start to its end."""

    def __init__(self, path, work):
        self.stderr_path = os.path.join(work, f"stderr-{time.monotonic_ns()}")
        self.stderr = open(self.stderr_path, "wb")
        self.process = start(path, stderr=self.stderr)
        self.app = find_application(self.process, time.monotonic() + 30)
        if self.app is None:
            self.stop()
            raise Failure("the program's window did not appear on the accessibility bus")
        # Read everything afresh: a cache would lag behind the program.
        Atspi.Accessible.set_cache_mask(self.app, Atspi.Cache.NONE)
        self.main = next(n for n in self.app if n is not None and n.name == WINDOW_TITLE)
        frames = [n for n in self.main if n.getRole() == pyatspi.ROLE_FILLER]
        self.panels = []
        for row in PANELS:
            frame = next(f for f in frames if any(c.name == row[2] for c in f))
            self.panels.append(Panel(frame, row))
        named = {(n.getRole(), n.name): n for n in self.main}
        self.toggle = named[(pyatspi.ROLE_PUSH_BUTTON, "使用说明")]
        self.summary = named[(pyatspi.ROLE_TEXT, "提示")]
        self.window_id = None

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
        self.process.wait()
        self.stderr.close()

    def error_output(self):
        self.stderr.flush()
        with open(self.stderr_path, "rb") as f:
            return f.read()


class Snapshot:
    """Everything the checks read, at one moment."""

    def __init__(self, program):
        self.returncode = program.process.poll()
        self.dialogs = []
        self.dialog_extents = {}
        self.panels = []
        if self.returncode is not None:
            self.key = ("ended", self.returncode)
            return
        for window in program.app:
            if window is None or window.name == WINDOW_TITLE:
                continue
            labels = [n.name for n in window if n.getRole() == pyatspi.ROLE_LABEL and n.name]
            buttons = {}
            for child in window:
                for node in child:
                    if node.getRole() == pyatspi.ROLE_PUSH_BUTTON:
                        buttons[node.name] = (extents(node), states(node).contains(pyatspi.STATE_FOCUSED))
            self.dialogs.append((window.name, tuple(labels), buttons))
            self.dialog_extents[window.name] = extents(window)
        self.main_active = states(program.main).contains(pyatspi.STATE_ACTIVE)
        for panel in program.panels:
            box_text = panel.box.queryText()
            self.panels.append({
                "material": panel.combo.name,
                "combo_focused": states(panel.combo).contains(pyatspi.STATE_FOCUSED),
                "dropped": states(panel.list).contains(pyatspi.STATE_VISIBLE),
                "box": box_text.getText(0, -1),
                "caret": box_text.caretOffset,
                "selected": box_text.getNSelections() > 0,
                "box_focused": states(panel.box).contains(pyatspi.STATE_FOCUSED),
                "result": text_of(panel.result),
                "result_focused": states(panel.result).contains(pyatspi.STATE_FOCUSED),
                "button_focused": states(panel.button).contains(pyatspi.STATE_FOCUSED),
            })
        self.toggle_focused = states(program.toggle).contains(pyatspi.STATE_FOCUSED)
        self.summary = text_of(program.summary)
        self.key = (
            repr([(t, l, sorted(b.items())) for t, l, b in self.dialogs]),
            self.main_active,
            repr([sorted(p.items()) for p in self.panels]),
            self.toggle_focused,
            self.summary,
        )

    @property
    def ended(self):
        return self.returncode is not None

    def dialog(self, title):
        return next((d for d in self.dialogs if d[0] == title), None)

    def dropped(self):
        return next((i for i, p in enumerate(self.panels) if p["dropped"]), None)

    def describe(self):
        if self.ended:
            return f"  the program ended with status {self.returncode}"
        lines = [f"  dialogs: {[(t, l, list(b)) for t, l, b in self.dialogs]}"]
        lines.append(f"  main window active: {self.main_active}")
        for name, p in zip([row[0] for row in PANELS], self.panels):
            shown = dict(p)
            if len(shown["box"]) > 60:
                shown["box"] = shown["box"][:40] + f"... ({len(p['box'])} characters)"
            lines.append(f"  {name}: {shown}")
        lines.append(f"  toggle focused: {self.toggle_focused}; summary: {self.summary!r}")
        return "\n".join(lines)


# ---------------------------------------------------------------------------
# Real input.

def run(*command, data=None):
    return subprocess.run([str(c) for c in command], input=data, stdout=subprocess.PIPE,
                          stderr=subprocess.DEVNULL, check=False)


def xdotool(*args):
    run("xdotool", *[str(a) for a in args])


def click(x, y, button=1, repeat=1):
    xdotool("mousemove", "--sync", x, y, "click", "--repeat", repeat, "--delay", 40, button)


def inside(rng, box, margin=2):
    x, y, w, h = box
    return (rng.randint(x + margin, x + max(margin, w - 1 - margin)),
            rng.randint(y + margin, y + max(margin, h - 1 - margin)))


class Clipboard:
    """The X clipboard held by xclip, which serves it until told to stop or
    until the program takes it over by copying."""

    def __init__(self):
        self.owner = None

    def set(self, data):
        self.stop()
        self.owner = subprocess.Popen(
            ["xclip", "-quiet", "-selection", "clipboard", "-t", "UTF8_STRING", "-i"],
            stdin=subprocess.PIPE, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.owner.stdin.write(data)
        self.owner.stdin.close()
        # Serving starts once xclip owns the selection: read it back.
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline:
            if run("xclip", "-o", "-selection", "clipboard", "-t", "UTF8_STRING").stdout == data:
                return
            time.sleep(0.05)
        raise Failure("xclip did not take the clipboard")

    def stop(self):
        if self.owner is not None:
            if self.owner.poll() is None:
                self.owner.kill()
            self.owner.wait()
            self.owner = None


def random_paste(rng):
    """Bytes for the clipboard, and whether they are plain enough to predict
    the box's text after the paste."""
    kind = rng.choice(["digits", "full-width", "mixed", "unicode", "invalid", "huge", "blanks"])
    if kind == "digits":
        text = rng.choice(["", "-", "+"]) + "".join(rng.choice("0123456789") for _ in range(rng.randint(1, 12)))
    elif kind == "full-width":
        text = "".join(rng.choice("０１２３４５６７８９－＋．ｅ　") for _ in range(rng.randint(1, 8)))
    elif kind == "mixed":
        text = "".join(rng.choice("0123456789-+. eE１２－abc\t") for _ in range(rng.randint(1, 16)))
    elif kind == "unicode":
        text = "".join(chr(rng.choice([rng.randint(0x20, 0x7E), rng.randint(0xA0, 0x2FFF),
                                       rng.randint(0x4E00, 0x9FFF), rng.randint(0xFF01, 0xFF5E),
                                       rng.randint(0x1F300, 0x1F6FF)]))
                       for _ in range(rng.randint(1, 12)))
    elif kind == "invalid":
        pieces = [b"12", b"\xff", b"\xc0\xb1", b"\xe4\xb8", b"\x80", b"-3", b"\xef\xbc\x91", b"\xed\xa0\x80"]
        return b"".join(rng.choice(pieces) for _ in range(rng.randint(1, 8))), False
    elif kind == "huge":
        unit = rng.choice(["9", "0123456789", "１", "a9", "-"])
        text = (unit * (100_000 // len(unit) + 1))[:100_000]
    else:
        text = rng.choice([" ", "\t", "\u3000", "\n"]) * rng.randint(1, 3) + str(rng.randint(-99999, 99999))
    plain = all(" " <= c <= "\uFFFF" and c != "\x7f" for c in text)
    return text.encode("utf-8"), plain


# ---------------------------------------------------------------------------
# The monkey.

EDIT_KEYS = ["BackSpace", "Delete", "Home", "End", "Left", "Right", "shift+Home", "shift+End",
             "shift+Left", "shift+Right", "ctrl+a", "ctrl+c", "ctrl+x", "ctrl+v", "ctrl+z",
             "ctrl+shift+z", "ctrl+y", "ctrl+Left", "ctrl+Right", "Return", "Up", "Down"]
COMBO_KEYS = ["Up", "Down", "Home", "End", "Prior", "Next", "w", "h", "W", "H", "space", "alt+Down", "F4"]


class Monkey:
    def __init__(self, args, work):
        self.args = args
        self.work = work
        self.rng = random.Random(args.seed)
        self.clipboard = Clipboard()
        self.log = []
        self.program = None
        self.restarts = 0
        self.counts = {}
        self.index = 0
        self.resent_closes = 0

    # -- program life ------------------------------------------------------

    def launch(self):
        self.program = Program(self.args.program, self.work)
        found = run("timeout", "10", "xdotool", "search", "--sync", "--onlyvisible", "--pid", self.program.process.pid,
                    "--name", f"^{WINDOW_TITLE}$").stdout.split()
        if not found:
            raise Failure("the program's window is not on the X display")
        self.program.window_id = found[0].decode()
        xdotool("windowactivate", "--sync", self.program.window_id)
        # The texts the toggle showed, in order: it alternates from the credits.
        self.toggle_shown = CREDITS
        self.pending_summary = None
        self.snapshot = self.wait_for(lambda s: s.main_active, "the main window active after start")

    def ended_cleanly(self, why):
        process = self.program.process
        deadline = time.monotonic() + 20
        while process.poll() is None and time.monotonic() < deadline:
            time.sleep(0.05)
        if process.poll() is None:
            raise Failure(f"{why}: the program did not end within 20 s")
        if process.returncode != 0:
            raise Failure(f"{why}: exit code {process.returncode}, expected 0")
        errors = self.program.error_output()
        self.program.stop()
        if errors:
            raise Failure(f"{why}: standard error holds {errors[:500]!r}")

    # -- observation ---------------------------------------------------------

    def take(self):
        """A snapshot; the tree may change under the reader, so it retries."""
        for _ in range(20):
            try:
                return Snapshot(self.program)
            except Failure:
                raise
            except Exception:  # pyatspi raises whatever D-Bus reports
                if self.program.process.poll() is not None:
                    return Snapshot(self.program)
                time.sleep(0.05)
        return Snapshot(self.program)

    def settle(self, seconds=5):
        """The first snapshot that two later readings confirm, or the last one
        when the program keeps changing."""
        previous = self.take()
        deadline = time.monotonic() + seconds
        same = 0
        while time.monotonic() < deadline and same < 2:
            time.sleep(0.03)
            current = self.take()
            same = same + 1 if current.key == previous.key else 0
            previous = current
        return previous

    def wait_for(self, condition, what, seconds=10):
        deadline = time.monotonic() + seconds
        while True:
            snap = self.settle()
            if condition(snap):
                return snap
            if time.monotonic() > deadline:
                raise Failure(f"expected {what}; the program shows\n{snap.describe()}")

    def check_error_output(self):
        errors = self.program.error_output()
        if errors:
            raise Failure(f"standard error holds {errors[:500]!r}")

    # -- invariants ---------------------------------------------------------

    def violations(self, before, after):
        found = []
        if after.ended:
            return [f"the program ended with status {after.returncode}"]
        for title, labels, buttons in after.dialogs:
            if title == QUESTION_TITLE:
                if QUESTION_TEXT not in labels or set(buttons) != {YES, NO}:
                    found.append(f"close question reads {labels} with buttons {list(buttons)}")
            elif title == ERROR_TITLE:
                allowed = {range_text(MATERIALS[p["material"]][0]) for p in after.panels}
                if not set(labels) & allowed or set(buttons) != {OK}:
                    found.append(f"error box reads {labels} with buttons {list(buttons)}, "
                                 f"expected one of {sorted(allowed)}")
            else:
                found.append(f"unexpected window {title!r} {labels}")
        for i, (name, materials, *_) in enumerate(PANELS):
            p, q = before.panels[i] if not before.ended else None, after.panels[i]
            names = [m[0] for m in materials]
            if q["material"] not in names:
                found.append(f"{name} combo shows {q['material']!r}")
                continue
            if q["result"] not in possible_results(q["material"]):
                found.append(f"{name} result {q['result']!r} is impossible for {q['material']}")
            if not q["box_focused"] and not settled_box_text(q["box"]):
                found.append(f"{name} box holds {q['box'][:80]!r} without the focus")
            if p is None:
                continue
            # An out-of-range number resets the box as its error box opens.
            reset = (after.dialog(ERROR_TITLE) is not None and q["box"] == RANGE_RESET
                     and not before.dialog(ERROR_TITLE))
            if p["box_focused"] and not q["box_focused"]:
                if q["box"] != normalised(p["box"]) and not reset:
                    found.append(f"{name} box lost the focus holding {p['box'][:80]!r}: "
                                 f"{q['box'][:80]!r}, expected {normalised(p['box'])!r}")
            elif not p["box_focused"] and not q["box_focused"]:
                # Unchanged, or normalised when the focus passed through it (Tab x3).
                if q["box"] not in (p["box"], normalised(p["box"])) and not reset:
                    found.append(f"{name} box changed without the focus: {p['box'][:80]!r} -> {q['box'][:80]!r}")
            if q["material"] != p["material"] and not q["dropped"]:
                if q["result"] != count_text(MATERIALS[q["material"]][0]):
                    found.append(f"{name} material {p['material']} -> {q['material']} but the result "
                                 f"reads {q['result']!r}")
        found += self.summary_violations(before, after)
        return found

    def summary_violations(self, before, after):
        text = after.summary
        if text in (CREDITS, INSTRUCTIONS):
            changed = before.ended or text != before.summary
            if changed and text == self.toggle_shown:
                return [f"the toggle showed {text[:12]!r} twice in a row"]
            return []
        match = SUMMARY.fullmatch(text)
        if not match:
            return [f"summary box holds {text!r}"]
        material, image, result = match.groups()
        if material not in MATERIALS:
            return [f"summary names material {material!r}"]
        found = []
        if not settled_box_text(image):
            found.append(f"summary's image number {image!r} is not a settled box text")
        elif image != RANGE_RESET:
            valid, expected = calculation(image, material)
            if not valid:
                found.append(f"summary shows a result for {image} out of {material}'s range")
            elif result != expected:
                found.append(f"summary: {material} image {image} gives {result!r}, expected {expected!r}")
        if result not in possible_results(material):
            found.append(f"summary's result {result!r} impossible for {material}")
        if not before.ended and text != before.summary:
            # A new summary is written from its panel's controls as they stand.
            panel = after.panels[0 if material in [m[0] for m in WEAPONS] else 1]
            if (panel["material"], panel["box"], panel["result"]) != (material, image, result):
                found.append(f"new summary {text!r} does not match its panel "
                             f"({panel['material']}, {panel['box'][:40]!r}, {panel['result']!r})")
        return found

    def observe(self, expectation=None):
        """Settles, waits for the expected state, and holds the program to the
        invariants; bounded by a deadline, since X input arrives when it does."""
        before = self.snapshot
        after = self.settle()
        deadline = time.monotonic() + 10
        while True:
            problems = self.violations(before, after)
            if expectation is not None and not problems:
                wrong = expectation(after)
                if wrong:
                    problems = [wrong]
            if not problems:
                break
            if time.monotonic() > deadline or after.ended:
                raise Failure("; ".join(problems) + "\n" + after.describe())
            time.sleep(0.1)
            after = self.settle()
        if not after.ended:
            self.check_error_output()
        # The toggle alternates; a summary change to one of its texts is a press.
        if after.summary in (CREDITS, INSTRUCTIONS) and (before.ended or after.summary != before.summary):
            self.toggle_shown = after.summary
        self.note_error_box(before, after)
        self.snapshot = after
        return after

    def note_error_box(self, before, after):
        """When an error box appears, the summary it leaves once dismissed."""
        if after.dialog(ERROR_TITLE) and not before.dialog(ERROR_TITLE):
            message = after.dialog(ERROR_TITLE)[1]
            for p in after.panels:
                if range_text(MATERIALS[p["material"]][0]) in message and p["box"] == RANGE_RESET:
                    self.pending_summary = summary_text(p["material"], RANGE_RESET, p["result"])

    # -- actions --------------------------------------------------------------

    def act(self, index):
        self.index = index
        snap = self.snapshot
        if snap.dialog(ERROR_TITLE):
            return self.dismiss_error(snap)
        if snap.dialog(QUESTION_TITLE):
            return self.answer_question(snap)
        if snap.dropped() is not None:
            return self.in_dropped_list(snap, snap.dropped())
        choices = [
            (12, self.click_control), (8, self.click_anywhere), (8, self.tab), (10, self.type_digits),
            (5, self.type_letters), (10, self.edit_key), (8, self.paste), (6, self.choose_by_mouse),
            (5, self.choose_by_keys), (5, self.wheel), (8, self.calculate_by_click),
            (4, self.calculate_by_keys), (3, self.toggle), (5, self.close_request),
            (2, self.hover), (2, self.double_click), (2, self.drag_select), (4, self.out_of_range),
        ]
        total = sum(w for w, _ in choices)
        pick = self.rng.uniform(0, total)
        for weight, action in choices:
            pick -= weight
            if pick <= 0:
                return action(snap)
        return choices[-1][1](snap)

    def record(self, what):
        self.log.append(what)
        kind = what.split(" ", 1)[0]
        self.counts[kind] = self.counts.get(kind, 0) + 1
        if self.args.verbose:
            print(f"{len(self.log)}: {what}", flush=True)

    def panel_nodes(self, i):
        return self.program.panels[i]

    def click_control(self, snap):
        i = self.rng.randrange(2)
        panel = self.panel_nodes(i)
        node = self.rng.choice([panel.combo, panel.box, panel.result, panel.button, self.program.toggle,
                                self.program.summary])
        x, y = inside(self.rng, panel.combo_face() if node is panel.combo else extents(node))
        self.record(f"click {node.name!r} at {x},{y}")
        click(x, y)
        if node is panel.button:
            return self.expect_calculation(snap, i)
        return self.observe()

    def click_anywhere(self, snap):
        x, y = inside(self.rng, extents(self.program.main), 0)
        button = self.rng.choice([1, 1, 1, 2])
        self.record(f"click button {button} at {x},{y}")
        click(x, y, button)
        return self.observe()

    def tab(self, snap):
        key = self.rng.choice(["Tab", "shift+Tab"])
        times = self.rng.randint(1, 3)
        self.record(f"key {key} x{times}")
        xdotool("key", "--delay", 30, *([key] * times))
        return self.observe()

    def focused_box(self, snap):
        return next((i for i, p in enumerate(snap.panels) if p["box_focused"]), None)

    def type_digits(self, snap):
        text = self.rng.choice(["", "-"]) + "".join(
            self.rng.choice("0123456789-" if self.rng.random() < 0.1 else "0123456789")
            for _ in range(self.rng.randint(1, 12)))
        return self.type_text(snap, text)

    def type_letters(self, snap):
        text = "".join(self.rng.choice("abcdefwhynEDQ +.,;/=_") for _ in range(self.rng.randint(1, 6)))
        return self.type_text(snap, text)

    def type_text(self, snap, text):
        self.record(f"type {text!r}")
        xdotool("type", "--delay", 20, "--", text)
        i = self.focused_box(snap)
        p = snap.panels[i] if i is not None else None
        if p is None or p["selected"] or not bmp(p["box"]):
            return self.observe()
        # Only digits and "-" get through the box's key filter.
        kept = "".join(c for c in text if c in "0123456789-")
        expected = p["box"][:p["caret"]] + kept + p["box"][p["caret"]:]
        if len(expected) > 32767:
            return self.observe()

        def typed(s):
            if s.panels[i]["box"] != expected:
                return f"typing {text!r} at {p['caret']} into {p['box'][:40]!r} left {s.panels[i]['box'][:60]!r}"
            return None
        return self.observe(typed)

    def edit_key(self, snap):
        key = self.rng.choice(EDIT_KEYS)
        self.record(f"key {key}")
        xdotool("key", key)
        return self.observe()

    def paste(self, snap):
        data, plain = random_paste(self.rng)
        self.clipboard.set(data)
        shown = data[:30] + (b"..." if len(data) > 30 else b"")
        self.record(f"paste {shown!r} ({len(data)} bytes)")
        xdotool("key", "ctrl+v")
        i = self.focused_box(snap)
        if i is None or not plain or snap.panels[i]["selected"] or not bmp(snap.panels[i]["box"]):
            return self.observe()
        before, caret = snap.panels[i]["box"], snap.panels[i]["caret"]
        clip = data.decode("utf-8")

        def pasted(s):
            # The paste goes in at the caret, unfiltered, cut at QLineEdit's length limit.
            now = s.panels[i]["box"]
            k = len(now) - len(before)
            whole = k == len(clip) or (0 <= k < len(clip) and len(now) == MAX_LENGTH)
            if not whole or now != before[:caret] + clip[:k] + before[caret:]:
                return f"pasting {len(clip)} characters at {caret} into {before[:40]!r} left {now[:60]!r}"
            return None
        return self.observe(pasted)

    def choose_by_mouse(self, snap):
        i = self.rng.randrange(2)
        panel = self.panel_nodes(i)
        x, y = inside(self.rng, panel.combo_face())
        self.record(f"choose-by-mouse {PANELS[i][0]} combo at {x},{y}")
        click(x, y)
        self.observe(lambda s: None if s.panels[i]["dropped"] else f"the {PANELS[i][0]} list dropped down")
        return self.pick_item(i)

    def pick_item(self, i):
        panel = self.panel_nodes(i)
        item = self.rng.randrange(len(PANELS[i][1]))
        name = PANELS[i][1][item][0]
        x, y = inside(self.rng, extents(panel.list[item]))
        self.record(f"click-item {name} at {x},{y}")
        click(x, y)
        return self.expect_chosen(i, name)

    def expect_chosen(self, i, name):
        top = MATERIALS[name][0]

        def chosen(s):
            p = s.panels[i]
            if (p["material"], p["result"], p["dropped"], p["box_focused"]) != (name, count_text(top), False, True):
                return (f"after choosing {name}: the combo shows {p['material']}, the result "
                        f"{p['result']!r}, the focus on the box: {p['box_focused']}")
            return None
        return self.observe(chosen)

    def choose_by_keys(self, snap):
        i = next((i for i, p in enumerate(snap.panels) if p["combo_focused"]), None)
        if i is None:
            # The combo comes before its box in the Tab order.
            i = self.rng.randrange(2)
            x, y = inside(self.rng, extents(self.panel_nodes(i).box))
            self.record(f"focus the {PANELS[i][0]} box at {x},{y}, then shift+Tab")
            click(x, y)
            self.observe(lambda s: None if s.panels[i]["box_focused"] else "the box focused")
            xdotool("key", "shift+Tab")
            snap = self.observe(lambda s: None if s.panels[i]["combo_focused"] else "the combo focused")
        names = [m[0] for m in PANELS[i][1]]
        at = names.index(snap.panels[i]["material"])
        key = self.rng.choice(COMBO_KEYS + ["wheel-up", "wheel-down"])
        # Where a single step goes; the ends do not wrap.
        moves = {"Up": max(at - 1, 0), "Down": min(at + 1, len(names) - 1), "Home": 0,
                 "End": len(names) - 1, "wheel-up": max(at - 1, 0), "wheel-down": min(at + 1, len(names) - 1)}
        self.record(f"combo-key {key} on {names[at]}")
        if key.startswith("wheel"):
            click(*inside(self.rng, self.panel_nodes(i).combo_face()), 4 if key == "wheel-up" else 5)
        else:
            xdotool("key", key)
        if key not in moves:
            return self.observe()
        if moves[key] == at:
            return self.observe(lambda s: None if s.panels[i]["material"] == names[at]
                                else f"{key} at {names[at]} to stay there")
        return self.expect_chosen(i, names[moves[key]])

    def wheel(self, snap):
        i = self.rng.randrange(2)
        target = self.panel_nodes(i).combo if self.rng.random() < 0.7 else self.program.main
        x, y = inside(self.rng, extents(target))
        button = self.rng.choice([4, 5])
        times = self.rng.randint(1, 3)
        self.record(f"wheel {'up' if button == 4 else 'down'} x{times} at {x},{y}")
        click(x, y, button, times)
        return self.observe()

    def hover(self, snap):
        x, y = inside(self.rng, extents(self.program.main), 0)
        self.record(f"mousemove {x},{y}")
        xdotool("mousemove", "--sync", x, y)
        return self.observe()

    def double_click(self, snap):
        i = self.rng.randrange(2)
        node = self.rng.choice([self.panel_nodes(i).box, self.panel_nodes(i).result])
        x, y = inside(self.rng, extents(node))
        self.record(f"double-click {node.name!r}")
        click(x, y, 1, 2)
        return self.observe()

    def drag_select(self, snap):
        i = self.rng.randrange(2)
        box = extents(self.panel_nodes(i).box)
        (x0, y0), (x1, y1) = inside(self.rng, box), inside(self.rng, box)
        self.record(f"drag {x0},{y0} -> {x1},{y1}")
        xdotool("mousemove", "--sync", x0, y0, "mousedown", 1, "mousemove", "--sync", x1, y1, "mouseup", 1)
        return self.observe()

    def toggle(self, snap):
        if snap.toggle_focused and self.rng.random() < 0.5:
            self.record("key space on the toggle")
            xdotool("key", "space")
        else:
            self.record("click the toggle")
            click(*inside(self.rng, extents(self.program.toggle)))
        shows = INSTRUCTIONS if self.toggle_shown == CREDITS else CREDITS
        return self.observe(lambda s: None if s.summary == shows else f"the toggle to show {shows[:12]!r}")

    # Calculations: the expected outcome comes from the box's text as it
    # stands when the button takes the focus.
    def calculate_by_click(self, snap, i=None):
        i = self.rng.randrange(2) if i is None else i
        self.record(f"calculate {PANELS[i][0]} by click")
        click(*inside(self.rng, extents(self.panel_nodes(i).button)))
        return self.expect_calculation(snap, i)

    def calculate_by_keys(self, snap):
        for i, p in enumerate(snap.panels):
            if p["button_focused"]:
                self.record(f"calculate {PANELS[i][0]} by space")
                xdotool("key", "space")
                return self.expect_calculation(snap, i)
            if p["box_focused"]:
                self.record(f"calculate {PANELS[i][0]} by Tab and space")
                xdotool("key", "--delay", 30, "Tab", "space")
                return self.expect_calculation(snap, i)
        return self.tab(snap)

    def expect_calculation(self, snap, i):
        p = snap.panels[i]
        image = normalised(p["box"]) if p["box_focused"] else p["box"]
        material = p["material"]
        if not settled_box_text(image):
            return self.observe()  # the invariants report the box
        valid, result = calculation(image, material)
        outcome = "calculated" if valid else "refused"
        self.counts[outcome] = self.counts.get(outcome, 0) + 1
        if valid:
            summary = summary_text(material, image, result)

            def calculated(s):
                q = s.panels[i]
                if s.dialogs or q["result"] != result or s.summary != summary:
                    return (f"{material} image {image!r}: expected {result!r} and summary {summary!r}")
                return None
            return self.observe(calculated)
        message = range_text(MATERIALS[material][0])

        def refused(s):
            box = s.dialog(ERROR_TITLE)
            if box is None or message not in box[1] or s.panels[i]["box"] != RANGE_RESET:
                return f"{material} image {image!r}: expected the error box {message!r} and the box reset"
            return None
        return self.observe(refused)

    def out_of_range(self, snap):
        """A number the material does not hold, typed over the box's text, then calculated."""
        i = self.rng.randrange(2)
        panel = self.panel_nodes(i)
        top = MATERIALS[snap.panels[i]["material"]][0]
        number = self.rng.choice([top + 1, top + self.rng.randint(2, 10**6), -self.rng.randint(1, 10**5),
                                  10**self.rng.randint(10, 14)])
        x, y = inside(self.rng, extents(panel.box))
        self.record(f"focus the {PANELS[i][0]} box at {x},{y}")
        click(x, y)
        self.observe(lambda s: None if s.panels[i]["box_focused"] else f"the {PANELS[i][0]} box focused")
        self.record("key ctrl+a")
        xdotool("key", "ctrl+a")
        self.observe()
        self.type_text(self.snapshot, str(number))
        if self.rng.random() < 0.5:
            return self.calculate_by_click(self.snapshot, i)
        return self.calculate_by_keys(self.snapshot)

    def close_request(self, snap):
        how = self.rng.choice(["Escape", "Escape", "wmctrl", "alt+F4"])
        self.record(f"close-request {how}")
        if how == "wmctrl":
            run("wmctrl", "-i", "-c", self.program.window_id)
        else:
            xdotool("key", how)
        asked = lambda s: None if s.dialog(QUESTION_TITLE) else "the close question"
        try:
            return self.observe(asked)
        except Failure as failure:
            if how != "wmctrl":
                raise Failure(f"{failure}\n{self.x_state()}") from None
            # Seen about once in 4,000 actions, and never on replay: a window
            # manager's close that brought no question. Said, and tried once
            # more; a second miss fails.
            print(f"WARNING: no close question after wmctrl -c in action {self.index + 1}; "
                  f"sending it again\n{self.x_state()}", flush=True)
            self.resent_closes += 1
            run("wmctrl", "-i", "-c", self.program.window_id)
            try:
                return self.observe(asked)
            except Failure as again:
                raise Failure(f"{again}\n{self.x_state()}") from None

    def x_state(self):
        """What the X server and the window manager say about the program's windows."""
        pid = self.program.process.pid
        lines = [f"  window manager list:\n{run('wmctrl', '-l', '-p').stdout.decode(errors='replace')}"]
        tree = run("xwininfo", "-root", "-children").stdout.decode(errors="replace")
        lines.append("  top-level windows:\n" + "".join(
            line + "\n" for line in tree.splitlines() if '"' in line))
        for window in run("xdotool", "search", "--all", "--pid", pid).stdout.decode().split():
            props = run("xprop", "-id", window, "WM_NAME", "WM_STATE", "_NET_WM_STATE",
                        "_NET_WM_ALLOWED_ACTIONS", "WM_PROTOCOLS", "_NET_WM_WINDOW_TYPE").stdout
            lines.append(f"  window {window}:\n{props.decode(errors='replace')}")
        return "".join(lines)

    def in_dropped_list(self, snap, i):
        how = self.rng.choice(["item", "item", "keys", "Return", "Escape", "wheel", "elsewhere"])
        if how == "item":
            return self.pick_item(i)
        if how == "keys":
            key = self.rng.choice(["Up", "Down", "Home", "End", "Prior", "Next"])
            self.record(f"list-key {key}")
            xdotool("key", key)
            return self.observe()
        if how == "Return":
            self.record("list-key Return")
            xdotool("key", "Return")
            return self.observe(lambda s: None if s.dropped() is None else "the list closed")
        if how == "Escape":
            self.record("list-key Escape")
            material = snap.panels[i]["material"]
            xdotool("key", "Escape")

            def closed(s):
                if s.dropped() is not None or s.dialogs or s.panels[i]["material"] != material:
                    return f"Esc to close the list only, {material} still chosen"
                return None
            return self.observe(closed)
        if how == "wheel":
            button = self.rng.choice([4, 5])
            self.record(f"list-wheel {button}")
            click(*inside(self.rng, extents(self.panel_nodes(i).list)), button)
            return self.observe()
        x, y = inside(self.rng, extents(self.program.main), 0)
        self.record(f"click-outside-list at {x},{y}")
        click(x, y)
        return self.observe()

    def dismiss_error(self, snap):
        how = self.rng.choice(["Return", "Escape", "space", "click", "wmctrl", "noise", "wmctrl-main"])
        if how == "wmctrl-main":
            # The window behind the box refuses the window manager's close meanwhile.
            self.record("close request to the window behind the error box")
            run("wmctrl", "-i", "-c", self.program.window_id)
            return self.observe(lambda s: None if [d[0] for d in s.dialogs] == [ERROR_TITLE]
                                else "the error box alone still open")
        if how == "noise":
            # Input the box must ignore or keep to itself: typing, a click on the window behind.
            behind = self.point_behind(snap.dialog_extents.get(ERROR_TITLE))
            if behind is None or self.rng.random() < 0.5:
                self.record("type into the error box")
                xdotool("type", "--delay", 20, "12-ab")
            else:
                x, y = behind
                self.record(f"click behind the error box at {x},{y}")
                click(x, y)
            return self.observe(lambda s: None if s.dialog(ERROR_TITLE) else "the error box still open")
        if how == "space" and not snap.dialog(ERROR_TITLE)[2][OK][1]:
            how = "Return"
        self.record(f"dismiss-error {how}")
        if how == "click":
            click(*inside(self.rng, snap.dialog(ERROR_TITLE)[2][OK][0]))
        elif how == "wmctrl":
            run("wmctrl", "-c", ERROR_TITLE)
        else:
            xdotool("key", how)
        expected, self.pending_summary = self.pending_summary, None

        def dismissed(s):
            if s.dialogs:
                return "the error box gone"
            if expected is not None and s.summary != expected:
                return f"the summary {expected!r} after the error box"
            return None
        return self.observe(dismissed)

    def frame_extents(self, title):
        """The window manager's frame around the program's window of this
        title, as (left, right, top, bottom): AT-SPI gives the inside only."""
        found = run("xdotool", "search", "--onlyvisible", "--pid", self.program.process.pid,
                    "--name", f"^{title}$").stdout.split()
        if not found:
            raise Failure(f"the window {title!r} is not on the X display\n{self.x_state()}")
        reply = run("xprop", "-notype", "-id", found[0].decode(), "32c", "_NET_FRAME_EXTENTS").stdout.decode()
        numbers = re.findall(r"\d+", reply.partition("=")[2])
        # A window manager that sets none draws no frame.
        return tuple(int(n) for n in numbers) if len(numbers) == 4 else (0, 0, 0, 0)

    def point_behind(self, box):
        """A point of the main window that the box does not cover, if any.
        Its frame counts: a click on its title bar or close button reaches the box."""
        if box is None:
            return None
        left, right, top, bottom = self.frame_extents(ERROR_TITLE)
        bx, by, bw, bh = box[0] - left, box[1] - top, box[2] + left + right, box[3] + top + bottom
        for _ in range(50):
            x, y = inside(self.rng, extents(self.program.main), 0)
            if not (bx - 3 <= x < bx + bw + 3 and by - 3 <= y < by + bh + 3):
                return x, y
        return None

    def answer_question(self, snap):
        how = self.rng.choice(["click-no", "Escape", "n", "wmctrl", "wmctrl-main", "noise"])
        if self.rng.random() < self.args.yes_rate:
            how = self.rng.choice(["click-yes", "y", "Return"])
            if how == "Return" and not snap.dialog(QUESTION_TITLE)[2][YES][1]:
                how = "y"
        if how == "noise":
            self.record("type into the close question")
            xdotool("type", "--delay", 20, "12-ab")
            return self.observe(lambda s: None if s.dialog(QUESTION_TITLE) else "the question still open")
        self.record(f"answer {how}")
        buttons = snap.dialog(QUESTION_TITLE)[2]
        if how == "click-no":
            click(*inside(self.rng, buttons[NO][0]))
        elif how == "click-yes":
            click(*inside(self.rng, buttons[YES][0]))
        elif how == "wmctrl":
            run("wmctrl", "-c", QUESTION_TITLE)
        elif how == "wmctrl-main":
            # The window manager's close on the main window is answered by the open question.
            run("wmctrl", "-i", "-c", self.program.window_id)
            return self.observe(lambda s: None if s.dialog(QUESTION_TITLE) else "the question still open")
        else:
            xdotool("key", how)
        if how in ("click-yes", "y", "Return"):
            self.ended_cleanly(f"answered Yes ({how})")
            self.restarts += 1
            self.launch()
            return self.snapshot
        return self.observe(lambda s: None if not s.dialogs and s.main_active else "the question gone")

    # -- the run --------------------------------------------------------------

    def finish(self):
        """Ends the program as a user would: close request, then Yes."""
        for _ in range(10):
            snap = self.snapshot
            if snap.dialog(ERROR_TITLE):
                xdotool("key", "Return")
            elif snap.dropped() is not None:
                xdotool("key", "Return")
            elif snap.dialog(QUESTION_TITLE):
                xdotool("key", "y")
                self.ended_cleanly("closing at the end")
                return
            else:
                run("wmctrl", "-i", "-c", self.program.window_id)
            self.snapshot = self.settle()
        raise Failure("could not close the program at the end")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("program")
    parser.add_argument("--seed", type=int, default=None)
    parser.add_argument("--actions", type=int, default=300)
    parser.add_argument("--yes-rate", type=float, default=0.15,
                        help="how often the close question is answered Yes")
    parser.add_argument("--verbose", action="store_true", help="print every action")
    args = parser.parse_args()
    if args.seed is None:
        args.seed = int.from_bytes(os.urandom(4), "little")
    print(f"monkey seed {args.seed}, {args.actions} actions "
          f"(replay: --seed {args.seed} --actions {args.actions})", flush=True)

    def on_overrun(signum, frame):
        raise Failure("the run overran its time limit")
    signal.signal(signal.SIGALRM, on_overrun)
    signal.alarm(120 + 3 * args.actions)

    started = time.monotonic()
    with tempfile.TemporaryDirectory() as work:
        monkey = Monkey(args, work)
        try:
            monkey.launch()
            for index in range(args.actions):
                monkey.act(index)
            monkey.finish()
        except Failure as failure:
            print(f"FAIL in action {monkey.index + 1}, input step {len(monkey.log)} "
                  f"(seed {args.seed}): {failure}", file=sys.stderr)
            print("last input steps:", file=sys.stderr)
            for n, what in list(enumerate(monkey.log, 1))[-15:]:
                print(f"  {n}: {what}", file=sys.stderr)
            return 1
        finally:
            signal.alarm(0)
            monkey.clipboard.stop()
            if monkey.program is not None:
                monkey.program.stop()
    counts = ", ".join(f"{k} {v}" for k, v in sorted(monkey.counts.items()))
    print(f"{args.actions} actions ({len(monkey.log)} input steps), {monkey.restarts} restarts, "
          f"{monkey.resent_closes} window-manager closes sent again, "
          f"{time.monotonic() - started:.0f} s; steps by kind: {counts}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
