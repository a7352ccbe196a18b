/*
 * Reads what the X11 window manager publishes, over Qt's own xcb connection. intern_atoms resolves
 * the atom names once into an Atoms array that every later query takes. property fetches a raw
 * property reply and swallows its error, and values and text view that reply as 32-bit or 8-bit
 * data. wm_check_window confirms a live EWMH window manager, and wm_supports and wm_is_openbox
 * build on it. The spans from values and text point into the reply's memory, so the reply must
 * outlive them.
 */
#include "ui/x11_window_manager.h"

#include "ui/display_system.h"

#include <QGuiApplication>
#include <algorithm>

namespace ui::x11 {
namespace {

// Names of the atoms, in the order of the Atom enumeration.
constexpr std::array<std::string_view, atom_count> ATOM_NAMES = {
    "_NET_SUPPORTED",      "_NET_SUPPORTING_WM_CHECK",    "_NET_WM_NAME",
    "UTF8_STRING",         "_NET_REQUEST_FRAME_EXTENTS",  "_NET_FRAME_EXTENTS",
    "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_TOOLBAR",
};

// Views an 8-bit property, such as a UTF-8 name; empty when the reply is missing or of another
// format.
std::string_view text(const Reply<xcb_get_property_reply_t>& reply) {
  if (!reply || reply->format != 8) return {};
  return {static_cast<const char*>(xcb_get_property_value(reply.get())),
          static_cast<std::size_t>(xcb_get_property_value_length(reply.get()))};
}

// The running window manager's check window; none when no EWMH window manager
// runs (a stale root property points at a window that is gone or not its own).
xcb_window_t wm_check_window(xcb_connection_t* x, xcb_window_t root, const Atoms& atoms) {
  const auto on_root = property(x, root, atoms[net_supporting_wm_check], XCB_ATOM_WINDOW);
  // Exactly one window is expected; an absent or malformed property means no manager.
  if (values(on_root).size() != 1) return XCB_WINDOW_NONE;
  const xcb_window_t check = values(on_root)[0];
  // A window that is gone yields an empty reply here, so it counts as stale.
  const auto on_itself = property(x, check, atoms[net_supporting_wm_check], XCB_ATOM_WINDOW);
  return values(on_itself).size() == 1 && values(on_itself)[0] == check
             ? check
             : xcb_window_t{XCB_WINDOW_NONE};
}

}  // namespace

xcb_connection_t* qt_connection() {
  if (!on_x11()) return nullptr;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? x11->connection() : nullptr;
}

Atoms intern_atoms(xcb_connection_t* x) {
  std::array<xcb_intern_atom_cookie_t, atom_count> cookies{};
  // Every request is sent before any reply is awaited, so the round trips overlap instead of
  // costing one each.
  for (std::size_t i = 0; i < atom_count; ++i) {
    cookies[i] =
        xcb_intern_atom(x, 0, static_cast<uint16_t>(ATOM_NAMES[i].size()), ATOM_NAMES[i].data());
  }
  Atoms atoms{};
  for (std::size_t i = 0; i < atom_count; ++i) {
    Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(x, cookies[i], nullptr), &std::free);
    // An atom that failed to intern stays XCB_ATOM_NONE.
    atoms[i] = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  }
  return atoms;
}

xcb_window_t root_of(xcb_connection_t* x, xcb_window_t window) {
  xcb_generic_error_t* error = nullptr;
  Reply<xcb_get_geometry_reply_t> geometry(
      xcb_get_geometry_reply(x, xcb_get_geometry(x, window), &error), &std::free);
  // Freeing a null error pointer is a no-op, so this also runs on success.
  std::free(error);
  return geometry ? geometry->root : xcb_window_t{XCB_WINDOW_NONE};
}

// Errors (a window that is gone) are taken here, so that on Qt's connection
// they do not reach Qt's error log.
Reply<xcb_get_property_reply_t> property(xcb_connection_t* x, xcb_window_t window, xcb_atom_t name,
                                         xcb_atom_t type) {
  xcb_generic_error_t* error = nullptr;
  Reply<xcb_get_property_reply_t> reply(
      xcb_get_property_reply(x, xcb_get_property(x, 0, window, name, type, 0, 1024), &error),
      &std::free);
  std::free(error);
  return reply;
}

std::span<const uint32_t> values(const Reply<xcb_get_property_reply_t>& reply) {
  if (!reply || reply->format != 32) return {};
  // The value length is in bytes, so four cardinals come back as 16 and give 4 values.
  return {static_cast<const uint32_t*>(xcb_get_property_value(reply.get())),
          static_cast<std::size_t>(xcb_get_property_value_length(reply.get())) / 4};
}

bool wm_supports(xcb_connection_t* x, xcb_window_t root, const Atoms& atoms, Atom request) {
  if (wm_check_window(x, root, atoms) == XCB_WINDOW_NONE) return false;
  const auto supported = property(x, root, atoms[net_supported], XCB_ATOM_ATOM);
  // Both calls view the same reply, so the found iterator and end belong to one range.
  return std::ranges::find(values(supported), atoms[request]) != values(supported).end();
}

bool wm_is_openbox(xcb_connection_t* x, xcb_window_t root, const Atoms& atoms) {
  const xcb_window_t check = wm_check_window(x, root, atoms);
  if (check == XCB_WINDOW_NONE) return false;
  // The name is read from the check window and must match exactly.
  return text(property(x, check, atoms[net_wm_name], atoms[utf8_string])) == "Openbox";
}

std::optional<QMargins> frame_extents(xcb_connection_t* x, xcb_window_t window,
                                      const Atoms& atoms) {
  // left, right, top, bottom
  const auto reply = property(x, window, atoms[net_frame_extents], XCB_ATOM_CARDINAL);
  const std::span<const uint32_t> extents = values(reply);
  if (extents.size() != 4) return std::nullopt;
  // QMargins takes left, top, right, bottom, so EWMH extents {1, 2, 20, 3} become QMargins(1, 20,
  // 2, 3).
  return QMargins(static_cast<int>(extents[0]), static_cast<int>(extents[2]),
                  static_cast<int>(extents[1]), static_cast<int>(extents[3]));
}

}  // namespace ui::x11
