#pragma once
// The base of what watches a top-level window's native window. Qt replaces it
// with a new one when the window's flags change, as when the closing effect
// drops the frame, and tells only the widget, by WinIdChange.

#include <QObject>
#include <QPointer>
#include <QWindow>

class QWidget;

namespace ui {

class NativeWindowFollower : public QObject {
 public:
  // Owned by the window; watches its events.
  explicit NativeWindowFollower(QWidget& window);

 protected:
  // Once for each native window the widget has: called for the present one
  // by follow_current(), which a subclass calls when it is built.
  virtual void follow(QWindow& native) = 0;
  void follow_current();

  // A subclass that watches more of the widget's events passes them on here.
  bool eventFilter(QObject* watched, QEvent* event) override;

  QWidget& window_;

 private:
  QPointer<QWindow> followed_;
};

}  // namespace ui
