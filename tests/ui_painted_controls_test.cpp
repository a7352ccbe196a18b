// Pixels of the painted labels, frames and image buttons, and of the summary
// box as the window builds it, grabbed from the widgets themselves, at scale 1
// and at scale 2.

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <functional>

#include "support/recording_click_player.h"
#include "support/window_test.h"
#include "support/window_test_support.h"
#include "ui/controls/image_button.h"
#include "ui/controls/painted_label.h"
#include "ui/controls/panel_frame.h"
#include "ui/window/main_window.h"

using namespace Qt::StringLiterals;
using ui::LabelColours;

Q_DECLARE_METATYPE(LabelColours)

namespace {

// The three gradients the window's labels use.
constexpr LabelColours CLOTHES_LABEL_COLOURS{{255, 255, 255}, {0, 128, 0}, {255, 255, 255}};
constexpr LabelColours WEAPON_LABEL_COLOURS{{255, 255, 255}, {0, 136, 255}, {255, 255, 255}};
constexpr LabelColours TITLE_LABEL_COLOURS{{192, 192, 192}, {0, 0, 0}, {192, 192, 192}};

// A face colour unlike any default style, so it cannot pass by accident.
const QColor FACE(212, 208, 200);
const QRect BUTTON_GEOMETRY(10, 12, 80, 21);

QImage button_picture(bool hover) {
  return QImage(hover ? ":/pictures/button_hover.bmp" : ":/pictures/button_normal.bmp");
}

bool show_and_activate(QWidget& window) {
  window.show();
  window.activateWindow();
  return QTest::qWaitForWindowExposed(&window) && QTest::qWaitForWindowActive(&window);
}

// The widget painted into an image at the given device pixel ratio.
QImage render_at(QWidget& widget, qreal ratio) {
  QPixmap pixmap(widget.size() * ratio);
  pixmap.setDevicePixelRatio(ratio);
  pixmap.fill(Qt::magenta);
  widget.render(&pixmap);
  return pixmap.toImage();
}

// A frame holding one image button, the way the panels hold theirs.
struct ButtonOnFrame {
  ButtonOnFrame() : button(new ui::ImageButton(sound, &frame)) {
    QPalette palette = frame.palette();
    palette.setColor(QPalette::Button, FACE);
    frame.setPalette(palette);
    frame.resize(100, 45);
    button->setGeometry(BUTTON_GEOMETRY);
  }
  QImage button_pixels() { return frame.grab(BUTTON_GEOMETRY).toImage(); }

  test::RecordingClickPlayer sound;
  ui::PanelFrame frame;
  ui::ImageButton* button;
};

// The summary box's look: yellow text on black inside a plain black line one
// pixel wide.
const QColor SUMMARY_FRAME(Qt::black);
const QColor SUMMARY_BASE(Qt::black);
const QColor SUMMARY_TEXT(255, 255, 0);

// Where the first pixel that breaks the rule is, and what it is; empty when
// none does. The rule sees each device pixel and whether it lies on the
// widget's outer line, one logical pixel wide.
QString first_wrong_pixel(const QImage& image, qreal ratio,
                          const std::function<bool(QColor, bool on_line)>& rule) {
  const int line = qRound(ratio);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const bool on_line =
          x < line || y < line || x >= image.width() - line || y >= image.height() - line;
      const QColor colour = image.pixelColor(x, y);
      if (!rule(colour, on_line)) {
        return u"%1 at (%2, %3) of %4 x %5"_s.arg(colour.name())
            .arg(x)
            .arg(y)
            .arg(image.width())
            .arg(image.height());
      }
    }
  }
  return {};
}

// The bounds of everything but the base colour inside the box's frame.
QRect ink_inside(const QImage& image, const QRect& contents) {
  QRect ink;
  for (int y = contents.top(); y <= contents.bottom(); ++y) {
    for (int x = contents.left(); x <= contents.right(); ++x)
      if (image.pixelColor(x, y) != SUMMARY_BASE) ink |= QRect(x, y, 1, 1);
  }
  return ink;
}

}  // namespace

