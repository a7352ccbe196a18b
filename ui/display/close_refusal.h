#pragma once
// Qt takes a window-manager close that arrives while a close request is being
// answered as already accepted, and destroys the window without asking. The
// question that is open answers it, so such a close is refused here.

#include "ui/display/native_window.h"

namespace ui {

class CloseRefusal : public NativeWindowFollower {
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
  void follow(QWindow& native) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool answering_ = false;
};

}  // namespace ui
