"""Counts the drawn pixels in the parts of the title bar that Qt's own Wayland
decoration ("bradient", Qt 6.4 to 6.8) draws on a window: the icon, the title
and the minimise, maximise and close buttons, read from a screenshot.

Usage: python3 title_bar.py PNG X Y WIDTH
X, Y and WIDTH are the window surface's place and width on the screenshot
(weston's scene graph gives them). Prints one line a part: its name and how
many of its pixels stand out from the title bar's own colour.

The places follow the decoration's fixed metrics: a 30-pixel title bar, 18-pixel
buttons 5 apart, 8 from the right edge, a 22-pixel icon 8 from the left.
"""

import collections
import struct
import sys
import zlib

TITLE_BAR = 30
BUTTON = 18
SPACING = 5
RIGHT_MARGIN = 8
ICON = 22
INK = 32  # a channel this far from the bar's colour is drawn on it (an inactive window draws grey)


def read_png(path):
    """Returns (width, height, rows of (r, g, b) tuples) of an 8-bit RGB or RGBA PNG."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"{path}: not a PNG")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        size, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + size]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + size
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        sys.exit(f"{path}: not an 8-bit RGB(A) PNG without interlacing")
    step = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * step
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - step] if i >= step else 0
            up = previous[i]
            corner = previous[i - step] if i >= step else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                pred = left if pa <= pb and pa <= pc else up if pb <= pc else corner
                line[i] = (line[i] + pred) & 0xFF
        rows.append([tuple(line[x * step:x * step + 3]) for x in range(width)])
        previous = line
    return width, height, rows


def main():
    path, x0, y0, width = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
    _, _, rows = read_png(path)

    def pixels(left, top, w, h):
        return [rows[y0 + y][x0 + x] for y in range(top, top + h) for x in range(left, left + w)]

    bar = collections.Counter(pixels(0, 0, width, TITLE_BAR)).most_common(1)[0][0]

    def ink(left, top, w, h):
        return sum(1 for p in pixels(left, top, w, h) if max(abs(a - b) for a, b in zip(p, bar)) >= INK)

    top = (TITLE_BAR - BUTTON) // 2
    close = width - RIGHT_MARGIN - BUTTON
    maximise = close - SPACING - BUTTON
    minimise = maximise - SPACING - BUTTON
    title_left = 3 + SPACING + ICON + SPACING
    print("icon", ink(3 + SPACING, 4, ICON, ICON))
    print("title", ink(title_left, 0, minimise - SPACING - title_left, TITLE_BAR))
    print("minimise", ink(minimise, top, BUTTON, BUTTON))
    print("maximise", ink(maximise, top, BUTTON, BUTTON))
    print("close", ink(close, top, BUTTON, BUTTON))


if __name__ == "__main__":
    main()
