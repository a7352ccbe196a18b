#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <utility>

#include "ui/frame_forecast.h"
#include "ui/x11_window_manager.h"

namespace ui {
namespace {

using namespace std::chrono_literals;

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
  AnswerWatch(QObject& context, xcb_connection_t* x, xcb_window_t window, const x11::Atoms& atoms,
              FrameAnswer answered)
      : QObject(&context), x_(x), window_(window), atoms_(atoms), answered_(std::move(answered)) {
    QCoreApplication::instance()->installNativeEventFilter(this);
    // A change missed for any reason is read once more at the bound.
    QTimer::singleShot(ANSWER_WAIT, this, [this] {
      answer(x11::frame_extents(x_, window_, atoms_).value_or(QMargins()));
    });
  }

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
    const auto* change = static_cast<const xcb_property_notify_event_t*>(message);
    if (change->window != window_ || change->atom != atoms_[x11::net_frame_extents]) return false;
    if (const std::optional<QMargins> frame = x11::frame_extents(x_, window_, atoms_)) {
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
  x11::Atoms atoms_;
  FrameAnswer answered_;
};

}  // namespace

void ask_frame_forecast(QWidget& window, QObject& context, FrameAnswer answered) {
  xcb_connection_t* x = x11::qt_connection();
  if (x == nullptr) return answered(std::nullopt);
  // The native window, not yet mapped, carrying the type and hints the window
  // manager decides the frame by. Our requests follow Qt's on the same
  // connection, so the server knows the window by the time they arrive.
  const auto id = static_cast<xcb_window_t>(window.winId());
  const x11::Atoms atoms = x11::intern_atoms(x);
  const xcb_window_t root = x11::root_of(x, id);
  if (root == XCB_WINDOW_NONE || !x11::wm_supports(x, root, atoms, x11::net_request_frame_extents))
    return answered(std::nullopt);
  new AnswerWatch(context, x, id, atoms, std::move(answered));  // the context owns it
  xcb_client_message_event_t request{};
  request.response_type = XCB_CLIENT_MESSAGE;
  request.format = 32;
  request.window = id;
  request.type = atoms[x11::net_request_frame_extents];
  xcb_send_event(x, 0, root,
                 XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                 reinterpret_cast<const char*>(&request));
  xcb_flush(x);
}

}  // namespace ui
