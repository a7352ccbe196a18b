// The closing animation on a real X server with openbox: every rectangle is
// read back from the window after each step, the waits last their time, and
// the looks (snapshot under the children, ellipse, grey flash) reach the screen.
// Frameless, the outer rectangle is geometry(); right after openbox maps a
// window afresh Qt's frameGeometry() can carry stale frame margins.

#include <xcb/xcb.h>

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QList>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <cstdlib>
#include <functional>
#include <memory>

#include "ui/collapse.h"

namespace {

using Rects = QList<QRect>;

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

// Runs the animation, handing each observation point's index to observe().
void collapse_observed(QWidget& window, const std::function<void(int)>& observe) {
  int index = 0;
  ui::collapse_and_hide(window, ui::COLLAPSE_STEPS, [&] { observe(index++); });
}

Rects collapse_recorded(QWidget& window) {
  Rects seen;
  collapse_observed(window, [&](int) { seen.append(window.geometry()); });
  return seen;
}

// Where the X server has the window and the window manager's frame around it,
// asked directly, not through Qt.
struct XServerRects {
  QRect client;
  QRect frame;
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

XServerRects x_server_rects(const QWidget& window) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr) return {};
  xcb_connection_t* connection = x11->connection();
  const auto client = static_cast<xcb_window_t>(window.winId());
  // The frame is the client's last ancestor below the root.
  xcb_window_t frame = client;
  for (;;) {
    std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, frame), nullptr), &std::free);
    if (!tree || tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE) break;
    frame = tree->parent;
  }
  return {x_server_rect(connection, client), x_server_rect(connection, frame)};
}

QImage screen_shot(const QRect& area) {
  return QGuiApplication::primaryScreen()
      ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
      .toImage();
}

void set_background(QWidget& widget, const QColor& colour) {
  QPalette palette = widget.palette();
  palette.setColor(QPalette::Window, colour);
  widget.setPalette(palette);
  widget.setAutoFillBackground(true);
}

}  // namespace

class CollapseTest : public QObject {
  Q_OBJECT

 private slots:
  void geometry_follows_each_step_data();
  void geometry_follows_each_step();
  void fixed_size_framed_window_loses_its_frame_in_place_data();
  void fixed_size_framed_window_loses_its_frame_in_place();
  void snapshot_is_stretched_under_the_children();
  void outline_turns_elliptic_and_flashes_grey();
  void animation_goes_on_without_a_snapshot();
};

