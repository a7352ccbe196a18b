#pragma once
// Frameless placement for the closing effect: what the window reads back as its
// outer rectangle is what was last written, even after the window manager maps
// the window afresh.

class QRect;
class QWidget;

namespace ui {

// Strips frame, title bar and window menu while keeping the outer rectangle,
// so the client area becomes the whole of it. Lifts any fixed size first.
void remove_frame_in_place(QWidget& window);

// Moves and resizes the frameless window in one operation. A width or height
// below 0 applies 0: the window then leaves the screen until it grows again.
void set_outer_rect(QWidget& window, const QRect& outer);

}  // namespace ui
