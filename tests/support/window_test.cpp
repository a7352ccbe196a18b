/*
 * Runs each window test's setup and teardown and drives a panel's controls the way a user would.
 * initTestCase loads the translation once, and init starts a fresh window and waits until it is
 * shown and active. cleanup then checks that no modal box went unanswered or unexpected and that
 * no top-level window remains.
 */
#include "support/window_test.h"

#include <QLineEdit>
#include <QTest>

#include "app/chinese_ui.h"
#include "app/startup.h"
#include "ui/controls/image_button.h"
#include "ui/controls/image_number_box.h"
#include "ui/controls/material_combo.h"

namespace test {

std::unique_ptr<ui::MainWindow> start_window() {
  std::unique_ptr<ui::MainWindow> window(app::load_main_window());
  // Shown from the event loop once the window manager has forecast the frame.
  if (!QTest::qWaitFor([&window] { return window->isVisible(); }))
    qWarning("the main window was never shown");
  return window;
}

void WindowTest::initTestCase() { app::load_chinese_translation(translator_); }

void WindowTest::init() {
  window_ = start_window();
  QVERIFY(show_and_activate(*window_));
}

// Polls are counted and stopped first, so a stale one cannot answer a box the window's destruction
// might open; the count is checked only after the window is gone.
void WindowTest::cleanup() {
  const int unanswered = test::stop_unanswered_polls();
  window_.reset();
  // Runs pending deleteLater calls, so widgets already scheduled for deletion are not reported as
  // left open.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QVERIFY2(watchdog_.unexpected_box().isEmpty(), qPrintable(watchdog_.unexpected_box()));
  watchdog_.reset();
  QVERIFY2(unanswered == 0, "a box the case waited to answer never came");
  QStringList left;
  // Hidden top-level widgets count too; a window that only closed still fails the case.
  for (const QWidget* widget : QApplication::topLevelWidgets())
    left << QString::fromUtf8(widget->metaObject()->className()) + u' ' + widget->windowTitle();
  QVERIFY2(left.isEmpty(),
           qPrintable(QStringLiteral("left open: ") + left.join(QStringLiteral(", "))));
}

void WindowTest::type_and_calculate(const ui::CalcPanel& panel, const QString& typed) {
  panel.image_number_box->setFocus(Qt::TabFocusReason);
  // Selecting all and pressing Backspace empties the box, so the typed text replaces the old text
  // instead of being added to it.
  panel.image_number_box->selectAll();
  QTest::keyClick(panel.image_number_box, Qt::Key_Backspace);
  QTest::keyClicks(panel.image_number_box, typed);
  QTest::mouseClick(panel.button, Qt::LeftButton);
}

void WindowTest::choose_by_keyboard(const ui::CalcPanel& panel, int position) {
  panel.combo->setFocus(Qt::TabFocusReason);
  while (panel.combo->currentIndex() < position) QTest::keyClick(panel.combo, Qt::Key_Down);
  while (panel.combo->currentIndex() > position) QTest::keyClick(panel.combo, Qt::Key_Up);
  QCoreApplication::processEvents();
}

}  // namespace test
