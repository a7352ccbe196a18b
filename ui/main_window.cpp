#include "ui/main_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTextLayout>
#include <QTimer>
#include <QWindow>
#include <chrono>
#include <cmath>
#include <optional>

#include "lifecycle/lifecycle.h"
#include "res/resources.h"
#include "sound/click_player.h"
#include "ui/controls.h"
#include "ui/handlers.h"
#include "ui/image_button.h"
#include "ui/image_number_box.h"
#include "ui/material_combo.h"
#include "ui/painted_label.h"
#include "ui/panel_frame.h"
#include "ui/pictures.h"
#include "ui/qt_text.h"
#include "ui/status_bar.h"
#include "ui/summary_box.h"
#include "ui/text_fit.h"
#include "ui/window_manager.h"

namespace ui {
namespace {

constexpr Qt::WindowFlags WINDOW_FLAGS = Qt::Window | Qt::CustomizeWindowHint |
                                         Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                         Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;

constexpr int SUMMARY_LINES = 3;

// Chinese glyphs come from a fallback font that may stand taller than the
// default font's own metrics: measure a laid-out line that mixes both.
int line_height(const QFont& font) {
  QTextLayout layout(
      qt_text(calc::summary_text("Weapon.wzl", "0", "Shap值 = 1")).section(u'\r', 0, 0), font);
  layout.beginLayout();
  QTextLine line = layout.createLine();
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

// How often, and how many times, the window looks for its real frame after the first show.
constexpr std::chrono::milliseconds FRAME_CHECK_INTERVAL{20};
constexpr int FRAME_CHECKS = 50;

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
  FrameForecast frame(*this);
  frame_checks_left_ = FRAME_CHECKS;
  setWindowIcon(window_icon());
  build_controls();
  fit_summary_box();
  chain_focus_stops();
  bind_events();
  // Before the first show Qt only guesses the frame: the window manager's
  // forecast maps the window where it stays.
  centre_on_primary_screen(frame.margins());
}

MainWindow::~MainWindow() {
  // The buttons use the player: they go before it.
  qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

void MainWindow::build_controls() {
  for (std::size_t i = 0; i < panels_.size(); ++i) {
    panels_[i].kind = PANELS[i].kind;
    panels_[i].maximum = PANELS[i].maximum;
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
  SummaryBox* summary = summary_box();
  const int margins = 2 * (summary->frameWidth() + SummaryBox::TEXT_MARGIN);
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
    // Queued, so the handler runs after the selection has changed and reads it then.
    connect(panel.combo, &QComboBox::activated, this,
            guarded([this, &panel] { HandleMaterialChosen(*this, panel); }), Qt::QueuedConnection);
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

// A click is handled after what the user did before it. A material choice
// whose queued event is still pending (a key and a click read in one batch)
// runs first, so that the range test uses its maximum; then the image-number
// box is left, so that it normalises its text before the handler reads it. A
// press with the mouse has left the box already; a press by an assistive tool
// has not, nor has a choice's event, which puts the focus in the box. A box
// that kept the focus would lose it to the range error's box and empty the
// "0" just written into it.
void MainWindow::finish_earlier_input(const CalcPanel& panel) {
  QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
  panel.button->setFocus(Qt::OtherFocusReason);
}

void MainWindow::centre_on_primary_screen(std::optional<QMargins> frame_forecast) {
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  auto centred = [&screen](QSize outer) {
    return screen.topLeft() +
           QPoint((screen.width() - outer.width()) / 2, (screen.height() - outer.height()) / 2);
  };
  // The window goes inside the forecast frame; should the frame come out
  // otherwise, event() sees it and centres again by the real one.
  if (frame_forecast) {
    const QPoint outer = centred(size().grownBy(*frame_forecast));
    move(outer + QPoint(frame_forecast->left(), frame_forecast->top()));
    return;
  }
  move(centred(frameGeometry().size()));
}

// The frame forecast before the first show may be missing or wrong (a window
// manager that answered late, or none): once the window manager has framed the
// window, centre again by the real frame; nothing moves when the forecast was
// right. Qt learns the frame from a property the window manager may write only
// after the window has moved into it, so until then look again shortly, for a
// bounded time (a window that no window manager frames is left where it is).
void MainWindow::centre_by_real_frame() {
  if (centred_with_frame_ || frame_check_pending_ || !isVisible()) return;
  if (frameGeometry().size() != size()) {
    centred_with_frame_ = true;
    centre_on_primary_screen();
    return;
  }
  if (frame_checks_left_ <= 0) return;
  --frame_checks_left_;
  frame_check_pending_ = true;
  QTimer::singleShot(FRAME_CHECK_INTERVAL, this, [this] {
    frame_check_pending_ = false;
    centre_by_real_frame();
  });
}

bool MainWindow::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::Show:
      centre_by_real_frame();
      break;
    case QEvent::Paint:
      // The click player loads its sound library once the first frame is
      // drawn, so that it takes no time from the window appearing.
      if (!painted_before_) {
        painted_before_ = true;
        QTimer::singleShot(0, this, [this] { sound_->prepare(); });
      }
      break;
    case QEvent::Move:
    case QEvent::Resize:
      centre_by_real_frame();
      break;
    case QEvent::WinIdChange:
      // The native window is new (at start, and when the closing effect drops the frame).
      if (QWindow* native = windowHandle()) native->installEventFilter(this);
      break;
    case QEvent::WindowActivate:
      if (!focusWidget()) controls_[TAB_ORDER[0]]->setFocus(Qt::ActiveWindowFocusReason);
      break;
    case QEvent::StatusTip:
      return true;  // the status bar never changes
    default:
      break;
  }
  return QWidget::event(event);
}

// Qt takes a window-manager close that arrives while a close request is being
// answered as already accepted, and destroys the window without asking: the
// question that is open answers it, so it is refused here.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Close && answering_close_ && watched == windowHandle()) {
    event->ignore();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  event->ignore();
  if (lifecycle::events_blocked()) return;
  answering_close_ = true;
  const bool close = HandleCloseRequest(*this);
  answering_close_ = false;
  if (close) event->accept();
}

}  // namespace ui
