#pragma once
// The program's one window.
//
// How a calculation flows: the layout table (layout.h) builds every control;
// the user's choice in a panel's combo box runs HandleMaterialChosen, a
// calculate click runs HandleCalculate (handlers.h),
// which read the controls, ask the core (calc/) for numbers and texts, and
// write them back. The image-number boxes normalise their text as they lose
// the focus, so a handler always reads a plain integer. A close request of any
// kind runs HandleCloseRequest, which may end the program: lifecycle/lifecycle.h
// says what that means for code that runs event loops. The closing effect
// (ui/closing/) ends it on Yes; what the display system is asked and told
// (placement, dialog frames, refused closes) is in ui/display/.

#include <QWidget>
#include <array>
#include <memory>

#include "ui/window/calc_panel.h"
#include "ui/window/layout.h"

class QPlainTextEdit;
class QPushButton;

namespace sound {
class ClickPlayer;
}

namespace ui {

class CloseRefusal;
class PanelFrame;
class PaintedLabel;
class StatusBar;
class WindowPlacement;

class MainWindow : public QWidget {
  Q_OBJECT
 public:
  explicit MainWindow(std::unique_ptr<sound::ClickPlayer> sound);
  MainWindow();  // with the platform's click player
  ~MainWindow() override;

  const std::array<CalcPanel, 2>& panels() const { return panels_; }
  QPlainTextEdit* summary_box() const { return summary_box_; }
  QPushButton* toggle_button() const { return toggle_button_; }
  // What the instructions toggle shows when next pressed: the instructions
  // (its caption at start), or else the credits.
  bool toggle_shows_instructions_next() const { return toggle_shows_instructions_next_; }
  void set_toggle_shows_instructions_next(bool next) { toggle_shows_instructions_next_ = next; }

  // Shows the window in the middle of the screen, where it stays (perhaps
  // from the event loop: ui/display/window_placement.h).
  void show_centred();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // The labels that name a panel's combo box and image-number box.
  struct PanelLabels {
    PaintedLabel* material = nullptr;
    PaintedLabel* number = nullptr;
  };

  void build_controls();
  QWidget* build(const ControlLayout& row);
  void fit_summary_box();
  void chain_focus_stops();
  void bind_events();
  void finish_earlier_input(const CalcPanel& panel);

  std::unique_ptr<sound::ClickPlayer> sound_;
  // Every control, by its row in the layout table.
  std::array<QWidget*, CONTROL_COUNT> controls_{};
  std::array<CalcPanel, 2> panels_{};
  std::array<std::int32_t, 2> max_image_nos_{};
  std::array<PanelFrame*, 2> frames_{};
  std::array<PanelLabels, 2> labels_{};
  StatusBar* status_bar_ = nullptr;
  QPlainTextEdit* summary_box_ = nullptr;
  QPushButton* toggle_button_ = nullptr;
  bool toggle_shows_instructions_next_ = true;
  bool painted_ = false;
  WindowPlacement* placement_ = nullptr;
  CloseRefusal* close_refusal_ = nullptr;
};

}  // namespace ui
