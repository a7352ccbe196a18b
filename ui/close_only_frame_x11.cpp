#include <QWidget>

#include "ui/close_only_frame.h"
#include "ui/x11_window_manager.h"

namespace ui {

// openbox gives every dialog minimise (and a disabled maximise beside it)
// whatever the Motif hints Qt sets from the window flags; only the window type
// takes minimise away. Other window managers follow the Motif hints.
void offer_close_only(QWidget& dialog) {
  xcb_connection_t* x = x11::qt_connection();
  if (x == nullptr) return;
  const auto id = static_cast<xcb_window_t>(dialog.winId());
  const xcb_window_t root = x11::root_of(x, id);
  if (root == XCB_WINDOW_NONE) return;
  const x11::Atoms atoms = x11::intern_atoms(x);
  if (!x11::wm_is_openbox(x, root, atoms)) return;
  xcb_change_property(x, XCB_PROP_MODE_REPLACE, id, atoms[x11::net_wm_window_type], XCB_ATOM_ATOM,
                      32, 1, &atoms[x11::net_wm_window_type_toolbar]);
  xcb_flush(x);
}

}  // namespace ui
