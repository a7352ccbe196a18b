"""A pointer for a wlroots compositor (sway) that has no input devices: a
virtual pointer (zwlr_virtual_pointer_v1) made over the raw Wayland wire
protocol, so the test needs no Wayland library for Python.

Usage: python3 wayland_pointer.py WIDTH HEIGHT
with WAYLAND_DISPLAY (and XDG_RUNTIME_DIR) set; WIDTH and HEIGHT are the
output layout's size. Reads commands on standard input, one a line:
  move X Y      the pointer to X,Y of the layout
  click X Y     move there, then press and release the left button
and answers each with "ok" once the compositor has handled it, or "error ..."
for a line it does not understand. Ends at the end of its input.
"""

import os
import socket
import struct
import sys
import time

BTN_LEFT = 0x110
DISPLAY_ID = 1


class Connection:
    def __init__(self):
        name = os.environ.get("WAYLAND_DISPLAY", "wayland-0")
        path = name if name.startswith("/") else os.path.join(os.environ["XDG_RUNTIME_DIR"], name)
        self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.sock.connect(path)
        self.next_id = 2
        self.buffer = b""

    def new_id(self):
        self.next_id += 1
        return self.next_id - 1

    def send(self, obj, opcode, payload=b""):
        size = 8 + len(payload)
        self.sock.sendall(struct.pack("<II", obj, (size << 16) | opcode) + payload)

    def events(self):
        """Yields (object, opcode, payload) of each event as it arrives."""
        while True:
            while len(self.buffer) >= 8:
                obj, word = struct.unpack_from("<II", self.buffer)
                size = word >> 16
                if len(self.buffer) < size:
                    break
                payload = self.buffer[8:size]
                self.buffer = self.buffer[size:]
                yield obj, word & 0xFFFF, payload
            data = self.sock.recv(65536)
            if not data:
                raise ConnectionError("the compositor closed the connection")
            self.buffer += data

    def roundtrip(self, on_event=None):
        """Waits until the compositor has handled every request sent so far."""
        callback = self.new_id()
        self.send(DISPLAY_ID, 0, struct.pack("<I", callback))  # wl_display.sync
        for obj, opcode, payload in self.events():
            if obj == DISPLAY_ID and opcode == 0:  # wl_display.error
                raise ConnectionError(f"protocol error: {string_at(payload, 8)[0]}")
            if obj == callback:
                return
            if on_event:
                on_event(obj, opcode, payload)


def string_arg(text):
    data = text.encode() + b"\0"
    return struct.pack("<I", len(data)) + data + b"\0" * (-len(data) % 4)


def string_at(payload, offset):
    (length,) = struct.unpack_from("<I", payload, offset)
    text = payload[offset + 4:offset + 4 + length - 1].decode()
    return text, offset + 4 + length + (-length % 4)


def milliseconds():
    return int(time.monotonic() * 1000) & 0xFFFFFFFF


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    width, height = int(sys.argv[1]), int(sys.argv[2])
    conn = Connection()
    registry = conn.new_id()
    conn.send(DISPLAY_ID, 1, struct.pack("<I", registry))  # wl_display.get_registry
    globals_ = {}

    def on_global(obj, opcode, payload):
        if obj == registry and opcode == 0:
            (name,) = struct.unpack_from("<I", payload)
            interface, offset = string_at(payload, 4)
            globals_[interface] = name

    conn.roundtrip(on_global)
    interface = "zwlr_virtual_pointer_manager_v1"
    if interface not in globals_:
        print(f"the compositor offers no {interface}", file=sys.stderr)
        return 1
    manager = conn.new_id()
    conn.send(registry, 0, struct.pack("<I", globals_[interface]) + string_arg(interface)
              + struct.pack("<II", 1, manager))  # wl_registry.bind
    pointer = conn.new_id()
    conn.send(manager, 0, struct.pack("<II", 0, pointer))  # create_virtual_pointer, any seat
    conn.roundtrip()

    def move(x, y):
        conn.send(pointer, 1, struct.pack("<IIIII", milliseconds(), x, y, width, height))
        conn.send(pointer, 4)  # frame

    def button(pressed):
        conn.send(pointer, 2, struct.pack("<III", milliseconds(), BTN_LEFT, 1 if pressed else 0))
        conn.send(pointer, 4)

    print("ok", flush=True)
    for line in sys.stdin:
        words = line.split()
        try:
            command, x, y = words[0], int(words[1]), int(words[2])
        except (IndexError, ValueError):
            print(f"error: {line.strip()!r}", flush=True)
            continue
        if command not in ("move", "click") or not (0 <= x < width and 0 <= y < height):
            print(f"error: {line.strip()!r}", flush=True)
            continue
        move(x, y)
        if command == "click":
            # The client sees the pointer arrive before the button goes down.
            conn.roundtrip()
            button(True)
            conn.roundtrip()
            button(False)
        conn.roundtrip()
        print("ok", flush=True)
    conn.send(pointer, 8)  # destroy
    conn.roundtrip()
    return 0


if __name__ == "__main__":
    sys.exit(main())
