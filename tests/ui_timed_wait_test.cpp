// The timed wait keeps the event loop running for its whole time, whether or
// not anything is queued.

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include "ui/closing/closing_effect.h"

class TimedWaitTest : public QObject {
  Q_OBJECT

 private slots:
  void lasts_its_time_with_nothing_queued_data();
  void lasts_its_time_with_nothing_queued();
  void dispatches_timers_and_queued_calls_while_waiting();
  void passed_deadline_dispatches_what_is_pending_and_returns();

 private:
  bool pending_call_ran_ = false;  // outlives the case: the call may run later
};

namespace {
QDeadlineTimer in_ms(qint64 milliseconds) { return QDeadlineTimer(milliseconds, Qt::PreciseTimer); }
}  // namespace

void TimedWaitTest::lasts_its_time_with_nothing_queued_data() {
  QTest::addColumn<int>("milliseconds");
  QTest::newRow("1 ms") << 1;
  QTest::newRow("10 ms") << 10;
  QTest::newRow("30 ms") << 30;
  QTest::newRow("75 ms") << 75;
}

void TimedWaitTest::lasts_its_time_with_nothing_queued() {
  QFETCH(int, milliseconds);
  QElapsedTimer clock;
  clock.start();
  ui::wait_dispatching_until(in_ms(milliseconds));
  QCOMPARE_GE(clock.nsecsElapsed(), qint64{milliseconds} * 1'000'000);
}

void TimedWaitTest::dispatches_timers_and_queued_calls_while_waiting() {
  QElapsedTimer clock;
  clock.start();
  qint64 timer_fired_ms = -1;
  bool queued_call_ran = false;
  QTimer::singleShot(15, this, [&] { timer_fired_ms = clock.elapsed(); });
  QMetaObject::invokeMethod(
      this, [&] { queued_call_ran = true; }, Qt::QueuedConnection);

  ui::wait_dispatching_until(in_ms(60));

  QVERIFY(queued_call_ran);
  // When within its 15 ms is Qt's business: a coarse timer may fire 5 % early.
  QVERIFY2(timer_fired_ms >= 0, "the timer did not fire during the wait");
  // The queue went empty after the timer; the wait still ran its time.
  QCOMPARE_GE(clock.nsecsElapsed(), qint64{60'000'000});
}

// A step of the closing effect that overran its wait still repaints, then goes
// on at once; a generous bound tells "at once" from "never".
void TimedWaitTest::passed_deadline_dispatches_what_is_pending_and_returns() {
  QDeadlineTimer passed = in_ms(0);
  passed -= 20;
  QMetaObject::invokeMethod(
      this, [this] { pending_call_ran_ = true; }, Qt::QueuedConnection);
  QElapsedTimer clock;
  clock.start();
  ui::wait_dispatching_until(passed);
  ui::wait_dispatching_until(in_ms(0));
  QVERIFY(pending_call_ran_);
  QCOMPARE_LT(clock.elapsed(), 5'000);
}

QTEST_MAIN(TimedWaitTest)
#include "ui_timed_wait_test.moc"