void CollapseTest::geometry_follows_each_step_data() {
  QTest::addColumn<QRect>("start");
  QTest::addColumn<Rects>("expected");
  QTest::addColumn<int>("least_ms");

  // Observations: frame gone, 10 vertical steps, the line, each horizontal step,
  // the flash rectangle when set, after its wait, after hiding.
  QTest::newRow("333 x 201")
      << QRect(200, 150, 333, 201)
      << Rects{{200, 150, 333, 201}, {200, 160, 333, 180}, {200, 170, 333, 159},
               {200, 180, 333, 138}, {200, 190, 333, 117}, {200, 200, 333, 96},
               {200, 210, 333, 75},  {200, 220, 333, 54},  {200, 230, 333, 33},
               {200, 240, 333, 12},  {200, 250, 333, 0},   {200, 250, 333, 2},
               {216, 250, 299, 2},   {232, 250, 265, 2},   {248, 250, 231, 2},
               {264, 250, 197, 2},   {280, 250, 163, 2},   {296, 250, 129, 2},
               {312, 250, 95, 2},    {328, 250, 61, 2},    {344, 250, 27, 2},
               {360, 250, 0, 2},     {350, 247, 20, 8},    {350, 247, 20, 8},
               {350, 247, 20, 8}}
      << 10 * 10 + 30 + 10 * 10 + 30;

  // Under 10 wide after the vertical phase: no horizontal step, still the flash.
  QTest::newRow("8 wide") << QRect(300, 200, 8, 201)
                          << Rects{{300, 200, 8, 201}, {300, 210, 8, 180}, {300, 220, 8, 159},
                                   {300, 230, 8, 138}, {300, 240, 8, 117}, {300, 250, 8, 96},
                                   {300, 260, 8, 75},  {300, 270, 8, 54},  {300, 280, 8, 33},
                                   {300, 290, 8, 12},  {300, 300, 8, 0},   {300, 300, 8, 2},
                                   {290, 297, 28, 8},  {290, 297, 28, 8},  {290, 297, 28, 8}}
                          << 10 * 10 + 30 + 10 + 30;

  // Negative coordinates truncate toward zero (-39.95 gives -39, -0.25 gives 0),
  // and the width drops under 10 after nine horizontal steps.
  QTest::newRow("negative corner")
      << QRect(-40, -50, 95, 201)
      << Rects{{-40, -50, 95, 201}, {-40, -39, 95, 180}, {-40, -28, 95, 159}, {-40, -17, 95, 138},
               {-40, -6, 95, 117},  {-40, 4, 95, 96},    {-40, 14, 95, 75},   {-40, 24, 95, 54},
               {-40, 34, 95, 33},   {-40, 44, 95, 12},   {-40, 54, 95, 0},    {-40, 54, 95, 2},
               {-35, 54, 85, 2},    {-30, 54, 75, 2},    {-25, 54, 65, 2},    {-20, 54, 55, 2},
               {-15, 54, 45, 2},    {-10, 54, 35, 2},    {-5, 54, 25, 2},     {0, 54, 15, 2},
               {4, 54, 5, 2},       {-6, 51, 25, 8},     {-6, 51, 25, 8},     {-6, 51, 25, 8}}
      << 10 * 10 + 30 + 10 * 10 + 30;
}

void CollapseTest::geometry_follows_each_step() {
  QFETCH(QRect, start);
  QFETCH(Rects, expected);
  QFETCH(int, least_ms);

  QWidget window;
  new QLabel(QStringLiteral("7 8 9"), &window);
  QVERIFY(show_frameless_at(window, start));

  Rects seen;
  XServerRects on_x_server_after_flash_wait;
  QElapsedTimer clock;
  clock.start();
  collapse_observed(window, [&](int index) {
    seen.append(window.geometry());
    if (index == expected.size() - 2) on_x_server_after_flash_wait = x_server_rects(window);
  });
  const qint64 elapsed_ms = clock.elapsed();

  for (int i = 0; i < std::min(seen.size(), expected.size()); ++i) {
    QVERIFY2(seen[i] == expected[i], qPrintable(QStringLiteral("observation %1: %2 instead of %3")
                                                    .arg(i)
                                                    .arg(QTest::toString(seen[i]))
                                                    .arg(QTest::toString(expected[i]))));
  }
  QCOMPARE(seen.size(), expected.size());
  QCOMPARE(on_x_server_after_flash_wait.client, expected.back());
  QCOMPARE(on_x_server_after_flash_wait.frame, expected.back());
  QVERIFY(!window.isVisible());
  QVERIFY2(elapsed_ms >= least_ms, qPrintable(QStringLiteral("took only %1 ms").arg(elapsed_ms)));
}