class PaintedControlsTest : public QObject {
  Q_OBJECT

 private slots:
  void label_gradient_rows_data() {
    QTest::addColumn<LabelColours>("colours");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("inner_row");
    QTest::addColumn<QColor>("expected");
    const QSize clothes(70, 20), title(159, 24);
    QTest::newRow("green top row")
        << CLOTHES_LABEL_COLOURS << clothes << 0 << QColor(255, 255, 255);
    QTest::newRow("green row 1") << CLOTHES_LABEL_COLOURS << clothes << 1 << QColor(227, 241, 227);
    QTest::newRow("green middle row") << CLOTHES_LABEL_COLOURS << clothes << 9 << QColor(0, 128, 0);
    QTest::newRow("green last row")
        << CLOTHES_LABEL_COLOURS << clothes << 17 << QColor(226, 240, 226);
    QTest::newRow("blue row 1") << WEAPON_LABEL_COLOURS << clothes << 1 << QColor(227, 242, 255);
    QTest::newRow("blue middle row") << WEAPON_LABEL_COLOURS << clothes << 9 << QColor(0, 136, 255);
    QTest::newRow("blue last row")
        << WEAPON_LABEL_COLOURS << clothes << 17 << QColor(226, 241, 255);
    QTest::newRow("title top row") << TITLE_LABEL_COLOURS << title << 0 << QColor(192, 192, 192);
    QTest::newRow("title middle row") << TITLE_LABEL_COLOURS << title << 11 << QColor(0, 0, 0);
    QTest::newRow("title last row") << TITLE_LABEL_COLOURS << title << 21 << QColor(174, 174, 174);
    // Odd inner height 19: segments of 9 rows, so row 18 is past both segments.
    QTest::newRow("odd height, row past the segments")
        << CLOTHES_LABEL_COLOURS << QSize(70, 21) << 18 << QColor(255, 255, 255);
    QTest::newRow("odd height, row before it")
        << CLOTHES_LABEL_COLOURS << QSize(70, 21) << 17 << QColor(226, 240, 226);
  }
  void label_gradient_rows() {
    QFETCH(LabelColours, colours);
    QFETCH(QSize, size);
    QFETCH(int, inner_row);
    QFETCH(QColor, expected);
    ui::PaintedLabel label(colours);
    label.setText("甲");
    label.resize(size);
    const QImage image = label.grab().toImage();
    // The far inner columns, well clear of the centred caption.
    QCOMPARE(image.pixelColor(1, 1 + inner_row), expected);
    QCOMPARE(image.pixelColor(size.width() - 2, 1 + inner_row), expected);
  }

  void label_border_is_black() {
    ui::PaintedLabel label(WEAPON_LABEL_COLOURS);
    label.resize(70, 20);
    const QImage image = label.grab().toImage();
    for (int x = 0; x < 70; ++x) {
      QCOMPARE(image.pixelColor(x, 0), QColor(Qt::black));
      QCOMPARE(image.pixelColor(x, 19), QColor(Qt::black));
    }
    for (int y = 0; y < 20; ++y) {
      QCOMPARE(image.pixelColor(0, y), QColor(Qt::black));
      QCOMPARE(image.pixelColor(69, y), QColor(Qt::black));
    }
  }

  // On the title gradient pure white comes only from the caption's white
  // copy, and pure black off the middle row only from the black caption.
  void label_caption_is_black_over_white_shifted_one_pixel() {
    ui::PaintedLabel label(TITLE_LABEL_COLOURS);
    QFont font = label.font();
    font.setStyleStrategy(QFont::NoAntialias);  // whole pixels: exactly black or white
    label.setFont(font);
    label.setText("武器标题");
    label.resize(159, 24);
    const QImage image = label.grab().toImage();
    QRect white, black;
    bool black_over_white = false;
    for (int y = 1; y < 23; ++y) {
      for (int x = 1; x < 158; ++x) {
        const QColor c = image.pixelColor(x, y);
        if (c == Qt::white) white |= QRect(x, y, 1, 1);
        if (c != Qt::black || y == 12) continue;
        black |= QRect(x, y, 1, 1);
        black_over_white |= image.pixelColor(x + 1, y + 1) == Qt::white;
      }
    }
    QVERIFY(!white.isEmpty());
    QVERIFY(black_over_white);
    // The black copy hides the white one's top-left, never its bottom-right.
    QCOMPARE(white.right(), black.right() + 1);
    QCOMPARE(white.bottom(), black.bottom() + 1);
    // Centred on one line.
    QVERIFY2(std::abs((black.left() - 1) - (157 - black.right())) <= 2, "centred across");
    QVERIFY2(std::abs((black.top() - 1) - (22 - black.bottom())) <= 3, "centred down");
  }

