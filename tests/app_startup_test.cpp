// Start-up order: the window is built with events blocked, HandleWindowCreated
// has run before the window is first shown, and the floating-point
// environment is back at its defaults.

#include <QLineEdit>
#include <QTest>
#include <cfenv>

#include "app/chinese_ui.h"
#include "app/startup.h"
#include "lifecycle/lifecycle.h"
#include "support/window_test.h"
#include "ui/controls/image_number_box.h"

namespace {

// Records what held when the window received its first events.
class StartupProbe : public QObject {
 public:
  bool blocked_while_building = false;
  bool saw_child = false;
  bool shown = false;
  std::int32_t weapon_max_at_show = -1, clothes_max_at_show = -1;
  QString focus_at_show;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* window = qobject_cast<ui::MainWindow*>(watched);
    if (!window) return false;
    if (event->type() == QEvent::ChildAdded && !saw_child) {
      saw_child = true;
      blocked_while_building = lifecycle::events_blocked();
    }
    if (event->type() == QEvent::Show && !shown) {
      shown = true;
      weapon_max_at_show = *window->panels()[0].maximum;
      clothes_max_at_show = *window->panels()[1].maximum;
      focus_at_show = window->focusWidget() ? window->focusWidget()->objectName() : QString();
    }
    return false;
  }
};

}  // namespace

class StartupTest : public test::WindowTest {
  Q_OBJECT

 private slots:
  void init() {}  // the test brings the window up itself

  void window_loads_in_order() {
    StartupProbe probe;
    qApp->installEventFilter(&probe);
    window_ = test::start_window();
    qApp->removeEventFilter(&probe);

    QVERIFY(probe.saw_child);
    QVERIFY(probe.blocked_while_building);
    QVERIFY(!lifecycle::events_blocked());
    QVERIFY(probe.shown);
    QCOMPARE(probe.weapon_max_at_show, 45599);
    QCOMPARE(probe.clothes_max_at_show, 14399);
    QCOMPARE(probe.focus_at_show, QStringLiteral("编辑框_武器图片编号"));
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    QCOMPARE(test::focused(), QStringLiteral("编辑框_武器图片编号"));
  }

  void floating_point_environment_is_reset() {
    std::fesetround(FE_UPWARD);
#ifdef __GLIBC__
    feenableexcept(FE_DIVBYZERO | FE_OVERFLOW);
#endif
    app::reset_floating_point_environment();
    QCOMPARE(std::fegetround(), FE_TONEAREST);
#ifdef __GLIBC__
    QCOMPARE(fegetexcept(), 0);
#endif
    volatile double zero = 0.0;
    QVERIFY(std::isinf(1.0 / zero));  // masked: no trap
  }
};

WINDOW_TEST_MAIN(StartupTest)
#include "app_startup_test.moc"
