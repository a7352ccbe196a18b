"""The real program on the AT-SPI accessibility bus, for the Python tests that
read it there. Run them inside dbus-run-session: the private session bus
activates at-spi2-core's bus launcher and registry.
"""

import os
import subprocess
import time

import pyatspi

WINDOW_TITLE = "ZEK_装备外观计算器 V1.1"


def nodes(root):
    yield root
    for child in root:
        if child is not None:
            yield from nodes(child)

def start(program, **popen_args):
    """Starts the program with its accessibility on."""
#Bring the accessibility bus up first : Qt joins it only once it exists.
    pyatspi.Registry.getDesktop(0)
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    return subprocess.Popen([program], env=env, **popen_args)


def find_application(program, deadline):
    """The program's application on the bus, once its window's controls are there."""
    while time.monotonic() < deadline and program.poll() is None:
        for app in pyatspi.Registry.getDesktop(0):
            if app is None or app.get_process_id() != program.pid:
                continue
            window = [n for n in app if n is not None and n.name == WINDOW_TITLE]
            combos = [n for n in nodes(app) if n.getRole() == pyatspi.ROLE_COMBO_BOX]
            if window and len(combos) == 2:
                return app
        time.sleep(0.1)
    return None
