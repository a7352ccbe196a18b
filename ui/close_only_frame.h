#pragma once

class QWidget;

namespace ui {

// A dialog's frame offers only the close button. Qt already asks for that
// through the window flags; this is for window managers that add the rest.
void offer_close_only(QWidget& dialog);

}  // namespace ui
