// Once the program is ending, timed waits return at once, so a wait nested in
// a handler cannot keep the ending program alive. Ending cannot be undone: the
// cases run in this order, in a process of their own.

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include "lifecycle/lifecycle.h"
#include "ui/closing/closing_effect.h"

class WaitEndingTest : public QObject {
  Q_OBJECT

 private slots:
  void returns_soon_after_the_end_begins();
  void returns_without_dispatching_once_ending();

 private:
  bool queued_call_ran_ = false;  // outlives the case: the call may run at exit
};

void WaitEndingTest::returns_soon_after_the_end_begins() {
  QVERIFY(!lifecycle::ending());
  QElapsedTimer clock;
  clock.start();
  QTimer::singleShot(20, this, [] { lifecycle::end_program(0); });

  ui::wait_dispatching_until(QDeadlineTimer(60'000, Qt::PreciseTimer));

  QVERIFY(lifecycle::ending());
  QVERIFY2(clock.elapsed() < 30'000, "the wait outlived the end of the program");
}

void WaitEndingTest::returns_without_dispatching_once_ending() {
  if (!lifecycle::ending()) lifecycle::end_program(0);
  QMetaObject::invokeMethod(
      this, [this] { queued_call_ran_ = true; }, Qt::QueuedConnection);

  ui::wait_dispatching_until(QDeadlineTimer(60'000, Qt::PreciseTimer));

  QVERIFY(!queued_call_ran_);
}

QTEST_MAIN(WaitEndingTest)
#include "ui_wait_ending_test.moc"
