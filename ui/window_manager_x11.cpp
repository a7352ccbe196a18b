#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWidget>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <span>
#include <string_view>
#include <thread>
#include <utility>

#include "ui/window_manager.h"

namespace ui {
namespace {

using namespace std::chrono_literals;

// openbox answers within a millisecond, and the wait runs while the controls
// are built; a window manager slower than this must not hold up the start (the
// window then centres again once framed).
constexpr auto FRAME_EXTENTS_WAIT = 100ms;
constexpr auto FRAME_EXTENTS_POLL = 1ms;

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

// Names of the atoms above, in the same order.
constexpr std::array<std::string_view, atom_count> ATOM_NAMES = {
    "_NET_SUPPORTED",      "_NET_SUPPORTING_WM_CHECK",    "_NET_WM_NAME",
    "UTF8_STRING",         "_NET_REQUEST_FRAME_EXTENTS",  "_NET_FRAME_EXTENTS",
    "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_TOOLBAR",
};

using Atoms = std::array<xcb_atom_t, atom_count>;

Atoms intern_atoms(xcb_connection_t* x) {
  std::array<xcb_intern_atom_cookie_t, atom_count> cookies{};
  for (std::size_t i = 0; i < atom_count; ++i) {
    cookies[i] =
        xcb_intern_atom(x, 0, static_cast<uint16_t>(ATOM_NAMES[i].size()), ATOM_NAMES[i].data());
  }
  Atoms atoms{};
  for (std::size_t i = 0; i < atom_count; ++i) {
    Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(x, cookies[i], nullptr), &std::free);
    atoms[i] = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  }
  return atoms;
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

// A property's 32-bit values (windows, atoms, cardinals); they live as long as the reply.
std::span<const uint32_t> values(const Reply<xcb_get_property_reply_t>& reply) {
  if (!reply || reply->format != 32) return {};
  return {static_cast<const uint32_t*>(xcb_get_property_value(reply.get())),
          static_cast<std::size_t>(xcb_get_property_value_length(reply.get())) / 4};
}

std::string_view text(const Reply<xcb_get_property_reply_t>& reply) {
  if (!reply || reply->format != 8) return {};
  return {static_cast<const char*>(xcb_get_property_value(reply.get())),
          static_cast<std::size_t>(xcb_get_property_value_length(reply.get()))};
}

// The running window manager's check window; none when no EWMH window manager
// runs (a stale root property points at a window that is gone or not its own).
xcb_window_t wm_check_window(xcb_connection_t* x, xcb_window_t root, const Atoms& atoms) {
  const auto on_root = property(x, root, atoms[net_supporting_wm_check], XCB_ATOM_WINDOW);
  if (values(on_root).size() != 1) return XCB_WINDOW_NONE;
  const xcb_window_t check = values(on_root)[0];
  const auto on_itself = property(x, check, atoms[net_supporting_wm_check], XCB_ATOM_WINDOW);
  return values(on_itself).size() == 1 && values(on_itself)[0] == check
             ? check
             : xcb_window_t{XCB_WINDOW_NONE};
}

bool wm_supports(xcb_connection_t* x, xcb_window_t root, const Atoms& atoms, Atom request) {
  if (wm_check_window(x, root, atoms) == XCB_WINDOW_NONE) return false;
  const auto supported = property(x, root, atoms[net_supported], XCB_ATOM_ATOM);
  return std::ranges::find(values(supported), atoms[request]) != values(supported).end();
}

bool wm_is_openbox(xcb_connection_t* x, xcb_window_t root, const Atoms& atoms) {
  const xcb_window_t check = wm_check_window(x, root, atoms);
  if (check == XCB_WINDOW_NONE) return false;
  return text(property(x, check, atoms[net_wm_name], atoms[utf8_string])) == "Openbox";
}

xcb_connection_t* qt_connection() {
  if (QGuiApplication::platformName() != u"xcb") return nullptr;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? x11->connection() : nullptr;
}

// The root window of the screen the window was created on.
xcb_window_t root_of(xcb_connection_t* x, xcb_window_t window) {
  xcb_generic_error_t* error = nullptr;
  Reply<xcb_get_geometry_reply_t> geometry(
      xcb_get_geometry_reply(x, xcb_get_geometry(x, window), &error), &std::free);
  std::free(error);
  return geometry ? geometry->root : xcb_window_t{XCB_WINDOW_NONE};
}

// The window's frame extents, once the window manager has written them.
std::optional<QMargins> frame_extents(xcb_connection_t* x, xcb_window_t window,
                                      const Atoms& atoms) {
  // left, right, top, bottom
  const auto reply = property(x, window, atoms[net_frame_extents], XCB_ATOM_CARDINAL);
  const std::span<const uint32_t> extents = values(reply);
  if (extents.size() != 4) return std::nullopt;
  return QMargins(static_cast<int>(extents[0]), static_cast<int>(extents[2]),
                  static_cast<int>(extents[1]), static_cast<int>(extents[3]));
}

// Waits for the window manager to write the window's frame extents. Qt's event
// thread takes every event on Qt's connection, so the property is read, not
// waited for.
std::optional<QMargins> await_frame_extents(xcb_connection_t* x, xcb_window_t window,
                                            const Atoms& atoms,
                                            std::chrono::steady_clock::time_point deadline) {
  for (;;) {
    if (const std::optional<QMargins> extents = frame_extents(x, window, atoms)) return extents;
    if (std::chrono::steady_clock::now() >= deadline || xcb_connection_has_error(x)) {
      return std::nullopt;
    }
    std::this_thread::sleep_for(FRAME_EXTENTS_POLL);
  }
}

}  // namespace

FrameForecast::FrameForecast(QWidget& window) {
  xcb_connection_t* x = qt_connection();
  if (x == nullptr) return;
  // The native window, not yet mapped, carrying the type and hints the
  // window manager decides the frame by. Our requests follow Qt's on the
  // same connection, so the server knows the window by the time they arrive.
  const auto id = static_cast<xcb_window_t>(window.winId());
  const auto deadline = std::chrono::steady_clock::now() + FRAME_EXTENTS_WAIT;
  const Atoms atoms = intern_atoms(x);
  const xcb_window_t root = root_of(x, id);
  if (root == XCB_WINDOW_NONE) return;
  // Asked whether or not the window manager supports the request: an unknown
  // client message is ignored, and whether it is known is read only when the
  // answer is wanted, while the controls are built.
  xcb_client_message_event_t request{};
  request.response_type = XCB_CLIENT_MESSAGE;
  request.format = 32;
  request.window = id;
  request.type = atoms[net_request_frame_extents];
  xcb_send_event(x, 0, root,
                 XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                 reinterpret_cast<const char*>(&request));
  xcb_flush(x);
  answer_ = [x, id, root, atoms, deadline]() -> std::optional<QMargins> {
    if (!wm_supports(x, root, atoms, net_request_frame_extents)) return std::nullopt;
    return await_frame_extents(x, id, atoms, deadline);
  };
}

std::optional<QMargins> FrameForecast::margins() {
  return answer_ ? std::exchange(answer_, {})() : std::nullopt;
}

// openbox gives every dialog minimise (and a disabled maximise beside it)
// whatever the Motif hints Qt sets from the window flags; only the window type
// takes minimise away. Other window managers follow the Motif hints.
void offer_close_only(QWidget& dialog) {
  xcb_connection_t* x = qt_connection();
  if (x == nullptr) return;
  const auto id = static_cast<xcb_window_t>(dialog.winId());
  const xcb_window_t root = root_of(x, id);
  if (root == XCB_WINDOW_NONE) return;
  const Atoms atoms = intern_atoms(x);
  if (!wm_is_openbox(x, root, atoms)) return;
  xcb_change_property(x, XCB_PROP_MODE_REPLACE, id, atoms[net_wm_window_type], XCB_ATOM_ATOM, 32, 1,
                      &atoms[net_wm_window_type_toolbar]);
  xcb_flush(x);
}

}  // namespace ui
