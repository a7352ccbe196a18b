#pragma once
// Where the main window appears: in the middle of the primary screen, frame
// included, mapped where it stays. Qt learns a window's frame only after the
// first show, so the window manager is asked for it first (display_system.h)
// and the window is shown once it has answered. Where the frame comes out
// otherwise (no forecast, a window manager that answered late or wrongly), the
// window is centred again by the real frame as soon as Qt knows it, within a
// bounded time after the first show; when the forecast was "no frame", it is
// transparent until then. Where the display system places
// windows itself (Wayland), the window is only shown.

#include <QMargins>
#include <QObject>
#include <QPoint>
#include <optional>

class QWidget;

namespace ui {

class WindowPlacement : public QObject {
 public:
  // Asks for the frame at once: the window's flags and size policy must be
  // the ones it will be shown with. Owned by the window.
  explicit WindowPlacement(QWidget& window);

  // Shows the window centred once the frame forecast is in (at once, or from
  // the event loop); not at all if the program is ending by then.
  void show_centred();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void forecast_in(std::optional<QMargins> frame);
  void show_now();
  bool centre(const QMargins& frame);
  void correct_by_real_frame();
  void reveal();

  QWidget& window_;
  std::optional<QMargins> forecast_;
  bool forecast_in_ = false;
  bool show_wanted_ = false;
  bool correcting_ = true;
  bool check_pending_ = false;
  bool transparent_until_framed_ = false;
  bool revealing_ = false;
  QPoint reveal_at_;
  int checks_left_;
};

}  // namespace ui
