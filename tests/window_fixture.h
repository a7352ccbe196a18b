#pragma once
// A fresh main window per test, brought up the way the program does it.

#include <QApplication>
#include <memory>

#include "app/lifecycle.h"
#include "calc/material_catalogue.h"
#include "support/window_test_support.h"
#include "ui/handlers.h"
#include "ui/main_window.h"

namespace test {

inline std::unique_ptr<ui::MainWindow> start_window() {
  calc::weapon_max_image_no = 0;
  calc::clothes_max_image_no = 0;
  lifecycle::block_events();
  auto window = std::make_unique<ui::MainWindow>();
  lifecycle::unblock_events();
  ui::HandleWindowCreated(*window);
  return window;
}

}  // namespace test
