// The closing effect on a real X server under a window manager, watched from outside:
// an event filter records the outer rectangle after every write (Qt's own Move
// and Resize events, not those the window system sends back) and a timer
// looks at the window and the screen while the effect waits. The waits last
// their time, and the looks (snapshot under the children, ellipse, grey flash)
// reach the screen. Frameless, the outer rectangle is geometry(); right after
// openbox maps a window afresh Qt's frameGeometry() can carry stale margins.

#include <xcb/xcb.h>

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QList>
#include <QPixmap>
#include <QPushButton>
#include <QRegion>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string_view>

#include "res/resources.h"
#include "ui/closing/closing_effect.h"
#include "ui/controls/pictures.h"

namespace {

using Rects = QList<QRect>;

// QTest::toString hands over a buffer of its own, allocated with new[].
QString text_of(const QRect& rect) {
  const std::unique_ptr<char[]> text(QTest::toString(rect));
  return QString::fromLatin1(text.get());
}

// Shows a frameless window at exactly the given outer rectangle.
bool show_frameless_at(QWidget& window, const QRect& outer) {
  window.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  window.setGeometry(outer);
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) return false;
  // The window manager places a newly mapped window as it likes.
  for (int attempt = 0; attempt < 20; ++attempt) {
    window.setGeometry(outer);
    QTest::qWait(20);
    if (window.geometry() == outer) return true;
  }
  return false;
}

// Records the window's rectangle as it starts and each time the program
// writes it, once per distinct rectangle, and whether the window was hidden.
class WriteRecorder : public QObject {
 public:
  explicit WriteRecorder(QWidget& window) : rects{window.geometry()}, window_(window) {
    window.installEventFilter(this);
  }
  Rects rects;
  bool hidden = false;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->spontaneous()) return false;
    if (event->type() == QEvent::Hide) hidden = true;
    if (event->type() != QEvent::Move && event->type() != QEvent::Resize) return false;
    if (rects.isEmpty() || rects.back() != window_.geometry()) rects.append(window_.geometry());
    return false;
  }

 private:
  QWidget& window_;
};

// Runs the effect; while it waits, look() sees the writes so far every
// millisecond or so, as long as the window is shown. It may wait itself: the
// effect waits with it.
Rects closing_effect_watched(QWidget& window, const std::function<void(const Rects&)>& look = {}) {
  WriteRecorder recorder(window);
  QTimer ticks;
  ticks.setTimerType(Qt::PreciseTimer);
  QObject::connect(&ticks, &QTimer::timeout, &ticks, [&] {
    if (look && window.isVisible() && !recorder.rects.isEmpty()) look(recorder.rects);
  });
  ticks.start(1);
  ui::play_closing_effect(window, QPixmap::fromImage(ui::load_picture(res::GREY_PICTURE)));
  ticks.stop();
  if (!recorder.hidden) recorder.rects.append(QRect());  // shows as a missing hide
  return recorder.rects;
}

// Where the X server has the window and the window manager's frame around it,
// asked directly, not through Qt, and whether it is on screen there. The
// frame is the one the window manager says it draws (_NET_FRAME_EXTENTS around
// the window): GNOME's mutter keeps invisible borders in its frame window.
struct XServerRects {
  QRect client;
  QRect frame;
  bool viewable = false;
};

QRect x_server_rect(xcb_connection_t* connection, xcb_window_t id) {
  std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> size(
      xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr), &std::free);
  if (!size) return {};
  std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> origin(
      xcb_translate_coordinates_reply(
          connection, xcb_translate_coordinates(connection, id, size->root, 0, 0), nullptr),
      &std::free);
  if (!origin) return {};
  return {origin->dst_x, origin->dst_y, size->width, size->height};
}

bool x_server_viewable(xcb_connection_t* connection, xcb_window_t id) {
  std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> attributes(
      xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, id),
                                      nullptr),
      &std::free);
  return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

