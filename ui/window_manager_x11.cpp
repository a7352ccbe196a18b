#include <poll.h>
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

#include "ui/window_manager.h"

namespace ui {
namespace {

using namespace std::chrono_literals;

// openbox answers within a millisecond, and the wait runs while the controls
// are built; a window manager slower than this must not hold up the start (the
// window then centres again once framed).
constexpr auto FRAME_EXTENTS_WAIT = 100ms;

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

xcb_window_t root_of_screen(xcb_connection_t* x, int screen_number) {
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(x));
  for (int i = 0; i < screen_number && screens.rem > 0; ++i) xcb_screen_next(&screens);
  return screens.rem > 0 ? screens.data->root : xcb_window_t{XCB_WINDOW_NONE};
}

// Reads the extents once the window manager has written them.
std::optional<QMargins> await_frame_extents(xcb_connection_t* x, xcb_window_t window,
                                            const Atoms& atoms) {
  const auto deadline = std::chrono::steady_clock::now() + FRAME_EXTENTS_WAIT;
  pollfd fd{xcb_get_file_descriptor(x), POLLIN, 0};
  for (;;) {
    while (xcb_generic_event_t* event = xcb_poll_for_event(x)) {
      Reply<xcb_generic_event_t> owned(event, &std::free);
      if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) continue;
      const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
      if (notify->window != window || notify->atom != atoms[net_frame_extents]) continue;
      // left, right, top, bottom
      const auto reply = property(x, window, atoms[net_frame_extents], XCB_ATOM_CARDINAL);
      const std::span<const uint32_t> extents = values(reply);
      if (extents.size() != 4) return std::nullopt;
      return QMargins(static_cast<int>(extents[0]), static_cast<int>(extents[2]),
                      static_cast<int>(extents[1]), static_cast<int>(extents[3]));
    }
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left <= 0ms || xcb_connection_has_error(x)) return std::nullopt;
    poll(&fd, 1, static_cast<int>(left.count()));
  }
}

// Asks the window manager for a window's frame and waits for the answer, on a
// connection of our own: Qt's event thread takes every event on Qt's.
std::optional<QMargins> ask_frame_extents(xcb_window_t window) {
  int screen_number = 0;
  std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> own(
      xcb_connect(nullptr, &screen_number), &xcb_disconnect);
  xcb_connection_t* x = own.get();
  if (xcb_connection_has_error(x)) return std::nullopt;
  const xcb_window_t root = root_of_screen(x, screen_number);
  const Atoms atoms = intern_atoms(x);
  if (!wm_supports(x, root, atoms, net_request_frame_extents)) return std::nullopt;

  const uint32_t property_changes = XCB_EVENT_MASK_PROPERTY_CHANGE;
  xcb_change_window_attributes(x, window, XCB_CW_EVENT_MASK, &property_changes);
  xcb_client_message_event_t request{};
  request.response_type = XCB_CLIENT_MESSAGE;
  request.format = 32;
  request.window = window;
  request.type = atoms[net_request_frame_extents];
  xcb_send_event(x, 0, root,
                 XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                 reinterpret_cast<const char*>(&request));
  xcb_flush(x);
  return await_frame_extents(x, window, atoms);
}

}  // namespace

FrameForecast::FrameForecast(QWidget& window) {
  xcb_connection_t* qt = qt_connection();
  if (qt == nullptr) return;
  // The native window, not yet mapped, carrying the type and hints the
  // window manager decides the frame by.
  const auto id = static_cast<xcb_window_t>(window.winId());
  // Our requests name that window: Qt's must have reached the server first.
  std::free(xcb_get_input_focus_reply(qt, xcb_get_input_focus(qt), nullptr));
  answer_ = std::async(std::launch::async, ask_frame_extents, id);
}

std::optional<QMargins> FrameForecast::margins() {
  return answer_.valid() ? answer_.get() : std::nullopt;
}

// openbox gives every dialog minimise (and a disabled maximise beside it)
// whatever the Motif hints Qt sets from the window flags; only the window type
// takes minimise away. Other window managers follow the Motif hints.
void offer_close_only(QWidget& dialog) {
  xcb_connection_t* x = qt_connection();
  if (x == nullptr) return;
  const auto id = static_cast<xcb_window_t>(dialog.winId());
  xcb_generic_error_t* error = nullptr;
  Reply<xcb_get_geometry_reply_t> geometry(
      xcb_get_geometry_reply(x, xcb_get_geometry(x, id), &error), &std::free);
  std::free(error);
  if (!geometry) return;
  const Atoms atoms = intern_atoms(x);
  if (!wm_is_openbox(x, geometry->root, atoms)) return;
  xcb_change_property(x, XCB_PROP_MODE_REPLACE, id, atoms[net_wm_window_type], XCB_ATOM_ATOM, 32, 1,
                      &atoms[net_wm_window_type_toolbar]);
  xcb_flush(x);
}

}  // namespace ui
