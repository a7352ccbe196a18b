#pragma once
// Qt takes a window-manager close that arrives while a close request is being
// answered as already accepted, and destroys the window without asking. The
// question that is open answers it, so such a close is refused here. Follows
// the window's native window, which is new at start and again when the
// closing effect drops the frame.

#include <QObject>

class QWidget;

namespace ui {

class CloseRefusal : public QObject {
 public:
  // Owned by the window.
  explicit CloseRefusal(QWidget& window);

  // Runs `answer` with window-manager closes refused meanwhile, and gives its result.
  template <typename Answer>
  bool while_answering(Answer answer) {
    answering_ = true;
    const bool result = answer();
    answering_ = false;
    return result;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void watch_native_window();

  QWidget& window_;
  bool answering_ = false;
};

}  // namespace ui
