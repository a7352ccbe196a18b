#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>
#include <utility>

#include "ui/display/backends.h"

namespace ui {
namespace {

using namespace std::chrono_literals;

// What the window manager publishes, read on Qt's own connection.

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

// Names of the atoms, in the order of the Atom enumeration.
constexpr std::array<std::string_view, atom_count> ATOM_NAMES = {
    "_NET_SUPPORTED",      "_NET_SUPPORTING_WM_CHECK",    "_NET_WM_NAME",
    "UTF8_STRING",         "_NET_REQUEST_FRAME_EXTENTS",  "_NET_FRAME_EXTENTS",
    "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_TOOLBAR",
};

xcb_connection_t* qt_connection() {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? x11->connection() : nullptr;
}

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

// The root window of the screen the window was created on.
xcb_window_t root_of(xcb_connection_t* x, xcb_window_t window) {
  xcb_generic_error_t* error = nullptr;
  Reply<xcb_get_geometry_reply_t> geometry(
      xcb_get_geometry_reply(x, xcb_get_geometry(x, window), &error), &std::free);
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

// A property's 32-bit values (windows, atoms, cardinals); empty when it is
// missing, of another format, or the window is gone.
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

// Whether an EWMH window manager runs and lists the request among what it supports.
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

// The frame forecast.

// openbox answers within a millisecond; a window manager slower than this
// must not hold up the window. Its silence counts as "no frame yet": GNOME's
// mutter on Debian 13 answers that too, at times later than this, and frames
// the window once it is mapped (it is then centred again by the real frame).
constexpr auto ANSWER_WAIT = 100ms;

// The window manager answers _NET_REQUEST_FRAME_EXTENTS by writing the
// window's _NET_FRAME_EXTENTS: the change is watched for among Qt's native
// events, which Qt's event thread has taken off the connection.
class AnswerWatch : public QObject, public QAbstractNativeEventFilter {
 public:
  AnswerWatch(QObject& context, xcb_connection_t* x, xcb_window_t window, const Atoms& atoms,
              FrameAnswer answered)
      : QObject(&context), x_(x), window_(window), atoms_(atoms), answered_(std::move(answered)) {
    QCoreApplication::instance()->installNativeEventFilter(this);
    // A change missed for any reason is read once more at the bound.
    QTimer::singleShot(ANSWER_WAIT, this,
                       [this] { answer(frame_extents(x_, window_, atoms_).value_or(QMargins())); });
  }

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
    const auto* change = static_cast<const xcb_property_notify_event_t*>(message);
    if (change->window != window_ || change->atom != atoms_[net_frame_extents]) return false;
    if (const std::optional<QMargins> frame = frame_extents(x_, window_, atoms_)) {
      // Answered from the event loop, not from inside Qt's handling of X events.
      QTimer::singleShot(0, this, [this, frame] { answer(frame); });
    }
    return false;
  }

 private:
  void answer(std::optional<QMargins> frame) {
    if (!answered_) return;
    QCoreApplication::instance()->removeNativeEventFilter(this);
    std::exchange(answered_, {})(frame);
    deleteLater();
  }

  xcb_connection_t* x_;
  xcb_window_t window_;
  Atoms atoms_;
  FrameAnswer answered_;
};

class X11Display : public DisplaySystem {
 public:
  bool places_windows() const override { return true; }

  void ask_frame_forecast(QWidget& window, QObject& context, FrameAnswer answered) const override {
    xcb_connection_t* x = qt_connection();
    if (x == nullptr) return answered(std::nullopt);
    // The native window, not yet mapped, carrying the type and hints the
    // window manager decides the frame by. Our requests follow Qt's on the
    // same connection, so the server knows the window by the time they arrive.
    const auto id = static_cast<xcb_window_t>(window.winId());
    const Atoms atoms = intern_atoms(x);
    const xcb_window_t root = root_of(x, id);
    if (root == XCB_WINDOW_NONE || !wm_supports(x, root, atoms, net_request_frame_extents))
      return answered(std::nullopt);
    new AnswerWatch(context, x, id, atoms, std::move(answered));  // the context owns it
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = id;
    request.type = atoms[net_request_frame_extents];
    xcb_send_event(x, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&request));
    xcb_flush(x);
  }

  // openbox gives every dialog minimise (and a disabled maximise beside it)
  // whatever the Motif hints Qt sets from the window flags; only the window
  // type takes minimise away. Other window managers follow the Motif hints.
  void offer_close_only(QWidget& dialog) const override {
    xcb_connection_t* x = qt_connection();
    if (x == nullptr) return;
    const auto id = static_cast<xcb_window_t>(dialog.winId());
    const xcb_window_t root = root_of(x, id);
    if (root == XCB_WINDOW_NONE) return;
    const Atoms atoms = intern_atoms(x);
    if (!wm_is_openbox(x, root, atoms)) return;
    xcb_change_property(x, XCB_PROP_MODE_REPLACE, id, atoms[net_wm_window_type], XCB_ATOM_ATOM, 32,
                        1, &atoms[net_wm_window_type_toolbar]);
    xcb_flush(x);
  }

  // The window manager offers no maximise on a fixed-size window.
  void keep_fixed_size(QWidget&) const override {}

  // The frameless window becomes a new native window that no window manager
  // handles: it maps at once where the program puts it, also again after an
  // empty size. A managed window would go back through the window manager
  // each time (withdrawn from its frame, placed, mapped), which shows it
  // late, in its old frame for a moment, or not at all for a short step when
  // the manager is busy. A new native window, since the manager may still
  // hold the old one.
  void hand_frameless_window_to_program(QWidget& window) const override {
    window.setWindowFlags(window.windowFlags() | Qt::X11BypassWindowManagerHint);
    if (QWindow* native = window.windowHandle()) native->destroy();
  }
};

}  // namespace

std::unique_ptr<DisplaySystem> make_x11_display() { return std::make_unique<X11Display>(); }

}  // namespace ui
