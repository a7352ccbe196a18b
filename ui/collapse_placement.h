#pragma once
// Frameless placement for the closing effect. The window manager maps the
// window afresh when its frame goes and after an empty size; Qt may then take
// up a position that is not where the window is (openbox: Qt reads (0,0)
// while the X server has the requested place). So the effect keeps its own
// record of the rectangle it wrote and never reads it back from Qt, and it
// does not wait for those maps: its own timed waits let them happen.

class QRect;
class QWidget;

namespace ui {

// Strips frame, title bar and window menu while keeping the outer rectangle,
// so the client area becomes the whole of it, and gives that rectangle. Lifts
// any fixed size first.
QRect remove_frame_in_place(QWidget& window);

// Moves and resizes the frameless window in one operation and gives the
// rectangle applied. A width or height below 0 applies 0: the window then
// leaves the screen until it grows again.
QRect set_outer_rect(QWidget& window, const QRect& outer);

}  // namespace ui
