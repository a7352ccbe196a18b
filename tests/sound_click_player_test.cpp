// The click player through its interface: silent before it is prepared, a
// request while the clip plays is dropped, requests never wait for the clip;
// and the one player the window's two buttons share.

#include <QSoundEffect>
#include <QTest>

#include "app/chinese_ui.h"
#include "sound/click_player.h"
#include "support/recording_click_player.h"
#include "support/window_test_support.h"
#include "ui/image_button.h"
#include "ui/main_window.h"

class ClickPlayerTest : public QObject {
  Q_OBJECT

 private slots:
  void silent_before_it_is_prepared() {
    const auto player = sound::make_click_player();
    QVERIFY(!player->play());
  }

  void embedded_clip_decodes() {
    QSoundEffect effect;
    effect.setSource(QUrl(QStringLiteral("qrc:/sounds/click.wav")));
    // Loading, or Error, if the clip were not a format the player reads.
    QTRY_COMPARE(effect.status(), QSoundEffect::Ready);
  }

  void a_request_while_playing_is_dropped() {
    const auto player = sound::make_click_player();
    player->prepare();
    QVERIFY(player->play());
    QVERIFY(!player->play());
    // Once the 58 ms clip is over, the next request plays again.
    QTest::qWait(250);
    QVERIFY(player->play());
  }

  void preparing_twice_keeps_one_player() {
    const auto player = sound::make_click_player();
    player->prepare();
    QVERIFY(player->play());
    player->prepare();
    QVERIFY(!player->play());  // the same clip is still playing
  }

  // Both buttons share one player, so a click on one while the other's hover
  // click still plays is dropped by that player.
  void the_window_gives_both_buttons_one_player() {
    auto recorder = std::make_unique<test::RecordingClickPlayer>();
    test::RecordingClickPlayer& played = *recorder;
    ui::MainWindow window(std::move(recorder));
    QVERIFY(test::show_and_activate(window));
    QTRY_COMPARE(played.prepared, 1);  // once shown, not before

    const auto& [weapon, clothes] = window.panels();
    QTest::mouseMove(weapon.button, QPoint(40, 10));
    QCOMPARE(played.plays, 1);
    QTest::mouseClick(clothes.button, Qt::LeftButton);
    QCOMPARE(played.plays, 2);
  }
};

int main(int argc, char** argv) {
  app::prefer_chinese_fonts();
  QApplication application(argc, argv);
  ClickPlayerTest test_object;
  return QTest::qExec(&test_object, argc, argv);
}
#include "sound_click_player_test.moc"
