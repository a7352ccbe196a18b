#include "ui/window/main_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTextLayout>
#include <QTimer>
#include <cmath>
#include <utility>

#include "lifecycle/lifecycle.h"
#include "res/resources.h"
#include "sound/click_player.h"
#include "ui/controls/image_button.h"
#include "ui/controls/image_number_box.h"
#include "ui/controls/material_combo.h"
#include "ui/controls/painted_label.h"
#include "ui/controls/panel_frame.h"
#include "ui/controls/pictures.h"
#include "ui/controls/qt_text.h"
#include "ui/controls/status_bar.h"
#include "ui/display/close_refusal.h"
#include "ui/display/display_system.h"
#include "ui/display/window_placement.h"
#include "ui/window/control_factory.h"
#include "ui/window/handlers.h"
#include "ui/window/text_fit.h"

namespace ui {
namespace {

constexpr Qt::WindowFlags WINDOW_FLAGS = Qt::Window | Qt::CustomizeWindowHint |
                                         Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                         Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;

constexpr int SUMMARY_LINES = 3;

// Chinese glyphs come from a fallback font that may stand taller than the
// default font's own metrics: measure a laid-out line that mixes both. The
// plain-text box spaces its lines by the fonts' leading too, which Windows'
// fonts have and many Linux fonts do not.
int line_height(const QFont& font) {
  QTextLayout layout(
      qt_text(calc::summary_text("Weapon.wzl", "0", "Shap值 = 1")).section(u'\r', 0, 0), font);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  line.setLeadingIncluded(true);
  line.setLineWidth(CLIENT_WIDTH);
  layout.endLayout();
  return static_cast<int>(std::ceil(line.height()));
}

// Every embedded size, so the window manager (_NET_WM_ICON on X) picks the one it
// shows instead of scaling one small picture up.
QIcon window_icon() {
  const QImage art = load_icon_art();
  QIcon icon;
  for (const int size : res::WINDOW_ICON_SIZES) {
    icon.addPixmap(
        QPixmap::fromImage(art.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation)));
  }
  return icon;
}

// Program handlers run only while events are not blocked.
template <typename Handler>
auto guarded(Handler handler) {
  return [handler] {
    if (!lifecycle::events_blocked()) handler();
  };
}

}  // namespace

MainWindow::MainWindow() : MainWindow(sound::make_click_player()) {}

MainWindow::MainWindow(std::unique_ptr<sound::ClickPlayer> sound)
    : QWidget(nullptr, WINDOW_FLAGS), sound_(std::move(sound)) {
  setWindowTitle(qt_text(calc::WINDOW_TITLE));
  // The window manager decides the frame by the flags and by the size being
  // fixed: with both in place it is asked now and answers while the controls
  // are built. fit_summary_box() sets the final size.
  setFixedSize(CLIENT_WIDTH, CONTROLS_HEIGHT);
  close_refusal_ = new CloseRefusal(*this);
  placement_ = new WindowPlacement(*this);
  setWindowIcon(window_icon());
  build_controls();
  fit_summary_box();
  chain_focus_stops();
  bind_events();
  display_system().keep_fixed_size(*this);
}

void MainWindow::show_centred() { placement_->show_centred(); }

