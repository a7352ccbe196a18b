#pragma once
// A fresh main window per test, brought up the way the program does it.

#include <QApplication>
#include <memory>

#include "app/chinese_ui.h"
#include "app/startup.h"
#include "calc/material_catalogue.h"
#include "lifecycle/lifecycle.h"
#include "support/window_test_support.h"
#include "ui/handlers.h"
#include "ui/main_window.h"

namespace test {

inline std::unique_ptr<ui::MainWindow> start_window() {
  calc::weapon_max_image_no = 0;
  calc::clothes_max_image_no = 0;
  return std::unique_ptr<ui::MainWindow>(app::load_main_window());
}

}  // namespace test

// QTEST_MAIN, with the program's own font matching in place before the
// application object exists.
#define WINDOW_TEST_MAIN(TestClass)                \
  int main(int argc, char** argv) {                \
    app::prefer_chinese_fonts();                   \
    QApplication application(argc, argv);          \
    QTEST_SET_MAIN_SOURCE_PATH                     \
    TestClass test_object;                         \
    return QTest::qExec(&test_object, argc, argv); \
  }
