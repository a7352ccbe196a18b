#pragma once
// The window tests' fixture: Qt's Chinese texts, a fresh main window per test
// brought up the way the program does it, shown and active, a watchdog for
// modal boxes nobody expected, and a cleanup that fails when a box was
// answered by the watchdog or a top-level window outlives the test.
// Test classes derive from it and declare their tests as private slots; one
// that needs another start declares its own init().

#include <QApplication>
#include <QObject>
#include <QString>
#include <QTranslator>
#include <memory>

#include "app/chinese_ui.h"
#include "support/window_test_support.h"
#include "ui/window/calc_panel.h"
#include "ui/window/main_window.h"
#include "ui/window/program_style.h"

namespace test {

// The main window as the program loads it, with both maxima back at their
// process-start value first.
std::unique_ptr<ui::MainWindow> start_window();

class WindowTest : public QObject {
  Q_OBJECT

 protected:
  const ui::CalcPanel& weapon() const { return window_->panels()[0]; }
  const ui::CalcPanel& clothes() const { return window_->panels()[1]; }

  // Replaces the text of the panel's image-number box by typing, then clicks
  // the calculate button with the mouse.
  void type_and_calculate(const ui::CalcPanel& panel, const QString& typed);

  // Moves the closed combo box onto the position with the arrow keys, as a
  // user would, and lets the queued material event run.
  void choose_by_keyboard(const ui::CalcPanel& panel, int position);

  QString unexpected_box() const { return watchdog_.unexpected_box(); }

  std::unique_ptr<ui::MainWindow> window_;

 private slots:
  void initTestCase();
  void init();
  void cleanup();

 private:
  QTranslator translator_;
  ModalWatchdog watchdog_;
};

}  // namespace test

// QTEST_MAIN, with the program's own font matching in place before the
// application object exists and its style before any control does.
#define WINDOW_TEST_MAIN(TestClass)                \
  int main(int argc, char** argv) {                \
    app::prefer_chinese_fonts();                   \
    QApplication application(argc, argv);          \
    app::use_chinese_interface_font();             \
    ui::use_program_style();                       \
    QTEST_SET_MAIN_SOURCE_PATH                     \
    TestClass test_object;                         \
    return QTest::qExec(&test_object, argc, argv); \
  }