MainWindow::~MainWindow() {
  // The buttons use the player: they go before it.
  qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

void MainWindow::build_controls() {
  for (std::size_t i = 0; i < panels_.size(); ++i) {
    panels_[i].kind = PANELS[i].kind;
    panels_[i].maximum = &max_image_nos_[i];
  }
  // Frames first: the panel controls that precede them in the table live inside them.
  for (std::size_t row = 0; row < CONTROL_COUNT; ++row) {
    if (CONTROLS[row].kind == ControlKind::frame) controls_[row] = build(CONTROLS[row]);
  }
  for (std::size_t row = 0; row < CONTROL_COUNT; ++row) {
    if (CONTROLS[row].kind != ControlKind::frame) controls_[row] = build(CONTROLS[row]);
  }
  for (std::size_t row = 0; row < CONTROL_COUNT; ++row) {
    place(*controls_[row], CONTROLS[row]);
    // Lowering each in layout order leaves the first of each parent on top.
    controls_[row]->lower();
  }
  // Once placed: a box's height follows the font it inherits, not a fitted one.
  for (const CalcPanel& panel : panels_) keep_texts_whole(*panel.result_box);
  for (std::size_t i = 0; i < panels_.size(); ++i) {
    labels_[i].material->setBuddy(panels_[i].combo);
    labels_[i].number->setBuddy(panels_[i].image_number_box);
  }
}

// Creates one control and keeps it, typed, where the handlers and the rest of
// the window find it. The layout's checks make every slot filled exactly once.
QWidget* MainWindow::build(const ControlLayout& row) {
  const std::size_t i = row.panel ? index_of(*row.panel) : 0;
  const PanelDescription& described = PANELS[i];
  CalcPanel& calc_panel = panels_[i];
  QWidget* frame = frames_[i];
  switch (row.kind) {
    case ControlKind::status_bar:
      return status_bar_ = make_status_bar(this);
    case ControlKind::summary_box:
      return summary_box_ = make_summary_box(row, this);
    case ControlKind::toggle_button:
      return toggle_button_ = make_toggle_button(row, this);
    case ControlKind::frame:
      return frames_[i] = make_frame(this);
    case ControlKind::result_box:
      return calc_panel.result_box = make_result_box(row, frame);
    case ControlKind::image_button:
      return calc_panel.button = make_image_button(*sound_, frame);
    case ControlKind::image_number_box:
      return calc_panel.image_number_box = make_image_number_box(row, described, frame);
    case ControlKind::combo:
      return calc_panel.combo = make_combo(described, frame);
    case ControlKind::image_number_label:
      return labels_[i].number = make_label(row, described, frame);
    case ControlKind::material_label:
      return labels_[i].material = make_label(row, described, frame);
    case ControlKind::title:
      return make_label(row, described, frame);
  }
  return nullptr;
}

// Three summary lines must show whole: the box grows downwards, and the window
// with it, when the default font is too tall for the laid-out height.
void MainWindow::fit_summary_box() {
  QPlainTextEdit* summary = summary_box();
  const int margins =
      2 * (summary->frameWidth() + static_cast<int>(summary->document()->documentMargin()));
  const int needed = SUMMARY_LINES * line_height(summary->font()) + margins;
  const int growth = std::max(0, needed - summary->height());
  summary->resize(summary->width(), summary->height() + growth);

  const int bar_height = status_bar_->sizeHint().height();
  const int controls_height = CONTROLS_HEIGHT + growth;
  status_bar_->setGeometry(0, controls_height, CLIENT_WIDTH, bar_height);
  setFixedSize(CLIENT_WIDTH, controls_height + bar_height);
}

void MainWindow::chain_focus_stops() {
  for (std::size_t i = 0; i + 1 < std::size(TAB_ORDER); ++i) {
    setTabOrder(controls_[TAB_ORDER[i]], controls_[TAB_ORDER[i + 1]]);
  }
}

void MainWindow::bind_events() {
  for (const CalcPanel& panel : panels_) {
    connect(panel.combo, &QComboBox::activated, this,
            guarded([this, &panel] { HandleMaterialChosen(*this, panel); }));
    connect(panel.button, &QAbstractButton::clicked, this, guarded([this, &panel] {
              finish_earlier_input(panel);
              HandleCalculate(*this, panel);
            }));
  }
  connect(toggle_button_, &QPushButton::clicked, this,
          guarded([this] { HandleUsageToggle(*this); }));

  // Esc from any control is a close request, like the close box.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  escape->setContext(Qt::WindowShortcut);
  connect(escape, &QShortcut::activated, this, &QWidget::close);
}

// A click is handled after what the user did before it: the image-number box
// is left, so that it normalises its text before the handler reads it. A press
// with the mouse has left the box already; a press by an assistive tool has
// not, nor has a material choice, which puts the focus in the box. A box
// that kept the focus would lose it to the range error's box and empty the
// "0" just written into it.
void MainWindow::finish_earlier_input(const CalcPanel& panel) {
  panel.button->setFocus(Qt::OtherFocusReason);
}

void MainWindow::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  // The click player loads its sound library from the event loop once the
  // window has painted, so that it takes nothing from the first frame.
  if (!std::exchange(painted_, true)) QTimer::singleShot(0, this, [this] { sound_->prepare(); });
}

void MainWindow::changeEvent(QEvent* event) {
  // A window activated with nothing focused gives the focus to its first stop.
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && !focusWidget())
    controls_[TAB_ORDER[0]]->setFocus(Qt::ActiveWindowFocusReason);
  QWidget::changeEvent(event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  event->ignore();
  if (lifecycle::events_blocked()) return;
  if (close_refusal_->while_answering([this] { return HandleCloseRequest(*this); }))
    event->accept();
}

}  // namespace ui
