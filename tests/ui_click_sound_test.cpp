// The shared click player: requests, starts and drops, through the real
// QSoundEffect loaded with the embedded clip.

#include <QElapsedTimer>
#include <QSoundEffect>
#include <QTest>

#include "ui/click_sound.h"
#include "ui/image_button.h"

class ClickSoundTest : public QObject {
  Q_OBJECT

 private slots:
  void before_load_requests_are_silent() {
    ui::ClickSound sound;
    sound.request();
    QCOMPARE(sound.requests(), 1);
    QCOMPARE(sound.started(), 0);
    QVERIFY(sound.player() == nullptr);
  }

  void load_gives_the_player_the_embedded_clip() {
    ui::ClickSound sound;
    sound.load();
    QVERIFY(sound.player() != nullptr);
    QCOMPARE(sound.player()->source(), QUrl("qrc:/sounds/click.wav"));
    // The clip decodes (status stays Loading or turns Error otherwise).
    QTRY_COMPARE(sound.player()->status(), QSoundEffect::Ready);
    sound.load();
    QCOMPARE(sound.findChildren<QSoundEffect*>().size(), 1);
  }

  void a_request_while_playing_is_dropped() {
    ui::ClickSound sound;
    sound.load();
    sound.request();
    sound.request();
    QCOMPARE(sound.requests(), 2);
    QCOMPARE(sound.started(), 1);
    // Once the 58 ms clip is over, the next request plays again.
    QTest::qWait(250);
    sound.request();
    QCOMPARE(sound.started(), 2);
  }

  void requests_do_not_wait_for_the_clip() {
    ui::ClickSound sound;
    sound.load();
    // A request that waited for the clip would let the next one start it again.
    for (int i = 0; i < 5; ++i) sound.request();
    QCOMPARE(sound.started(), 1);
  }

  // Both buttons share one player: a click on one while the other's hover
  // click still plays is dropped.
  void buttons_share_one_player() {
    ui::ClickSound sound;
    sound.load();
    QWidget window;
    auto* weapon = new ui::ImageButton(sound, &window);
    auto* clothes = new ui::ImageButton(sound, &window);
    weapon->setGeometry(0, 0, 80, 21);
    clothes->setGeometry(0, 30, 80, 21);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    QTest::mouseMove(weapon, QPoint(40, 10));
    clothes->click();
    QCOMPARE(sound.requests(), 2);
    QCOMPARE(sound.started(), 1);
  }
};

QTEST_MAIN(ClickSoundTest)
#include "ui_click_sound_test.moc"
