/*
 * Picks the backend by Qt's platform name: xcb gives X11 when built for it, any name starting with
 * wayland gives Wayland, and anything else the generic one.
 */
#include "ui/display/display_system.h"

#include <QGuiApplication>
#include <memory>

#include "ui/display/backends.h"

namespace ui {
namespace {

std::unique_ptr<DisplaySystem> backend_for(const QString& platform) {
#ifdef UI_DISPLAY_X11
  if (platform == u"xcb") return make_x11_display();
#endif
  if (platform.startsWith(u"wayland")) return make_wayland_display();
  return make_other_display();
}

}  // namespace

const DisplaySystem& display_system() {
  // Chosen on the first call and kept.
  static const std::unique_ptr<DisplaySystem> chosen = backend_for(QGuiApplication::platformName());
  return *chosen;
}

}  // namespace ui
