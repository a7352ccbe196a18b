// The closing effect as a window that cannot move paints it (Wayland): the
// painted surface leaves everything outside the current rectangle transparent, and
// inside shows the window's picture stretched under its controls, which keep
// their places from the rectangle's corner, as a shrinking window shows them.

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QTest>
#include <QWidget>

#include "ui/closing/closing_stage.h"

namespace {

constexpr QColor BACKGROUND(20, 40, 200);
constexpr QColor CONTROL(230, 30, 30);
constexpr QSize WINDOW_SIZE(120, 80);
constexpr QRect CONTROL_PLACE(10, 10, 30, 20);

// A window of one colour with one control of another.
struct Window {
  Window() : control(new QLabel(&widget)) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, BACKGROUND);
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
    widget.resize(WINDOW_SIZE);
    palette.setColor(QPalette::Window, CONTROL);
    control->setPalette(palette);
    control->setAutoFillBackground(true);
    control->setGeometry(CONTROL_PLACE);
  }

  // The whole window with the stage over it, as its surface gets it.
  static QImage painted(ui::ClosingStage& stage) {
    QWidget& window = *stage.parentWidget();
    QPixmap picture(window.size());
    picture.fill(Qt::transparent);
    window.render(&picture, {}, {}, QWidget::DrawChildren | QWidget::DrawWindowBackground);
    return picture.toImage().convertToFormat(QImage::Format_ARGB32);
  }

  QWidget widget;
  QLabel* control;
};

int transparent_outside(const QImage& image, const QRect& inside) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (!inside.contains(x, y) && qAlpha(image.pixel(x, y)) == 0) ++count;
    }
  }
  return count;
}

int pixels_outside(const QImage& image, const QRect& inside) {
  return image.width() * image.height() -
         inside.intersected(image.rect()).width() * inside.intersected(image.rect()).height();
}

}  // namespace

class PaintedSurfaceTest : public QObject {
  Q_OBJECT

 private slots:
  void covers_the_window_and_starts_whole() {
    Window window;
    ui::ClosingStage* surface = ui::make_painted_surface(window.widget);
    QCOMPARE(surface->geometry(), QRect(QPoint(0, 0), WINDOW_SIZE));
    QVERIFY(surface->testAttribute(Qt::WA_TransparentForMouseEvents));
    const QImage image = Window::painted(*surface);
    QCOMPARE(QColor(image.pixel(60, 60)), BACKGROUND);
    QCOMPARE(QColor(image.pixel(15, 15)), CONTROL);
  }

  void paints_only_the_rectangle_data() {
    QTest::addColumn<QRect>("rect");
    QTest::newRow("shrunk about the middle") << QRect(0, 20, 120, 40);
    QTest::newRow("a line") << QRect(0, 39, 120, 2);
    QTest::newRow("narrowed") << QRect(40, 39, 40, 2);
  }

  void paints_only_the_rectangle() {
    QFETCH(QRect, rect);
    Window window;
    ui::ClosingStage* surface = ui::make_painted_surface(window.widget);
    QCOMPARE(surface->show_rect(rect), rect);
    const QImage image = Window::painted(*surface);
    QCOMPARE(transparent_outside(image, rect), pixels_outside(image, rect));
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
      for (int x = rect.left(); x <= rect.right(); ++x) {
        QCOMPARE(qAlpha(image.pixel(x, y)), 255);
      }
    }
  }

  // The control stays at its place from the rectangle's corner; the picture
  // under it is stretched into the rectangle.
  void controls_keep_their_place_from_the_corner() {
    Window window;
    ui::ClosingStage* surface = ui::make_painted_surface(window.widget);
    const QRect rect(30, 25, 60, 30);
    surface->show_rect(rect);
    const QImage image = Window::painted(*surface);
    const QPoint control_now = rect.topLeft() + CONTROL_PLACE.topLeft() + QPoint(5, 5);
    QCOMPARE(QColor(image.pixel(control_now)), CONTROL);
    // Where the stretched picture had the control: the picture, scaled.
    QCOMPARE(QColor(image.pixel(rect.left() + 50, rect.top() + 20)), BACKGROUND);
  }

  void a_size_below_zero_shows_nothing() {
    Window window;
    ui::ClosingStage* surface = ui::make_painted_surface(window.widget);
    QCOMPARE(surface->show_rect(QRect(50, 40, -4, -2)), QRect(50, 40, 0, 0));
    const QImage image = Window::painted(*surface);
    QCOMPARE(transparent_outside(image, QRect()), WINDOW_SIZE.width() * WINDOW_SIZE.height());
  }

  void elliptic_outline_and_a_new_picture() {
    Window window;
    ui::ClosingStage* surface = ui::make_painted_surface(window.widget);
    const QRect rect(20, 20, 80, 40);
    surface->show_rect(rect);
    surface->make_elliptic();
    QPixmap grey(8, 8);
    grey.fill(Qt::gray);
    surface->set_background(grey);
    const QImage image = Window::painted(*surface);
    // The rectangle's corners are outside the ellipse, its middle inside.
    QCOMPARE(qAlpha(image.pixel(rect.topLeft())), 0);
    QCOMPARE(qAlpha(image.pixel(rect.bottomRight())), 0);
    QCOMPARE(QColor(image.pixel(rect.center() + QPoint(20, 0))), QColor(Qt::gray));
    // A null picture keeps the one it has.
    surface->set_background(QPixmap());
    QCOMPARE(QColor(Window::painted(*surface).pixel(rect.center() + QPoint(20, 0))),
             QColor(Qt::gray));
  }
};

QTEST_MAIN(PaintedSurfaceTest)
#include "ui_painted_surface_test.moc"