void CollapseTest::fixed_size_framed_window_loses_its_frame_in_place_data() {
  QTest::addColumn<Qt::WindowFlags>("flags");
  QTest::newRow("default frame") << Qt::WindowFlags(Qt::Window);
  // The main window's set: with a customised title bar Qt would quietly drop
  // a FramelessWindowHint that is merely added.
  QTest::newRow("customised title bar")
      << (Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
}

void CollapseTest::fixed_size_framed_window_loses_its_frame_in_place() {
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

  Rects outer;
  XServerRects on_x_server_without_frame;
  QPoint button_on_screen;
  collapse_observed(window, [&](int index) {
    outer.append(window.geometry());
    if (index != 0) return;
    on_x_server_without_frame = x_server_rects(window);
    button_on_screen = button->mapToGlobal(QPoint(0, 0));
    QVERIFY(button->isVisible());
  });

  QCOMPARE(outer.front(), old_outer);
  QCOMPARE(on_x_server_without_frame.client, old_outer);
  QCOMPARE(on_x_server_without_frame.frame, old_outer);
  QCOMPARE(button_on_screen, old_button_on_screen - frame_offset);
  // The fixed size no longer holds: the window shrinks to nothing, then flashes.
  QCOMPARE(outer[10].height(), 0);
  QCOMPARE(outer.back().size(), QSize(20, 8));
}

void CollapseTest::snapshot_is_stretched_under_the_children() {
  QWidget window;
  set_background(window, Qt::blue);
  auto* label = new QLabel(&window);
  label->setGeometry(40, 40, 100, 30);
  set_background(*label, Qt::red);
  auto* bottom_strip = new QLabel(&window);
  bottom_strip->setGeometry(0, 181, 333, 20);
  set_background(*bottom_strip, Qt::magenta);
  QVERIFY(show_frameless_at(window, {200, 150, 333, 201}));

  QImage after_first_step;
  collapse_observed(window, [&](int index) {
    if (index != 1) return;
    // New colours after the snapshot: the window's own background must stay
    // hidden under the picture, the child must paint over it.
    set_background(window, Qt::green);
    set_background(*label, Qt::yellow);
    QTest::qWait(50);
    after_first_step = screen_shot(window.geometry());
  });

  QCOMPARE(after_first_step.size(), QSize(333, 180));
  QCOMPARE(after_first_step.pixelColor(90, 55), QColor(Qt::yellow));
  QCOMPARE(after_first_step.pixelColor(300, 100), QColor(Qt::blue));
  // The strip itself is cut off now; only the squeezed picture shows it.
  QCOMPARE(after_first_step.pixelColor(300, 175), QColor(Qt::magenta));
}

void CollapseTest::outline_turns_elliptic_and_flashes_grey() {
  QVERIFY2(QFile::exists(QStringLiteral(":/pictures/grey.bmp")), "grey picture not embedded");
  QWidget window;
  set_background(window, Qt::blue);
  QVERIFY(show_frameless_at(window, {200, 150, 333, 201}));

  QRegion line_outline;
  QRegion flash_outline;
  QImage flash;
  collapse_observed(window, [&](int index) {
    if (index == 11) line_outline = window.mask();  // the 333 x 2 line
    if (index == 23) {                              // after the flash's wait
      flash_outline = window.mask();
      flash = screen_shot(window.geometry());
    }
  });

  QVERIFY(!line_outline.contains(QPoint(0, 0)));
  QVERIFY(line_outline.contains(QPoint(166, 0)));
  QVERIFY(!flash_outline.contains(QPoint(0, 0)));
  QVERIFY(!flash_outline.contains(QPoint(19, 7)));
  QVERIFY(flash_outline.contains(QPoint(10, 4)));

  QCOMPARE(flash.size(), QSize(20, 8));
  QCOMPARE(flash.pixelColor(10, 4), QColor(192, 192, 192));
  QVERIFY(flash.pixelColor(0, 0) != QColor(192, 192, 192));
}

void CollapseTest::animation_goes_on_without_a_snapshot() {
  QWidget window;
  window.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  window.setGeometry(300, 200, 0, 0);
  window.show();
  QVERIFY(window.grab().isNull());

  const Rects seen = collapse_recorded(window);

  Rects expected(11, QRect(300, 200, 0, 0));
  expected << QRect(300, 200, 0, 2) << QRect(290, 197, 20, 8) << QRect(290, 197, 20, 8)
           << QRect(290, 197, 20, 8);
  QCOMPARE(seen, expected);
  QVERIFY(!window.isVisible());
}

QTEST_MAIN(CollapseTest)
#include "ui_collapse_test.moc"
