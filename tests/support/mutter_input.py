"""Keyboard and pointer input for GNOME's compositor, mutter, which offers no
Wayland protocol for virtual input: a session of its remote-desktop D-Bus
interface (org.gnome.Mutter.RemoteDesktop), kept as long as this helper runs
(mutter ends a session when its caller leaves the bus).

Usage: python3 mutter_input.py   with DBUS_SESSION_BUS_ADDRESS on mutter's bus
Reads commands on standard input, one a line:
  keys NAME...   press and release each key in turn: a character, or an X
                 keysym name of KEYSYMS (Escape, Return, Tab...)
  move X Y       the pointer to X,Y of the screen
  click X Y      move there, then press and release the left button
and answers each with "ok" once mutter has taken it, or "error ..." for a
line it does not understand. Ends at the end of its input.

Without a screen-cast stream the pointer moves only by relative steps, which
mutter does not accelerate: it is first pushed into the top-left corner.
"""

import sys

from gi.repository import Gio, GLib

BUS_NAME = "org.gnome.Mutter.RemoteDesktop"
SESSION_INTERFACE = "org.gnome.Mutter.RemoteDesktop.Session"
BTN_LEFT = 0x110
KEYSYMS = {"Escape": 0xFF1B, "Return": 0xFF0D, "Tab": 0xFF09, "BackSpace": 0xFF08,
           "ISO_Left_Tab": 0xFE20, "End": 0xFF57, "Home": 0xFF50, "space": 0x20, "Shift_L": 0xFFE1}
FAR = 100000.0


def keysym(name):
    if name in KEYSYMS:
        return KEYSYMS[name]
    if len(name) == 1 and 0x20 < ord(name) < 0x7F:
        return ord(name)  # printable ASCII: the keysym is the character
    raise ValueError(f"unknown key {name!r}")


class Session:
    def __init__(self):
        self.bus = Gio.bus_get_sync(Gio.BusType.SESSION)
        path = self.bus.call_sync(BUS_NAME, "/org/gnome/Mutter/RemoteDesktop", "org.gnome.Mutter.RemoteDesktop",
                                  "CreateSession", None, GLib.VariantType("(o)"),
                                  Gio.DBusCallFlags.NONE, 5000, None).unpack()[0]
        self.path = path
        self.call("Start")
        # mutter adds the session's keyboard and pointer to the seat at their
        # first event, and a client learns of them only then: a harmless key
        # and a step of no length make them before anything that matters.
        self.key("Shift_L")
        self.call("NotifyPointerMotionRelative", "dd", 0.0, 0.0)

    def call(self, method, signature=None, *args):
        parameters = GLib.Variant(f"({signature})", args) if signature else None
        self.bus.call_sync(BUS_NAME, self.path, SESSION_INTERFACE, method, parameters, None,
                           Gio.DBusCallFlags.NONE, 5000, None)

    def key(self, name):
        code = keysym(name)
        self.call("NotifyKeyboardKeysym", "ub", code, True)
        self.call("NotifyKeyboardKeysym", "ub", code, False)

    def move(self, x, y):
        self.call("NotifyPointerMotionRelative", "dd", -FAR, -FAR)
        self.call("NotifyPointerMotionRelative", "dd", float(x), float(y))

    def click(self, x, y):
        self.move(x, y)
        self.call("NotifyPointerButton", "ib", BTN_LEFT, True)
        self.call("NotifyPointerButton", "ib", BTN_LEFT, False)


def main():
    session = Session()
    print("ok", flush=True)
    for line in sys.stdin:
        words = line.split()
        try:
            if words and words[0] == "keys":
                for name in words[1:]:
                    session.key(name)
            elif len(words) == 3 and words[0] in ("move", "click"):
                getattr(session, words[0])(int(words[1]), int(words[2]))
            else:
                raise ValueError("not a command")
        except (ValueError, GLib.Error) as error:
            print("error", line.strip(), error, flush=True)
            continue
        print("ok", flush=True)


if __name__ == "__main__":
    main()
