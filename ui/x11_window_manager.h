#pragma once
// Reading what the X11 window manager publishes, on Qt's own connection.
// Used by the frame forecast and the close-only dialog frame; built only where
// Qt may run on X11.

#include <xcb/xcb.h>

#include <QMargins>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

namespace ui::x11 {

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

enum Atom {
  net_supported,
  net_supporting_wm_check,
  net_wm_name,
  utf8_string,
  net_request_frame_extents,
  net_frame_extents,
  net_wm_window_type,
  net_wm_window_type_toolbar,
  atom_count
};

using Atoms = std::array<xcb_atom_t, atom_count>;

// Qt's connection when the program runs on X11; null on any other platform.
xcb_connection_t* qt_connection();

Atoms intern_atoms(xcb_connection_t* x);

// The root window of the screen the window was created on.
xcb_window_t root_of(xcb_connection_t* x, xcb_window_t window);

// A property's 32-bit values (windows, atoms, cardinals); empty when it is
// missing, of another format, or the window is gone.
std::span<const uint32_t> values(const Reply<xcb_get_property_reply_t>& reply);
Reply<xcb_get_property_reply_t> property(xcb_connection_t* x, xcb_window_t window, xcb_atom_t name,
                                         xcb_atom_t type);

// Whether an EWMH window manager runs and lists the request among what it supports.
bool wm_supports(xcb_connection_t* x, xcb_window_t root, const Atoms& atoms, Atom request);
bool wm_is_openbox(xcb_connection_t* x, xcb_window_t root, const Atoms& atoms);

// The window's frame extents, once the window manager has written them.
std::optional<QMargins> frame_extents(xcb_connection_t* x, xcb_window_t window, const Atoms& atoms);

}  // namespace ui::x11