// The window's _NET_FRAME_EXTENTS; none when it has no frame.
QMargins frame_extents(xcb_connection_t* connection, xcb_window_t id) {
  static constexpr std::string_view name = "_NET_FRAME_EXTENTS";
  std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
      xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, name.size(), name.data()),
                            nullptr),
      &std::free);
  if (!atom) return {};
  std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> property(
      xcb_get_property_reply(
          connection, xcb_get_property(connection, 0, id, atom->atom, XCB_ATOM_CARDINAL, 0, 4),
          nullptr),
      &std::free);
  if (!property || property->format != 32 || xcb_get_property_value_length(property.get()) != 16) {
    return {};
  }
  const auto* sides = static_cast<const uint32_t*>(xcb_get_property_value(property.get()));
  return QMargins(int(sides[0]), int(sides[2]), int(sides[1]), int(sides[3]));
}

XServerRects x_server_rects(const QWidget& window) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr) return {};
  xcb_connection_t* connection = x11->connection();
  const auto client = static_cast<xcb_window_t>(window.winId());
  const QRect client_rect = x_server_rect(connection, client);
  return {client_rect, client_rect.marginsAdded(frame_extents(connection, client)),
          x_server_viewable(connection, client)};
}

QImage screen_shot(const QRect& area) {
  return QGuiApplication::primaryScreen()
      ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
      .toImage();
}

bool shows_colour(const QImage& image, const QColor& colour) {
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixelColor(x, y) == colour) return true;
    }
  }
  return false;
}

void set_background(QWidget& widget, const QColor& colour) {
  QPalette palette = widget.palette();
  palette.setColor(QPalette::Window, colour);
  widget.setPalette(palette);
  widget.setAutoFillBackground(true);
}

}  // namespace

class ClosingEffectTest : public QObject {
  Q_OBJECT

 private slots:
  void geometry_follows_each_step_data();
  void geometry_follows_each_step();
  void fixed_size_framed_window_loses_its_frame_in_place_data();
  void fixed_size_framed_window_loses_its_frame_in_place();
  void snapshot_is_stretched_under_the_children();
  void outline_turns_elliptic_and_flashes_grey();
  void effect_goes_on_without_a_snapshot();
};

