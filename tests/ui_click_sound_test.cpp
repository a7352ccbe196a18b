// The window's click: one player for both image buttons, made ready only once
// the window's first frame is painted, asked to play on hover and on a click.

#include <QTest>
#include <optional>

#include "app/chinese_ui.h"
#include "support/recording_click_player.h"
#include "support/window_test_support.h"
#include "ui/controls/image_button.h"
#include "ui/window/main_window.h"

namespace {

// How many times the player was made ready when the window was first painted.
class FirstPaint : public QObject {
 public:
  explicit FirstPaint(const test::RecordingClickPlayer& player) : player_(player) {}
  std::optional<int> prepared_then;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint && !prepared_then) prepared_then = player_.prepared;
    return false;
  }

 private:
  const test::RecordingClickPlayer& player_;
};

}  // namespace

class ClickSoundTest : public QObject {
  Q_OBJECT

 private slots:
  // Both buttons share one player, so a click on one while the other's hover
  // click still plays is dropped by that player.
  void the_window_gives_both_buttons_one_player() {
    auto recorder = std::make_unique<test::RecordingClickPlayer>();
    test::RecordingClickPlayer& played = *recorder;
    ui::MainWindow window(std::move(recorder));
    FirstPaint first_paint(played);
    window.installEventFilter(&first_paint);
    QCOMPARE(played.prepared, 0);
    QVERIFY(test::show_and_activate(window));
    QTRY_COMPARE(played.prepared, 1);  // once painted, not before
    QCOMPARE(first_paint.prepared_then, 0);

    const auto& [weapon, clothes] = window.panels();
    QTest::mouseClick(clothes.button, Qt::LeftButton);
    QCOMPARE(played.plays, 1);
    if (test::running_under_wine()) QSKIP(test::WINE_POINTER);
    QTest::mouseMove(weapon.button, QPoint(40, 10));
    QCOMPARE(played.plays, 2);
  }
};

int main(int argc, char** argv) {
  app::prefer_chinese_fonts();
  QApplication application(argc, argv);
  ClickSoundTest test_object;
  return QTest::qExec(&test_object, argc, argv);
}
#include "ui_click_sound_test.moc"
