#pragma once
// The program's one window.
//
// How a calculation flows: the layout table (layout.h) builds every control;
// the user's choice in a panel's combo box arrives queued and runs
// HandleMaterialChosen, a calculate click runs HandleCalculate (handlers.h),
// which read the controls, ask the core (calc/) for numbers and texts, and
// write them back. The image-number boxes normalise their text as they lose
// the focus, so a handler always reads a plain integer. A close request of any
// kind runs HandleCloseRequest, which may end the program: lifecycle/lifecycle.h
// says what that means for code that runs event loops.

#include <QWidget>
#include <array>
#include <string_view>

#include "ui/calc_panel.h"

class QPlainTextEdit;
class QPushButton;

namespace ui {

class ClickSound;

class MainWindow : public QWidget {
  Q_OBJECT
 public:
  MainWindow();
  ~MainWindow() override;

  QWidget* control(std::string_view name) const;
  const std::array<CalcPanel, 2>& panels() const { return panels_; }
  QPlainTextEdit* summary_box() const;
  QPushButton* toggle_button() const;

  // Puts the outer rectangle (frame included) in the middle of the primary screen.
  void centre_on_primary_screen();

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void build_controls();
  void fit_summary_box();
  void chain_focus_stops();
  void bind_events();

  ClickSound* sound_;
  std::array<CalcPanel, 2> panels_{};
  bool answering_close_ = false;
  bool shown_before_ = false;
  bool centred_with_frame_ = false;
};

}  // namespace ui
