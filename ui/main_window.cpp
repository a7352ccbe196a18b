#include "ui/main_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QTextLayout>
#include <QTimer>
#include <QWindow>
#include <cmath>
#include <optional>

#include "lifecycle/lifecycle.h"
#include "ui/click_sound.h"
#include "ui/controls.h"
#include "ui/handlers.h"
#include "ui/image_button.h"
#include "ui/material_combo.h"
#include "ui/qt_text.h"
#include "ui/window_manager.h"

namespace ui {
namespace {

constexpr Qt::WindowFlags WINDOW_FLAGS = Qt::Window | Qt::CustomizeWindowHint |
                                         Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                         Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;

constexpr std::string_view SUMMARY_BOX = "编辑框_提示";
constexpr std::string_view TOGGLE_BUTTON = "按钮_使用说明";
constexpr std::string_view STATUS_BAR = "状态条1";
constexpr std::string_view FIRST_FOCUS_STOP = TAB_ORDER[0];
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

bool is_frame(const ControlLayout& entry) { return entry.kind == ControlKind::frame; }

// Program handlers run only while events are not blocked.
template <typename Handler>
auto guarded(Handler handler) {
  return [handler] {
    if (!lifecycle::events_blocked()) handler();
  };
}

}  // namespace

MainWindow::MainWindow() : QWidget(nullptr, WINDOW_FLAGS), sound_(new ClickSound) {
  setWindowTitle(qt_text(calc::WINDOW_TITLE));
  setWindowIcon(QIcon(QStringLiteral(":/icons/app.png")));
  build_controls();
  // The last child is deleted last: the buttons that use the player go first.
  sound_->setParent(this);
  fit_summary_box();
  chain_focus_stops();
  bind_events();
  centre_on_primary_screen();
}

MainWindow::~MainWindow() = default;

QWidget* MainWindow::control(std::string_view name) const {
  return findChild<QWidget*>(qt_text(name));
}

QPlainTextEdit* MainWindow::summary_box() const {
  return static_cast<QPlainTextEdit*>(control(SUMMARY_BOX));
}

QPushButton* MainWindow::toggle_button() const {
  return static_cast<QPushButton*>(control(TOGGLE_BUTTON));
}

void MainWindow::build_controls() {
  // Frames first: the panel controls that precede them in the table live inside them.
  auto parent_widget = [this](ParentName parent) -> QWidget* {
    if (parent == ParentName::window) return this;
    return control(parent == ParentName::weapon_frame ? FRAME_NAMES[0] : FRAME_NAMES[1]);
  };
  for (const ControlLayout& entry : CONTROLS) {
    if (is_frame(entry)) create_control(entry, parent_widget(entry.parent), *sound_);
  }
  for (const ControlLayout& entry : CONTROLS) {
    if (!is_frame(entry)) create_control(entry, parent_widget(entry.parent), *sound_);
  }
  // Lowering each in layout order leaves the first of each parent on top.
  for (const ControlLayout& entry : CONTROLS) control(entry.name)->lower();

  for (std::size_t i = 0; i < panels_.size(); ++i) {
    const CalcPanelNames& names = PANEL_NAMES[i];
    panels_[i] = {names.kind,
                  static_cast<MaterialCombo*>(control(names.combo)),
                  static_cast<QLineEdit*>(control(names.image_box)),
                  static_cast<QLineEdit*>(control(names.result_box)),
                  static_cast<ImageButton*>(control(names.button)),
                  names.maximum};
  }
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

  auto* bar = static_cast<QStatusBar*>(control(STATUS_BAR));
  const int bar_height = bar->sizeHint().height();
  const int controls_height = CONTROLS_HEIGHT + growth;
  bar->setGeometry(0, controls_height, CLIENT_WIDTH, bar_height);
  setFixedSize(CLIENT_WIDTH, controls_height + bar_height);
}

void MainWindow::chain_focus_stops() {
  for (std::size_t i = 0; i + 1 < std::size(TAB_ORDER); ++i) {
    setTabOrder(control(TAB_ORDER[i]), control(TAB_ORDER[i + 1]));
  }
}

void MainWindow::bind_events() {
  for (const CalcPanel& panel : panels_) {
    // Queued, so the handler runs after the selection has changed and reads it then.
    connect(panel.combo, &QComboBox::activated, this,
            guarded([this, &panel] { HandleMaterialChosen(*this, panel); }), Qt::QueuedConnection);
    connect(panel.button, &QAbstractButton::clicked, this,
            guarded([this, &panel] { HandleCalculate(*this, panel); }));
  }
  connect(toggle_button(), &QPushButton::clicked, this,
          guarded([this] { HandleUsageToggle(*this); }));

  // Esc from any control is a close request, like the close box.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  escape->setContext(Qt::WindowShortcut);
  connect(escape, &QShortcut::activated, this, &QWidget::close);
}

void MainWindow::centre_on_primary_screen() {
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  auto centred = [&screen](QSize outer) {
    return screen.topLeft() +
           QPoint((screen.width() - outer.width()) / 2, (screen.height() - outer.height()) / 2);
  };
  // Before the first show Qt only guesses the frame: ask the window manager
  // for it, so the window is mapped where it stays. The frame's corner is what
  // gets placed: should the frame come out otherwise, the window itself lands
  // elsewhere, and event() sees the move and centres again.
  if (!isVisible() && frameGeometry().size() == size()) {
    if (const std::optional<QMargins> frame = expected_frame_margins(*this)) {
      const QPoint outer = centred(size().grownBy(*frame));
      setGeometry(QRect(outer, size()));
      windowHandle()->setFramePosition(outer);
      return;
    }
  }
  move(centred(frameGeometry().size()));
}

bool MainWindow::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::Show:
      if (!shown_before_) {
        shown_before_ = true;
        QTimer::singleShot(0, sound_, &ClickSound::load);
      }
      break;
    case QEvent::Move:
    case QEvent::Resize:
      // The frame asked for before the first show was a forecast (or Qt's
      // guess): once the window manager has framed the window, centre again
      // by the real one. Nothing moves when the forecast was right.
      if (!centred_with_frame_ && isVisible() && frameGeometry().size() != size()) {
        centred_with_frame_ = true;
        centre_on_primary_screen();
      }
      break;
    case QEvent::WinIdChange:
      // The native window is new (at start, and when the closing effect drops the frame).
      if (QWindow* native = windowHandle()) native->installEventFilter(this);
      break;
    case QEvent::WindowActivate:
      if (!focusWidget()) control(FIRST_FOCUS_STOP)->setFocus(Qt::ActiveWindowFocusReason);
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
