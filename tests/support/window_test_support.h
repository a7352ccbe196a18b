#pragma once
// Helpers for the window tests: answering modal boxes through their real
// exec(), a watchdog for boxes nobody expected, and finding controls by name.

#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>
#include <string_view>

#include "ui/controls/qt_text.h"

namespace test {

// What a modal box looked like when it was answered.
struct SeenBox {
  bool seen = false;
  QString caption;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QStringList button_texts;
  QMessageBox::StandardButton default_button = QMessageBox::NoButton;  // what Return presses
  Qt::WindowModality modality = Qt::NonModal;
  bool has_owner = false;
};

// Answers the next modal QMessageBox with the given button once it is the
// active modal widget. The result fills in when it has been answered.
std::shared_ptr<SeenBox> answer_next_box(QMessageBox::StandardButton button,
                                         std::function<void()> while_open = {});

// Stops the answer_next_box() polls whose box never came, so they cannot
// answer a later case's box and the watchdog below works again; says how many.
int stop_unanswered_polls();

// Fails (through unexpected_box()) and rejects any modal box left open for
// more than a few seconds that no answer_next_box() was waiting for, so a
// test cannot hang in a nested event loop.
class ModalWatchdog : public QObject {
 public:
  ModalWatchdog();
  QString unexpected_box() const { return unexpected_; }
  void reset() { unexpected_.clear(); }

 private:
  void check();
  QTimer timer_;
  QString unexpected_;
  QWidget* open_box_ = nullptr;
  int ticks_open_ = 0;
};

// A control of the window by its name; null when there is none of that type.
template <typename T = QWidget>
T* find(const QWidget& window, std::string_view name) {
  return window.findChild<T*>(ui::qt_text(name));
}

// Returns once a call queued now has run, so after everything queued before it
// (what a key set off, for a check that nothing came of it); false if it never ran.
bool queue_drained();

// The objectName of the widget with the keyboard focus, empty when none has it.
QString focused();

// Shows the window and waits until it is exposed and active.
bool show_and_activate(QWidget& window);

// Wine, not Windows: for the few cases where Wine behaves otherwise.
bool running_under_wine();

// Why hover cases are skipped under Wine.
inline constexpr char WINE_POINTER[] =
    "Wine also turns the X server's real pointer into mouse messages, so QTest's synthetic "
    "hover is undone, or never seen, depending on where the real pointer happens to be";

}  // namespace test
