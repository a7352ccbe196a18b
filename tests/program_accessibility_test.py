"""The real program read through the AT-SPI accessibility bus, as a screen
reader reads it: the painted captions are labels carrying their text, and each
material combo box and image-number box is labelled by its caption (and the
caption is the label for it).

Usage: dbus-run-session -- python3 program_accessibility_test.py <program>
with DISPLAY set. The private session bus activates at-spi2-core's bus
launcher and registry; the program is killed at the end whatever happens.
"""

import os
import signal
import sys
import time
from collections import Counter

import pyatspi

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "support"))
from atspi_program import find_application, nodes, start  # noqa: E402

# Bounds for the whole run, so a program that never shows up cannot hang it.
APPEAR_SECONDS = 30
RUN_SECONDS = 60

# The six painted captions, each read as a label.
CAPTIONS = [
    "武器外观计算(盛大素材)",
    "武器素材",
    "图片编号",
    "衣服外观计算(盛大素材)",
    "衣服素材",
    "图片编号",
]

# Control role, control name, the caption it is labelled by. On Linux Qt names
# a combo box after its current item, so the relation is what says what it is.
LABELLED = [
    (pyatspi.ROLE_COMBO_BOX, "Weapon.wzl", "武器素材"),
    (pyatspi.ROLE_TEXT, "武器图片编号", "图片编号"),
    (pyatspi.ROLE_COMBO_BOX, "Hum.wzl", "衣服素材"),
    (pyatspi.ROLE_TEXT, "衣服图片编号", "图片编号"),
]


def targets(node, relation_type):
    found = []
    for relation in node.getRelationSet():
        if relation.getRelationType() == relation_type:
            found += [relation.getTarget(i) for i in range(relation.getNTargets())]
    return found


def describe(node):
    return f"{node.getRoleName()} {node.name!r}"


def check(app):
    failures = []
    all_nodes = list(nodes(app))

    labels = Counter(n.name for n in all_nodes if n.getRole() == pyatspi.ROLE_LABEL)
    missing = Counter(CAPTIONS) - labels
    if missing:
        failures.append(f"captions not read as labels: {sorted(missing.elements())}")

    for role, name, caption in LABELLED:
        matches = [n for n in all_nodes if n.getRole() == role and n.name == name]
        if len(matches) != 1:
            failures.append(f"{len(matches)} controls named {name!r}, expected one")
            continue
        control = matches[0]
        by = targets(control, pyatspi.RELATION_LABELLED_BY)
        if [(t.getRole(), t.name) for t in by] != [(pyatspi.ROLE_LABEL, caption)]:
            failures.append(
                f"{describe(control)} labelled by {[describe(t) for t in by]}, "
                f"expected label {caption!r}"
            )
            continue
        back = targets(by[0], pyatspi.RELATION_LABEL_FOR)
        if [(t.getRole(), t.name) for t in back] != [(role, name)]:
            failures.append(
                f"{describe(by[0])} is the label for {[describe(t) for t in back]}, "
                f"expected {describe(control)}"
            )
    return failures


def on_overrun(signum, frame):
    raise TimeoutError(f"no result within {RUN_SECONDS} s")


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    signal.signal(signal.SIGALRM, on_overrun)
    signal.alarm(RUN_SECONDS)
    program = start(sys.argv[1])
    try:
        app = find_application(program, time.monotonic() + APPEAR_SECONDS)
        if app is None:
            if program.poll() is not None:
                print(f"the program ended with status {program.returncode}", file=sys.stderr)
            else:
                print(f"the program's window did not appear on the accessibility bus "
                      f"within {APPEAR_SECONDS} s", file=sys.stderr)
            return 1
        failures = check(app)
    finally:
        signal.alarm(0)
        program.kill()
        program.wait()
    for failure in failures:
        print("FAIL:", failure, file=sys.stderr)
    if not failures:
        print(f"{len(CAPTIONS)} captions read as labels; "
              f"{len(LABELLED)} controls labelled by their captions")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
