#pragma once
// Which display system Qt runs on, by its platform plugin's name: where X11
// and Wayland differ (a Wayland client cannot place or move its windows), the
// code asks here.

#include <QGuiApplication>

namespace ui {

inline bool on_x11() { return QGuiApplication::platformName() == u"xcb"; }
inline bool on_wayland() { return QGuiApplication::platformName().startsWith(u"wayland"); }

}  // namespace ui
