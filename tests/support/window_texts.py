"""Prints what a running program shows, read through the AT-SPI accessibility
bus: one line per accessible object of the program with the given process id,
in tree order, as role, name and text separated by tabs (line breaks in a text
written as \\n). An open message box is there too, as an alert.

Usage: python3 window_texts.py [PID]
Without a PID it only brings the accessibility bus up, which must exist before
the program starts (Qt joins it only then). Prints nothing, and fails, when
the program is not on the bus within a few seconds.
"""

import sys
import time

import pyatspi

APPEAR_SECONDS = 10


def nodes(root):
    yield root
    for child in root:
        if child is not None:
            yield from nodes(child)


def text_of(node):
    try:
        text = node.queryText()
    except NotImplementedError:
        return ""
    return text.getText(0, -1)


def line(node):
    text = text_of(node).replace("\\", "\\\\").replace("\n", "\\n")
    return f"{node.getRoleName()}\t{node.name}\t{text}"


def read(pid):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == pid and app.childCount > 0:
            return [line(node) for node in nodes(app)]
    return None


def main():
    if len(sys.argv) > 2:
        print(__doc__, file=sys.stderr)
        return 2
    pyatspi.Registry.getDesktop(0)
    if len(sys.argv) == 1:
        return 0
    pid = int(sys.argv[1])
    deadline = time.monotonic() + APPEAR_SECONDS
    while True:
        try:
            lines = read(pid)
        except Exception:  # the tree changed while it was read: read it again
            lines = None
        if lines is not None:
            print("\n".join(lines))
            return 0
        if time.monotonic() > deadline:
            return 1
        time.sleep(0.1)


if __name__ == "__main__":
    sys.exit(main())