void ClosingEffectTest::geometry_follows_each_step_data() {
  QTest::addColumn<QRect>("start");
  QTest::addColumn<Rects>("expected");
  QTest::addColumn<int>("least_ms");

  // Every write: each step sets the height, then the top (later the left,
  // then the width); then the line, the flash.
  QTest::newRow("333 x 201")
      << QRect(200, 150, 333, 201)
      << Rects{{200, 150, 333, 201}, {200, 150, 333, 180}, {200, 160, 333, 180},
               {200, 160, 333, 159}, {200, 170, 333, 159}, {200, 170, 333, 138},
               {200, 180, 333, 138}, {200, 180, 333, 117}, {200, 190, 333, 117},
               {200, 190, 333, 96},  {200, 200, 333, 96},  {200, 200, 333, 75},
               {200, 210, 333, 75},  {200, 210, 333, 54},  {200, 220, 333, 54},
               {200, 220, 333, 33},  {200, 230, 333, 33},  {200, 230, 333, 12},
               {200, 240, 333, 12},  {200, 240, 333, 0},   {200, 250, 333, 0},
               {200, 250, 333, 2},   {216, 250, 333, 2},   {216, 250, 299, 2},
               {232, 250, 299, 2},   {232, 250, 265, 2},   {248, 250, 265, 2},
               {248, 250, 231, 2},   {264, 250, 231, 2},   {264, 250, 197, 2},
               {280, 250, 197, 2},   {280, 250, 163, 2},   {296, 250, 163, 2},
               {296, 250, 129, 2},   {312, 250, 129, 2},   {312, 250, 95, 2},
               {328, 250, 95, 2},    {328, 250, 61, 2},    {344, 250, 61, 2},
               {344, 250, 27, 2},    {360, 250, 27, 2},    {360, 250, 0, 2},
               {350, 247, 20, 8}}
      << 10 * 10 + 30 + 10 * 10 + 30;

  // Under 10 wide after the vertical phase: no horizontal step, still the flash.
  QTest::newRow("8 wide") << QRect(300, 200, 8, 201)
                          << Rects{{300, 200, 8, 201}, {300, 200, 8, 180}, {300, 210, 8, 180},
                                   {300, 210, 8, 159}, {300, 220, 8, 159}, {300, 220, 8, 138},
                                   {300, 230, 8, 138}, {300, 230, 8, 117}, {300, 240, 8, 117},
                                   {300, 240, 8, 96},  {300, 250, 8, 96},  {300, 250, 8, 75},
                                   {300, 260, 8, 75},  {300, 260, 8, 54},  {300, 270, 8, 54},
                                   {300, 270, 8, 33},  {300, 280, 8, 33},  {300, 280, 8, 12},
                                   {300, 290, 8, 12},  {300, 290, 8, 0},   {300, 300, 8, 0},
                                   {300, 300, 8, 2},   {290, 297, 28, 8}}
                          << 10 * 10 + 30 + 10 + 30;

  // Negative coordinates truncate toward zero (-39.95 gives -39, -0.25 gives 0),
  // and the width drops under 10 after nine horizontal steps.
  QTest::newRow("negative corner")
      << QRect(-40, -50, 95, 201)
      << Rects{{-40, -50, 95, 201}, {-40, -50, 95, 180}, {-40, -39, 95, 180}, {-40, -39, 95, 159},
               {-40, -28, 95, 159}, {-40, -28, 95, 138}, {-40, -17, 95, 138}, {-40, -17, 95, 117},
               {-40, -6, 95, 117},  {-40, -6, 95, 96},   {-40, 4, 95, 96},    {-40, 4, 95, 75},
               {-40, 14, 95, 75},   {-40, 14, 95, 54},   {-40, 24, 95, 54},   {-40, 24, 95, 33},
               {-40, 34, 95, 33},   {-40, 34, 95, 12},   {-40, 44, 95, 12},   {-40, 44, 95, 0},
               {-40, 54, 95, 0},    {-40, 54, 95, 2},    {-35, 54, 95, 2},    {-35, 54, 85, 2},
               {-30, 54, 85, 2},    {-30, 54, 75, 2},    {-25, 54, 75, 2},    {-25, 54, 65, 2},
               {-20, 54, 65, 2},    {-20, 54, 55, 2},    {-15, 54, 55, 2},    {-15, 54, 45, 2},
               {-10, 54, 45, 2},    {-10, 54, 35, 2},    {-5, 54, 35, 2},     {-5, 54, 25, 2},
               {0, 54, 25, 2},      {0, 54, 15, 2},      {4, 54, 15, 2},      {4, 54, 5, 2},
               {-6, 51, 25, 8}}
      << 10 * 10 + 30 + 10 * 10 + 30;
}

void ClosingEffectTest::geometry_follows_each_step() {
  QFETCH(QRect, start);
  QFETCH(Rects, expected);
  QFETCH(int, least_ms);

  QWidget window;
  new QLabel(QStringLiteral("7 8 9"), &window);
  QVERIFY(show_frameless_at(window, start));

  // What the X server has while the flash waits, the last look before hiding.
  XServerRects on_x_server_at_flash;
  QElapsedTimer clock;
  clock.start();
  const Rects seen = closing_effect_watched(window, [&](const Rects& writes) {
    if (writes.back() == expected.back()) on_x_server_at_flash = x_server_rects(window);
  });
  const qint64 elapsed_ms = clock.elapsed();

  for (int i = 0; i < std::min(seen.size(), expected.size()); ++i) {
    QVERIFY2(seen[i] == expected[i], qPrintable(QStringLiteral("write %1: %2 instead of %3")
                                                    .arg(i)
                                                    .arg(text_of(seen[i]))
                                                    .arg(text_of(expected[i]))));
  }
  QCOMPARE(seen.size(), expected.size());
  // On screen, not only configured: the flash follows an empty size, after
  // which the window must be shown again within the step.
  QVERIFY(on_x_server_at_flash.viewable);
  QCOMPARE(on_x_server_at_flash.client, expected.back());
  QCOMPARE(on_x_server_at_flash.frame, expected.back());
  QVERIFY(!window.isVisible());
  QVERIFY2(elapsed_ms >= least_ms, qPrintable(QStringLiteral("took only %1 ms").arg(elapsed_ms)));
}

