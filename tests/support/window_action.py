"""Acts on a control of a running program through the AT-SPI accessibility
bus, as an assistive technology would: presses a button (its press action)
or sets a text box's text.

Usage: python3 window_action.py PID press NAME
       python3 window_action.py PID set NAME TEXT
NAME is the accessible name of a button (press) or a text box (set); the
first one in tree order is taken. Fails when the program has none.
"""

import sys

import pyatspi

# Qt 6.8 gives a button that toggles (the instructions) a role of its own.
ROLES = {"press": (pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON), "set": (pyatspi.ROLE_TEXT,)}
KINDS = {"press": "button", "set": "text box"}


def nodes(root):
    yield root
    for child in root:
        if child is not None:
            yield from nodes(child)


def main():
    if len(sys.argv) < 4 or sys.argv[2] not in ROLES or (sys.argv[2] == "set") != (len(sys.argv) == 5):
        print(__doc__, file=sys.stderr)
        return 2
    pid, action, name = int(sys.argv[1]), sys.argv[2], sys.argv[3]
    for app in pyatspi.Registry.getDesktop(0):
        if app is None or app.get_process_id() != pid:
            continue
        for node in nodes(app):
            if node.getRole() in ROLES[action] and node.name == name:
                if action == "press":
                    actions = node.queryAction()
                    names = [actions.getName(i).lower() for i in range(actions.nActions)]
                    actions.doAction(names.index("press") if "press" in names else 0)
                else:
                    node.queryEditableText().setTextContents(sys.argv[4])
                return 0
    print(f"no {KINDS[action]} named {name!r} in process {pid}", file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main())