  void frame_is_face_coloured_inside_a_black_outline() {
    ButtonOnFrame host;
    delete host.button;
    const QImage image = host.frame.grab().toImage();
    for (const QPoint& p : {QPoint(0, 0), QPoint(50, 0), QPoint(99, 0), QPoint(0, 22),
                            QPoint(99, 22), QPoint(0, 44), QPoint(50, 44), QPoint(99, 44)})
      QCOMPARE(image.pixelColor(p), QColor(Qt::black));
    for (const QPoint& p :
         {QPoint(1, 1), QPoint(98, 1), QPoint(50, 22), QPoint(1, 43), QPoint(98, 43)})
      QCOMPARE(image.pixelColor(p), FACE);
  }

  // Short lines, lines that wrap at a space or between Chinese characters, a
  // word wider than the box, and more lines than the box holds (cut off).
  void summary_box_look_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("wraps");
    QTest::newRow("summary")
        << u"当前选中素材：Weapon2.wzl\n选中图片编号：1200\nDB数据库字段：Shap值 = 101"_s << false;
    QTest::newRow("wraps")
        << u"①、软件只计算到盛大素材，如需扩展推荐新建 PAK 文件。软件只计算到盛大素材，如需扩展推荐新建 PAK 文件。"_s
        << true;
    QTest::newRow("long word") << QString(80, u'W') + u" end"_s << true;
    QTest::newRow("too many lines") << u"1\n2\n3\n4\n5\n6\n7\n8\n9"_s << false;
  }

  void summary_box_look() {
    QFETCH(QString, text);
    QFETCH(bool, wraps);
    const std::unique_ptr<ui::MainWindow> window = test::start_window();
    QPlainTextEdit* box = window->summary_box();
    QFont font = box->font();
    font.setStyleStrategy(QFont::NoAntialias);  // whole pixels: exactly text colour or base
    box->setFont(font);
    box->setPlainText(text);
    for (const qreal ratio : {1.0, 2.0}) {
      const QImage image = render_at(*box, ratio);
      int text_pixels = 0;
      const QString wrong = first_wrong_pixel(image, ratio, [&](QColor colour, bool on_line) {
        // At scale 2 Qt 6.4 draws the line one device pixel thin, off its
        // logical pixel: the line is pinned at scale 1, the inside at both.
        if (on_line) return ratio > 1 || colour == SUMMARY_FRAME;
        text_pixels += colour == SUMMARY_TEXT;
        return colour == SUMMARY_BASE || colour == SUMMARY_TEXT;
      });
      QVERIFY2(wrong.isEmpty(), qPrintable(u"scale %1: %2"_s.arg(ratio).arg(wrong)));
      QVERIFY(text_pixels > 0);
    }
    // Lines break at the box's width, and the text starts one pixel inside the frame.
    QCOMPARE(box->document()->firstBlock().lineCount() > 1, wraps);
    QCOMPARE(box->cursorRect(QTextCursor(box->document())).topLeft(), QPoint(1, 1));
    // Nothing takes room from the text at any length.
    QVERIFY(!box->verticalScrollBar()->isVisible());
    QVERIFY(!box->horizontalScrollBar()->isVisible());
    QCOMPARE(box->viewport()->geometry(), box->contentsRect());

    // Frame and base are both black: drawn in a colour of its own, the frame
    // is one pixel all round, and none of its colour lies inside.
    QPalette palette = box->palette();
    palette.setColor(QPalette::WindowText, Qt::red);
    box->setPalette(palette);
    const QString wrong = first_wrong_pixel(render_at(*box, 1), 1, [](QColor colour, bool on_line) {
      return on_line ? colour == Qt::red : colour != Qt::red;
    });
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
  }

  // The window's three lines of credits show whole in the program's font and
  // in a taller one, for which the box and the window grow: all the ink the
  // same box draws with room to spare lies inside the frame.
  void summary_box_shows_three_lines_whole_data() {
    QTest::addColumn<int>("pixel_size");  // 0: the program's font
    QTest::addColumn<bool>("must_grow");
    QTest::newRow("program's font") << 0 << false;
    // Three lines need at least 3 x 16 pixels, and 4 for the frame and the
    // margins: more than the laid-out 44, and still no line wraps.
    QTest::newRow("taller font") << 16 << true;
  }

  void summary_box_shows_three_lines_whole() {
    QFETCH(int, pixel_size);
    QFETCH(bool, must_grow);
    const QFont program_font = QApplication::font();
    const auto restore_font = qScopeGuard([&] { QApplication::setFont(program_font); });
    if (pixel_size > 0) {
      QFont taller = program_font;
      taller.setPixelSize(pixel_size);
      QApplication::setFont(taller);
    }
    const std::unique_ptr<ui::MainWindow> window = test::start_window();
    QPlainTextEdit* box = window->summary_box();
    QCOMPARE(box->toPlainText().count(u'\n'), 2);
    const int laid_out_height =
        std::ranges::find(ui::CONTROLS, ui::ControlKind::summary_box, &ui::ControlLayout::kind)
            ->height;
    QVERIFY(box->height() >= laid_out_height);
    QVERIFY(!must_grow || box->height() > laid_out_height);
    // The window grows with the box, the status bar right under it.
    QVERIFY(window->rect().contains(box->geometry()));
    QCOMPARE(test::find(*window, "状态条1")->y(), box->geometry().bottom() + 1);

    const QRect inside = box->contentsRect();
    const QImage shown = render_at(*box, 1);
    box->resize(box->width(), 3 * box->height());
    const QImage roomy = render_at(*box, 1);
    const QRect ink = ink_inside(roomy, box->contentsRect());
    QVERIFY(!ink.isEmpty());
    QVERIFY2(inside.contains(ink),
             qPrintable(u"ink from row %1 to %2, frame inside rows %3 to %4"_s.arg(ink.top())
                            .arg(ink.bottom())
                            .arg(inside.top())
                            .arg(inside.bottom())));
    QCOMPARE(shown.copy(inside), roomy.copy(inside));
  }

  void button_states_data() {
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("hover_picture");
    QTest::addColumn<QPoint>("picture_at");
    QTest::addColumn<bool>("rounded");
    QTest::addColumn<QColor>("at_2_2");
    QTest::newRow("normal") << "normal" << false << QPoint(-6, 0) << false << QColor(14, 10, 1);
    QTest::newRow("hover") << "hover" << true << QPoint(-6, 0) << true << QColor(14, 10, 1);
    // Shifted one pixel: (2, 2) now shows the panel's transparent corner.
    QTest::newRow("pressed") << "pressed" << true << QPoint(-5, 1) << true << QColor(0, 0, 0);
  }
  void button_states() {
    QFETCH(QString, state);
    QFETCH(bool, hover_picture);
    QFETCH(QPoint, picture_at);
    QFETCH(bool, rounded);
    QFETCH(QColor, at_2_2);

    if (state == "hover" && test::running_under_wine()) QSKIP(test::WINE_POINTER);
    ButtonOnFrame host;
    QVERIFY(show_and_activate(host.frame));
    const QPoint centre = host.button->rect().center();
    if (state != "normal") QTest::mouseMove(host.button, centre);
    if (state == "pressed") QTest::mousePress(host.button, Qt::LeftButton, {}, centre);
    const QImage shown = host.button_pixels();
    if (state == "pressed") QTest::mouseRelease(host.button, Qt::LeftButton, {}, centre);

    QCOMPARE(shown.pixelColor(2, 2), at_2_2);
    const QColor corner = rounded ? FACE : QColor(Qt::black);
    for (const QPoint& p : {QPoint(0, 0), QPoint(79, 0), QPoint(0, 20), QPoint(79, 20)})
      QCOMPARE(shown.pixelColor(p), corner);

    // Every picture pixel where it belongs; its pure black skipped, showing
    // the black face (away from the rounded corners).
    const QImage picture = button_picture(hover_picture);
    int drawn = 0;
    for (int y = 0; y < 21; ++y) {
      for (int x = 0; x < 80; ++x) {
        const QPoint in_picture = QPoint(x, y) - picture_at;
        const QColor p = picture.rect().contains(in_picture) ? picture.pixelColor(in_picture)
                                                             : QColor(Qt::black);
        const bool near_corner = (x < 3 || x > 76) && (y < 3 || y > 17);
        if (p != Qt::black) {
          QCOMPARE(shown.pixelColor(x, y), p);
          ++drawn;
        } else if (!near_corner) {
          QCOMPARE(shown.pixelColor(x, y), QColor(Qt::black));
        }
      }
    }
    QVERIFY(drawn > 1000);
  }

  void hover_ends_when_the_pointer_leaves() {
    if (test::running_under_wine()) QSKIP(test::WINE_POINTER);
    ButtonOnFrame host;
    QVERIFY(show_and_activate(host.frame));
    QTest::mouseMove(host.button, host.button->rect().center());
    QCOMPARE(host.button_pixels().pixelColor(0, 0), FACE);
    // A real pointer moves on within the button before it leaves; the first
    // synthetic move alone does not make the button Qt's last mouse receiver.
    QTest::mouseMove(host.button, host.button->rect().center() + QPoint(1, 0));
    QTest::mouseMove(&host.frame, QPoint(5, 5));
    QCOMPARE(host.button_pixels().pixelColor(0, 0), QColor(Qt::black));
    QCOMPARE(host.button_pixels().pixelColor(3, 17), button_picture(false).pixelColor(9, 17));
  }

  void hover_needs_an_active_window_and_no_held_button_data() {
    QTest::addColumn<bool>("active");
    QTest::addColumn<bool>("left_held");
    QTest::addColumn<int>("requests");
    QTest::newRow("active, button up") << true << false << 1;
    QTest::newRow("inactive window") << false << false << 0;
    QTest::newRow("left button held") << true << true << 0;
  }
  void hover_needs_an_active_window_and_no_held_button() {
    if (test::running_under_wine()) QSKIP(test::WINE_POINTER);
    QFETCH(bool, active);
    QFETCH(bool, left_held);
    QFETCH(int, requests);
    ButtonOnFrame host;
    QWidget other;
    QVERIFY(show_and_activate(host.frame));
    if (!active) QVERIFY(show_and_activate(other));
    if (left_held) QTest::mousePress(&host.frame, Qt::LeftButton, {}, QPoint(5, 5));

    // Sent directly: with the left button held the frame would keep the pointer.
    const QPointF inside(5, 5);
    QEnterEvent enter(inside, host.button->mapTo(&host.frame, inside),
                      host.button->mapToGlobal(inside));
    QApplication::sendEvent(host.button, &enter);

    QCOMPARE(host.sound.plays, requests);
    const QColor corner = requests ? FACE : QColor(Qt::black);
    QCOMPARE(host.button_pixels().pixelColor(0, 0), corner);
    if (left_held) QTest::mouseRelease(&host.frame, Qt::LeftButton, {}, QPoint(5, 5));
  }

  void hover_and_click_each_request_the_click() {
    if (test::running_under_wine()) QSKIP(test::WINE_POINTER);
    ButtonOnFrame host;
    QVERIFY(show_and_activate(host.frame));
    QSignalSpy clicked(host.button, &QAbstractButton::clicked);
    const QPoint centre = host.button->rect().center();
    QTest::mouseMove(host.button, centre);
    QCOMPARE(host.sound.plays, 1);
    QTest::mouseMove(host.button, centre + QPoint(3, 0));  // moving within: no new hover
    QCOMPARE(host.sound.plays, 1);
    QTest::mouseClick(host.button, Qt::LeftButton, {}, centre);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(host.sound.plays, 2);
    QTest::mouseMove(&host.frame, QPoint(5, 5));
    QTest::mouseMove(host.button, centre);
    QCOMPARE(host.sound.plays, 3);
  }

  void space_clicks_and_a_press_takes_the_focus_first() {
    ButtonOnFrame host;
    auto* edit = new QLineEdit(&host.frame);
    edit->setGeometry(10, 2, 60, 8);
    QVERIFY(show_and_activate(host.frame));
    QStringList order;
    connect(edit, &QLineEdit::editingFinished, this, [&] { order << "edit finished"; });
    connect(host.button, &QAbstractButton::clicked, this, [&] { order << "clicked"; });

    edit->setFocus();
    QTest::keyClicks(edit, "12");
    QTest::mouseClick(host.button, Qt::LeftButton, {}, host.button->rect().center());
    QCOMPARE(order, QStringList({"edit finished", "clicked"}));
    QVERIFY(host.button->hasFocus());

    const int requests_before = host.sound.plays;
    QTest::keyClick(host.button, Qt::Key_Space);
    QCOMPARE(order.count("clicked"), 2);
    QCOMPARE(host.sound.plays, requests_before + 1);
    QCOMPARE(host.button->focusPolicy(), Qt::StrongFocus);
    QVERIFY(!host.button->autoFillBackground());
  }

  // At scale 2 every logical pixel becomes a sharp 2 x 2 block of the colour
  // it has at scale 1: no smoothing of the pictures, the outline or the rows.
  void scale_2_paints_whole_logical_pixels_data() {
    QTest::addColumn<QString>("state");
    QTest::newRow("normal") << "normal";
    QTest::newRow("pressed") << "pressed";
  }
  void scale_2_paints_whole_logical_pixels() {
    QFETCH(QString, state);
    ButtonOnFrame host;
    auto* label = new ui::PaintedLabel(CLOTHES_LABEL_COLOURS, &host.frame);
    label->setGeometry(10, 35, 70, 20);
    host.frame.resize(100, 60);
    if (state == "pressed") host.button->setDown(true);

    const QImage single = render_at(host.frame, 1);
    const QImage twice = render_at(host.frame, 2);
    QCOMPARE(twice.size(), QSize(200, 120));
    for (int y = 0; y < 60; ++y) {
      for (int x = 0; x < 100; ++x) {
        const QPoint logical(x, y);
        const bool on_corner_curve = state == "pressed" &&
                                     QRect(BUTTON_GEOMETRY).contains(logical) &&
                                     (x - 10 < 3 || x - 10 > 76) && (y - 12 < 3 || y - 12 > 17);
        if (on_corner_curve) continue;  // drawn with finer steps at scale 2
        const QColor expected = single.pixelColor(logical);
        for (const QPoint& d : {QPoint(0, 0), QPoint(1, 0), QPoint(0, 1), QPoint(1, 1)})
          QCOMPARE(twice.pixelColor(logical * 2 + d), expected);
      }
    }
    // The label (at 10, 35) at scale 2: a border two device rows thick, then
    // each gradient row twice.
    QCOMPARE(twice.pixelColor(22, 70), QColor(0, 0, 0));
    QCOMPARE(twice.pixelColor(22, 71), QColor(0, 0, 0));
    QCOMPARE(twice.pixelColor(22, 72), QColor(255, 255, 255));
    QCOMPARE(twice.pixelColor(22, 73), QColor(255, 255, 255));
    QCOMPARE(twice.pixelColor(22, 74), QColor(227, 241, 227));
    QCOMPARE(twice.pixelColor(22, 75), QColor(227, 241, 227));
  }
};

WINDOW_TEST_MAIN(PaintedControlsTest)
#include "ui_painted_controls_test.moc"