void ClosingEffectTest::fixed_size_framed_window_loses_its_frame_in_place_data() {
  QTest::addColumn<Qt::WindowFlags>("flags");
  QTest::newRow("default frame") << Qt::WindowFlags(Qt::Window);
  // The main window's set: with a customised title bar Qt would quietly drop
  // a FramelessWindowHint that is merely added.
  QTest::newRow("customised title bar")
      << (Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
}

void ClosingEffectTest::fixed_size_framed_window_loses_its_frame_in_place() {
  QFETCH(Qt::WindowFlags, flags);
  QWidget window(nullptr, flags);
  window.setFixedSize(300, 150);
  auto* button = new QPushButton(QStringLiteral("7"), &window);
  button->setGeometry(20, 30, 60, 25);
  window.move(250, 180);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  QTRY_VERIFY(window.frameGeometry() != window.geometry());  // the frame is known

  const QRect old_outer = window.frameGeometry();
  QCOMPARE(x_server_rects(window).frame, old_outer);
  const QPoint frame_offset = window.geometry().topLeft() - old_outer.topLeft();
  const QPoint old_button_on_screen = button->mapToGlobal(QPoint(0, 0));

  // Looked at in the first wait, before the first step: frameless, in place.
  XServerRects on_x_server_without_frame;
  QPoint button_on_screen;
  bool button_visible = false;
  const Rects outer = closing_effect_watched(window, [&](const Rects& writes) {
    if (writes.size() != 2) return;
    on_x_server_without_frame = x_server_rects(window);
    // Where the user sees it: Qt's own idea of the place may lag a fresh map.
    button_on_screen = on_x_server_without_frame.client.topLeft() + button->pos();
    button_visible = button->isVisible();
  });

  QVERIFY(outer.size() > 2);
  QCOMPARE(outer[0], QRect(old_outer.topLeft() + frame_offset, QSize(300, 150)));
  QCOMPARE(outer[1], old_outer);
  QVERIFY(on_x_server_without_frame.viewable);
  QCOMPARE(on_x_server_without_frame.client, old_outer);
  QCOMPARE(on_x_server_without_frame.frame, old_outer);
  QCOMPARE(button_on_screen, old_button_on_screen - frame_offset);
  QVERIFY(button_visible);
  // The fixed size no longer holds: the window shrinks to nothing, then flashes.
  QVERIFY(std::any_of(outer.begin(), outer.end(), [&](const QRect& r) {
    return r.height() == 0 && r.width() == old_outer.width();
  }));
  QCOMPARE(outer.back().size(), QSize(20, 8));
}

void ClosingEffectTest::snapshot_is_stretched_under_the_children() {
  QWidget window;
  set_background(window, Qt::blue);
  auto* label = new QLabel(&window);
  label->setGeometry(40, 40, 100, 30);
  set_background(*label, Qt::red);
  auto* bottom_strip = new QLabel(&window);
  bottom_strip->setGeometry(0, 181, 333, 20);
  set_background(*bottom_strip, Qt::magenta);
  QVERIFY(show_frameless_at(window, {200, 150, 333, 201}));

  // At the first squeezed size the test gets to see (a loaded machine may let
  // a step pass unseen), new colours: the window's own background must stay
  // hidden under the picture, the child must paint over it.
  QRect squeezed;
  QImage shot;
  bool background_seen = false;
  const auto shows_the_step = [&](const QImage& image) {
    // Not in any shot, finished or not: a frame put right later is still a fault.
    background_seen = background_seen || shows_colour(image, Qt::green);
    return image.pixelColor(90, 55) == QColor(Qt::yellow) &&
           image.pixelColor(300, squeezed.height() / 2) == QColor(Qt::blue) &&
           image.pixelColor(300, squeezed.height() - 5) == QColor(Qt::magenta);
  };
  closing_effect_watched(window, [&](const Rects& writes) {
    const QRect now = writes.back();
    if (!shot.isNull() || now.width() != 333 || now.height() >= 201 || now.height() < 100) return;
    squeezed = now;
    set_background(window, Qt::green);
    set_background(*label, Qt::yellow);
    // A compositing window manager (GNOME's mutter) may put the new frame on
    // screen in parts: the shot that counts is the first with the label's
    // new colour and the picture everywhere the test looks.
    QTRY_VERIFY(shows_the_step(shot = screen_shot(squeezed)));
  });

  QVERIFY2(!shot.isNull(), "no squeezed size was seen");
  QVERIFY2(!background_seen, "the window's own background showed through the picture");
  QCOMPARE(shot.size(), squeezed.size());
  QCOMPARE(shot.pixelColor(90, 55), QColor(Qt::yellow));
  QCOMPARE(shot.pixelColor(300, squeezed.height() / 2), QColor(Qt::blue));
  // The strip itself is cut off now; only the squeezed picture shows it, in
  // its last rows.
  QCOMPARE(shot.pixelColor(300, squeezed.height() - 5), QColor(Qt::magenta));
}

void ClosingEffectTest::outline_turns_elliptic_and_flashes_grey() {
  QVERIFY2(QFile::exists(QStringLiteral(":/pictures/grey.bmp")), "grey picture not embedded");
  QWidget window;
  set_background(window, Qt::blue);
  QVERIFY(show_frameless_at(window, {200, 150, 333, 201}));

  const QRect line(200, 250, 333, 2), flash(350, 247, 20, 8);
  // Nothing runs between writing the line and making it elliptic: every look
  // at the line must see the ellipse, however late the window system reports
  // the sizes written before it.
  int looks_at_line = 0;
  int looks_at_line_not_elliptic = 0;
  QRegion flash_outline;
  QImage flash_shot;
  closing_effect_watched(window, [&](const Rects& writes) {
    if (writes.back() == line) {
      const QRegion outline = window.mask();
      ++looks_at_line;
      if (outline.contains(QPoint(0, 0)) || !outline.contains(QPoint(166, 0)))
        ++looks_at_line_not_elliptic;
    }
    if (writes.back() == flash && flash_shot.isNull()) {
      flash_outline = window.mask();
      QTRY_COMPARE(screen_shot(flash).pixelColor(10, 4), QColor(192, 192, 192));
      flash_shot = screen_shot(flash);
    }
  });

  QVERIFY2(looks_at_line > 0, "the line was never seen");
  QCOMPARE(looks_at_line_not_elliptic, 0);
  QVERIFY(!flash_outline.contains(QPoint(0, 0)));
  QVERIFY(!flash_outline.contains(QPoint(19, 7)));
  QVERIFY(flash_outline.contains(QPoint(10, 4)));

  QCOMPARE(flash_shot.size(), QSize(20, 8));
  QCOMPARE(flash_shot.pixelColor(10, 4), QColor(192, 192, 192));
  QVERIFY(flash_shot.pixelColor(0, 0) != QColor(192, 192, 192));
}

void ClosingEffectTest::effect_goes_on_without_a_snapshot() {
  QWidget window;
  window.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  window.setGeometry(300, 200, 0, 0);
  window.show();
  QVERIFY(window.grab().isNull());

  const Rects seen = closing_effect_watched(window);

  QCOMPARE(seen, (Rects{{300, 200, 0, 0}, {300, 200, 0, 2}, {290, 197, 20, 8}}));
  QVERIFY(!window.isVisible());
}

QTEST_MAIN(ClosingEffectTest)
#include "ui_closing_effect_test.moc"
